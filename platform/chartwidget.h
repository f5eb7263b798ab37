#pragma once
// The preview chart: one line series, painted with QPainter.

#include <QWidget>

namespace platform {

class LineSeries;

class ChartWidget final : public QWidget
{
    Q_OBJECT

public:
    explicit ChartWidget(QWidget *parent = nullptr);

    // Item 0 of the chart's series list; the chart has exactly one series.
    LineSeries *series() const { return m_series; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LineSeries *m_series;
};

} // namespace platform
