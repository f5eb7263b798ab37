#include "valueedit.h"

#include "accessibility.h"
#include "errorreport.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPointer>

#include <limits>

namespace platform {

namespace {

// A focus change that moves between the window's own controls; the focus going to a message box,
// a popup or another application is neither leaving nor entering.
bool movesWithinWindow(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool isSign(QChar c)
{
    return c == u'+' || c == u'-';
}

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The characters a key press types. With Ctrl a letter types its control character (Ctrl+V is
// 0x16), whatever letter text the platform reports with it. Delete types nothing, though X11
// reports it with the text 0x7F.
QString typedCharacters(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete)
        return {};
    const QString text = event->text();
    if ((event->modifiers() & Qt::ControlModifier) && text.size() == 1 && text.front().isLetter()
        && text.front().unicode() < 0x80)
        return QString(QChar(text.front().toUpper().unicode() - u'@'));
    return text;
}

} // namespace

ValueEdit::ValueEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Before the edit's first accessibility event, at which Qt makes its interface: ours, then.
    installAccessibleInterfaces();
    setFrame(false);
    setTextMargins(2, 1, 2, 1);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAcceptDrops(false);
    // The profile panels pass it on to their edits; an edit elsewhere needs a palette of its own.
    const QPalette inherited = palette();
    const QPalette look = withDisabledLook(inherited);
    if (look != inherited)
        setPalette(look);

    // Qt's own editing (typing, cut, undo...) is a user action: its errors are reported here.
    // The program's writes block this signal and run the handler themselves.
    connect(this, &QLineEdit::textChanged, this, [this] { runReportingErrors([this] { runChangeHandler(); }); });
}

QPalette ValueEdit::withDisabledLook(QPalette palette)
{
    palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Active, QPalette::Button));
    return palette;
}

void ValueEdit::setInitialText(const QString &text)
{
    const QSignalBlocker blocker(this);
    QLineEdit::setText(text);
}

void ValueEdit::setText(const QString &text)
{
    if (text == QLineEdit::text())
        return;
    setInitialText(text);
    runChangeHandler();
}

void ValueEdit::runChangeHandler()
{
    if (m_onChange)
        m_onChange(this);
}

ValueEdit::EditState ValueEdit::editState() const
{
    if (hasSelectedText())
        return {text(), int(selectionStart()), int(selectedText().size())};
    return {text(), cursorPosition(), 0};
}

ValueEdit::KeyVerdict ValueEdit::judgeCharacter(const EditState &state, QChar c)
{
    const bool allowed = (c >= u'0' && c <= u'9') || isSign(c) || c == u'(' || c == u')' || isControl(c);
    if (!allowed || c == u'\r' || c == u'\n')
        return KeyVerdict::Refuse;

    const QString &text = state.text;
    const bool startsAtBeginning = state.selectionStart == 0;
    if (isSign(c)) {
        const bool textHasSign = text.contains(u'+') || text.contains(u'-');
        const bool wholeTextSelected = state.selectionLength > 0 && state.selectionLength == text.size();
        const QString selected = text.mid(state.selectionStart, state.selectionLength);
        const bool selectionHoldsSign = selected.contains(u'+') || selected.contains(u'-');
        if (!((startsAtBeginning && !textHasSign) || wholeTextSelected
              || (startsAtBeginning && state.selectionLength > 0 && selectionHoldsSign)))
            return KeyVerdict::Refuse;
    } else if (startsAtBeginning && state.selectionLength == 0 && !text.isEmpty() && isSign(text.front())) {
        // Nothing is typed in front of a sign.
        return KeyVerdict::Refuse;
    }

    if (!isControl(c) && text.size() - state.selectionLength + 1 > MaxTypedLength)
        return KeyVerdict::TooLong;
    return KeyVerdict::Take;
}

int ValueEdit::valueOfText(const QString &text)
{
    qint64 magnitude = 0;
    bool negative = false;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 0x80)
            magnitude = qMin<qint64>(magnitude * 10 + (c.unicode() - u'0'), std::numeric_limits<int>::max());
        else if (c == u'-' || c == u'(')
            negative = true;
    }
    return int(negative ? -magnitude : magnitude);
}

