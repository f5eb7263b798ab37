#pragma once
// A static text of the profile panels: one line of text in the widget's font and window-text
// colour, drawn straight onto what lies behind it and sized to its text. The window holds 204 of
// them; QLabel would bring a text engine, a frame and interaction settings that a caption never
// uses, and set up its accessibility while it is built. Assistive tools read it as static text
// named by its caption (accessibility.h).

#include <QWidget>

namespace platform {

class StaticText final : public QWidget
{
    Q_OBJECT

public:
    StaticText(const QString &text, QWidget *parent);

    const QString &text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

} // namespace platform
