// The main window as built from its layout: names, places, first values and the order of Tab.

#include "formfixture.h"
#include "messagerecorder.h"

#include <chartwidget.h>
#include <formlayout.h>
#include <lineseries.h>
#include <pagecontrol.h>
#include <pushbutton.h>
#include <radiobutton.h>
#include <statictext.h>
#include <valueedit.h>

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTabBar>
#include <QTest>

#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

using namespace formlayout;

namespace {

// Keeps the data file locked, so that start-up loads nothing and the layout values stay.
class LockedDataFile
{
public:
    // Fills the data file with 300 copies of one byte, the table's full size, then opens it
    // read-only and takes an exclusive flock on it. A read-only descriptor is enough for flock.
    // The lock lasts as long as this object.
    explicit LockedDataFile(const FormFixture &fixture)
    {
        fixture.writeDataFile(QByteArray(300, '\x05'));
        m_fd = ::open(QFile::encodeName(fixture.dataFilePath()).constData(), O_RDONLY);
        ::flock(m_fd, LOCK_EX);
    }
    // Closing the only descriptor releases the flock, so the lock ends when the object leaves
    // scope.
    ~LockedDataFile() { ::close(m_fd); }

private:
    // Stays -1 until the constructor opens the file.
    int m_fd = -1;
};

// Maps the widget's own origin into the top-level window's coordinates. The result adds up the
// offsets of every panel and page between the widget and the window, unlike geometry(), which is
// relative to the direct parent.
QPoint placeInWindow(const QWidget *widget)
{
    return widget->mapTo(widget->window(), QPoint(0, 0));
}

} // namespace

// Each test builds its own FormFixture and form, so only m_messages outlives a single test.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void windowFrame();
    void controlCounts();
    void composedNamesFindOneControlOnTheirPanel();
    void controlPlaces_data();
    void controlPlaces();
    void staticTextNames_data();
    void staticTextNames();
    void layoutValuesBeforeAnyLoad();
    void modePairsAreIndependent();
    void tabOrder();
    void controlFonts_data();
    void controlFonts();
    void disabledValueEditsShowTheButtonColour();

private:
    // Collects the message boxes the form shows. layoutValuesBeforeAnyLoad expects none while the
    // data file is locked.
    MessageRecorder m_messages;
};

void TestMainWindow::windowFrame()
{
    FormFixture fixture;
    TForm1 &form = fixture.createForm();
    QCOMPARE(form.windowTitle(), QStringLiteral("KQ42M-1-USB V1.0"));
    QCOMPARE(form.size(), QSize(914, 608));
    // Equal minimum and maximum sizes pin the window at 914 by 608, so it cannot be resized.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(form.font().pixelSize(), 11);
    QVERIFY(!form.windowIcon().isNull());

    auto *pages = form.FindComponent<platform::PageControl>(QStringLiteral("RzPageControl1"));
    QCOMPARE(pages->geometry(), QRect(0, 0, 914, 568));
    QCOMPARE(pages->activePage()->objectName(), QStringLiteral("TabSheet1"));
    // Every one of the PageCount tabs is 120 by 25. The 25-pixel height is the offset at which the
    // upper profile panels start in composedNamesFindOneControlOnTheirPanel.
    for (int tab = 0; tab < PageCount; ++tab)
        QCOMPARE(pages->tabBar()->tabRect(tab).size(), QSize(120, 25));
    // The bottom panel fills what the page control leaves: 568 + 40 = 608, the window's height.
    QCOMPARE(form.FindComponent<QWidget>(QStringLiteral("RzPanel1"))->geometry(), QRect(0, 568, 914, 40));
}

