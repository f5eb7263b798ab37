// The checks behind the edits: what each kind of edit puts back, which message it shows, and when
// the profile's chart is redrawn; and the same checks run by a load of out-of-range values.

#include "formfixture.h"
#include "messagerecorder.h"

#include <factorytable.h>
#include <lineseries.h>
#include <pushbutton.h>
#include <radiobutton.h>
#include <valueedit.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

using Faults = QList<QPair<int, int>>;            // byte offset, stored value
using ControlTexts = QList<QPair<QString, QString>>; // control, its text

namespace {

// Shown when a typed, pasted or loaded speed or duration above 60 is put back to 60; the tests
// compare message texts verbatim.
const QString TooLarge = QStringLiteral("the value can not be >60!");
// Shown when a duration or loop-minutes value of 0 is put back to 1.
const QString Zero = QStringLiteral("the value can not be 0");

// Counts the redraws of one chart and what each showed for one step when it was complete.
class RedrawLog
{
public:
    // Only two kinds of change are logged: one that leaves the chart empty counts as a clear, and
    // one that leaves all 25 points records the step's drawn speed and duration; charts caught
    // half built are ignored.
    RedrawLog(platform::LineSeries *series, int step)
    {
        QObject::connect(series, &platform::LineSeries::changed, series, [this, series, step] {
            if (series->Count() == 0)
                ++clears;
            if (series->Count() == 25)
                drawn << QPair<double, double>(speedAt(series, step), durationAt(series, step));
        });
    }

    // The speed drawn at a step's slot start.
    static double speedAt(const platform::LineSeries *series, int step)
    {
        // Looks up the point labelled "STEP<n>" (for step 4, "STEP4") and returns its Y; the NaN
        // returned when no label matches compares unequal to every expected value, so the test
        // fails.
        for (const platform::SeriesPoint &point : series->points())
            if (point.label == QStringLiteral("STEP%1").arg(step))
                return point.y;
        return qQNaN();
    }
    // The duration drawn for a step: its end's X past the slot start (the other steps' ends keep
    // their order in these tests, so the k-th unlabelled point is step k's end).
    static double durationAt(const platform::LineSeries *series, int step)
    {
        // Counts only unlabelled points. For step 4 the fourth one is its end, and subtracting the
        // slot start 70 * 3 = 210 turns an end at X 270 into a duration of 60.
        int k = 0;
        for (const platform::SeriesPoint &point : series->points())
            if (point.label.isEmpty() && ++k == step)
                return point.x - 70 * (step - 1);
        return qQNaN();
    }

    // Each clear is one redraw starting; in changeRedrawsOnlyItsProfile, one speed edit and one
    // duration edit give 2.
    int clears = 0;
    // One (speed, duration) pair per complete redraw, in the order drawn.
    QList<QPair<double, double>> drawn;
};

// Selecting all first makes the first key replace the whole text; each later key is its own edit,
// so "61" is checked first as "6" and then as "61".
void typeOverWholeText(platform::ValueEdit *edit, const QString &keys)
{
    edit->selectAll();
    QTest::keyClicks(edit, keys);
}

QList<double> speeds(const QList<QPair<double, double>> &drawn)
{
    QList<double> result;
    for (const auto &d : drawn)
        result << d.first;
    return result;
}

QList<double> durations(const QList<QPair<double, double>> &drawn)
{
    QList<double> result;
    for (const auto &d : drawn)
        result << d.second;
    return result;
}

} // namespace

class TestChecks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void speed_data();
    void speed();
    void changeRedrawsOnlyItsProfile_data();
    void changeRedrawsOnlyItsProfile();
    void duration_data();
    void duration();
    void durationOfZeroPasted_data();
    void durationOfZeroPasted();
    void loopMinutes_data();
    void loopMinutes();
    void negativeLoopMinutesBecomeOneWhenLeft();
    void loadCorrectsOutOfRangeValues_data();
    void loadCorrectsOutOfRangeValues();
    void modeByteRoundTrip_data();
    void modeByteRoundTrip();

private:
    // The snapshot function's result is kept with each recorded box, so a test can see what the
    // form held while that message was open.
    MessageRecorder m_messages;
    std::unique_ptr<FormFixture> m_fixture;
};

// Messages and the snapshot are reset before the new fixture is built, so neither a message nor a
// lambda holding a finished test's locals carries over; createForm loads the factory profiles.
void TestChecks::init()
{
    m_messages.clear();
    m_messages.snapshot = nullptr;
    m_fixture = std::make_unique<FormFixture>();
    m_fixture->createForm(); // factory profiles
}

