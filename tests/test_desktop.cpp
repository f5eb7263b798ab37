// The user's desktop: its locale's digits and its colour scheme change nothing of what the editor
// shows, reads or saves; a screen smaller than the window keeps the title bar on it; without a
// display the editor says so in one line.

#include "formfixture.h"
#include "messagerecorder.h"

#include <chartwidget.h>
#include <formlayout.h>
#include <pagecontrol.h>
#include <pushbutton.h>
#include <valueedit.h>
#include <windowplacement.h>

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

using platform::ValueEdit;

namespace {

// A dark colour scheme as a desktop sets it: light texts on dark windows, buttons and edits.
const QPalette DarkDesktop(QColor(49, 54, 59));

// Reads the colour a named widget resolves for one role from its own palette, so the checks see
// what that widget draws with rather than the application's palette.
QColor colorOf(const TForm1 &form, const QString &name, QPalette::ColorRole role)
{
    return form.FindComponent<QWidget>(name)->palette().color(role);
}

} // namespace

// Locale and palette are process-wide settings, so each slot that changes them relies on cleanup
// to restore the values captured when the object was built; otherwise they would carry into later
// rows and slots.
class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_messages.clear(); }
    void cleanup()
    {
        QLocale::setDefault(m_systemLocale);
        QApplication::setPalette(m_desktopPalette);
    }

    void valuesStayAsciiDigitsInEveryLocale_data();
    void valuesStayAsciiDigitsInEveryLocale();
    void windowKeepsItsColoursOnADarkDesktop_data();
    void windowKeepsItsColoursOnADarkDesktop();
    void panelColourAroundChartAndModeButtons_data();
    void panelColourAroundChartAndModeButtons();
    void placementKeepsTheTitleBarOnTheScreen_data();
    void placementKeepsTheTitleBarOnTheScreen();
    void windowLargerThanTheScreenStandsOnIt();
    void withoutADisplayOneLineAndAFailure();

private:
    MessageRecorder m_messages;
    const QLocale m_systemLocale;
    const QPalette m_desktopPalette = QApplication::palette();
};

