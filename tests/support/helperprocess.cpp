/*
 * Runs a child program until it exits or reaches the time limit, then collects its exit code and
 * both outputs. A child that never starts reports finished, exit code -1 and Qt's error text.
 */
#include "helperprocess.h"

#include <QProcess>

HelperRun runHelper(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    process.start(program, arguments);
    HelperRun run;
    if (!process.waitForStarted()) {
        run.finished = true;
        run.errors = process.errorString().toUtf8();
        return run;
    }
    run.finished = process.waitForFinished(timeoutMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}
