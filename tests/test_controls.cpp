// The window's buttons: a press first leaves the edit being changed; the mode buttons report a
// click only when they become checked. What a screen reader reads and writes of the controls.

#include "formfixture.h"
#include "messagerecorder.h"

#include <factorytable.h>
#include <lineseries.h>
#include <pagecontrol.h>
#include <pushbutton.h>
#include <radiobutton.h>
#include <valueedit.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTabBar>
#include <QTest>

namespace {

// The window shown and active, on the factory profiles, with the focus in a speed edit of profile 1.
struct ShownForm
{
    ShownForm()
        : form(fixture.createForm())
    {
        QVERIFY(showActive(form));
    }

    QAbstractButton *button(const char *name) const { return form.FindComponent<QAbstractButton>(QString::fromLatin1(name)); }

    void typeInto(platform::ValueEdit *edit, const QString &keys) const
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, keys);
    }

    FormFixture fixture;
    TForm1 &form;
};

} // namespace

class TestControls : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_messages.clear();
        m_messages.snapshot = nullptr;
    }
    void pushButtonLeavesTheEditFirst_data();
    void pushButtonLeavesTheEditFirst();
    void pressReleasedElsewhereDoesNotClick();
    void enterAndEscapeClickNoButton();
    void modeButtons();
    void arrowKeysChooseThePartner_data();
    void arrowKeysChooseThePartner();
    void switchingPagesLeavesTheEdit();
    void clickOnAControlTakingNoFocusKeepsTheEdit_data();
    void clickOnAControlTakingNoFocusKeepsTheEdit();
    void tabAfterAMessageSelectsTheNextEdit();
    void errorReportAndPlainMessageDiffer();
    void accessibleRolesAndNames_data();
    void accessibleRolesAndNames();
    void accessibleToggleKeepsThePairRules();
    void accessibleEditTextCaretAndSelection_data();
    void accessibleEditTextCaretAndSelection();
    void accessibleEditCharacterBoxes_data();
    void accessibleEditCharacterBoxes();
    void accessibleWritesAreTheUsersEdits_data();
    void accessibleWritesAreTheUsersEdits();

private:
    MessageRecorder m_messages;
};

void TestControls::pushButtonLeavesTheEditFirst_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::newRow("Save") << QByteArray("RzButton4");
    QTest::newRow("Set Factory") << QByteArray("RzButton1");
}

// "-5" in a duration edit: the press leaves the edit (0, then 1 with its message) before the click.
void TestControls::pushButtonLeavesTheEditFirst()
{
    QFETCH(QByteArray, button);
    ShownForm shown;
    platform::ValueEdit *edit = shown.fixture.durationEdit(1, 3);
    shown.typeInto(edit, QStringLiteral("-5"));
    QCOMPARE(edit->text(), QStringLiteral("-5"));
    m_messages.clear();
    m_messages.snapshot = [&] { return QFileInfo::exists(shown.fixture.dataFilePath()) ? "saved" : "not saved"; };

    QTest::mouseClick(shown.button(button.constData()), Qt::LeftButton);
    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("the value can not be 0")});
    QCOMPARE(m_messages.boxes.first().snapshot, QStringLiteral("not saved"));
    if (button == "RzButton4") {
        QCOMPARE(quint8(shown.fixture.readDataFile().at(12 + 2)), quint8(1));
        QCOMPARE(edit->text(), QStringLiteral("1"));
    } else {
        QCOMPARE(edit->text(), QStringLiteral("25")); // the factory value, loaded after the leaving
    }
}

void TestControls::pressReleasedElsewhereDoesNotClick()
{
    ShownForm shown;
    QAbstractButton *save = shown.button("RzButton4");
    QTest::mousePress(save, Qt::LeftButton);
    QTest::mouseMove(save, QPoint(-20, -20));
    QTest::mouseRelease(save, Qt::LeftButton, {}, QPoint(-20, -20));
    QVERIFY(!QFileInfo::exists(shown.fixture.dataFilePath()));

    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(QFileInfo::exists(shown.fixture.dataFilePath()));
}

void TestControls::enterAndEscapeClickNoButton()
{
    ShownForm shown;
    for (const char *name : {"RzButton4", "Edit_spd1_1"}) {
        QWidget *target = shown.form.FindComponent<QWidget>(QString::fromLatin1(name));
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter);
        QTest::keyClick(target, Qt::Key_Escape);
    }
    QVERIFY(!QFileInfo::exists(shown.fixture.dataFilePath()));

    // Space on the focused button clicks it.
    QAbstractButton *save = shown.button("RzButton4");
    save->setFocus(Qt::TabFocusReason);
    QTest::keyClick(save, Qt::Key_Space);
    QVERIFY(QFileInfo::exists(shown.fixture.dataFilePath()));
}

