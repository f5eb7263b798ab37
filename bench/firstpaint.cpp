#include "firstpaint.h"

#include "processfigures.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

// Kept out of line under a plain name so that callgrind can be told to dump when it returns.
extern "C" __attribute__((noinline)) void startupProbeFirstPaint()
{
    std::printf("%lld %lld\n", static_cast<long long>(bench::steadyNowNs()),
                static_cast<long long>(bench::peakResidentKb()));
    std::fflush(stdout);
}

namespace bench {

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

int showUntilFirstPaint(QWidget *window)
{
    FirstPaintHook hook(window);
    window->show();
    return QApplication::exec();
}

} // namespace bench
