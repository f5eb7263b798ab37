/*
 * Runs the start-up probes as child processes and turns their output into figures. startProbe
 * times one start against the clock line the probe prints and takes its peak memory from the same
 * line. countInstructions runs a probe under callgrind, which dumps after the first-paint
 * function, and reads the first dumped part. measureColdStarts and measureInstructionsToFirstPaint
 * alternate the editor's and the baseline's commands, drop failed runs, and reduce the rest to
 * spreads or medians.
 */
#include "coldstart.h"

#include "processfigures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <vector>

namespace bench {

namespace {

constexpr int ProbeTimeoutMs = 60000;
constexpr int CallgrindTimeoutMs = 600000;
const char *const FirstPaintFunction = "startupProbeFirstPaint";

struct ProbeRun
{
    qint64 ns = 0;
    qint64 peakKb = 0;
};

// The program and arguments that start one window's probe.
struct ProbeCommand
{
    QString program;
    QStringList arguments;

    QString name() const { return (QStringList{QFileInfo(program).fileName()} + arguments).join(QLatin1Char(' ')); }
};

ProbeCommand editorCommand(const Probes &probes, const QTemporaryDir &appDir)
{
    // The editor's probe gets its application folder, with a trailing slash, as its one argument;
    // the baseline's gets none, since baseline_probe exits with 2 when given any argument.
    return {probes.editor, {appDir.path() + QLatin1Char('/')}};
}

ProbeCommand baselineCommand(const Probes &probes)
{
    return {probes.baseline, {}};
}

std::optional<ProbeRun> startProbe(const ProbeCommand &probe)
{
    QProcess child;
    // The probe's errors appear on this program's stderr, and only its stdout is read.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Taken just before the start, so the probe's printed clock minus this value also covers
    // process creation; both sides read the same steady clock.
    const qint64 started = steadyNowNs();
    child.start(probe.program, probe.arguments);
    // A time-out, a crash or a non-zero exit is noted and gives no run.
    if (!child.waitForFinished(ProbeTimeoutMs) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        note(QStringLiteral("%1 failed").arg(probe.name()));
        return std::nullopt;
    }
    // Anything other than exactly two space-separated fields gives no run, without a note.
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 2)
        return std::nullopt;
    // A -1 from the probe's peakResidentKb passes through unchanged as the memory figure.
    return ProbeRun{fields[0].toLongLong() - started, fields[1].toLongLong()};
}

// The total of the first part that callgrind dumped: everything up to the end of the first paint.
std::optional<qint64> instructionsOfFirstPart(const QString &outFile)
{
    // The first dump's file carries the suffix ".1", and that dump ends when
    // startupProbeFirstPaint returns.
    QFile part(outFile + QStringLiteral(".1"));
    if (!part.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    for (const QByteArray &line : part.readAll().split('\n')) {
        // The first number after the colon is taken; a file with neither line gives nothing.
        if (line.startsWith("totals:") || line.startsWith("summary:"))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return std::nullopt;
}

std::optional<qint64> countInstructions(const QString &valgrind, const ProbeCommand &probe)
{
    // The temporary folder, with the dump files in it, is removed on return.
    const QTemporaryDir outDir;
    const QString outFile = outDir.filePath(QStringLiteral("callgrind.out"));
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels); // valgrind's chatter is not wanted
    child.start(valgrind, QStringList{QStringLiteral("--tool=callgrind"), QStringLiteral("--quiet"),
                                      QStringLiteral("--dump-after=%1").arg(QLatin1String(FirstPaintFunction)),
                                      QStringLiteral("--callgrind-out-file=%1").arg(outFile), probe.program}
                              + probe.arguments);
    if (!child.waitForFinished(CallgrindTimeoutMs) || child.exitCode() != 0) {
        note(QStringLiteral("callgrind of %1 failed").arg(probe.name()));
        return std::nullopt;
    }
    return instructionsOfFirstPart(outFile);
}

} // namespace

ColdStarts measureColdStarts(int runs, const Probes &probes)
{
    const QTemporaryDir appDir; // stays without a data file: the editor writes nothing at start
    const ProbeCommand editor = editorCommand(probes, appDir);
    const ProbeCommand baseline = baselineCommand(probes);
    startProbe(editor); // the first start of each reads its libraries from disk
    startProbe(baseline);
    // Failed starts simply leave no sample, so the four lists can differ in length, and a window
    // whose every start failed gets a spread of all zeros.
    std::vector<qint64> editorNs, baselineNs, editorKb, baselineKb;
    for (int i = 0; i < runs; ++i) {
        if (const auto run = startProbe(editor)) {
            editorNs.push_back(run->ns);
            editorKb.push_back(run->peakKb);
        }
        if (const auto run = startProbe(baseline)) {
            baselineNs.push_back(run->ns);
            baselineKb.push_back(run->peakKb);
        }
    }
    // Times are scaled to ms after the spread is taken; memory stays in kB.
    const auto inMs = [](Spread s) { return Spread{s.min / 1e6, s.median / 1e6, s.max / 1e6}; };
    return {inMs(spreadOf(editorNs)), inMs(spreadOf(baselineNs)), spreadOf(editorKb), spreadOf(baselineKb)};
}

std::optional<Figures> measureInstructionsToFirstPaint(int runs, const Probes &probes)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty())
        return std::nullopt;
    const QTemporaryDir appDir;
    const ProbeCommand editorProbe = editorCommand(probes, appDir);
    const ProbeCommand baselineProbe = baselineCommand(probes);
    std::vector<qint64> editor, baseline;
    for (int i = 0; i < runs; ++i) {
        if (const auto count = countInstructions(valgrind, editorProbe))
            editor.push_back(*count);
        if (const auto count = countInstructions(valgrind, baselineProbe))
            baseline.push_back(*count);
    }
    // Either window without a single successful count gives no figures, the same result as a
    // missing valgrind.
    if (editor.empty() || baseline.empty())
        return std::nullopt;
    return Figures{median(editor), median(baseline)};
}

} // namespace bench
