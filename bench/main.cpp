// editor_bench: how the editor compares with bare Qt doing the same visible work. Start-up and
// memory are taken from cold starts, each a fresh process, of startup_probe (the editor) and of
// baseline_probe (the plain window) in turn; the other figures are medians of repeated runs inside
// this process.
// Prints figures only and always exits with 0 once it has measured; targets are reported as words.
//
//   editor_bench [--repetitions N] [--callgrind-runs N] [--only startup|load|keystroke|save]
//
// Without QT_QPA_PLATFORM set it runs on the offscreen platform, which paints into memory: the
// figures leave out the compositor and the screen, the same for the editor and its baselines.

#include "benchtools.h"
#include "coldstart.h"
#include "scenarios.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Line
{
    const char *what;
    bench::Figures figures;
    const char *unit;
    double target; // largest ratio editor / baseline that meets it
    QString against; // what the baseline does
    QString spread;  // min and max, where there are any
};

void printLine(const Line &line)
{
    const double ratio = line.figures.baseline > 0 ? line.figures.editor / line.figures.baseline : 0;
    std::printf("%-44s %10.2f %-2s %10.2f %-2s %6.2fx  <= %.2fx  %s\n", line.what, line.figures.editor, line.unit,
                line.figures.baseline, line.unit, ratio, line.target,
                ratio <= line.target && ratio > 0 ? "target met" : "target missed");
    if (!line.spread.isEmpty())
        std::printf("    %s\n", qPrintable(line.spread));
    std::printf("    baseline: %s\n", qPrintable(line.against));
    std::fflush(stdout);
}

QString minMax(const char *unit, bench::Spread editor, bench::Spread baseline, double scale = 1)
{
    return QStringLiteral("min / max: editor %1 / %2 %5, baseline %3 / %4 %5")
        .arg(editor.min * scale, 0, 'f', 2)
        .arg(editor.max * scale, 0, 'f', 2)
        .arg(baseline.min * scale, 0, 'f', 2)
        .arg(baseline.max * scale, 0, 'f', 2)
        .arg(QLatin1String(unit));
}

const QString PlainWindow = QStringLiteral("a plain QWidget with a QTabWidget of six tabs and the same 300 texts in "
                                           "QLineEdits at the editor's places");

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray fonts("/usr/share/fonts/truetype/dejavu");
    if (!qEnvironmentVariableIsSet("QT_QPA_FONTDIR") && QDir(QString::fromLatin1(fonts)).exists())
        qputenv("QT_QPA_FONTDIR", fonts);
    // A private runtime folder for this program and its probes, which would each warn without one.
    QTemporaryDir runtimeDir;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") && runtimeDir.isValid()) {
        QFile::setPermissions(runtimeDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KQ42M-1-USB"));
    bench::CountingMessages messages;
    const platform::ScopedMessageService recordBoxes(messages);

    const QStringList arguments = QApplication::arguments();
    int repetitions = 21;
    int callgrindRuns = 1; // the counts differ by well under 0.1 % from run to run
    QString only; // one measurement alone, for profiling it
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QLatin1String("--repetitions"))
            repetitions = qMax(1, arguments[i + 1].toInt());
        else if (arguments[i] == QLatin1String("--callgrind-runs"))
            callgrindRuns = qMax(0, arguments[i + 1].toInt());
        else if (arguments[i] == QLatin1String("--only"))
            only = arguments[i + 1];
    }
    const auto wanted = [&](const char *name) { return only.isEmpty() || only == QLatin1String(name); };
    const QDir programs(QApplication::applicationDirPath());
    const bench::Probes probes{programs.filePath(QStringLiteral("startup_probe")),
                               programs.filePath(QStringLiteral("baseline_probe"))};

    std::printf("editor_bench: %d runs of each (cold starts: fresh processes, editor and baseline in turn)\n",
                repetitions);
    std::printf("Qt %s, platform \"%s\"\n\n", qVersion(), qPrintable(QGuiApplication::platformName()));
    std::printf("%-44s %13s %13s %7s  %8s\n", "measurement", "editor", "baseline", "ratio", "target");
    std::fflush(stdout);

    if (wanted("startup")) {
        const bench::ColdStarts cold = bench::measureColdStarts(repetitions, probes);
        printLine({"cold start to first paint, median", {cold.editorMs.median, cold.baselineMs.median}, "ms", 1.25,
                   PlainWindow + QStringLiteral(", in a program of its own started in the same way"),
                   minMax("ms", cold.editorMs, cold.baselineMs)});
        if (callgrindRuns > 0) {
            if (const auto counts = bench::measureInstructionsToFirstPaint(callgrindRuns, probes)) {
                printLine({"instructions to first paint (callgrind)", {counts->editor / 1e6, counts->baseline / 1e6},
                           "M", 1.25, QStringLiteral("the same plain window, counted in the same way"), {}});
            } else {
                std::printf("instructions to first paint: not counted (valgrind is not installed)\n");
            }
        }
        printLine({"peak resident memory at first paint, median", {cold.editorKb.median / 1024, cold.baselineKb.median / 1024},
                   "MB", 1.05, QStringLiteral("the same plain window, from the same cold starts"),
                   minMax("MB", cold.editorKb, cold.baselineKb, 1.0 / 1024)});
    }
    bench::Figures loadPair;
    if (wanted("load")) {
        loadPair = bench::measureFullLoadPair(repetitions);
        printLine({"full load + Set Factory (2 x 288 redraws)", loadPair, "ms", 2.0,
                   QStringLiteral("the same 600 texts written into the plain window's QLineEdits; no chart, no "
                                  "check; painted"),
                   {}});
    }
    if (wanted("keystroke")) {
        printLine({"one keystroke in a speed edit, chart painted", bench::measureKeystroke(repetitions), "ms", 3.0,
                   QStringLiteral("one key in a plain QLineEdit until it has painted; no chart, no check"), {}});
    }
    if (wanted("save")) {
        printLine({"Save", bench::measureSave(repetitions), "ms", 1.5,
                   QStringLiteral("a raw POSIX write of 300 bytes with fsync and rename in the same folder; no "
                                  "folder fsync, no checks; in turn with it, on %1")
                       .arg(bench::temporaryFileSystem()),
                   {}});
    }

    if (wanted("load")) {
        const double oneLoad = loadPair.editor / 2;
        std::printf("\none full load (half the pair above): %.2f ms = %.2f frames of 16.7 ms\n", oneLoad, oneLoad / 16.7);
    }

    if (messages.count() > 0)
        bench::warnings() << QStringLiteral("%1 message box(es) were shown during the runs").arg(messages.count());
    for (const QString &warning : bench::warnings())
        std::printf("warning: %s\n", qPrintable(warning));
    return 0;
}
