// The program's folder: found from the executable whatever bytes its name holds, and never
// replaced by another folder when it cannot be found.

#include "formfixture.h"
#include "helperprocess.h"
#include "messagerecorder.h"

#include <datafile.h>
#include <errorreport.h>
#include <valueedit.h>

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

const char *const BesideMe = "--beside-me";

// Helper mode: the window built on the executable's folder, as the program builds it, then "Save".
// Prints the speed of profile 1, step 1 as loaded, then the boxes of the save. It runs only in the
// folder the test made, so that a folder found wrongly is reported instead of written.
int besideMe(const QByteArrayList &arguments)
{
    const QByteArray folder = executableFolder();
    if (arguments.size() != 1 || folder != QByteArray::fromHex(arguments.at(0))) {
        std::printf("wrong folder: %s\n", folder.toHex().constData());
        return 2;
    }
    MessageRecorder recorder;
    TForm1 form(folder);
    const QByteArray loaded = form.FindComponent<platform::ValueEdit>(QStringLiteral("Edit_spd1_1"))->text().toUtf8();
    platform::runReportingErrors([&form] { form.RzButton4Click(nullptr); });
    std::printf("%s\n%s\n", loaded.constData(), recorder.texts().join(QLatin1Char('|')).toUtf8().constData());
    return 0;
}

std::set<fs::path> entriesOf(const fs::path &folder)
{
    std::set<fs::path> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename());
    return names;
}

QByteArray fileBytes(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(file), {}));
}

} // namespace

class TestAppFolder : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_messages.clear(); }
    void folderNameThatIsNoText();
    void folderNotFound();

private:
    MessageRecorder m_messages;
};

// A copy of this program in a folder named with the Latin-1 bytes of "café": it reads the data file
// beside it and its save writes that file, and nothing appears anywhere else.
void TestAppFolder::folderNameThatIsNoText()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const fs::path rootPath = QFile::encodeName(root.path()).toStdString();
    const fs::path folder = rootPath / "caf\xe9";
    const fs::path program = folder / "program";
    const fs::path dataFile = folder / "BIN" / "QUORSTAN.PGX";
    const auto removeFolder = qScopeGuard([&folder] { fs::remove_all(folder); }); // a name QTemporaryDir cannot spell
    fs::create_directories(dataFile.parent_path());
    fs::copy_file(fs::read_symlink("/proc/self/exe"), program);
    // Started through a link with a plain name: a process's arguments are text to QProcess.
    fs::create_symlink(program, rootPath / "run");

    ProfileTable table = layoutValuesTable();
    table[0].speed[0] = 17;
    const QByteArray saved = toBytes(table);
    std::ofstream(dataFile, std::ios::binary) << (saved + "extra").toStdString(); // a save cuts it to 300
    const bool rootBinBefore = QFileInfo::exists(QStringLiteral("/BIN"));

    const QByteArray folderWithSeparator = QByteArray::fromStdString(folder.string() + '/');
    const HelperRun run = runHelper(QString::fromStdString((rootPath / "run").string()),
                                    {QString::fromLatin1(BesideMe), QString::fromLatin1(folderWithSeparator.toHex())});
    QVERIFY2(run.finished, "the program did not end");
    QCOMPARE(run.output, QByteArray("17\n\n"));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(fileBytes(dataFile), saved);
    QCOMPARE(entriesOf(rootPath), (std::set<fs::path>{"caf\xe9", "run"}));
    QCOMPARE(entriesOf(folder), (std::set<fs::path>{"BIN", "program"}));
    QCOMPARE(entriesOf(folder / "BIN"), (std::set<fs::path>{"QUORSTAN.PGX"}));
    QCOMPARE(QFileInfo::exists(QStringLiteral("/BIN")), rootBinBefore);
}

// No folder known: start-up reads nothing (the layout values stay, no box) and "Save" is refused
// before anything is made, in the working folder least of all.
void TestAppFolder::folderNotFound()
{
    QTemporaryDir workingFolder;
    QVERIFY(workingFolder.isValid());
    const auto restoreWorkingFolder = qScopeGuard([before = QDir::currentPath()] { QDir::setCurrent(before); });
    QVERIFY(QDir::setCurrent(workingFolder.path()));
    {
        TForm1 form{QByteArray()};
        QVERIFY(m_messages.boxes.isEmpty());
        for (const char *name : {"Edit_spd1_1", "Edit_time12_12"})
            QCOMPARE(form.FindComponent<platform::ValueEdit>(QLatin1String(name))->text(), QStringLiteral("30"));
        platform::runReportingErrors([&form] { form.RzButton4Click(nullptr); });
    }
    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Invalid filename.")});
    QCOMPARE(QDir(workingFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

QTEST_MAIN_WITH_HELPER(TestAppFolder, BesideMe, besideMe)
#include "test_appfolder.moc"