void TestMainWindow::controlCounts()
{
    FormFixture fixture;
    TForm1 &form = fixture.createForm();
    // Counts widgets whose object name begins with the prefix. Because it is a prefix match,
    // "RzPanel" also counts RzPanel10 to RzPanel13.
    const auto named = [&form](const QString &prefix, const QList<QWidget *> &widgets) {
        return std::count_if(widgets.begin(), widgets.end(),
                             [&prefix](const QWidget *w) { return w->objectName().startsWith(prefix); });
    };
    // findChildren searches recursively, so this list holds every descendant widget, not only the
    // form's direct children.
    const QList<QWidget *> all = form.findChildren<QWidget *>();
    QCOMPARE(form.findChildren<platform::PageControl *>().size(), 1);
    // Six sheets hold the twelve profiles, two per sheet, as page = (p + 1) / 2 assumes further
    // down.
    QCOMPARE(named(QStringLiteral("TabSheet"), all), 6);
    QCOMPARE(named(QStringLiteral("RzPanel"), all), 13);
    QCOMPARE(named(QStringLiteral("Image"), all), 12);
    // 12 profiles × (12 speeds + 12 durations + 1 loop edit) = 12 × 25 = 300, one edit per table
    // byte.
    QCOMPARE(form.findChildren<platform::ValueEdit *>().size(), 300);
    // Two mode buttons per profile, Once and Loop: 12 × 2 = 24.
    QCOMPARE(form.findChildren<platform::RadioButton *>().size(), 24);
    QCOMPARE(form.findChildren<platform::ChartWidget *>().size(), 12);
    QCOMPARE(form.findChildren<platform::PushButton *>().size(), 2);

    // A set removes duplicate names. Having 204 distinct names plus each of Label1 to Label204
    // present means the label names form exactly that range, with no gap and nothing extra.
    QSet<QString> labelNames;
    for (const platform::StaticText *label : form.findChildren<platform::StaticText *>())
        if (label->objectName().startsWith(QStringLiteral("Label")))
            labelNames.insert(label->objectName());
    QCOMPARE(labelNames.size(), 204);
    for (int n = 1; n <= 204; ++n)
        QVERIFY2(labelNames.contains(QStringLiteral("Label%1").arg(n)), qPrintable(QString::number(n)));

    // Every named object in the whole tree must have a unique name, so a name picks out one
    // object. Names starting with "qt_" are skipped because Qt gives those to its own internal
    // children.
    QSet<QString> names;
    for (const QObject *object : form.findChildren<QObject *>())
        if (!object->objectName().isEmpty() && !object->objectName().startsWith(QStringLiteral("qt_")))
        {
            QVERIFY2(!names.contains(object->objectName()), qPrintable(object->objectName()));
            names.insert(object->objectName());
        }
}

void TestMainWindow::composedNamesFindOneControlOnTheirPanel()
{
    FormFixture fixture;
    TForm1 &form = fixture.createForm();
    for (int p = 1; p <= ProfileCount; ++p) {
        const QWidget *panel = form.FindComponent<QWidget>(profilePanelName(p));
        QVERIFY(panel);
        QStringList names{loopEditName(p), onceButtonName(p), loopButtonName(p), chartName(p)};
        for (int s = 1; s <= StepCount; ++s)
            names << speedEditName(p, s) << durationEditName(p, s);
        for (const QString &name : names) {
            // The recursive search covers the whole form, so a size of one proves that no other
            // widget on any page shares the name.
            const QList<QWidget *> found = form.findChildren<QWidget *>(name);
            QVERIFY2(found.size() == 1, qPrintable(name));
            // The control must sit directly on its profile panel, not inside some nested
            // container.
            QVERIFY2(found.first()->parentWidget() == panel, qPrintable(name));
        }
        // Two profiles per sheet: p = 1 and 2 give sheet 1, p = 3 and 4 give sheet 2, and p = 12
        // gives sheet 6.
        const int page = (p + 1) / 2;
        QCOMPARE(panel->parentWidget()->objectName(), tabSheetName(page));
        // Odd profiles take the upper panel, just below the 25-pixel tab row. Even profiles take
        // the lower panel 270 pixels further down. So p = 1 is at y 25 and p = 2 at y 295.
        QCOMPARE(placeInWindow(panel), QPoint(0, p % 2 ? 25 : 295));
    }
}

