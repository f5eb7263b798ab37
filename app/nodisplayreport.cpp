#include "nodisplayreport.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A message with its context. The category is copied: it may belong to a plugin that is unloaded.
struct HeldMessage
{
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    QByteArray category;
    QString text;
};

// Qt's threads (the window system's, the session bus's) may report while the application starts.
QMutex s_lock;
std::vector<HeldMessage> s_held;
QtMessageHandler s_previous = nullptr;
bool s_holding = false;

bool namesADisplay()
{
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
           || qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

void holdOrReport(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const QMutexLocker locker(&s_lock);
    if (type != QtFatalMsg) {
        s_held.push_back({type, context.file, context.line, context.function, QByteArray(context.category), text});
        return;
    }
    // Only the window system's start is fatal here. Where a display or a platform was named, what
    // Qt said tells why it could not be used (an unreachable display, a missing library or plugin).
    if (namesADisplay()) {
        for (const HeldMessage &message : s_held)
            std::fprintf(stderr, "%s\n", qUtf8Printable(message.text));
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    }
    std::fputs("KQ42M-1-USB needs a desktop session with a display "
               "(or QT_QPA_PLATFORM=offscreen for a headless run).\n",
               stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

NoDisplayReport::NoDisplayReport()
{
    s_holding = true;
    s_previous = qInstallMessageHandler(holdOrReport);
}

void NoDisplayReport::applicationStarted()
{
    if (!s_holding)
        return;
    s_holding = false;
    qInstallMessageHandler(s_previous);
    const QMutexLocker locker(&s_lock);
    for (const HeldMessage &message : s_held)
        qt_message_output(message.type,
                          QMessageLogContext(message.file, message.line, message.function, message.category.constData()),
                          message.text);
    s_held.clear();
}
