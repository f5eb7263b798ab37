/*
 * Timing helpers for the benchmark. median and spreadOf reduce nanosecond samples, and medianMs
 * and alternatingMediansMs run measured callbacks after a warm-up and turn the result into ms.
 * PaintWatch counts one widget's paint events through an event filter while waitForPaint spins the
 * event loop. warnings and note keep one process-wide list without duplicates.
 */
#include "benchtools.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace bench {

double median(std::vector<qint64> samples)
{
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    // Sorts its own copy. Odd sizes take the middle sample, even sizes the mean of the two around
    // it: {1, 5, 3, 9} sorts to {1, 3, 5, 9} and gives 4.
    return samples.size() % 2 ? double(samples[middle]) : (samples[middle - 1] + samples[middle]) / 2.0;
}

Spread spreadOf(std::vector<qint64> samples)
{
    if (samples.empty())
        return {};
    const auto [min, max] = std::minmax_element(samples.begin(), samples.end());
    // median receives a copy, so min and max are read from the unsorted samples.
    return {double(*min), median(samples), double(*max)};
}

double medianMs(int repetitions, const std::function<qint64()> &run)
{
    run(); // warm-up: first-use caches, lazily loaded fonts and styles
    std::vector<qint64> samples;
    samples.reserve(std::size_t(repetitions));
    for (int i = 0; i < repetitions; ++i)
        samples.push_back(run());
    return median(std::move(samples)) / 1e6;
}

std::pair<double, double> alternatingMediansMs(int repetitions, const std::function<qint64()> &first,
                                               const std::function<qint64()> &second)
{
    // One unmeasured run of each comes first; after that the calls interleave, so 3 repetitions
    // run first, second, first, second, first, second.
    first();
    second();
    std::vector<qint64> firstSamples;
    std::vector<qint64> secondSamples;
    for (int i = 0; i < repetitions; ++i) {
        firstSamples.push_back(first());
        secondSamples.push_back(second());
    }
    return {median(std::move(firstSamples)) / 1e6, median(std::move(secondSamples)) / 1e6};
}

qint64 elapsedNs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed();
}

PaintWatch::PaintWatch(QWidget *widget)
    : m_widget(widget)
{
    m_widget->installEventFilter(this);
}

PaintWatch::~PaintWatch()
{
    m_widget->removeEventFilter(this);
}

bool PaintWatch::waitForPaint(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Events of every kind run here, not only the paint; a paint counted before this call without
    // a reset makes it return at once.
    while (m_paints == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return m_paints > 0;
}

bool PaintWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::Paint)
        ++m_paints;
    // Returning false lets the paint reach the widget, so watching never changes what is drawn.
    return false;
}

QStringList &warnings()
{
    // A function-local static, built on first use and shared by every caller.
    static QStringList list;
    return list;
}

void note(const QString &warning)
{
    // A repeated warning is dropped, so a failure that recurs on every run is listed only once.
    if (!warnings().contains(warning))
        warnings() << warning;
}

} // namespace bench
