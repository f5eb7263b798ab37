#pragma once
// What a screen reader reads and writes of a value edit: its text, caret and selection, as Qt's
// own line edit interface tells them. Qt's interface is dearer to create, and Qt creates one for
// each of the window's 300 edits at start-up, on the edit's first accessibility event, before any
// screen reader asks; ours has nothing to set up.
// A screen reader's write is the user's edit: the change handler runs and its errors are reported,
// as when the user types. Unlike Qt's interface, it writes nothing into a disabled or read-only
// edit, which the user could not type into either.

#include <QAccessibleWidget>

namespace platform {

class ValueEdit;

class ValueEditAccessible final : public QAccessibleWidget,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface
{
public:
    explicit ValueEditAccessible(ValueEdit *edit);

    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString &text) override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // The text, caret and selection.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // Writes of the text.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    ValueEdit *edit() const;
    void write(const QString &text);
};

} // namespace platform