void TestControls::modeButtons()
{
    ShownForm shown;
    FormFixture &f = shown.fixture;
    // Profile 7 starts in "Loop" with 8 minutes.
    QTest::mouseClick(f.loopButton(7), Qt::LeftButton);
    QVERIFY(f.loopButton(7)->isChecked());
    QVERIFY(f.loopEdit(7)->isEnabled());

    QTest::mouseClick(f.onceButton(7), Qt::LeftButton);
    QVERIFY(f.onceButton(7)->isChecked());
    QVERIFY(!f.loopButton(7)->isChecked());
    QVERIFY(!f.loopEdit(7)->isEnabled());
    QCOMPARE(f.loopEdit(7)->text(), QStringLiteral("8"));
    QVERIFY(f.loopButton(8)->isChecked()); // the other profile on the page keeps its choice

    // Clicking the checked button runs nothing: an edit out of step with it stays so.
    f.loopEdit(7)->setEnabled(true);
    QTest::mouseClick(f.onceButton(7), Qt::LeftButton);
    QVERIFY(f.onceButton(7)->isChecked());
    QVERIFY(f.loopEdit(7)->isEnabled());

    // Writing false unchecks without running a handler.
    f.onceButton(7)->setChecked(false);
    QVERIFY(!f.onceButton(7)->isChecked());
    QVERIFY(f.loopEdit(7)->isEnabled());

    QTest::mouseClick(f.loopButton(7), Qt::LeftButton);
    QVERIFY(f.loopEdit(7)->isEnabled());
    QCOMPARE(f.loopEdit(7)->text(), QStringLiteral("8"));
    QVERIFY(m_messages.boxes.isEmpty());
}

void TestControls::arrowKeysChooseThePartner_data()
{
    QTest::addColumn<bool>("fromOnce");
    QTest::addColumn<Qt::Key>("key");
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left}) {
        const QString name = QKeySequence(key).toString();
        QTest::newRow(qPrintable(name + " on Once")) << true << key;
        QTest::newRow(qPrintable(name + " on Loop")) << false << key;
    }
}

// On the focused button of a pair, an arrow key moves the focus to the partner and checks it,
// which runs the partner's click handler once, as a click would.
void TestControls::arrowKeysChooseThePartner()
{
    QFETCH(bool, fromOnce);
    QFETCH(Qt::Key, key);
    ShownForm shown;
    FormFixture &f = shown.fixture;
    QStringList runs;
    f.onceButton(1)->setOnClick([&](QObject *sender) {
        runs << sender->objectName();
        shown.form.RadioButton1Click(sender);
    });
    f.loopButton(1)->setOnClick([&](QObject *sender) {
        runs << sender->objectName();
        shown.form.RadioButton2Click(sender);
    });
    platform::RadioButton *from = fromOnce ? f.onceButton(1) : f.loopButton(1);
    platform::RadioButton *to = fromOnce ? f.loopButton(1) : f.onceButton(1);
    from->setChecked(true);
    from->setFocus(Qt::TabFocusReason);
    runs.clear();

    QTest::keyClick(from, key);
    QCOMPARE(QApplication::focusWidget(), to);
    QVERIFY(to->isChecked());
    QVERIFY(!from->isChecked());
    QCOMPARE(runs, QStringList{to->objectName()});
    QCOMPARE(f.loopEdit(1)->isEnabled(), fromOnce); // enabled when "Loop" is chosen
    QCOMPARE(f.loopEdit(1)->text(), QStringLiteral("1"));

    // Space on the checked button changes nothing.
    QTest::keyClick(to, Qt::Key_Space);
    QVERIFY(to->isChecked());
    QCOMPARE(runs.size(), 1);
    QVERIFY(f.onceButton(2)->isChecked()); // the other profile on the page keeps its choice
    QVERIFY(m_messages.boxes.isEmpty());
}

