#pragma once
// Small measuring tools of the benchmark: medians and spreads of repeated timings, waiting for a
// widget's paint, and a message service that counts boxes instead of showing them.

#include <messages.h>

#include <QObject>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace bench {

// One figure of the editor and the same of its baseline.
struct Figures
{
    double editor = 0;
    double baseline = 0;
};

// The middle of the samples, or the mean of the middle two; not for an empty list.
double median(std::vector<qint64> samples);

// The smallest, the median and the largest of the samples; all 0 for an empty list.
struct Spread
{
    double min = 0;
    double median = 0;
    double max = 0;
};
Spread spreadOf(std::vector<qint64> samples);

// Runs `run` `repetitions` times after one unmeasured warm-up run; `run` returns the nanoseconds
// it measured itself (so it can leave its set-up and tear-down out). Gives the median in ms.
double medianMs(int repetitions, const std::function<qint64()> &run);

// The same for two runs taken in turn, so that both meet the same disturbances (other processes'
// disk traffic, for one); gives the two medians in ms.
std::pair<double, double> alternatingMediansMs(int repetitions, const std::function<qint64()> &first,
                                               const std::function<qint64()> &second);

// Nanoseconds taken by `work`.
qint64 elapsedNs(const std::function<void()> &work);

// Counts the paint events of one widget.
class PaintWatch final : public QObject
{
public:
    explicit PaintWatch(QWidget *widget);
    ~PaintWatch() override;

    void reset() { m_paints = 0; }
    // Processes events until the widget has painted since the last reset; false on time-out.
    bool waitForPaint(int timeoutMs = 2000);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_widget;
    int m_paints = 0;
};

// What went wrong while measuring (a paint that never came, an error, a message box shown), and
// the adding of one such note, once.
QStringList &warnings();
void note(const QString &warning);

// Counts the boxes that would have been shown; none should appear in a benchmark run.
class CountingMessages final : public platform::MessageService
{
public:
    void showMessage(const QString &) override { ++m_count; }
    void showErrorReport(const QString &) override { ++m_count; }
    int count() const { return m_count; }

private:
    int m_count = 0;
};

} // namespace bench
