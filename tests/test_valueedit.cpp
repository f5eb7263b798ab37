// The value edit's rules: the key filter, paste, the entering and leaving rules, and a change
// handler that runs inside the change that caused it, nested when it writes its own text.

#include "formfixture.h"
#include "messagerecorder.h"

#include <errors.h>
#include <integerconversion.h>
#include <valueedit.h>
#include <valueeditaccessible.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

using platform::ValueEdit;
using Verdict = ValueEdit::KeyVerdict;

// Registers the verdict type with Qt's meta-type system, which QTest needs before it can hold a
// value of it in a data column and compare it with QCOMPARE.
Q_DECLARE_METATYPE(Verdict)

namespace {

// Two edits in a window: the one under test and another to move the focus to.
struct EditPair
{
    // Both edits share the same maximum and start at "0". Only the edit under test gets a change
    // handler, and that handler also checks it is handed that edit as its sender. Showing the
    // window active first lets focus changes and key clicks reach the edits.
    EditPair(int max)
    {
        window.resize(100, 60);
        edit->setGeometry(10, 5, 33, 19);
        other->setGeometry(10, 30, 33, 19);
        edit->setMaxValue(max);
        other->setMaxValue(max);
        // setInitialText runs no change handler, and the tests rely on this: they set their
        // starting text with it after the handler is in place and still expect an empty change
        // list.
        edit->setInitialText(QStringLiteral("0"));
        other->setInitialText(QStringLiteral("0"));
        edit->setOnChange([this](QObject *sender) {
            QCOMPARE(sender, edit);
            changes << edit->text();
        });
        QVERIFY(showActive(window));
    }

    QWidget window;
    // Members are built in declaration order, so the window exists before these edits are created
    // as its children; destroying the window deletes them.
    ValueEdit *edit = new ValueEdit(&window);
    ValueEdit *other = new ValueEdit(&window);
    QStringList changes; // the edit's text at each run of its change handler
};

} // namespace

class TestValueEdit : public QObject
{
    Q_OBJECT

private slots:
    void keyFilter_data();
    void keyFilter();
    void paste_data();
    void paste();
    void readsValueOfText_data();
    void readsValueOfText();
    void leaving_data();
    void leaving();
    void enteringByTabSelectsAllAndChangesNothing();
    void messageBoxOrOtherApplicationIsNotLeaving();
    void programWriteRunsHandlerInsideTheWrite();
    void nestedRunEndsBeforeOuterGoesOn();
    void errorInNestedRunEndsBothAndIsReportedOnce();
    void disabledEdit();
    void screenReaderInterfaceIsOurs();
    void flatFrame();

private:
    // One recorder lives for the whole test object, so a box recorded in one test stays visible to
    // the next until it is cleared; tests that expect no box rely on every earlier test leaving it
    // empty.
    MessageRecorder m_messages;
};

