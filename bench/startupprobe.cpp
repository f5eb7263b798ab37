// startup_probe: one cold start of a window, for the benchmark's start-up and memory lines.
//
//   startup_probe editor <application folder>   the editor's window, built as the program builds it
//   startup_probe baseline                      the plain baseline window
//
// It shows the window and, once the window's first paint is complete (painted and handed to the
// screen), prints one line, "<steady clock in ns> <peak resident memory in kB>", and quits. The
// parent compares the clock with its own reading taken just before it started this process.
// Under callgrind, --dump-after=startupProbeFirstPaint ends the counted part at the same moment.

#include "baselinewindow.h"
#include "benchtools.h"

#include <editorapplication.h>
#include <factorytable.h>
#include <tform1.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <memory>

// Kept out of line under a plain name so that callgrind can be told to dump when it returns.
extern "C" __attribute__((noinline)) void startupProbeFirstPaint()
{
    std::printf("%lld %lld\n", static_cast<long long>(bench::steadyNowNs()),
                static_cast<long long>(bench::peakResidentKb()));
    std::fflush(stdout);
}

namespace {

// Sees the window's first paint event. The window paints first and its children after it in the
// same pass, which then goes to the screen; a call queued at the first paint runs after all that.
class FirstPaintHook final : public QObject
{
public:
    explicit FirstPaintHook(QWidget *window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] {
                startupProbeFirstPaint();
                QCoreApplication::quit();
            });
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    const QStringList arguments = QApplication::arguments();
    std::unique_ptr<QWidget> window;
    if (arguments.size() == 3 && arguments[1] == QLatin1String("editor")) {
        setUpEditorApplication(); // as the program starts
        window = std::make_unique<TForm1>(arguments[2]);
    } else if (arguments.size() == 2 && arguments[1] == QLatin1String("baseline")) {
        QApplication::setApplicationName(QStringLiteral("KQ42M-1-USB"));
        window = std::make_unique<bench::BaselineWindow>(bench::shownTexts(FactoryTable));
    } else {
        return 2;
    }

    FirstPaintHook hook(window.get());
    window->show();
    return QApplication::exec();
}