QString ValueEdit::displayText(int value)
{
    // ASCII digits whatever the user's locale: the value reader and the handlers' conversion read
    // no others. Thousands are grouped with the C locale's separator.
    static const QLocale plain = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::DefaultNumberOptions);
        return c;
    }();
    if (value < 0)
        return u'(' + plain.toString(-qint64(value)) + u')';
    return plain.toString(value);
}

void ValueEdit::rewriteInDisplayForm(bool clamp)
{
    int value = valueOfText(text());
    if (clamp)
        value = qBound(0, value, m_max);
    setText(displayText(value));
}

void ValueEdit::keyPressEvent(QKeyEvent *event)
{
    if (isEnter(event)) {
        QApplication::beep();
        event->accept();
        return;
    }
    for (const QChar c : typedCharacters(event)) {
        const KeyVerdict verdict = judgeCharacter(editState(), c);
        if (verdict == KeyVerdict::Refuse)
            QApplication::beep();
        if (verdict != KeyVerdict::Take) {
            event->accept();
            return;
        }
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteFrom(false);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ValueEdit::pasteFrom(bool selection)
{
    if (isReadOnly() || !isEnabled())
        return;
    const QString clip = QGuiApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard);
    const qsizetype room = MaxTypedLength - (text().size() - selectedText().size());
    const QString inserted = clip.left(qMax<qsizetype>(0, room));
    if (inserted.isEmpty() && !hasSelectedText())
        return;
    insert(inserted); // Qt's own edit: the change handler runs through textChanged
}

void ValueEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // Qt would paste the selection unlimited; ours keeps the length limit.
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        pasteFrom(true);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

QMenu *ValueEdit::createContextMenu()
{
    QMenu *menu = createStandardContextMenu();
    // Qt's menu names its actions only by their texts; its paste would ignore the length limit.
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction *action : menu->actions()) {
        if (action->text().startsWith(pasteText)) {
            action->disconnect();
            connect(action, &QAction::triggered, this, [this] { pasteFrom(false); });
        }
    }
    return menu;
}

void ValueEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void ValueEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    Qt::FocusReason reason = event->reason();
    if (m_interruptedEntry && reason == Qt::ActiveWindowFocusReason)
        reason = *m_interruptedEntry;
    m_interruptedEntry.reset();
    if (!movesWithinWindow(reason))
        return;
    runReportingErrors([this] { rewriteInDisplayForm(false); });
    if (reason != Qt::MouseFocusReason)
        selectAll();
}

void ValueEdit::focusOutEvent(QFocusEvent *event)
{
    if (movesWithinWindow(event->reason())) {
        // Qt has already made the next control the focus widget, and tells it so once this
        // leaving has ended. A message box shown by the leaving takes the focus in between, and
        // the window gives it back later as to its focus widget: the entering must still come then.
        const QPointer<ValueEdit> next = qobject_cast<ValueEdit *>(QApplication::focusWidget());
        runReportingErrors([this] { rewriteInDisplayForm(true); });
        if (next && QApplication::focusWidget() != next)
            next->m_interruptedEntry = event->reason();
    }
    QLineEdit::focusOutEvent(event);
}

void ValueEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    // A flat edit: a single-line frame around the text, filled as four one-pixel strips, the
    // painter's cheapest operation (a drawn rectangle goes through the outline rasterizer).
    QPainter painter(this);
    const QColor frame = palette().color(QPalette::Dark);
    const QRect box = rect();
    painter.fillRect(box.left(), box.top(), box.width(), 1, frame);
    painter.fillRect(box.left(), box.bottom(), box.width(), 1, frame);
    painter.fillRect(box.left(), box.top() + 1, 1, box.height() - 2, frame);
    painter.fillRect(box.right(), box.top() + 1, 1, box.height() - 2, frame);
}

} // namespace platform