void TestControls::switchingPagesLeavesTheEdit()
{
    ShownForm shown;
    platform::ValueEdit *edit = shown.fixture.speedEdit(2, 5);
    shown.typeInto(edit, QStringLiteral("-5"));
    m_messages.clear(); // the lone "-" on the way was no integer
    auto *pages = shown.form.FindComponent<platform::PageControl>(QStringLiteral("RzPageControl1"));
    QTabBar *tabs = pages->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    QCOMPARE(pages->activePage()->objectName(), QStringLiteral("TabSheet4"));
    QCOMPARE(QApplication::focusWidget(), tabs);
    QCOMPARE(edit->text(), QStringLiteral("0"));
    QCOMPARE(shown.fixture.series(2)->point(8).y, 0.0); // step 5's slot start, redrawn
    QVERIFY(m_messages.boxes.isEmpty());
}

void TestControls::clickOnAControlTakingNoFocusKeepsTheEdit_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QPoint>("place"); // in the target; a null point is its centre
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("chart") << "Chart1" << QPoint() << Qt::LeftButton;
    QTest::newRow("right button on chart") << "Chart1" << QPoint(400, 80) << Qt::RightButton;
    QTest::newRow("static text") << "Label13" << QPoint() << Qt::LeftButton;
    QTest::newRow("banner") << "Image1" << QPoint(880, 10) << Qt::LeftButton;
    QTest::newRow("disabled loop edit") << "Edit_loop1" << QPoint() << Qt::LeftButton;
    QTest::newRow("page below the panels") << "TabSheet1" << QPoint(400, 541) << Qt::LeftButton;
}

// Only another control taking the focus leaves an edit: "-5" stays, and no check runs.
void TestControls::clickOnAControlTakingNoFocusKeepsTheEdit()
{
    QFETCH(QString, target);
    QFETCH(QPoint, place);
    QFETCH(Qt::MouseButton, button);
    ShownForm shown;
    platform::ValueEdit *edit = shown.fixture.durationEdit(1, 3);
    shown.typeInto(edit, QStringLiteral("-5"));
    m_messages.clear(); // the lone "-" on the way was no integer
    QWidget *widget = shown.form.FindComponent<QWidget>(target);
    QVERIFY(widget->isVisible());

    QTest::mouseClick(widget, button, {}, place.isNull() ? widget->rect().center() : place);
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->text(), QStringLiteral("-5"));
    QVERIFY(m_messages.boxes.isEmpty());
}

// Tab leaves "-5" in a duration edit: its check shows a message, which takes the focus while the
// move to the next edit is under way. When the window has the focus back, that edit is entered
// as by Tab, with its text selected, so a digit typed replaces it.
void TestControls::tabAfterAMessageSelectsTheNextEdit()
{
    ShownForm shown;
    platform::ValueEdit *edit = shown.fixture.durationEdit(1, 3);
    shown.typeInto(edit, QStringLiteral("-5"));
    m_messages.clear();
    // A box of our own stands for the message box: it takes the focus and gives it up again.
    m_messages.snapshot = [] {
        QWidget box;
        showActive(box);
        return QString();
    };

    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("the value can not be 0")});
    QCOMPARE(edit->text(), QStringLiteral("1"));
    QVERIFY(showActive(shown.form)); // as the window manager does when the box has closed

    platform::ValueEdit *next = shown.fixture.durationEdit(1, 4);
    QCOMPARE(QApplication::focusWidget(), next);
    QCOMPARE(next->selectedText(), QStringLiteral("20"));
    QTest::keyClick(next, Qt::Key_7);
    QCOMPARE(next->text(), QStringLiteral("7"));
}

void TestControls::errorReportAndPlainMessageDiffer()
{
    ShownForm shown;
    shown.typeInto(shown.fixture.speedEdit(2, 2), QStringLiteral("-"));
    shown.typeInto(shown.fixture.durationEdit(2, 2), QStringLiteral("0"));
    QCOMPARE(m_messages.boxes,
             (QList<RecordedBox>{{RecordedBox::ErrorReport, QStringLiteral("'-' is not a valid integer value."), {}},
                                 {RecordedBox::Message, QStringLiteral("the value can not be 0"), {}}}));
    QCOMPARE(shown.fixture.speedEdit(2, 2)->text(), QStringLiteral("0")); // left by the click
}

// What a screen reader is told of a control, read through Qt's accessibility interface.
void TestControls::accessibleRolesAndNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("speed edit") << "Edit_spd3_4" << QAccessible::EditableText << "Profile 3, step 4, speed";
    QTest::newRow("duration edit") << "Edit_time12_10" << QAccessible::EditableText << "Profile 12, step 10, duration";
    QTest::newRow("loop edit") << "Edit_loop3" << QAccessible::EditableText << "Profile 3, loop minutes";
    QTest::newRow("Once") << "RadioButton5" << QAccessible::RadioButton << "Profile 3, Once";
    QTest::newRow("Loop") << "RadioButton24" << QAccessible::RadioButton << "Profile 12, Loop";
    QTest::newRow("chart") << "Chart3" << QAccessible::Chart << "Profile 3 chart";
}

