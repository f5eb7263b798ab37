// Start-up: which profiles the window shows for each state of the data file, and "Set Factory".

#include "formfixture.h"
#include "helperprocess.h"
#include "messagerecorder.h"
#include "specialentries.h"

#include <factorytable.h>
#include <formlayout.h>
#include <lineseries.h>
#include <pushbutton.h>
#include <radiobutton.h>
#include <valueedit.h>

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class DataFileState { Missing, Folder, LockedByOther, SharedByOther, Longer, Shorter, Regular };
enum class Shown { Factory, LayoutValues, FileContent };

const char *const StartUpIn = "--start-up-in";

// Seconds since the epoch of a local date and time such as "1980-01-01T00:00:00".
time_t localTime(const QString &isoText)
{
    const QDateTime parsed = QDateTime::fromString(isoText, Qt::ISODate);
    std::tm local = {};
    local.tm_year = parsed.date().year() - 1900;
    local.tm_mon = parsed.date().month() - 1;
    local.tm_mday = parsed.date().day();
    local.tm_hour = parsed.time().hour();
    local.tm_min = parsed.time().minute();
    local.tm_sec = parsed.time().second();
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// A table that differs from both the factory table and the layout values everywhere.
ProfileTable distinctTable()
{
    ProfileTable table;
    for (int p = 0; p < ProfileCount; ++p) {
        for (int s = 0; s < StepCount; ++s) {
            table[p].speed[s] = std::uint8_t(1 + (p + s) % 50);
            table[p].duration[s] = std::uint8_t(2 + (p * 3 + s) % 50);
        }
        table[p].mode = std::uint8_t((p % 2 ? LoopFlag : 0) | (3 + p));
    }
    return table;
}

QStringList profileTexts(const TForm1 &form, int p)
{
    using namespace formlayout;
    const auto edit = [&form](const QString &name) { return form.FindComponent<platform::ValueEdit>(name); };
    QStringList texts;
    for (int s = 1; s <= StepCount; ++s)
        texts << edit(speedEditName(p, s))->text() << edit(durationEditName(p, s))->text();
    const platform::ValueEdit *loopMinutes = edit(loopEditName(p));
    texts << (form.FindComponent<platform::RadioButton>(loopButtonName(p))->isChecked() ? QStringLiteral("Loop")
                                                                                         : QStringLiteral("Once"))
          << loopMinutes->text() << (loopMinutes->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"));
    return texts;
}

QStringList profileTexts(const FormFixture &fixture, int p)
{
    return profileTexts(fixture.form(), p);
}

// What start-up shows: every profile's texts, a line each, then a line with the boxes it showed.
QByteArray startUpReport(const QList<QStringList> &profiles, const QStringList &boxes)
{
    QByteArray report;
    for (const QStringList &texts : profiles)
        report += texts.join(QLatin1Char(' ')).toUtf8() + '\n';
    return report + "boxes: " + boxes.join(QLatin1Char('|')).toUtf8() + '\n';
}

// Helper mode: the window built on the folder given, and what its start-up showed.
int startUpIn(const QByteArrayList &arguments)
{
    MessageRecorder recorder;
    const TForm1 form(arguments.value(0));
    QList<QStringList> profiles;
    for (int p = 1; p <= ProfileCount; ++p)
        profiles << profileTexts(form, p);
    std::fputs(startUpReport(profiles, recorder.texts()).constData(), stdout);
    return 0;
}

QStringList expectedTexts(const ProfileTable &table, int p)
{
    const Profile &profile = table[std::size_t(p - 1)];
    QStringList texts;
    for (int s = 0; s < StepCount; ++s)
        texts << QString::number(profile.speed[s]) << QString::number(profile.duration[s]);
    const bool loop = profile.mode & 0x80;
    const int minutes = profile.mode & 0x7F;
    texts << (loop ? QStringLiteral("Loop") : QStringLiteral("Once")) << QString::number(minutes ? minutes : 1)
          << (loop ? QStringLiteral("on") : QStringLiteral("off"));
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(DataFileState)
Q_DECLARE_METATYPE(Shown)

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadsWhatTheDataFileAllows_data();
    void loadsWhatTheDataFileAllows();
    void passesOverEntriesThatAreNoFiles_data();
    void passesOverEntriesThatAreNoFiles();
    void factoryProfilesAsShown();
    void unchangedTextsFireNothing();
    void setFactoryTwiceRunsNothingTheSecondTime();

private:
    MessageRecorder m_messages;
};

// Local time fourteen hours ahead of UTC, so that a last-write time judged in UTC shows in the
// year bounds below.
void TestStartup::initTestCase()
{
    qputenv("TZ", "XYZ-14");
    ::tzset();
}

void TestStartup::loadsWhatTheDataFileAllows_data()
{
    QTest::addColumn<DataFileState>("state");
    QTest::addColumn<QString>("lastWritten"); // local time; empty: now
    QTest::addColumn<Shown>("shown");
    QTest::newRow("no data file") << DataFileState::Missing << QString() << Shown::Factory;
    QTest::newRow("a folder in its place") << DataFileState::Folder << QString() << Shown::Factory;
    QTest::newRow("last written 1975") << DataFileState::Regular << "1975-01-01T00:00:00" << Shown::Factory;
    QTest::newRow("last written 1979-12-31 23:59:59")
        << DataFileState::Regular << "1979-12-31T23:59:59" << Shown::Factory;
    QTest::newRow("last written 1980-01-01 00:00:00")
        << DataFileState::Regular << "1980-01-01T00:00:00" << Shown::FileContent;
    QTest::newRow("last written 2107-12-31 23:59:59")
        << DataFileState::Regular << "2107-12-31T23:59:59" << Shown::FileContent;
    QTest::newRow("last written 2108-01-01 00:00:00")
        << DataFileState::Regular << "2108-01-01T00:00:00" << Shown::Factory;
    QTest::newRow("locked by another program") << DataFileState::LockedByOther << QString() << Shown::LayoutValues;
    QTest::newRow("shared lock of another program")
        << DataFileState::SharedByOther << QString() << Shown::LayoutValues;
    QTest::newRow("301 bytes") << DataFileState::Longer << QString() << Shown::FileContent;
    QTest::newRow("299 bytes") << DataFileState::Shorter << QString() << Shown::LayoutValues;
    QTest::newRow("300 bytes") << DataFileState::Regular << QString() << Shown::FileContent;
}

void TestStartup::loadsWhatTheDataFileAllows()
{
    QFETCH(DataFileState, state);
    QFETCH(QString, lastWritten);
    QFETCH(Shown, shown);
    FormFixture fixture;
    const QByteArray content = toBytes(distinctTable());
    int lockFd = -1;
    switch (state) {
    case DataFileState::Missing:
        break;
    case DataFileState::Folder:
        QVERIFY(QDir().mkpath(fixture.dataFilePath()));
        break;
    case DataFileState::LockedByOther:
    case DataFileState::SharedByOther:
        fixture.writeDataFile(content);
        lockFd = ::open(QFile::encodeName(fixture.dataFilePath()).constData(), O_RDONLY);
        QCOMPARE(::flock(lockFd, (state == DataFileState::LockedByOther ? LOCK_EX : LOCK_SH) | LOCK_NB), 0);
        break;
    case DataFileState::Longer:
        fixture.writeDataFile(content + QByteArray(1, '\x7F'));
        break;
    case DataFileState::Shorter:
        fixture.writeDataFile(content.left(299));
        break;
    case DataFileState::Regular:
        fixture.writeDataFile(content);
        break;
    }
    if (!lastWritten.isEmpty()) {
        const time_t when = localTime(lastWritten);
        const timespec times[2] = {{when, 0}, {when, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(fixture.dataFilePath()).constData(), times, 0), 0);
    }
    const QFileInfo before(fixture.dataFilePath());

    fixture.createForm();
    if (lockFd >= 0)
        ::close(lockFd);

    QVERIFY(m_messages.boxes.isEmpty());
    const ProfileTable expected = shown == Shown::Factory ? FactoryTable
                                  : shown == Shown::LayoutValues ? layoutValuesTable()
                                                                 : distinctTable();
    for (int p = 1; p <= ProfileCount; ++p)
        QCOMPARE(profileTexts(fixture, p), expectedTexts(expected, p));
    if (shown == Shown::LayoutValues)
        QCOMPARE(fixture.series(1)->Count(), 25); // the sample curve stays
    else
        QCOMPARE(fixture.series(1)->point(24).x, 840.0); // redrawn from the loaded profile

    // Start-up writes nothing.
    const QFileInfo after(fixture.dataFilePath());
    QCOMPARE(after.exists(), before.exists());
    QCOMPARE(after.isDir(), before.isDir());
    if (before.isFile()) {
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.lastModified(), before.lastModified());
    }
    if (state == DataFileState::Missing)
        QVERIFY(!QFileInfo::exists(fixture.appDir() + QStringLiteral("BIN")));
}

// A pipe, a socket or a device where the data file should be, or at the end of links from there:
// a file that cannot be read, passed over in silence, as a locked one. Start-up runs in a child
// with a time limit, so that one waiting for a writer to a pipe fails instead of holding the suite.
void TestStartup::passesOverEntriesThatAreNoFiles_data()
{
    addEntryRows();
    QTest::newRow("two links to a pipe") << EntryKind::Fifo << 2;
}

void TestStartup::passesOverEntriesThatAreNoFiles()
{
    QFETCH(EntryKind, kind);
    QFETCH(int, hops);

    FormFixture fixture;
    const PlacedEntry entry = placeEntry(fixture, kind, hops);
    if (!entry.refused.isEmpty())
        QSKIP(qPrintable(entry.refused));
    const QString entryBefore = describeEntry(entry.path);

    const HelperRun run = runHelper(QCoreApplication::applicationFilePath(), {QLatin1String(StartUpIn), fixture.appDir()});
    QVERIFY2(run.finished, "start-up did not end");
    QCOMPARE(run.exitCode, 0);
    QList<QStringList> layoutValues;
    for (int p = 1; p <= ProfileCount; ++p)
        layoutValues << expectedTexts(layoutValuesTable(), p);
    QCOMPARE(run.output, startUpReport(layoutValues, {}));
    QCOMPARE(describeEntry(entry.path), entryBefore);
}

void TestStartup::factoryProfilesAsShown()
{
    FormFixture fixture;
    fixture.createForm();
    for (int p : {1, 2, 3, 4, 5, 6, 9, 10}) {
        QVERIFY(fixture.onceButton(p)->isChecked());
        QVERIFY(!fixture.loopEdit(p)->isEnabled());
        QCOMPARE(fixture.loopEdit(p)->text(), QStringLiteral("1"));
    }
    for (auto [p, minutes] : {std::pair{7, "8"}, {8, "8"}, {11, "6"}, {12, "6"}}) {
        QVERIFY(fixture.loopButton(p)->isChecked());
        QVERIFY(fixture.loopEdit(p)->isEnabled());
        QCOMPARE(fixture.loopEdit(p)->text(), QString::fromLatin1(minutes));
    }
    // Every chart was redrawn, including the flat ones of profiles whose speeds are all 0.
    for (int p = 1; p <= ProfileCount; ++p)
        QCOMPARE(fixture.series(p)->Count(), 25);
}

// A data file holding the layout's own values changes no text: no handler runs at all.
void TestStartup::unchangedTextsFireNothing()
{
    FormFixture fixture;
    fixture.writeDataFile(layoutValuesTable());
    fixture.createForm();
    QVERIFY(m_messages.boxes.isEmpty());
    QCOMPARE(fixture.series(1)->Count(), 25);
    QCOMPARE(fixture.series(1)->point(24).x, 24.0); // still the sample curve
    for (int p = 2; p <= ProfileCount; ++p)
        QCOMPARE(fixture.series(p)->Count(), 12);
}

void TestStartup::setFactoryTwiceRunsNothingTheSecondTime()
{
    FormFixture fixture;
    fixture.writeDataFile(distinctTable());
    TForm1 &form = fixture.createForm();
    auto *setFactory = form.FindComponent<platform::PushButton>(QStringLiteral("RzButton1"));

    setFactory->click();
    for (int p = 1; p <= ProfileCount; ++p)
        QCOMPARE(profileTexts(fixture, p), expectedTexts(FactoryTable, p));

    // Put a loop edit out of step with its mode: a "Once" handler running again would show.
    fixture.loopEdit(1)->setEnabled(true);
    std::vector<std::unique_ptr<QSignalSpy>> redraws;
    for (int p = 1; p <= ProfileCount; ++p)
        redraws.push_back(std::make_unique<QSignalSpy>(fixture.series(p), &platform::LineSeries::changed));

    setFactory->click();
    for (const auto &spy : redraws)
        QCOMPARE(spy->count(), 0);
    QVERIFY(fixture.loopEdit(1)->isEnabled());
    QVERIFY(m_messages.boxes.isEmpty());
    QVERIFY(!QFileInfo::exists(fixture.dataFilePath()) || fixture.readDataFile() == toBytes(distinctTable()));
}

QTEST_MAIN_WITH_HELPER(TestStartup, StartUpIn, startUpIn)
#include "test_startup.moc"
