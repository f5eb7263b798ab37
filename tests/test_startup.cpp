// Start-up: which profiles the window shows for each state of the data file, and "Set Factory".

#include "formfixture.h"
#include "messagerecorder.h"

#include <factorytable.h>
#include <lineseries.h>
#include <pushbutton.h>
#include <radiobutton.h>
#include <valueedit.h>

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utime.h>

namespace {

enum class DataFileState { Missing, Folder, Written1975, LockedByOther, Longer, Shorter, Regular };
enum class Shown { Factory, LayoutValues, FileContent };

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

QStringList profileTexts(const FormFixture &fixture, int p)
{
    QStringList texts;
    for (int s = 1; s <= StepCount; ++s)
        texts << fixture.speedEdit(p, s)->text() << fixture.durationEdit(p, s)->text();
    texts << (fixture.loopButton(p)->isChecked() ? QStringLiteral("Loop") : QStringLiteral("Once"))
          << fixture.loopEdit(p)->text() << (fixture.loopEdit(p)->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"));
    return texts;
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
    void loadsWhatTheDataFileAllows_data();
    void loadsWhatTheDataFileAllows();
    void factoryProfilesAsShown();
    void unchangedTextsFireNothing();
    void setFactoryTwiceRunsNothingTheSecondTime();

private:
    MessageRecorder m_messages;
};

void TestStartup::loadsWhatTheDataFileAllows_data()
{
    QTest::addColumn<DataFileState>("state");
    QTest::addColumn<Shown>("shown");
    QTest::newRow("no data file") << DataFileState::Missing << Shown::Factory;
    QTest::newRow("a folder in its place") << DataFileState::Folder << Shown::Factory;
    QTest::newRow("last written 1975") << DataFileState::Written1975 << Shown::Factory;
    QTest::newRow("locked by another program") << DataFileState::LockedByOther << Shown::LayoutValues;
    QTest::newRow("301 bytes") << DataFileState::Longer << Shown::FileContent;
    QTest::newRow("299 bytes") << DataFileState::Shorter << Shown::LayoutValues;
    QTest::newRow("300 bytes") << DataFileState::Regular << Shown::FileContent;
}

void TestStartup::loadsWhatTheDataFileAllows()
{
    QFETCH(DataFileState, state);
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
    case DataFileState::Written1975: {
        fixture.writeDataFile(content);
        const utimbuf times{157766400, 157766400}; // 1975-01-01
        QCOMPARE(::utime(QFile::encodeName(fixture.dataFilePath()).constData(), &times), 0);
        break;
    }
    case DataFileState::LockedByOther:
        fixture.writeDataFile(content);
        lockFd = ::open(QFile::encodeName(fixture.dataFilePath()).constData(), O_RDONLY);
        QCOMPARE(::flock(lockFd, LOCK_EX | LOCK_NB), 0);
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

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