void TestChecks::speed_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("drawn");
    QTest::addColumn<QStringList>("messages");
    // "6" draws 6, then "60" draws 60; no message is shown.
    QTest::newRow("60 passes") << "60" << "60" << QList<double>{6, 60} << QStringList();
    // "6" draws 6; "61" is put back to 60, which is drawn, and then the message is shown.
    QTest::newRow("61") << "61" << "60" << QList<double>{6, 60} << QStringList{TooLarge};
    QTest::newRow("99") << "99" << "60" << QList<double>{9, 60} << QStringList{TooLarge};
    QTest::newRow("75") << "75" << "60" << QList<double>{7, 60} << QStringList{TooLarge};
    QTest::newRow("0") << "0" << "0" << QList<double>{0} << QStringList();
    // A speed of 0 is accepted, unlike a duration, and "00" keeps its text while each key draws 0.
    QTest::newRow("00") << "00" << "00" << QList<double>{0, 0} << QStringList();
    // The lone "-" reports a conversion error and draws nothing; "-5" then passes and is drawn.
    QTest::newRow("lone minus, then 5") << "-5" << "-5" << QList<double>{-5}
                                        << QStringList{"'-' is not a valid integer value."};
}

// Above 60 the put-back's nested run draws 60 before the message; nothing is drawn after it.
void TestChecks::speed()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QList<double>, drawn);
    QFETCH(QStringList, messages);
    platform::ValueEdit *edit = m_fixture->speedEdit(1, 4);
    RedrawLog log(m_fixture->series(1), 4);
    // For a too-large speed this must read "60 drawn 2": the text is already put back and both
    // draws have happened before the box opens.
    m_messages.snapshot = [&] { return QStringLiteral("%1 drawn %2").arg(edit->text()).arg(log.drawn.size()); };

    typeOverWholeText(edit, keys);
    QCOMPARE(edit->text(), text);
    QCOMPARE(speeds(log.drawn), drawn);
    QCOMPARE(m_messages.texts(), messages);
    if (messages == QStringList{TooLarge})
        QCOMPARE(m_messages.boxes.first().snapshot, QStringLiteral("60 drawn 2"));
}

void TestChecks::changeRedrawsOnlyItsProfile_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("step");
    for (int p = 1; p <= ProfileCount; ++p)
        QTest::addRow("profile %d", p) << p << p; // a different step in each profile
}

// A speed and a duration edit of each profile redraw that profile's chart, and no other.
void TestChecks::changeRedrawsOnlyItsProfile()
{
    QFETCH(int, profile);
    QFETCH(int, step);
    // The logs are held by pointer because each one's connection captures its own address, so a
    // log must never be copied or moved.
    QList<std::shared_ptr<RedrawLog>> logs;
    for (int p = 1; p <= ProfileCount; ++p)
        logs << std::make_shared<RedrawLog>(m_fixture->series(p), step);
    typeOverWholeText(m_fixture->speedEdit(profile, step), QStringLiteral("3"));
    typeOverWholeText(m_fixture->durationEdit(profile, step), QStringLiteral("7"));
    for (int p = 1; p <= ProfileCount; ++p)
        QCOMPARE(logs[p - 1]->clears, p == profile ? 2 : 0);
    QCOMPARE(logs[profile - 1]->drawn.last(), (QPair<double, double>(3, 7)));
}

void TestChecks::duration_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("drawn");
    QTest::addColumn<QStringList>("messages");
    // The number of complete draws made before the message box opened.
    QTest::addColumn<int>("drawnWhileMessageOpen");
    QTest::newRow("60 passes") << "60" << "60" << QList<double>{6, 60} << QStringList() << 0;
    // "6" draws 6, the put-back draws 60 inside the change (2 draws while the box is open), and 60
    // is drawn again after the box closes.
    QTest::newRow("61") << "61" << "60" << QList<double>{6, 60, 60} << QStringList{TooLarge} << 2;
    QTest::newRow("0") << "0" << "1" << QList<double>{1, 1} << QStringList{Zero} << 1;
    // "0" becomes "1" with its message and is drawn twice; the "5" then lands behind the 1, giving
    // "15".
    QTest::newRow("05 corrected on its first key") << "05" << "15" << QList<double>{1, 1, 15} << QStringList{Zero} << 1;
    QTest::newRow("-5 passes") << "-5" << "-5" << QList<double>{-5} << QStringList{"'-' is not a valid integer value."} << 0;
    QTest::newRow("1 passes") << "1" << "1" << QList<double>{1} << QStringList() << 0;
}

