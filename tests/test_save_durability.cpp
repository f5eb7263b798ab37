// "Save" and the disk: the new bytes reach the disk before they take the data file's name, and that
// name before the save ends; a save killed at any moment leaves the earlier or the new file whole
// and at most one temporary file, which the next save replaces.

#include "formfixture.h"
#include "messagerecorder.h"

#include <pushbutton.h>
#include <valueedit.h>

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <csignal>
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The calls that order a save on disk, as this program makes them while recording is on: each
// named by what it acts on.
QStringList s_diskCalls;
bool s_recordingDiskCalls = false;

QString nameOfDescriptor(int fd)
{
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget().section(QLatin1Char('/'), -1);
}

template <typename Function>
Function realCall(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

// The C library's calls, wrapped for the whole test program.
extern "C" int fsync(int fd)
{
    if (s_recordingDiskCalls)
        s_diskCalls << QStringLiteral("sync ") + nameOfDescriptor(fd);
    static const auto real = realCall<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" int fdatasync(int fd)
{
    if (s_recordingDiskCalls)
        s_diskCalls << QStringLiteral("sync ") + nameOfDescriptor(fd);
    static const auto real = realCall<int (*)(int)>("fdatasync");
    return real(fd);
}

extern "C" int rename(const char *from, const char *to)
{
    if (s_recordingDiskCalls)
        s_diskCalls << QStringLiteral("rename %1 to %2").arg(QFileInfo(QFile::decodeName(from)).fileName(),
                                                             QFileInfo(QFile::decodeName(to)).fileName());
    static const auto real = realCall<int (*)(const char *, const char *)>("rename");
    return real(from, to);
}

namespace {

const QString Temporary = QStringLiteral(".QUORSTAN.PGX.tmp");

void pressSave(TForm1 &form)
{
    QTest::mouseClick(form.FindComponent<platform::PushButton>(QStringLiteral("RzButton4")), Qt::LeftButton);
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSaveDurability : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_messages.clear(); }
    void syncsAroundTheRename_data();
    void syncsAroundTheRename();
    void killedSavesLeaveAtMostOneTemporaryFile();
    void replacesWhatIsLeftAtTheTemporaryName_data();
    void replacesWhatIsLeftAtTheTemporaryName();

private:
    MessageRecorder m_messages;
};

// The new file reaches the disk before it takes the data file's name; the name reaches the disk
// with its folder before the save ends.
void TestSaveDurability::syncsAroundTheRename_data()
{
    QTest::addColumn<bool>("earlierFile");
    QTest::newRow("new data file") << false;
    QTest::newRow("data file replaced") << true;
}

void TestSaveDurability::syncsAroundTheRename()
{
    QFETCH(bool, earlierFile);

    FormFixture fixture;
    if (earlierFile)
        fixture.writeDataFile(layoutValuesTable());
    TForm1 &form = fixture.createForm();
    s_diskCalls.clear();
    s_recordingDiskCalls = true;
    pressSave(form);
    s_recordingDiskCalls = false;
    QCOMPARE(m_messages.texts(), QStringList());
    QCOMPARE(s_diskCalls, (QStringList{QStringLiteral("sync ") + Temporary,
                                       QStringLiteral("rename %1 to QUORSTAN.PGX").arg(Temporary),
                                       QStringLiteral("sync BIN")}));
}

// Children save two tables in turn until they are killed, each after a different short time: the
// data file always holds one of the tables whole, BIN never holds more than one other entry, and
// the next save leaves none.
void TestSaveDurability::killedSavesLeaveAtMostOneTemporaryFile()
{
    FormFixture fixture;
    ProfileTable first = layoutValuesTable();
    ProfileTable second = first;
    second[5].speed[7] = 44;
    fixture.writeDataFile(first);
    TForm1 &form = fixture.createForm();

    int cutShort = 0;
    for (int child = 0; child < 50; ++child) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            try {
                for (int save = 0;; ++save)
                    form.SaveProfileTable(save % 2 ? first : second);
            } catch (...) {
                ::_exit(1);
            }
        }
        QVERIFY(pid > 0);
        ::usleep(useconds_t(200 + 150 * child));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        QVERIFY2(WIFSIGNALED(status), "a save failed in the child");

        const QByteArray bytes = fixture.readDataFile();
        QVERIFY(bytes == toBytes(first) || bytes == toBytes(second));
        const QStringList entries = entriesOf(fixture.dataFolder());
        QVERIFY2(entries == QStringList{QStringLiteral("QUORSTAN.PGX")}
                     || entries == (QStringList{Temporary, QStringLiteral("QUORSTAN.PGX")}),
                 qPrintable(entries.join(QLatin1Char(' '))));
        cutShort += int(entries.size() - 1);
    }
    QVERIFY(cutShort > 0); // else no kill met a save under way, and the test showed nothing

    pressSave(form);
    QCOMPARE(m_messages.texts(), QStringList());
    QCOMPARE(entriesOf(fixture.dataFolder()), QStringList{QStringLiteral("QUORSTAN.PGX")});
}

// Whatever holds the temporary name is replaced, never followed or written into: a file left by a
// save cut short, even a read-only one, or a link to a file elsewhere.
void TestSaveDurability::replacesWhatIsLeftAtTheTemporaryName_data()
{
    QTest::addColumn<QString>("linkTarget"); // empty: a read-only file with other bytes
    QTest::newRow("read-only file") << QString();
    QTest::newRow("link to a file elsewhere") << QStringLiteral("../elsewhere/victim");
    QTest::newRow("link to nowhere") << QStringLiteral("../elsewhere/missing");
}

void TestSaveDurability::replacesWhatIsLeftAtTheTemporaryName()
{
    QFETCH(QString, linkTarget);

    FormFixture fixture;
    const QString elsewhere = fixture.appDir() + QStringLiteral("elsewhere");
    const QString victim = elsewhere + QStringLiteral("/victim");
    const QString leftOver = fixture.dataFolder() + QLatin1Char('/') + Temporary;
    QVERIFY(QDir().mkpath(fixture.dataFolder()) && QDir().mkpath(elsewhere));
    for (const QString &path : {victim, leftOver}) {
        if (path == leftOver && !linkTarget.isEmpty())
            continue;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("untouched");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    if (!linkTarget.isEmpty())
        QVERIFY(QFile::link(linkTarget, leftOver));
    fixture.writeDataFile(layoutValuesTable());
    ProfileTable edited = layoutValuesTable();
    edited[0].speed[0] = 12;

    TForm1 &form = fixture.createForm();
    fixture.speedEdit(1, 1)->setText(QStringLiteral("12"));
    pressSave(form);
    QCOMPARE(m_messages.texts(), QStringList());
    QCOMPARE(fixture.readDataFile(), toBytes(edited));
    QCOMPARE(entriesOf(fixture.dataFolder()), QStringList{QStringLiteral("QUORSTAN.PGX")});
    QCOMPARE(entriesOf(elsewhere), QStringList{QStringLiteral("victim")});
    QCOMPARE(fileBytes(victim), QByteArray("untouched"));
}

QTEST_MAIN(TestSaveDurability)
#include "test_save_durability.moc"