// Geometries are relative to each control's parent. The rows put step n at x = 96 + 48 × (n − 1):
// step 5 is at 288 and step 12 at 624. Speeds sit at y 32 and durations and the loop edit at y 64.
void TestMainWindow::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("first speed") << "Edit_spd1_1" << QRect(96, 32, 33, 19);
    QTest::newRow("last speed") << "Edit_spd7_12" << QRect(624, 32, 33, 19);
    QTest::newRow("a duration") << "Edit_time12_5" << QRect(288, 64, 33, 19);
    QTest::newRow("loop edit") << "Edit_loop3" << QRect(744, 64, 33, 19);
    QTest::newRow("once") << "RadioButton5" << QRect(680, 32, 57, 17);
    QTest::newRow("loop") << "RadioButton6" << QRect(680, 64, 57, 17);
    QTest::newRow("banner") << "Image4" << QRect(0, 0, 914, 110);
    QTest::newRow("chart") << "Chart9" << QRect(0, 100, 914, 170);
    QTest::newRow("lower panel") << "RzPanel5" << QRect(0, 270, 914, 270);
    QTest::newRow("set factory") << "RzButton1" << QRect(628, 4, 100, 33);
    QTest::newRow("save") << "RzButton4" << QRect(760, 4, 100, 33);
}

// Compares geometry(), which is relative to the parent panel, not the window position that
// placeInWindow gives.
void TestMainWindow::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    FormFixture fixture;
    TForm1 &form = fixture.createForm();
    const QWidget *control = form.FindComponent<QWidget>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
}

// STEP7/STEP8 and STEP11/STEP12 carry each other's names; profile 1's STEP10 stands one pixel left.
void TestMainWindow::staticTextNames_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("p1 STEP1") << 1 << "STEP1" << "Label1" << QPoint(96, 8);
    // Caption STEP7 belongs to Label8, at the step-7 column, 96 + 6 × 48 = 384.
    QTest::newRow("p1 STEP7") << 1 << "STEP7" << "Label8" << QPoint(384, 8);
    QTest::newRow("p1 STEP8") << 1 << "STEP8" << "Label7" << QPoint(432, 8);
    // Profile 1's STEP10 is at 527, while profile 2's sits at the regular 528.
    QTest::newRow("p1 STEP10") << 1 << "STEP10" << "Label10" << QPoint(527, 8);
    QTest::newRow("p1 STEP11") << 1 << "STEP11" << "Label12" << QPoint(576, 8);
    QTest::newRow("p1 minutes") << 1 << "Minute(Range:1-20)" << "Label17" << QPoint(780, 68);
    QTest::newRow("p2 STEP1") << 2 << "STEP1" << "Label33" << QPoint(96, 8);
    QTest::newRow("p2 STEP10") << 2 << "STEP10" << "Label24" << QPoint(528, 8);
    QTest::newRow("p2 SPEED") << 2 << "SPEED:(Level)" << "Label34" << QPoint(5, 26);
    QTest::newRow("p2 minutes") << 2 << "Minute(Range:1-20)" << "Label18" << QPoint(780, 68);
    QTest::newRow("p12 STEP7") << 12 << "STEP7" << "Label196" << QPoint(384, 8);
    QTest::newRow("p12 STEP12") << 12 << "STEP12" << "Label193" << QPoint(624, 8);
    QTest::newRow("p12 range 0-60") << 12 << "(Range:0-60)" << "Label191" << QPoint(5, 42);
    QTest::newRow("p12 time") << 12 << "TIME:(Second)" << "Label190" << QPoint(5, 60);
    QTest::newRow("p12 range 1-60") << 12 << "(Range:1-60)" << "Label189" << QPoint(5, 75);
}