// A corrected duration is drawn twice: by the put-back's nested run, then after the message.
void TestChecks::duration()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QList<double>, drawn);
    QFETCH(QStringList, messages);
    QFETCH(int, drawnWhileMessageOpen);
    platform::ValueEdit *edit = m_fixture->durationEdit(1, 4);
    RedrawLog log(m_fixture->series(1), 4);
    m_messages.snapshot = [&] { return QString::number(log.drawn.size()); };

    typeOverWholeText(edit, keys);
    QCOMPARE(edit->text(), text);
    QCOMPARE(durations(log.drawn), drawn);
    QCOMPARE(m_messages.texts(), messages);
    // Checked only when a draw came first; the "-5" row's error report opens with no draw before
    // it.
    if (drawnWhileMessageOpen > 0)
        QCOMPARE(m_messages.boxes.first().snapshot, QString::number(drawnWhileMessageOpen));
}

void TestChecks::durationOfZeroPasted_data()
{
    QTest::addColumn<QString>("pasted");
    for (const char *zero : {"00", "-0", "+0"})
        QTest::newRow(zero) << zero;
}

// A paste is one edit, so each form of zero gets a single check: the text becomes "1", one message
// is shown, and 1 is drawn twice, as a typed 0 would be.
void TestChecks::durationOfZeroPasted()
{
    QFETCH(QString, pasted);
    platform::ValueEdit *edit = m_fixture->durationEdit(2, 7);
    RedrawLog log(m_fixture->series(2), 7);
    QGuiApplication::clipboard()->setText(pasted);
    edit->selectAll();
    edit->pasteFrom(false);
    QCOMPARE(edit->text(), QStringLiteral("1"));
    QCOMPARE(m_messages.texts(), QStringList{Zero});
    QCOMPARE(durations(log.drawn), (QList<double>{1, 1}));
}

void TestChecks::loopMinutes_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages");
    // "2" passes, then "25" is put back to 20 silently: loop minutes above 20 get no message.
    QTest::newRow("2 then 5") << "25" << "20" << QStringList();
    QTest::newRow("21") << "21" << "20" << QStringList();
    QTest::newRow("0") << "0" << "1" << QStringList{Zero};
    QTest::newRow("20 passes") << "20" << "20" << QStringList();
    QTest::newRow("-5 passes") << "-5" << "-5" << QStringList{"'-' is not a valid integer value."};
}

// The loop-minutes check reads only its own edit and never draws.
void TestChecks::loopMinutes()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QStringList, messages);
    // Profile 7's edit is used because that profile is in "Loop", so its loop edit is enabled.
    platform::ValueEdit *edit = m_fixture->loopEdit(7); // "Loop" in the factory profiles
    RedrawLog log(m_fixture->series(7), 1);
    m_messages.snapshot = [&] { return edit->text(); };

    typeOverWholeText(edit, keys);
    QCOMPARE(edit->text(), text);
    QCOMPARE(m_messages.texts(), messages);
    // The text already reads "1" when the box opens.
    if (messages == QStringList{Zero})
        QCOMPARE(m_messages.boxes.first().snapshot, QStringLiteral("1"));
    QCOMPARE(log.clears, 0);
    // Profile 8's loop edit keeps its factory 8, so the check touched no other edit.
    QCOMPARE(m_fixture->loopEdit(8)->text(), QStringLiteral("8"));
}

void TestChecks::negativeLoopMinutesBecomeOneWhenLeft()
{
    TForm1 &form = m_fixture->form();
    QVERIFY(showActive(form));
    // Choosing "Loop" first enables the edit so that it can take the focus.
    m_fixture->loopButton(1)->click();
    platform::ValueEdit *edit = m_fixture->loopEdit(1);
    edit->setFocus(Qt::TabFocusReason);
    edit->setInitialText(QStringLiteral("-5"));
    // Leaving by Tab runs the leave check, which turns -5 into 1 with the zero message.
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(edit->text(), QStringLiteral("1"));
    QCOMPARE(m_messages.texts(), QStringList{Zero});
}

