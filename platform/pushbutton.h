#pragma once
// A push button of the bottom bar. The mouse press takes the focus first, so the value edit being
// changed is left, with its check and message, before the click. Enter and Escape never click it.

#include <QPushButton>

#include <functional>

namespace platform {

class PushButton final : public QPushButton
{
    Q_OBJECT

public:
    using ClickHandler = std::function<void(QObject *sender)>;

    explicit PushButton(const QString &caption, QWidget *parent = nullptr);

    void setOnClick(ClickHandler handler) { m_onClick = std::move(handler); }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    ClickHandler m_onClick;
};

} // namespace platform