// Each row gives a starting text with its selection or cursor, a key, the verdict judgeCharacter
// must return for the character that key types, and the text after the real key click. The edit
// holds at most two characters: "12" with the cursor at the end refuses a "3" as TooLong, while a
// digit over the whole of "30" replaces it with "7".
void TestValueEdit::keyFilter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<int>("key");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QString>("after");

    QTest::newRow("digit appended") << "1" << 1 << 0 << int(Qt::Key_2) << Verdict::Take << "12";
    QTest::newRow("third digit") << "12" << 2 << 0 << int(Qt::Key_3) << Verdict::TooLong << "12";
    QTest::newRow("digit over whole text") << "30" << 0 << 2 << int(Qt::Key_7) << Verdict::Take << "7";
    // A sign is taken only in front of everything else: "5" with the cursor at 0 becomes "-5", but
    // with the cursor at 1 the minus is refused.
    QTest::newRow("minus behind digit") << "5" << 1 << 0 << int(Qt::Key_Minus) << Verdict::Refuse << "5";
    QTest::newRow("minus in front of digit") << "5" << 0 << 0 << int(Qt::Key_Minus) << Verdict::Take << "-5";
    QTest::newRow("plus in front of digit") << "1" << 0 << 0 << int(Qt::Key_Plus) << Verdict::Take << "+1";
    QTest::newRow("minus over whole text") << "30" << 0 << 2 << int(Qt::Key_Minus) << Verdict::Take << "-";
    QTest::newRow("plus over a selected sign") << "-5" << 0 << 1 << int(Qt::Key_Plus) << Verdict::Take << "+5";
    QTest::newRow("second sign") << "-" << 1 << 0 << int(Qt::Key_Plus) << Verdict::Refuse << "-";
    QTest::newRow("digit in front of sign") << "-5" << 0 << 0 << int(Qt::Key_3) << Verdict::Refuse << "-5";
    QTest::newRow("sign in front of sign") << "-5" << 0 << 0 << int(Qt::Key_Plus) << Verdict::Refuse << "-5";
    // Delete types no character to judge (X11 reports it with the text 0x7F all the same).
    QTest::newRow("delete in front of sign") << "-5" << 0 << 0 << int(Qt::Key_Delete) << Verdict::Take << "5";
    // Backspace at the start has nothing before it to delete and is refused, while Delete there
    // removes the sign and leaves "5".
    QTest::newRow("backspace in front of sign") << "-5" << 0 << 0 << int(Qt::Key_Backspace) << Verdict::Refuse << "-5";
    QTest::newRow("backspace") << "45" << 2 << 0 << int(Qt::Key_Backspace) << Verdict::Take << "4";
    QTest::newRow("parenthesis") << "" << 0 << 0 << int(Qt::Key_ParenLeft) << Verdict::Take << "(";
    QTest::newRow("letter") << "1" << 1 << 0 << int(Qt::Key_A) << Verdict::Refuse << "1";
    QTest::newRow("full stop") << "1" << 1 << 0 << int(Qt::Key_Period) << Verdict::Refuse << "1";
    QTest::newRow("blank") << "1" << 1 << 0 << int(Qt::Key_Space) << Verdict::Refuse << "1";
    QTest::newRow("comma") << "1" << 1 << 0 << int(Qt::Key_Comma) << Verdict::Refuse << "1";
    QTest::newRow("enter") << "12" << 2 << 0 << int(Qt::Key_Return) << Verdict::Refuse << "12";
}

void TestValueEdit::keyFilter()
{
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(int, key);
    QFETCH(Verdict, verdict);
    QFETCH(QString, after);

    EditPair pair(60);
    pair.edit->setFocus();
    pair.edit->setInitialText(text);
    if (selectionLength > 0)
        pair.edit->setSelection(selectionStart, selectionLength);
    else
        pair.edit->setCursorPosition(selectionStart);

    // Delete is sent with the text X11 gives it and is judged only by the resulting text, without
    // asking judgeCharacter.
    if (key == Qt::Key_Delete) {
        QTest::sendKeyEvent(QTest::Click, pair.edit, Qt::Key_Delete, QStringLiteral("\x7f"), {});
    } else {
        // The state handed to the static judge mirrors the one just set on the live edit, so the
        // verdict and the real click are checked against the same text and selection.
        const ValueEdit::EditState state{text, selectionStart, selectionLength};
        // The character a key types: the printable keys' codes are their ASCII characters.
        const QChar typed = key == Qt::Key_Backspace ? QChar(u'\b') : key == Qt::Key_Return ? QChar(u'\r') : QChar(key);
        QCOMPARE(ValueEdit::judgeCharacter(state, typed), verdict);
        QTest::keyClick(pair.edit, Qt::Key(key));
    }
    QCOMPARE(pair.edit->text(), after);
    // A taken key that changes the text runs the handler exactly once, seeing the new text; a
    // refused key, or one that leaves the text as it was, runs it not at all.
    QCOMPARE(pair.changes, after == text ? QStringList() : QStringList{after});
}

