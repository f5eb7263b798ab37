#include "nodisplayreport.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A message with its context; the context's texts are static strings of Qt's.
struct HeldMessage
{
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString text;
};

std::vector<HeldMessage> s_held;
QtMessageHandler s_previous = nullptr;
bool s_holding = false;

void holdOrReport(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        s_held.push_back({type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // Only the window system's start is fatal here: no platform plugin could reach a display.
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
    for (const HeldMessage &message : s_held)
        qt_message_output(message.type, QMessageLogContext(message.file, message.line, message.function, message.category),
                          message.text);
    s_held.clear();
}
