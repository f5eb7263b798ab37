#include "profilechart.h"

#include <chartwidget.h>
#include <lineseries.h>

void setUpProfileChart(platform::ChartWidget *chart, int profile)
{
    chart->series()->setObjectName(profile == 1 ? QStringLiteral("BarSeries2") : QStringLiteral("LineSeries%1").arg(profile - 1));
}