// A paste is not judged by the key filter, but is cut to two characters.
void TestValueEdit::paste_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");
    QTest::newRow("letters into empty") << "" << "ab" << "ab";
    QTest::newRow("cut to two") << "" << "12345" << "12";
    // With one character present there is room for one more, so "123" pasted behind "5" gives
    // "51"; behind "12" nothing of the clipboard goes in and the handler does not run.
    QTest::newRow("cut to the room left") << "5" << "123" << "51";
    QTest::newRow("no room left") << "12" << "3" << "12";
}

void TestValueEdit::paste()
{
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    EditPair pair(60);
    pair.edit->setFocus();
    pair.edit->setInitialText(text);
    // The cursor at the end makes the paste append, which the expected texts assume.
    pair.edit->setCursorPosition(int(text.size()));
    QGuiApplication::clipboard()->setText(clipboard);

    QTest::keyClick(pair.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(pair.edit->text(), after);
    QCOMPARE(pair.changes.size(), after == text ? 0 : 1);

    // The context menu's paste goes the same way.
    pair.edit->setInitialText(text);
    // The text and cursor are reset so the menu paste starts from the same state as the keyboard
    // one.
    pair.edit->setCursorPosition(int(text.size()));
    std::unique_ptr<QMenu> menu(pair.edit->createContextMenu());
    const QList<QAction *> actions = menu->actions();
    // The menu's paste action is found by its text; the test fails if no action's text contains
    // "Paste".
    const auto paste = std::find_if(actions.begin(), actions.end(),
                                    [](const QAction *a) { return a->text().contains(QStringLiteral("Paste")); });
    QVERIFY(paste != actions.end());
    (*paste)->trigger();
    QCOMPARE(pair.edit->text(), after);
}

// A leading minus, or an opening parenthesis before or after the digit, makes the value negative,
// and a negative value is displayed in parentheses, so -5 shows as "(5)". A plus sign, a closing
// parenthesis or a leading zero leave 5. Texts holding no digit, such as a lone sign or "()", read
// as 0.
void TestValueEdit::readsValueOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("display");
    for (const char *text : {"-5", "(5", "5("})
        QTest::newRow(text) << text << -5 << "(5)";
    for (const char *text : {"+5", "5)", "05"})
        QTest::newRow(text) << text << 5 << "5";
    for (const char *text : {"", "-", "+", "(", ")", "()"})
        QTest::newRow(qPrintable(QStringLiteral("'%1'").arg(text))) << text << 0 << "0";
    // Three digits, as a load may write, are read in full.
    QTest::newRow("loaded 255") << "255" << 255 << "255";
}

void TestValueEdit::readsValueOfText()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(QString, display);
    QCOMPARE(ValueEdit::valueOfText(text), value);
    QCOMPARE(ValueEdit::displayText(value), display);
}

// Each row runs once with a maximum of 60 and once with 20. Every negative or digitless text
// leaves as "0", "+5", "5)" and "05" leave as "5", and "99" is clamped to the maximum, giving "60"
// or "20".
void TestValueEdit::leaving_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    for (int max : {60, 20}) {
        const QString suffix = QStringLiteral(" (max %1)").arg(max);
        for (const char *typed : {"-5", "(5", "5(", "", "-", "()"})
            QTest::newRow(qPrintable(QStringLiteral("'%1'").arg(typed) + suffix)) << max << typed << "0";
        for (const char *typed : {"+5", "5)", "05"})
            QTest::newRow(qPrintable(typed + suffix)) << max << typed << "5";
        QTest::newRow(qPrintable("7" + suffix)) << max << "7" << "7";
        QTest::newRow(qPrintable("99" + suffix)) << max << "99" << QString::number(max);
    }
}