void TestChecks::loadCorrectsOutOfRangeValues_data()
{
    QTest::addColumn<Faults>("faults");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<ControlTexts>("texts");

    // Each profile takes 25 bytes: speeds at 0 to 11, durations at 12 to 23 and the mode byte at
    // 24, so 25 * 2 + 3 is profile 3's step 4 speed.
    QTest::newRow("speed 200") << Faults{{25 * 2 + 3, 200}} << QStringList{TooLarge}
                               << ControlTexts{{"Edit_spd3_4", "60"}};
    QTest::newRow("duration 0") << Faults{{12, 0}} << QStringList{Zero}
                                << ControlTexts{{"Edit_time1_1", "1"}};
    QTest::newRow("duration 255") << Faults{{25 + 12 + 11, 255}} << QStringList{TooLarge}
                                  << ControlTexts{{"Edit_time2_12", "60"}};
    // When loaded, loop minutes are put back with no message: 0 becomes 1 and 50 becomes 20.
    QTest::newRow("loop minutes 0 and 50") << Faults{{24, 0x80}, {49, 0x80 | 50}} << QStringList()
                                           << ControlTexts{{"Edit_loop1", "1"}, {"Edit_loop2", "20"}};
    QTest::newRow("mode 0xFF and 0x7F") << Faults{{24, 0xFF}, {49, 0x7F}} << QStringList()
                                        << ControlTexts{{"Edit_loop1", "20"}, {"Edit_loop2", "20"}};
    // Load order: profile by profile; within one, speed 1, duration 1, speed 2, ...
    QTest::newRow("messages in load order")
        << Faults{{25 + 0, 99}, {12 + 5, 0}, {5, 70}, {25 + 12, 61}}
        << QStringList{TooLarge, Zero, TooLarge, TooLarge}
        << ControlTexts{{"Edit_spd1_6", "60"}, {"Edit_time1_6", "1"}, {"Edit_spd2_1", "60"}, {"Edit_time2_1", "60"}};
}

void TestChecks::loadCorrectsOutOfRangeValues()
{
    QFETCH(Faults, faults);
    QFETCH(QStringList, messages);
    QFETCH(ControlTexts, texts);
    QByteArray bytes = toBytes(FactoryTable);
    for (const auto &[offset, value] : faults)
        bytes[offset] = char(value);
    // A separate fixture lets the data file be written before any form is created, so the
    // corrections run while loading.
    FormFixture fixture;
    fixture.writeDataFile(bytes);
    m_messages.clear();
    // Every message must come while the form is still hidden, that is, during the load and before
    // the window is shown.
    m_messages.snapshot = [] { return Form1 && Form1->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"); };

    TForm1 &form = fixture.createForm();
    QCOMPARE(m_messages.texts(), messages);
    for (const RecordedBox &box : m_messages.boxes)
        QCOMPARE(box.snapshot, QStringLiteral("hidden"));
    for (const auto &[name, text] : texts)
        QCOMPARE(form.FindComponent<platform::ValueEdit>(name)->text(), text);
    // The corrected 60 is also what profile 3's chart draws for step 4.
    if (QTest::currentDataTag() == QByteArray("speed 200"))
        QCOMPARE(RedrawLog::speedAt(fixture.series(3), 4), 60.0);
}

void TestChecks::modeByteRoundTrip_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("saved");
    QTest::newRow("0x00") << 0x00 << 0x01;
    QTest::newRow("0x80") << 0x80 << 0x81;
    QTest::newRow("0xFF") << 0xFF << 0x94;
    QTest::newRow("0x7F") << 0x7F << 0x14;
    QTest::newRow("0x88") << 0x88 << 0x88;
}

void TestChecks::modeByteRoundTrip()
{
    QFETCH(int, stored);
    QFETCH(int, saved);
    QByteArray bytes = toBytes(FactoryTable);
    // Profile 5's mode byte.
    bytes[25 * 4 + 24] = char(stored);
    FormFixture fixture;
    fixture.writeDataFile(bytes);
    TForm1 &form = fixture.createForm();
    // Pressing Save writes the data file, which is then read back.
    form.FindComponent<platform::PushButton>(QStringLiteral("RzButton4"))->click();
    QCOMPARE(int(quint8(fixture.readDataFile().at(25 * 4 + 24))), saved);
    // No message is shown for any of these mode bytes, whether at load or at save.
    QVERIFY(m_messages.boxes.isEmpty());
}

QTEST_MAIN(TestChecks)
#include "test_checks.moc"