void TestControls::accessibleRolesAndNames()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    ShownForm shown;
    QWidget *widget = shown.form.FindComponent<QWidget>(control);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    if (role == QAccessible::RadioButton) {
        const auto *button = static_cast<QAbstractButton *>(widget);
        QVERIFY(accessible->state().checkable);
        QCOMPARE(bool(accessible->state().checked), button->isChecked());
    }
}

// A screen reader's toggle is the button's own click: it checks the unchecked button of a pair
// and runs its handler; on the checked one it does nothing.
void TestControls::accessibleToggleKeepsThePairRules()
{
    ShownForm shown;
    FormFixture &f = shown.fixture;
    const auto toggle = [](QWidget *button) {
        QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(button)->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
    };
    // Profile 1 starts in "Once", its loop edit disabled.
    toggle(f.onceButton(1));
    QVERIFY(f.onceButton(1)->isChecked());
    QVERIFY(!f.loopEdit(1)->isEnabled());

    toggle(f.loopButton(1));
    QVERIFY(f.loopButton(1)->isChecked());
    QVERIFY(!f.onceButton(1)->isChecked());
    QVERIFY(f.loopEdit(1)->isEnabled());
}

void TestControls::accessibleEditTextCaretAndSelection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart"); // the caret when nothing is selected
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("caret behind the text") << "30" << 2 << 0 << false;
    QTest::newRow("caret in front") << "30" << 0 << 0 << false;
    QTest::newRow("whole text selected") << "30" << 0 << 2 << false;
    QTest::newRow("part of a loaded text selected") << "255" << 1 << 2 << false;
    QTest::newRow("empty") << "" << 0 << 0 << false;
    QTest::newRow("read-only") << "7" << 1 << 0 << true;
}

// A screen reader reads an edit's text, caret and selection as the line edit holds them, and
// moves the caret and the selection.
void TestControls::accessibleEditTextCaretAndSelection()
{
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(bool, readOnly);
    ShownForm shown;
    platform::ValueEdit *edit = shown.fixture.speedEdit(4, 6);
    edit->setInitialText(text);
    edit->setReadOnly(readOnly);
    if (selectionLength > 0)
        edit->setSelection(selectionStart, selectionLength);
    else
        edit->setCursorPosition(selectionStart);

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(edit);
    QAccessibleTextInterface *textInterface = accessible->textInterface();
    QVERIFY(textInterface);
    QVERIFY(accessible->editableTextInterface());
    QCOMPARE(accessible->text(QAccessible::Value), text);
    QCOMPARE(textInterface->characterCount(), text.size());
    QCOMPARE(textInterface->text(0, textInterface->characterCount()), text);
    QCOMPARE(textInterface->text(1, 2), text.mid(1, 1));
    int start = -1;
    int end = -1;
    QCOMPARE(textInterface->textAtOffset(0, QAccessible::LineBoundary, &start, &end), text);
    QCOMPARE(textInterface->cursorPosition(), edit->cursorPosition());
    QCOMPARE(textInterface->selectionCount(), selectionLength > 0 ? 1 : 0);
    if (selectionLength > 0) {
        textInterface->selection(0, &start, &end);
        QCOMPARE(start, selectionStart);
        QCOMPARE(end, selectionStart + selectionLength);
    }
    const QAccessible::State state = accessible->state();
    QVERIFY(state.editable);
    QVERIFY(state.selectableText);
    QVERIFY(state.focusable);
    QCOMPARE(bool(state.readOnly), readOnly);

    textInterface->setCursorPosition(0);
    QCOMPARE(edit->cursorPosition(), 0);
    textInterface->addSelection(0, int(text.size()));
    QCOMPARE(edit->selectedText(), text);
    textInterface->removeSelection(0);
    QVERIFY(!edit->hasSelectedText());
    QCOMPARE(edit->text(), text);
}

void TestControls::accessibleEditCharacterBoxes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::newRow("one digit") << "7" << 1;
    QTest::newRow("caret behind") << "30" << 2;
    QTest::newRow("caret in front") << "30" << 0;
    QTest::newRow("negative in display form") << "(5)" << 1;
}