// Leaving reads the value, clamps it into 0..max silently and writes it back in display form;
// the change handler runs inside the leaving only when that changes the text.
void TestValueEdit::leaving()
{
    QFETCH(int, max);
    QFETCH(QString, typed);
    QFETCH(QString, left);
    EditPair pair(max);
    pair.edit->setFocus(Qt::TabFocusReason);
    pair.edit->setInitialText(typed);
    pair.other->setOnChange([&pair](QObject *) { QFAIL("the next control was entered before the leaving ended"); });

    QTest::keyClick(pair.edit, Qt::Key_Tab);
    QVERIFY(pair.other->hasFocus());
    QCOMPARE(pair.edit->text(), left);
    // The handler runs once, with the clamped text, when leaving rewrites the text: "+5" gives one
    // run with "5", while "7" gives no run.
    QCOMPARE(pair.changes, left == typed ? QStringList() : QStringList{left});
    QVERIFY(m_messages.boxes.isEmpty());
}

void TestValueEdit::enteringByTabSelectsAllAndChangesNothing()
{
    EditPair pair(60);
    pair.other->setFocus();
    pair.edit->setInitialText(QStringLiteral("42"));
    QTest::keyClick(pair.other, Qt::Key_Tab);
    QVERIFY(pair.edit->hasFocus());
    QCOMPARE(pair.edit->selectedText(), QStringLiteral("42"));
    QVERIFY(pair.changes.isEmpty());

    // A mouse click brings the focus without selecting, with either button: the left one would
    // clear a selection by itself, the right one leaves it standing.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        pair.other->setFocus();
        // The click lands near the right edge, inside the text area. A right click opens the
        // context menu, which is closed so that no popup stays open into the next round.
        QTest::mouseClick(pair.edit, button, {}, QPoint(pair.edit->width() - 3, pair.edit->height() / 2));
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
        QVERIFY(pair.edit->hasFocus());
        QVERIFY(!pair.edit->hasSelectedText());
    }
    QVERIFY(pair.changes.isEmpty());
}

// Another top-level window taking the activation is not leaving: the edit keeps an out-of-range
// "-5" unclamped and runs no handler. It still has the focus when its own window becomes active
// again.
void TestValueEdit::messageBoxOrOtherApplicationIsNotLeaving()
{
    EditPair pair(60);
    pair.edit->setFocus(Qt::TabFocusReason);
    pair.edit->setInitialText(QStringLiteral("-5"));

    QWidget box;
    QVERIFY(showActive(box));
    QCOMPARE(pair.edit->text(), QStringLiteral("-5"));

    QVERIFY(showActive(pair.window));
    QVERIFY(pair.edit->hasFocus());
    QCOMPARE(pair.edit->text(), QStringLiteral("-5"));
    QVERIFY(pair.changes.isEmpty());
}

// Writing the text it already holds runs no handler; writing a different text runs the handler
// once before setText returns, as the check right after it shows.
void TestValueEdit::programWriteRunsHandlerInsideTheWrite()
{
    EditPair pair(60);
    pair.edit->setInitialText(QStringLiteral("30"));
    pair.edit->setText(QStringLiteral("30"));
    QVERIFY(pair.changes.isEmpty());
    pair.edit->setText(QStringLiteral("31"));
    QCOMPARE(pair.changes, QStringList{QStringLiteral("31")});
    pair.edit->setText(QStringLiteral("255")); // a load may write more than two characters
    QCOMPARE(pair.edit->text(), QStringLiteral("255"));
}

// Typing 5 behind 7 gives "75". The handler, seeing more than 60, writes "60", and the run that
// write starts enters and leaves completely before the outer run reaches its own leave, as the
// trace shows. The edit ends on the nested write.
void TestValueEdit::nestedRunEndsBeforeOuterGoesOn()
{
    EditPair pair(60);
    QStringList trace;
    pair.edit->setOnChange([&](QObject *) {
        const QString seen = pair.edit->text();
        trace << "enter " + seen;
        if (platform::StrToInt(seen) > 60)
            pair.edit->setText(QStringLiteral("60"));
        trace << "leave " + seen;
    });
    pair.edit->setFocus();
    pair.edit->setInitialText(QStringLiteral("7"));
    pair.edit->setCursorPosition(1);
    QTest::keyClick(pair.edit, Qt::Key_5);
    QCOMPARE(trace, (QStringList{"enter 75", "enter 60", "leave 60", "leave 75"}));
    QCOMPARE(pair.edit->text(), QStringLiteral("60"));
}