void TestDesktop::valuesStayAsciiDigitsInEveryLocale_data()
{
    QTest::addColumn<QString>("locale");
    // C is the baseline, beside locales whose number formats differ from it; each row sets the
    // default before anything is built.
    for (const char *name : {"C", "de_DE", "ar_EG", "fa_IR", "hi_IN"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestDesktop::valuesStayAsciiDigitsInEveryLocale()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    // Negative values show in parentheses without the minus sign, so -5 reads as (5) in every
    // locale.
    QCOMPARE(ValueEdit::displayText(20), QStringLiteral("20"));
    QCOMPARE(ValueEdit::displayText(-5), QStringLiteral("(5)"));

    FormFixture fixture;
    ProfileTable table = layoutValuesTable();
    // Speed s of profile 1 is 5·s, so the last step (s = 11) holds 55 when the form loads it.
    for (int s = 0; s < StepCount; ++s)
        table[0].speed[s] = std::uint8_t(5 * s);
    fixture.writeDataFile(table);
    TForm1 &form = fixture.createForm();
    QVERIFY(showActive(form));
    // Through every control of page 1: each edit is entered and left, rewriting its display form.
    for (int stop = 0; stop < 2 * (2 * StepCount + 2); ++stop)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // This is profile 1's third speed edit; the expected table below stores it at speed[2] of
    // table[0].
    ValueEdit *typedInto = fixture.speedEdit(1, 3);
    typedInto->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(typedInto, QStringLiteral("45"));
    QTest::mouseClick(form.FindComponent<platform::PushButton>(QStringLiteral("RzButton4")), Qt::LeftButton);

    QCOMPARE(m_messages.texts(), QStringList());
    QCOMPARE(typedInto->text(), QStringLiteral("45"));
    // An edit that was never typed into still shows 55, the 5·11 written for its step before the
    // form loaded.
    QCOMPARE(fixture.speedEdit(1, 12)->text(), QStringLiteral("55"));
    ProfileTable expected = table;
    expected[0].speed[2] = 45;
    // The file must match byte for byte: the loaded table with only the typed speed changed, so no
    // locale digit reached it.
    QCOMPARE(fixture.readDataFile(), toBytes(expected));
}

void TestDesktop::windowKeepsItsColoursOnADarkDesktop_data()
{
    QTest::addColumn<bool>("darkBeforeBuilding");
    QTest::newRow("dark at start") << true;
    QTest::newRow("turned dark while open") << false;
}

void TestDesktop::windowKeepsItsColoursOnADarkDesktop()
{
    QFETCH(bool, darkBeforeBuilding);
    FormFixture lightFixture;
    // The reference image comes from a form on the unchanged palette, and that form is destroyed
    // before the form under test is built.
    const QImage onLightDesktop = lightFixture.createForm().grab().toImage();
    lightFixture.destroyForm();

    if (darkBeforeBuilding)
        QApplication::setPalette(DarkDesktop);
    FormFixture fixture;
    TForm1 &form = fixture.createForm();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // This is set in both rows: in the first the palette was already dark when the form was built;
    // in the second this change reaches a window already shown.
    QApplication::setPalette(DarkDesktop);
    QCoreApplication::processEvents(); // the widgets learn of the change through posted events

    const QColor black(Qt::black);
    QCOMPARE(colorOf(form, QStringLiteral("Label1"), QPalette::WindowText), black);
    QCOMPARE(colorOf(form, QStringLiteral("RadioButton2"), QPalette::WindowText), black);
    QCOMPARE(colorOf(form, QStringLiteral("Edit_spd1_1"), QPalette::Text), black);
    QCOMPARE(colorOf(form, QStringLiteral("Edit_spd1_1"), QPalette::Base), QColor(Qt::white));
    QCOMPARE(colorOf(form, QStringLiteral("RzButton4"), QPalette::ButtonText), black);
    const auto *pages = form.FindComponent<platform::PageControl>(QStringLiteral("RzPageControl1"));
    QCOMPARE(pages->tabBar()->palette().color(QPalette::ButtonText), black);
    QVERIFY2(form.grab().toImage() == onLightDesktop, "the window looks different on a dark desktop");
}

void TestDesktop::panelColourAroundChartAndModeButtons_data()
{
    QTest::addColumn<int>("profile");
    for (int profile : {1, 4, 9, 12})
        QTest::addRow("profile %d", profile) << profile;
}

void TestDesktop::panelColourAroundChartAndModeButtons()
{
    QFETCH(int, profile);
    FormFixture fixture;
    TForm1 &form = fixture.createForm();
    const QColor buttonFace = form.palette().color(QPalette::Button);
    auto *pages = form.FindComponent<platform::PageControl>(QStringLiteral("RzPageControl1"));
    // Two profiles share a tab sheet: (profile + 1) / 2 puts profiles 1 and 2 on sheet 1 and
    // profile 9 on sheet 5; making it active lets the chart be grabbed.
    pages->setActivePage(form.FindComponent<QWidget>(formlayout::tabSheetName((profile + 1) / 2)));

    const QImage window = form.grab().toImage();
    const platform::ChartWidget *chart = fixture.chart(profile);
    // The chart's two bottom corners, mapped into form coordinates, must show the form's button
    // face colour in the grabbed image.
    for (const QPoint corner : {QPoint(0, chart->height() - 1), QPoint(chart->width() - 1, chart->height() - 1)})
        QCOMPARE(window.pixelColor(chart->mapTo(&form, corner)), buttonFace);
    QCOMPARE(colorOf(form, formlayout::onceButtonName(profile), QPalette::Window), buttonFace);
    QCOMPARE(colorOf(form, formlayout::loopButtonName(profile), QPalette::Window), buttonFace);
}

void TestDesktop::placementKeepsTheTitleBarOnTheScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("topLeft");
    // For a frame of 920 x 640.
    QTest::newRow("fits: centred") << QRect(0, 0, 1280, 1024) << QPoint(180, 192);
    // The window is centred inside the available area, not the screen: 32 + (992 − 640) / 2 = 208.
    QTest::newRow("fits below a panel") << QRect(0, 32, 1280, 992) << QPoint(180, 208);
    // For a screen that is too tall, x is still centred at (1024 − 920) / 2 = 52, but y goes to
    // the top instead of (600 − 640) / 2 = −20, which would put the title bar off the screen.
    QTest::newRow("too tall") << QRect(0, 0, 1024, 600) << QPoint(52, 0);
    QTest::newRow("too wide") << QRect(0, 0, 800, 800) << QPoint(0, 80);
    QTest::newRow("1024x768 scaled by 1.5") << QRect(0, 0, 683, 512) << QPoint(0, 0);
    // The clamp goes to the area's own top-left, whose x is negative here, not to the origin.
    QTest::newRow("small screen left of the primary, below a panel") << QRect(-683, 24, 683, 488) << QPoint(-683, 24);
}

void TestDesktop::placementKeepsTheTitleBarOnTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, topLeft);
    QCOMPARE(centredWindowPosition(QSize(920, 640), available), topLeft);
}

void TestDesktop::windowLargerThanTheScreenStandsOnIt()
{
    FormFixture fixture;
    TForm1 &form = fixture.createForm();
    QVERIFY(showActive(form));
    const QRect available = form.screen()->availableGeometry();
    if (form.frameGeometry().width() <= available.width() && form.frameGeometry().height() <= available.height())
        QSKIP("the screen is larger than the window");
    QVERIFY2(available.contains(form.frameGeometry().topLeft()), "the window's corner lies off the screen");
}

void TestDesktop::withoutADisplayOneLineAndAFailure()
{
    const QTemporaryDir folder; // the copy of the editor runs beside no real data file
    QVERIFY(folder.isValid());
    const QString editor = folder.filePath(QStringLiteral("kq42m-usb"));
    QVERIFY(QFile::copy(QStringLiteral(EDITOR_EXECUTABLE), editor));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing these leaves Qt to its default platform and gives it neither an X11 nor a Wayland
    // display.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(editor, {});
    QVERIFY(process.waitForFinished(10000));

    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // A normal exit with a non-zero code means the editor reports the failure itself rather than
    // crashing.
    QVERIFY(process.exitCode() != 0);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    const QString error = QString::fromUtf8(process.readAllStandardError());
    // Exactly one newline means a single line on standard error, naming the missing session and
    // the offscreen platform as the way round it.
    QCOMPARE(error.count(u'\n'), 1);
    QVERIFY2(error.contains(QStringLiteral("desktop session")) && error.contains(QStringLiteral("QT_QPA_PLATFORM=offscreen")),
             qPrintable(error));
}

QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
