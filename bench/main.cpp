// editor_bench: how the editor compares with bare Qt doing the same visible work, each figure the
// median of repeated runs in one process (memory: in child processes of this same program).
// Prints figures only and always exits with 0 once it has measured; targets are reported as words.
//
//   editor_bench [--repetitions N] [--only startup|load|keystroke|save|memory]
//
// Without QT_QPA_PLATFORM set it runs on the offscreen platform, which paints into memory: the
// figures leave out the compositor and the screen, the same for the editor and its baselines.

#include "benchtools.h"
#include "scenarios.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

struct Line
{
    const char *what;
    bench::Figures figures;
    const char *unit;
    double target; // largest ratio editor / baseline that meets it
};

void printLine(const Line &line)
{
    const double scale = QByteArray(line.unit) == "MB" ? 1.0 / 1024 : 1.0;
    const double ratio = line.figures.baseline > 0 ? line.figures.editor / line.figures.baseline : 0;
    std::printf("%-50s %9.2f %-2s %9.2f %-2s %7.2fx  <= %.2fx  %s\n", line.what, line.figures.editor * scale,
                line.unit, line.figures.baseline * scale, line.unit, ratio, line.target,
                ratio <= line.target && ratio > 0 ? "target met" : "target missed");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray fonts("/usr/share/fonts/truetype/dejavu");
    if (!qEnvironmentVariableIsSet("QT_QPA_FONTDIR") && QDir(QString::fromLatin1(fonts)).exists())
        qputenv("QT_QPA_FONTDIR", fonts);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KQ42M-1-USB"));
    bench::CountingMessages messages;
    const platform::ScopedMessageService recordBoxes(messages);

    const QStringList arguments = QApplication::arguments();
    if (arguments.value(1) == QLatin1String("--peak-memory"))
        return bench::runPeakMemoryChild(arguments.value(2));
    int repetitions = 21;
    QString only; // one measurement alone, for profiling it
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QLatin1String("--repetitions"))
            repetitions = qMax(1, arguments[i + 1].toInt());
        else if (arguments[i] == QLatin1String("--only"))
            only = arguments[i + 1];
    }
    const auto wanted = [&](const char *name) { return only.isEmpty() || only == QLatin1String(name); };
    const int startUpRepetitions = qMax(1, repetitions * 3 / 4);
    const int memoryRuns = 5;

    std::printf("editor_bench: medians of %d runs (window start-up: %d; memory: %d child processes each)\n",
                repetitions, startUpRepetitions, memoryRuns);
    std::printf("Qt %s, platform \"%s\"\n\n", qVersion(), qPrintable(QGuiApplication::platformName()));
    std::printf("%-50s %12s %12s %8s  %8s\n", "measurement", "editor", "baseline", "ratio", "target");
    std::fflush(stdout);

    if (wanted("startup"))
        printLine({"window construction + first paint", bench::measureStartUp(startUpRepetitions), "ms", 1.15});
    bench::Figures loadPair;
    if (wanted("load")) {
        loadPair = bench::measureFullLoadPair(repetitions);
        printLine({"full load + Set Factory (2 x 288 redraws), painted", loadPair, "ms", 2.0});
    }
    if (wanted("keystroke"))
        printLine({"one keystroke in a speed edit, chart painted", bench::measureKeystroke(repetitions), "ms", 3.0});
    if (wanted("save"))
        printLine({"Save vs write+fsync+rename of 300 bytes", bench::measureSave(repetitions), "ms", 1.5});
    if (wanted("memory")) {
        printLine({"peak resident memory (VmHWM), window painted",
                   bench::measurePeakMemory(memoryRuns, QApplication::applicationFilePath()), "MB", 1.1});
    }

    if (wanted("load")) {
        const double oneLoad = loadPair.editor / 2;
        std::printf("\none full load (half the pair above): %.2f ms = %.2f frames of 16.7 ms\n", oneLoad, oneLoad / 16.7);
    }
    std::printf("baselines: a QTabWidget with six tabs and 300 plain QLineEdits at the editor's places; the\n"
                "same texts written; a raw POSIX write of 300 bytes with fsync and rename in the same folder.\n");
    if (wanted("save"))
        std::printf("saves go to %s; fsync times follow the other disk traffic of the machine.\n",
                    qPrintable(bench::temporaryFileSystem()));

    if (messages.count() > 0)
        bench::warnings() << QStringLiteral("%1 message box(es) were shown during the runs").arg(messages.count());
    for (const QString &warning : bench::warnings())
        std::printf("warning: %s\n", qPrintable(warning));
    return 0;
}