// The first run sees "9" and writes "60". The nested run throws, and the exception also ends the
// outer run, so neither leave is recorded. It is reported in one error box whose text is the
// message with a full stop added. Clearing the recorder keeps that box from failing later tests.
void TestValueEdit::errorInNestedRunEndsBothAndIsReportedOnce()
{
    EditPair pair(60);
    QStringList trace;
    pair.edit->setOnChange([&](QObject *) {
        const QString seen = pair.edit->text();
        trace << "enter " + seen;
        if (seen == QStringLiteral("60"))
            throw platform::EConvertError(QStringLiteral("nested failure"));
        pair.edit->setText(QStringLiteral("60"));
        trace << "leave " + seen;
    });
    pair.edit->setFocus();
    pair.edit->setInitialText(QString());
    QTest::keyClick(pair.edit, Qt::Key_9);
    QCOMPARE(trace, (QStringList{"enter 9", "enter 60"}));
    QCOMPARE(m_messages.boxes.size(), 1);
    QCOMPARE(m_messages.boxes.first().kind, RecordedBox::ErrorReport);
    QCOMPARE(m_messages.boxes.first().text, QStringLiteral("nested failure."));
    m_messages.clear();
}

// A disabled edit is passed over by Tab and keeps its text. Its background takes the active Button
// colour, and a program write still runs the change handler.
void TestValueEdit::disabledEdit()
{
    EditPair pair(20);
    pair.edit->setInitialText(QStringLiteral("10"));
    pair.edit->setEnabled(false);
    pair.other->setFocus();
    QTest::keyClick(pair.other, Qt::Key_Tab);
    QVERIFY(!pair.edit->hasFocus());
    QCOMPARE(pair.edit->text(), QStringLiteral("10"));
    QCOMPARE(pair.edit->palette().color(QPalette::Disabled, QPalette::Base),
             pair.edit->palette().color(QPalette::Active, QPalette::Button));

    pair.edit->setText(QStringLiteral("12"));
    QCOMPARE(pair.changes, QStringList{QStringLiteral("12")});
}

// A screen reader gets our interface for the edit even where nothing else is built, as here: the
// edit puts it in place itself.
void TestValueEdit::screenReaderInterfaceIsOurs()
{
    EditPair pair(20);
    // dynamic_cast yields null unless the interface Qt returns for the edit is a
    // ValueEditAccessible.
    QVERIFY(dynamic_cast<platform::ValueEditAccessible *>(QAccessible::queryAccessibleInterface(pair.edit)));
}

// A one-pixel line in the frame colour all around the edit, and the edit's background inside it.
void TestValueEdit::flatFrame()
{
    EditPair pair(20);
    pair.edit->setInitialText(QString());
    const QImage image = pair.edit->grab().toImage();
    const QRgb frame = pair.edit->palette().color(QPalette::Dark).rgb();
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (int x = 0; x <= right; ++x) {
        QCOMPARE(image.pixel(x, 0), frame);
        QCOMPARE(image.pixel(x, bottom), frame);
    }
    for (int y = 0; y <= bottom; ++y) {
        QCOMPARE(image.pixel(0, y), frame);
        QCOMPARE(image.pixel(right, y), frame);
    }
    const QRgb background = pair.edit->palette().color(QPalette::Base).rgb();
    // One pixel in from opposite corners lies just inside the frame, where the background must
    // show.
    QCOMPARE(image.pixel(1, 1), background);
    QCOMPARE(image.pixel(right - 1, bottom - 1), background);
}

QTEST_MAIN(TestValueEdit)
#include "test_valueedit.moc"
