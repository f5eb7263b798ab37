// The window's buttons: a press first leaves the edit being changed; the mode buttons report a
// click only when they become checked.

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

QTEST_MAIN(TestControls)
#include "test_controls.moc"
