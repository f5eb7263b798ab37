#include "chartwidget.h"

#include "lineseries.h"

#include <QPainter>

namespace platform {

ChartWidget::ChartWidget(QWidget *parent)
    : QWidget(parent)
    , m_series(new LineSeries(this))
{
    connect(m_series, &LineSeries::changed, this, qOverload<>(&QWidget::update));
}

void ChartWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(200, 240, 250));
}

} // namespace platform
