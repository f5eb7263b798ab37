// "Save": the controls into 300 bytes, and the data file replaced so that a refused save loses nothing.

#include "formfixture.h"
#include "messagerecorder.h"
#include "specialentries.h"

#include <errorreport.h>
#include <factorytable.h>
#include <formlayout.h>
#include <pushbutton.h>
#include <radiobutton.h>
#include <valueedit.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace formlayout;

namespace {

enum class Fault {
    BinIsAFile,
    BinLinksNowhere,
    ReadOnlyFile,
    OtherUsersFile,
    FolderNotWritable,
    LockedFile,
    SaveUnderWay,
    NoDescriptorLeft,
    FileSizeLimit,
    DiskFull,
};

constexpr uid_t Nobody = 65534;
const QString NotPrepared = QStringLiteral("not prepared: ");

void press(TForm1 &form, const char *buttonName)
{
    QTest::mouseClick(form.FindComponent<platform::PushButton>(QLatin1String(buttonName)), Qt::LeftButton);
}

void pressSave(TForm1 &form)
{
    press(form, "RzButton4");
}

int openDescriptorCount()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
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

mode_t permissionsOf(const QString &path)
{
    struct stat status = {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

void setPermissions(const QString &path, mode_t mode)
{
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// "Set Factory" then "Save": the "Once" profiles show loop minutes 1, which the save stores.
QByteArray savedFactoryTable()
{
    QByteArray bytes = toBytes(FactoryTable);
    for (int p : {1, 2, 3, 4, 5, 6, 9, 10})
        bytes[25 * (p - 1) + 24] = 0x01;
    return bytes;
}

// The save run in a child process after prepare, which returns an empty text when it has made the
// child ready; gives what the error report showed there. The child does nothing but the save and
// ends with _exit, so it needs none of Qt's threads.
QString saveInChildProcess(TForm1 &form, const std::function<QString()> &prepare)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        QString report = prepare();
        if (report.isEmpty()) {
            MessageRecorder recorder;
            platform::runReportingErrors([&form] { form.RzButton4Click(nullptr); });
            report = recorder.texts().join(QLatin1Char('\n'));
        }
        const QByteArray bytes = report.toUtf8();
        [[maybe_unused]] const ssize_t written = ::write(channel[1], bytes.constData(), std::size_t(bytes.size()));
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray received;
    char buffer[256];
    ssize_t length;
    while ((length = ::read(channel[0], buffer, sizeof buffer)) > 0)
        received.append(buffer, length);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return QStringLiteral("child ended by signal %1").arg(WTERMSIG(status));
    return QString::fromUtf8(received);
}

// Puts a file system of one page, private to this process, on folder: its first file fills it. Gives
// why it could not, or an empty text.
QString mountFullFileSystem(const QString &folder)
{
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return NotPrepared + QStringLiteral("no mount namespace of our own");
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=4k") != 0)
        return NotPrepared + QStringLiteral("cannot mount a file system");
    return {};
}

// Drops the superuser's rights in a child, so that file permissions hold for it.
QString becomeNobody(const QString &appDir)
{
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
        return NotPrepared + QStringLiteral("cannot become nobody");
    if (::access(QFile::encodeName(appDir).constData(), X_OK) != 0)
        return NotPrepared + QStringLiteral("the temporary folder is out of nobody's reach");
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestSave : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_messages.clear(); }
    void factoryProfilesAsSaved();
    void writesExactlyTheTable_data();
    void writesExactlyTheTable();
    void encodesControls_data();
    void encodesControls();
    void leavesTheEditBeforeCollecting();
    void conversionErrorTouchesNothing_data();
    void conversionErrorTouchesNothing();
    void refusalLosesNothing_data();
    void refusalLosesNothing();
    void refusesEntriesThatAreNoFiles_data();
    void refusesEntriesThatAreNoFiles();
    void keepsPermissions_data();
    void keepsPermissions();
    void replacesTheFileALinkLeadsTo();
    void roundTrip();

private:
    MessageRecorder m_messages; // from before each window is built
};

void TestSave::factoryProfilesAsSaved()
{
    FormFixture fixture;
    fixture.writeDataFile(layoutValuesTable());
    TForm1 &form = fixture.createForm();
    press(form, "RzButton1");
    pressSave(form);
    QCOMPARE(m_messages.texts(), QStringList());
    QCOMPARE(fixture.readDataFile(), savedFactoryTable());
}

// Whatever stood on disk, the file ends as exactly the 300 bytes, with nothing left beside it and
// no descriptor left open.
void TestSave::writesExactlyTheTable_data()
{
    QTest::addColumn<bool>("binFolder");
    QTest::addColumn<QByteArray>("earlier"); // null: no data file
    QTest::addColumn<int>("saves");

    QTest::newRow("no BIN folder") << false << QByteArray() << 1;
    QTest::newRow("no data file") << true << QByteArray() << 1;
    QTest::newRow("longer data file") << true << QByteArray(400, '\x3c') << 1;
    QTest::newRow("empty data file") << true << QByteArray("") << 1;
    QTest::newRow("saved twice") << false << QByteArray() << 2;
}

void TestSave::writesExactlyTheTable()
{
    QFETCH(bool, binFolder);
    QFETCH(QByteArray, earlier);
    QFETCH(int, saves);

    FormFixture fixture;
    TForm1 &form = fixture.createForm(); // no data file: the factory profiles
    const QString bin = fixture.dataFolder();
    if (binFolder)
        QVERIFY(QDir().mkdir(bin));
    if (!earlier.isNull())
        fixture.writeDataFile(earlier);

    const int descriptors = openDescriptorCount();
    for (int i = 0; i < saves; ++i) {
        pressSave(form);
        QCOMPARE(fixture.readDataFile(), savedFactoryTable());
    }
    QCOMPARE(openDescriptorCount(), descriptors);
    QCOMPARE(m_messages.texts(), QStringList());
    QCOMPARE(entriesOf(bin), QStringList{QStringLiteral("QUORSTAN.PGX")});
}

// One control written past its check; the file differs from the loaded table in that byte only.
void TestSave::encodesControls_data()
{
    QTest::addColumn<QString>("editName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("once");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("expected");

    const int mode3 = 25 * 2 + 24;
    QTest::newRow("Once, 10 minutes") << loopEditName(3) << "10" << true << mode3 << 0x0A;
    QTest::newRow("Loop, 10 minutes") << loopEditName(3) << "10" << false << mode3 << 0x8A;
    QTest::newRow("Loop, 20 minutes") << loopEditName(3) << "20" << false << mode3 << 0x94;
    QTest::newRow("Once, 1 minute") << loopEditName(3) << "1" << true << mode3 << 0x01;
    QTest::newRow("Once, -1") << loopEditName(3) << "-1" << true << mode3 << 0xFF;
    QTest::newRow("Loop, -1") << loopEditName(3) << "-1" << false << mode3 << 0x7F;
    QTest::newRow("Loop, largest integer") << loopEditName(3) << "2147483647" << false << mode3 << 0x7F;
    QTest::newRow("speed 256") << speedEditName(4, 7) << "256" << false << 25 * 3 + 6 << 0x00;
    QTest::newRow("duration -1, last byte") << durationEditName(12, 12) << "-1" << false << 298 << 0xFF;
    QTest::newRow("speed in hexadecimal") << speedEditName(1, 1) << "$1FF" << false << 0 << 0xFF;
}

void TestSave::encodesControls()
{
    QFETCH(QString, editName);
    QFETCH(QString, text);
    QFETCH(bool, once);
    QFETCH(int, byte);
    QFETCH(int, expected);

    FormFixture fixture;
    fixture.writeDataFile(layoutValuesTable()); // "Loop", 10 minutes everywhere
    TForm1 &form = fixture.createForm();
    if (once)
        fixture.onceButton(3)->setChecked(true);
    form.FindComponent<platform::ValueEdit>(editName)->setInitialText(text);
    pressSave(form);

    QByteArray bytes = toBytes(layoutValuesTable());
    bytes[byte] = char(expected);
    QCOMPARE(m_messages.texts(), QStringList());
    QCOMPARE(fixture.readDataFile(), bytes);
}

// "-5" typed, then "Save" clicked at once: leaving the edit brings it to 0 before the save reads it.
void TestSave::leavesTheEditBeforeCollecting()
{
    FormFixture fixture;
    fixture.writeDataFile(layoutValuesTable());
    TForm1 &form = fixture.createForm();
    QVERIFY(showActive(form));
    platform::ValueEdit *edit = fixture.speedEdit(1, 2);
    edit->setFocus();
    QVERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("-5"));
    QCOMPARE(edit->text(), QStringLiteral("-5"));
    m_messages.clear(); // the lone "-" on the way was no integer
    pressSave(form);

    QByteArray bytes = toBytes(layoutValuesTable());
    bytes[1] = 0;
    QCOMPARE(m_messages.texts(), QStringList());
    QCOMPARE(fixture.readDataFile(), bytes);
}

// Every text is converted before the disk is touched: no BIN folder appears. Only the first bad
// text in the order of the save (profile by profile, its loop minutes last) is reported.
void TestSave::conversionErrorTouchesNothing_data()
{
    QTest::addColumn<QStringList>("editNames");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty speed") << QStringList{speedEditName(1, 1)} << QStringList{QString()}
                                 << "'' is not a valid integer value.";
    QTest::newRow("parenthesis in the last duration")
        << QStringList{durationEditName(12, 12)} << QStringList{"(5)"} << "'(5)' is not a valid integer value.";
    QTest::newRow("lone sign in a disabled loop edit")
        << QStringList{loopEditName(1)} << QStringList{"-"} << "'-' is not a valid integer value.";
    QTest::newRow("first in save order") << QStringList{speedEditName(2, 1), loopEditName(1), durationEditName(1, 12)}
                                         << QStringList{"a", "b", "c"} << "'c' is not a valid integer value.";
}

void TestSave::conversionErrorTouchesNothing()
{
    QFETCH(QStringList, editNames);
    QFETCH(QStringList, texts);
    QFETCH(QString, message);

    FormFixture fixture;
    TForm1 &form = fixture.createForm(); // factory profiles: profile 1 in "Once", its loop edit disabled
    for (qsizetype i = 0; i < editNames.size(); ++i)
        form.FindComponent<platform::ValueEdit>(editNames.at(i))->setInitialText(texts.at(i));
    pressSave(form);
    QCOMPARE(m_messages.texts(), QStringList{message});
    QCOMPARE(entriesOf(fixture.appDir()), QStringList());
}

// A refused save reports its error, leaves the earlier file byte for byte and no temporary file.
// Limits and a user without rights are set in a child process that does nothing but the save.
void TestSave::refusalLosesNothing_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");

    QTest::newRow("a file named BIN") << Fault::BinIsAFile << "Invalid filename.";
    QTest::newRow("BIN a link to a missing folder") << Fault::BinLinksNowhere << "Invalid filename.";
    QTest::newRow("read-only data file") << Fault::ReadOnlyFile << "File access denied.";
    QTest::newRow("data file we may not write, in a folder we may") << Fault::OtherUsersFile << "File access denied.";
    QTest::newRow("folder we may not write") << Fault::FolderNotWritable << "File access denied.";
    QTest::newRow("data file locked by another holder")
        << Fault::LockedFile << QStringLiteral("I/O error %1.").arg(EWOULDBLOCK);
    QTest::newRow("another save under way in the folder")
        << Fault::SaveUnderWay << QStringLiteral("I/O error %1.").arg(EWOULDBLOCK);
    QTest::newRow("no descriptor left") << Fault::NoDescriptorLeft << "Too many open files.";
    QTest::newRow("file size limit of 100 bytes") << Fault::FileSizeLimit << "Disk full.";
    QTest::newRow("full disk") << Fault::DiskFull << "Disk full.";
}

void TestSave::refusalLosesNothing()
{
    QFETCH(Fault, fault);
    QFETCH(QString, message);

    FormFixture fixture;
    const QString appDir = fixture.appDir();
    const QString bin = fixture.dataFolder();
    const QString dataFile = fixture.dataFilePath();
    const QByteArray earlier = toBytes(layoutValuesTable()) + QByteArray(100, '\x2a');
    fixture.writeDataFile(earlier);
    TForm1 &form = fixture.createForm();
    press(form, "RzButton1"); // so that any write would show

    const bool superuser = ::geteuid() == 0;
    std::function<QString()> prepareChild;
    int lockFd = -1;
    bool mounted = false;
    const auto unmount = qScopeGuard([&] {
        if (mounted)
            ::umount(QFile::encodeName(bin).constData());
    });
    switch (fault) {
    case Fault::BinIsAFile:
        QVERIFY(QFile::remove(dataFile) && QDir().rmdir(bin));
        QVERIFY(QFile(bin).open(QIODevice::WriteOnly));
        break;
    case Fault::BinLinksNowhere:
        QVERIFY(QFile::remove(dataFile) && QDir().rmdir(bin));
        QVERIFY(QFile::link(QStringLiteral("missing"), bin));
        break;
    case Fault::ReadOnlyFile: // for the superuser as well: no write permission bit at all
        setPermissions(dataFile, 0444);
        break;
    case Fault::OtherUsersFile:
        if (!superuser)
            QSKIP("needs the superuser, to let a second user meet another user's file");
        setPermissions(appDir, 0755);
        setPermissions(dataFile, 0644);
        setPermissions(bin, 0777); // nobody could rename over the file, but may not write it
        prepareChild = [appDir] { return becomeNobody(appDir); };
        break;
    case Fault::FolderNotWritable:
        setPermissions(appDir, 0755);
        setPermissions(bin, 0555);
        setPermissions(dataFile, 0666);
        prepareChild = [appDir] { return becomeNobody(appDir); };
        break;
    case Fault::LockedFile:
        // flock locks belong to an open file description, so a second one of our own conflicts too
        lockFd = ::open(QFile::encodeName(dataFile).constData(), O_RDONLY | O_CLOEXEC);
        QCOMPARE(::flock(lockFd, LOCK_EX | LOCK_NB), 0);
        break;
    case Fault::SaveUnderWay: // as another editor's save holds the folder
        lockFd = ::open(QFile::encodeName(bin).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QCOMPARE(::flock(lockFd, LOCK_EX | LOCK_NB), 0);
        break;
    case Fault::NoDescriptorLeft:
        prepareChild = [] {
            rlimit limit = {};
            ::getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = 64;
            ::setrlimit(RLIMIT_NOFILE, &limit);
            while (::open("/dev/null", O_RDONLY) >= 0) {
            }
            return errno == EMFILE ? QString() : NotPrepared + QStringLiteral("descriptors not exhausted");
        };
        break;
    case Fault::FileSizeLimit:
        prepareChild = [] {
            rlimit limit = {};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 100;
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? QString() : NotPrepared + QStringLiteral("setrlimit");
        };
        break;
    case Fault::DiskFull:
        if (const QString refused = mountFullFileSystem(bin); !refused.isEmpty())
            QSKIP(qPrintable(refused));
        mounted = true;
        fixture.writeDataFile(earlier); // its 400 bytes take the one page
        break;
    }

    QString reported;
    if (prepareChild) {
        reported = saveInChildProcess(form, prepareChild);
    } else {
            const int descriptors = openDescriptorCount();
        pressSave(form);
        QCOMPARE(openDescriptorCount(), descriptors);
        reported = m_messages.texts().join(QLatin1Char('\n'));
    }
    if (lockFd >= 0)
        ::close(lockFd);
    if (QFileInfo(bin).isDir())
        setPermissions(bin, 0755); // lets the temporary folder be removed
    if (reported.startsWith(NotPrepared))
        QSKIP(qPrintable(reported));

    QCOMPARE(reported, message);
    if (fault == Fault::BinIsAFile) {
        QCOMPARE(entriesOf(appDir), QStringList{QStringLiteral("BIN")});
        QCOMPARE(fileBytes(bin), QByteArray());
    } else if (fault == Fault::BinLinksNowhere) {
        QCOMPARE(entriesOf(appDir), QStringList{QStringLiteral("BIN")});
        QCOMPARE(QFileInfo(bin).symLinkTarget(), appDir + QStringLiteral("missing"));
    } else {
        QCOMPARE(fixture.readDataFile(), earlier);
        QCOMPARE(entriesOf(bin), QStringList{QStringLiteral("QUORSTAN.PGX")});
    }
}

// A pipe, a socket or a device in the data file's place, or at the end of links from there, is never
// replaced nor written: the save is refused and the entry keeps its kind, mode, owner and device
// numbers. The save runs in a child with a time limit, in case an open waits on the pipe.
void TestSave::refusesEntriesThatAreNoFiles_data()
{
    addEntryRows();
}

void TestSave::refusesEntriesThatAreNoFiles()
{
    QFETCH(EntryKind, kind);
    QFETCH(int, hops);

    FormFixture fixture;
    TForm1 &form = fixture.createForm();
    const PlacedEntry entry = placeEntry(fixture, kind, hops);
    if (!entry.refused.isEmpty())
        QSKIP(qPrintable(entry.refused));
    const QByteArray dataFile = QFile::encodeName(fixture.dataFilePath());
    const QString dataFileBefore = describeEntry(dataFile);
    const QString entryBefore = describeEntry(entry.path);

    const QString reported = saveInChildProcess(form, [] {
        ::alarm(10);
        return QString();
    });
    QCOMPARE(reported, QStringLiteral("File access denied."));
    QCOMPARE(describeEntry(dataFile), dataFileBefore);
    QCOMPARE(describeEntry(entry.path), entryBefore);
    QCOMPARE(entriesOf(fixture.dataFolder()), QStringList{QStringLiteral("QUORSTAN.PGX")});
    QCOMPARE(entriesOf(fixture.appDir() + QStringLiteral("elsewhere")),
             hops == 0 ? QStringList() : QStringList{QStringLiteral("entry")});
}

// A replaced data file keeps its permission bits; a new one gets the ordinary ones.
void TestSave::keepsPermissions_data()
{
    QTest::addColumn<int>("earlierMode"); // -1: no data file

    const mode_t mask = ::umask(0);
    ::umask(mask);
    QTest::addColumn<int>("expected");
    QTest::newRow("new file") << -1 << int(0666 & ~mask);
    QTest::newRow("0640") << 0640 << 0640;
    QTest::newRow("0604") << 0604 << 0604;
}

void TestSave::keepsPermissions()
{
    QFETCH(int, earlierMode);
    QFETCH(int, expected);

    FormFixture fixture;
    TForm1 &form = fixture.createForm();
    if (earlierMode >= 0) {
        fixture.writeDataFile(QByteArray(10, '\x01'));
        setPermissions(fixture.dataFilePath(), mode_t(earlierMode));
    }
    pressSave(form);
    QCOMPARE(m_messages.texts(), QStringList());
    QCOMPARE(fixture.readDataFile(), savedFactoryTable());
    QCOMPARE(int(permissionsOf(fixture.dataFilePath())), expected);
}

// The data file is a relative link into another folder: the link stays as it was, its target is
// replaced in its own folder.
void TestSave::replacesTheFileALinkLeadsTo()
{
    FormFixture fixture;
    TForm1 &form = fixture.createForm();
    const QString elsewhere = fixture.appDir() + QStringLiteral("elsewhere");
    QVERIFY(QDir().mkdir(elsewhere) && QDir().mkdir(fixture.dataFolder()));
    const QString target = elsewhere + QStringLiteral("/profiles.bin");
    QFile targetFile(target);
    QVERIFY(targetFile.open(QIODevice::WriteOnly));
    targetFile.close();
    const QByteArray link = "../elsewhere/profiles.bin";
    QCOMPARE(::symlink(link.constData(), QFile::encodeName(fixture.dataFilePath()).constData()), 0);

    pressSave(form);
    QCOMPARE(m_messages.texts(), QStringList());
    QVERIFY(QFileInfo(fixture.dataFilePath()).isSymLink());
    char stored[256] = {};
    QCOMPARE(::readlink(QFile::encodeName(fixture.dataFilePath()).constData(), stored, sizeof stored - 1), link.size());
    QCOMPARE(QByteArray(stored), link);
    QCOMPARE(fileBytes(target), savedFactoryTable());
    QCOMPARE(entriesOf(elsewhere), QStringList{QStringLiteral("profiles.bin")});
    QCOMPARE(entriesOf(fixture.dataFolder()), QStringList{QStringLiteral("QUORSTAN.PGX")});
}

// Saved, the window closed, a new one built on the same folder: every control as it was.
void TestSave::roundTrip()
{
    FormFixture fixture;
    const auto controls = [&fixture] {
        QStringList state;
        for (int p = 1; p <= ProfileCount; ++p) {
            for (int s = 1; s <= StepCount; ++s)
                state << fixture.speedEdit(p, s)->text() << fixture.durationEdit(p, s)->text();
            state << fixture.loopEdit(p)->text() << QString::number(fixture.onceButton(p)->isChecked())
                  << QString::number(fixture.loopButton(p)->isChecked())
                  << QString::number(fixture.loopEdit(p)->isEnabled());
        }
        return state;
    };
    TForm1 &form = fixture.createForm();
    fixture.speedEdit(2, 3)->setText(QStringLiteral("45"));
    fixture.durationEdit(4, 12)->setText(QStringLiteral("60"));
    fixture.loopButton(5)->setChecked(true);
    fixture.loopEdit(5)->setText(QStringLiteral("17"));
    fixture.onceButton(7)->setChecked(true);
    fixture.speedEdit(12, 12)->setText(QStringLiteral("0"));
    const QStringList saved = controls();
    pressSave(form);

    fixture.destroyForm();
    fixture.createForm();
    QCOMPARE(controls(), saved);
    QCOMPARE(m_messages.texts(), QStringList());
}

QTEST_MAIN(TestSave)
#include "test_save.moc"
