#pragma once
// The numeric value edit of the profile panels. It keeps the editing rules the handlers rely on:
// a key filter that lets through digits, one leading sign and parentheses, two characters at most;
// the entering and leaving rules that rewrite the text in display form, the leaving one clamped
// into 0..max; and a change handler that runs once for every change of the text, synchronously,
// inside the keystroke or the write that caused it, nested when the handler writes its own text.

#include <QLineEdit>

#include <functional>
#include <optional>

class QMenu;

namespace platform {

class ValueEdit final : public QLineEdit
{
    Q_OBJECT

public:
    using ChangeHandler = std::function<void(QObject *sender)>;

    explicit ValueEdit(QWidget *parent = nullptr);

    // The edit's colours: disabled, it shows the button colour behind its text. An edit takes its
    // parent's palette as it is when that has this look already, as a profile panel's has.
    static QPalette withDisabledLook(QPalette palette);

    int maxValue() const { return m_max; }
    void setMaxValue(int max) { m_max = max; }

    void setOnChange(ChangeHandler handler) { m_onChange = std::move(handler); }

    // The text as the window is built with it: no handler runs.
    void setInitialText(const QString &text);

    // The program's write of the text. A different text replaces the current one and runs the
    // change handler before the write returns; errors of the handler go on to the caller.
    // The same text changes nothing. Neither the key filter nor the length limit applies.
    void setText(const QString &text);

    // Pastes the clipboard (or the X selection), cut to the length limit.
    void pasteFrom(bool selection);
    // The edit's context menu, whose paste keeps the length limit.
    QMenu *createContextMenu();

    // How the key filter judges one typed character against the edit's state.
    enum class KeyVerdict { Take, Refuse, TooLong };
    struct EditState
    {
        QString text;
        int selectionStart = 0; // the caret when nothing is selected
        int selectionLength = 0;
    };
    static KeyVerdict judgeCharacter(const EditState &state, QChar character);

    // The value of a text for the entering and leaving rules: its digits read as a decimal number,
    // negative when the text holds "-" or "(" anywhere; no digit reads as 0.
    static int valueOfText(const QString &text);
    // The display form: plain digits with thousands separators; negatives in parentheses.
    static QString displayText(int value);

    static constexpr int MaxTypedLength = 2;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    EditState editState() const;
    void runChangeHandler();
    void rewriteInDisplayForm(bool clamp);

    ChangeHandler m_onChange;
    int m_max = 0;
    // How the focus was coming here when a message box took it on the way.
    std::optional<Qt::FocusReason> m_interruptedEntry;
};

} // namespace platform
