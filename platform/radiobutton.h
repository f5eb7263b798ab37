#pragma once
// A mode button of a profile panel. Two partners form an exclusive pair of our own: a button that
// becomes checked, by a click or by the program's write, unchecks its partner without an event and
// then runs its click handler; becoming unchecked, or a click on the checked button, runs nothing.
// Only the checked button of a pair is a stop of the Tab key; an arrow key on the focused button
// moves the focus to its partner and clicks it.

#include <QRadioButton>

#include <functional>

namespace platform {

class RadioButton final : public QRadioButton
{
    Q_OBJECT

public:
    using ClickHandler = std::function<void(QObject *sender)>;

    explicit RadioButton(const QString &caption, QWidget *parent = nullptr);

    static void makePair(RadioButton *first, RadioButton *second);
    void setOnClick(ClickHandler handler) { m_onClick = std::move(handler); }

    // The state as the window is built with it: no handler runs.
    void setInitialChecked(bool checked);

    // The program's write of the state; errors of the handler go on to the caller.
    void setChecked(bool checked);

protected:
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setStateSilently(bool checked);

    RadioButton *m_partner = nullptr;
    ClickHandler m_onClick;
};

} // namespace platform