void TestMainWindow::staticTextNames()
{
    QFETCH(int, profile);
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    FormFixture fixture;
    TForm1 &form = fixture.createForm();
    auto *label = form.FindComponent<platform::StaticText>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->pos(), place);
    // Each label is sized to fit its text exactly, so a caption change resizes it without overlap
    // checks elsewhere.
    QCOMPARE(label->size(), label->sizeHint());
    // The label must lie on the panel of the profile given in the row, whatever its number
    // suggests.
    QCOMPARE(label->parentWidget()->objectName(), profilePanelName(profile));
    QVERIFY(label->font().bold());
    // What assistive tools read.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(label);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    // The accessible name must be the visible caption.
    QCOMPARE(accessible->text(QAccessible::Name), caption);
}

void TestMainWindow::layoutValuesBeforeAnyLoad()
{
    FormFixture fixture;
    // The lock must be taken before createForm, so that start-up meets the held lock.
    const LockedDataFile lock(fixture);
    fixture.createForm();
    // The locked file must not make the form show any message box.
    QVERIFY(m_messages.boxes.isEmpty());
    for (int p = 1; p <= ProfileCount; ++p) {
        for (int s = 1; s <= StepCount; ++s) {
            QCOMPARE(fixture.speedEdit(p, s)->text(), QStringLiteral("30"));
            QCOMPARE(fixture.durationEdit(p, s)->text(), QStringLiteral("30"));
        }
        QCOMPARE(fixture.loopEdit(p)->text(), QStringLiteral("10"));
        // The loop edit starts enabled, matching the Loop button that starts checked.
        QVERIFY(fixture.loopEdit(p)->isEnabled());
        QVERIFY(fixture.loopButton(p)->isChecked());
        QVERIFY(!fixture.onceButton(p)->isChecked());
        // No redraw has run: each chart still holds the sample curve stored with it.
        QCOMPARE(fixture.series(p)->Count(), p == 1 ? 25 : 12);
    }
}

void TestMainWindow::modePairsAreIndependent()
{
    FormFixture fixture;
    const LockedDataFile lock(fixture);
    fixture.createForm();
    // Checking profile 3's Once clears its own Loop button. The loop below confirms the other
    // eleven profiles keep Loop.
    fixture.onceButton(3)->setChecked(true);
    QVERIFY(!fixture.loopButton(3)->isChecked());
    for (int p = 1; p <= ProfileCount; ++p) {
        if (p != 3)
            QVERIFY2(fixture.loopButton(p)->isChecked() && !fixture.onceButton(p)->isChecked(), qPrintable(QString::number(p)));
    }
}

// From the page control, Tab visits the page shown: upper panel, lower panel, the buttons, and
// back to the page control. Only the checked mode button is a stop; a disabled loop edit is not.
void TestMainWindow::tabOrder()
{
    FormFixture fixture;
    TForm1 &form = fixture.createForm(); // factory profiles: 1 and 2 in "Once", loop edits disabled
    // Focus can only move with Tab once the window is shown and active.
    QVERIFY(showActive(form));
    auto *pages = form.FindComponent<platform::PageControl>(QStringLiteral("RzPageControl1"));
    // The tab walk starts from the page control, which has focus when the window opens.
    QVERIFY(pages->hasFocus());

    QStringList expected;
    for (int p = 1; p <= 2; ++p) {
        // Durations are visited in pairs from the right: after step 11 comes 12, then 9 and 10,
        // and so on down to 1 and 2.
        for (int s : {11, 12, 9, 10, 7, 8, 5, 6, 3, 4, 1, 2})
            expected << durationEditName(p, s);
        // Speeds are then visited right to left, from step 12 down to step 1.
        for (int s = 12; s >= 1; --s)
            expected << speedEditName(p, s);
        // With factory profiles 1 and 2 in Once mode, only Once is a stop. The disabled loop edit
        // and the unchecked Loop button are skipped.
        expected << onceButtonName(p);
    }
    expected << QStringLiteral("RzButton1") << QStringLiteral("RzButton4");

    QStringList visited;
    // One Tab per expected stop: 2 × (12 + 12 + 1) + 2 = 52 presses.
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    // The 53rd press wraps focus back to the page control.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(pages->hasFocus());

    // With "Loop" chosen the loop edit is the first stop, and the "Loop" button the panel's last.
    fixture.loopButton(1)->setChecked(true);
    // Focus is still on the page control, so this press enters profile 1's panel afresh.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), loopEditName(1));
    // From the loop edit, 24 presses cross the 12 durations and 12 speeds, and the 25th lands on
    // the Loop button, which now replaces Once as the panel's last stop.
    for (int i = 0; i < 2 * StepCount + 1; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), loopButtonName(1));
}