// Each character's box, in screen coordinates, lies within the edit, left to right, where the
// line edit itself places the caret before and behind that character.
void TestControls::accessibleEditCharacterBoxes()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    ShownForm shown;
    platform::ValueEdit *edit = shown.fixture.speedEdit(1, 3);
    edit->setInitialText(text);
    edit->setCursorPosition(caret);
    edit->repaint(); // the line edit places its text as it paints
    QAccessibleTextInterface *textInterface = QAccessible::queryAccessibleInterface(edit)->textInterface();
    QVERIFY(textInterface);

    const QRect editBox(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    int previousRight = editBox.left();
    for (int offset = 0; offset < text.size(); ++offset) {
        const QRect box = textInterface->characterRect(offset);
        QVERIFY2(editBox.contains(box), qPrintable(QStringLiteral("character %1").arg(offset)));
        QVERIFY(box.left() >= previousRight);
        previousRight = box.right();
        const int y = box.center().y();
        QCOMPARE(textInterface->offsetAtPoint(QPoint(box.left() + box.width() / 4, y)), offset);
        QCOMPARE(textInterface->offsetAtPoint(QPoint(box.right() - box.width() / 4, y)), offset + 1);
    }
    QVERIFY(textInterface->characterRect(int(text.size())).isNull());
}

void TestControls::accessibleWritesAreTheUsersEdits_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("write"); // which write of the screen reader's
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QList<RecordedBox>>("boxes");
    const RecordedBox tooBig{RecordedBox::Message, QStringLiteral("the value can not be >60!"), {}};
    const RecordedBox zero{RecordedBox::Message, QStringLiteral("the value can not be 0"), {}};
    const RecordedBox noNumber{RecordedBox::ErrorReport, QStringLiteral("'ab' is not a valid integer value."), {}};
    QTest::newRow("speed replaced by 61") << "Edit_spd1_1" << true << false << "30" << "replace" << "61" << "60"
                                          << QList<RecordedBox>{tooBig};
    QTest::newRow("digit inserted behind a speed") << "Edit_spd1_1" << true << false << "7" << "insert" << "0" << "60"
                                                   << QList<RecordedBox>{tooBig};
    QTest::newRow("first digit of a duration deleted") << "Edit_time1_1" << true << false << "20" << "delete" << ""
                                                       << "1" << QList<RecordedBox>{zero};
    QTest::newRow("speed written as value") << "Edit_spd1_1" << true << false << "30" << "value" << "45" << "45"
                                            << QList<RecordedBox>{};
    QTest::newRow("no number") << "Edit_spd1_1" << true << false << "30" << "value" << "ab" << "ab"
                               << QList<RecordedBox>{noNumber};
    QTest::newRow("disabled loop edit") << "Edit_loop1" << false << false << "3" << "replace" << "0" << "3"
                                        << QList<RecordedBox>{};
    QTest::newRow("disabled loop edit, value") << "Edit_loop1" << false << false << "3" << "value" << "0" << "3"
                                               << QList<RecordedBox>{};
    QTest::newRow("read-only speed edit") << "Edit_spd1_1" << true << true << "30" << "replace" << "61" << "30"
                                          << QList<RecordedBox>{};
}

// A screen reader's write is the user's edit: the edit's change handler runs with its correction
// and message, and its errors are reported, as when the user types. An edit that takes no typing
// takes no such write either.
void TestControls::accessibleWritesAreTheUsersEdits()
{
    QFETCH(QString, control);
    QFETCH(bool, enabled);
    QFETCH(bool, readOnly);
    QFETCH(QString, before);
    QFETCH(QString, write);
    QFETCH(QString, argument);
    QFETCH(QString, after);
    QFETCH(QList<RecordedBox>, boxes);
    ShownForm shown;
    auto *edit = shown.form.FindComponent<platform::ValueEdit>(control);
    edit->setInitialText(before);
    edit->setEnabled(enabled);
    edit->setReadOnly(readOnly);
    m_messages.clear();

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(edit);
    QAccessibleEditableTextInterface *editable = accessible->editableTextInterface();
    QVERIFY(editable);
    if (write == "replace")
        editable->replaceText(0, int(before.size()), argument);
    else if (write == "insert")
        editable->insertText(int(before.size()), argument);
    else if (write == "delete")
        editable->deleteText(0, 1);
    else
        accessible->setText(QAccessible::Value, argument);
    QCOMPARE(edit->text(), after);
    QCOMPARE(m_messages.boxes, boxes);
}

QTEST_MAIN(TestControls)
#include "test_controls.moc"
