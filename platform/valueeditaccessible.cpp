#include "valueeditaccessible.h"

#include "valueedit.h"

#include <QFontMetricsF>

namespace platform {

ValueEditAccessible::ValueEditAccessible(ValueEdit *edit)
    : QAccessibleWidget(edit, QAccessible::EditableText)
{
}

ValueEdit *ValueEditAccessible::edit() const
{
    return static_cast<ValueEdit *>(widget());
}

QString ValueEditAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return edit()->text();
    return QAccessibleWidget::text(kind);
}

void ValueEditAccessible::setText(QAccessible::Text kind, const QString &text)
{
    if (kind == QAccessible::Value)
        write(text);
    else
        QAccessibleWidget::setText(kind, text);
}

QAccessible::State ValueEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    state.readOnly = edit()->isReadOnly();
    return state;
}

void *ValueEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void ValueEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0)
        return;
    *startOffset = edit()->selectionStart();
    *endOffset = *startOffset + edit()->selectionLength();
}

int ValueEditAccessible::selectionCount() const
{
    return edit()->hasSelectedText() ? 1 : 0;
}

void ValueEditAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset); // an edit holds one selection at most
}

void ValueEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        edit()->deselect();
}

void ValueEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        edit()->setSelection(startOffset, endOffset - startOffset);
}

int ValueEditAccessible::cursorPosition() const
{
    return edit()->cursorPosition();
}

void ValueEditAccessible::setCursorPosition(int position)
{
    edit()->setCursorPosition(position);
}

QString ValueEditAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return {};
    return edit()->text().mid(startOffset, endOffset - startOffset);
}

int ValueEditAccessible::characterCount() const
{
    return int(edit()->text().size());
}

QRect ValueEditAccessible::characterRect(int offset) const
{
    const QString text = edit()->text();
    if (offset < 0 || offset >= text.size())
        return {};
    // The line edit tells where its caret stands; a character's box lies as far from the caret as
    // the text between them is wide in the edit's font. The caret is placed as the edit last painted
    // its text: an edit never painted yet (on a page not shown) answers as if its text stood left.
    const QRectF caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    const QFontMetricsF metrics(edit()->font());
    const qreal left = caret.center().x() + metrics.horizontalAdvance(text.left(offset))
                       - metrics.horizontalAdvance(text.left(edit()->cursorPosition()));
    const QRectF box(left, caret.top(), metrics.horizontalAdvance(text.at(offset)), metrics.height());
    return box.toRect().translated(edit()->mapToGlobal(QPoint(0, 0)));
}

int ValueEditAccessible::offsetAtPoint(const QPoint &point) const
{
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

void ValueEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The edit scrolls to keep its caret in view: taken to the substring's end, then to its start.
    edit()->setCursorPosition(endIndex);
    edit()->setCursorPosition(startIndex);
}

QString ValueEditAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // One font and colour for the whole text: no attributes to tell.
    *startOffset = *endOffset = offset;
    return {};
}

void ValueEditAccessible::deleteText(int startOffset, int endOffset)
{
    write(edit()->text().remove(startOffset, endOffset - startOffset));
}

void ValueEditAccessible::insertText(int offset, const QString &text)
{
    write(edit()->text().insert(offset, text));
}

void ValueEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    write(edit()->text().replace(startOffset, endOffset - startOffset, text));
}

void ValueEditAccessible::write(const QString &text)
{
    if (edit()->isReadOnly() || !edit()->isEnabled())
        return;
    // The line edit's own write, as typing makes one: its textChanged runs the change handler and
    // reports its errors. The program's write (ValueEdit::setText) would hand them on to us instead.
    edit()->QLineEdit::setText(text);
}

} // namespace platform