// Everything uses 11-pixel type except the two push buttons at 12. Static texts, edits and mode
// buttons are bold, while the window, page control and chart are not.
void TestMainWindow::controlFonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    QTest::newRow("window") << "Form1" << 11 << false;
    QTest::newRow("page control") << "RzPageControl1" << 11 << false;
    QTest::newRow("static text p1") << "Label1" << 11 << true;
    QTest::newRow("static text p12") << "Label189" << 11 << true;
    QTest::newRow("speed edit") << "Edit_spd1_1" << 11 << true;
    QTest::newRow("duration edit") << "Edit_time7_12" << 11 << true;
    QTest::newRow("loop edit") << "Edit_loop12" << 11 << true;
    QTest::newRow("Once") << "RadioButton1" << 11 << true;
    QTest::newRow("Loop") << "RadioButton24" << 11 << true;
    QTest::newRow("chart axis texts") << "Chart5" << 11 << false;
    QTest::newRow("Set Factory") << "RzButton1" << 12 << true;
    QTest::newRow("Save") << "RzButton4" << 12 << true;
}

void TestMainWindow::controlFonts()
{
    QFETCH(QString, name);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    FormFixture fixture;
    TForm1 &form = fixture.createForm();
    // The "window" row names the form itself, so it is matched by object name rather than looked
    // up among the children.
    const QWidget *control = name == form.objectName() ? &form : form.FindComponent<QWidget>(name);
    QVERIFY(control);
    QCOMPARE(control->font().pixelSize(), pixelSize);
    QCOMPARE(control->font().bold(), bold);
    // Tahoma, or where it is missing its stand-in, asked for by name and drawn.
    const QStringList installed = QFontDatabase::families();
    // The expected face is Tahoma when the system has it, otherwise DejaVu Sans.
    const QString face = installed.contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive) ? QStringLiteral("Tahoma")
                                                                                            : QStringLiteral("DejaVu Sans");
    // The first family the font asks for must be that face.
    QCOMPARE(control->font().families().value(0), face);
    // QFontInfo reports the family actually matched, so that check only makes sense when the face
    // is installed.
    if (installed.contains(face, Qt::CaseInsensitive))
        QCOMPARE(QFontInfo(control->font()).family(), face);
}

void TestMainWindow::disabledValueEditsShowTheButtonColour()
{
    FormFixture fixture;
    TForm1 &form = fixture.createForm();
    const QList<platform::ValueEdit *> edits = form.findChildren<platform::ValueEdit *>();
    // The count guard keeps the loop from passing with no edits.
    QCOMPARE(edits.size(), 300);
    for (const platform::ValueEdit *edit : edits) {
        // A disabled edit's background must equal the active button colour, so it blends with its
        // panel.
        QCOMPARE(edit->palette().color(QPalette::Disabled, QPalette::Base),
                 edit->palette().color(QPalette::Active, QPalette::Button));
    }
}

// QTEST_MAIN creates a QApplication, needed here because real widgets are built and shown.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
