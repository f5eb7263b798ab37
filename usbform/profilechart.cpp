#include "profilechart.h"

#include "profiletable.h"

#include <chartwidget.h>
#include <lineseries.h>

#include <array>

namespace {

// One colour per page, shared by its two profiles.
const std::array<QColor, ProfileCount / 2> SeriesColors{
    QColor(255, 0, 0), QColor(255, 128, 0), QColor(255, 255, 0),
    QColor(0, 255, 0), QColor(0, 0, 255),   QColor(128, 0, 128),
};

// Profiles 1 and 2 draw heavier, in perspective, with their band through the chart's depth.
const platform::ChartLook Profile1Look{true, true, 25, 102, QPoint(-1, 1)};
const platform::ChartLook Profile2Look{true, true, 15, 102, QPoint(-4, 1)};
const platform::ChartLook OtherLook{};

constexpr platform::AxisRange SpeedAxis{0, 65};

constexpr std::array<int, StepCount> SampleSpeeds{5, 40, 8, 14, 43, 15, 7, 44, 2, 1, 60, 4};
// Profile 1's samples run on past the twelve values as null points, to X = 24.
constexpr int Profile1SampleEnd = 24;

QString stepLabel(int step)
{
    return QStringLiteral("STEP%1").arg(step);
}

// Read by the chart only while it makes its backdrop, which the twelve charts share.
const QString ChartBackground = QStringLiteral(":/pictures/chartback.bmp");

// Profile 1 labels every even X, as STEP1 to STEP12 over X 0 to 22; the others every X.
void addSamples(platform::LineSeries *series, int profile)
{
    if (profile != 1) {
        for (int x = 0; x < StepCount; ++x)
            series->AddXY(x, SampleSpeeds.at(std::size_t(x)), stepLabel(x + 1), platform::UseSeriesColor);
        return;
    }
    for (int x = 0; x <= Profile1SampleEnd; ++x) {
        const QString label = x % 2 == 0 && x / 2 < StepCount ? stepLabel(x / 2 + 1) : QString();
        if (x < StepCount)
            series->AddXY(x, SampleSpeeds.at(std::size_t(x)), label, platform::UseSeriesColor);
        else
            series->AddNullXY(x, 0, label);
    }
}

} // namespace

void setUpProfileChart(platform::ChartWidget *chart, int profile)
{
    platform::LineSeries *series = chart->series();
    series->setObjectName(profile == 1 ? QStringLiteral("BarSeries2")
                                       : QStringLiteral("LineSeries%1").arg(profile - 1));
    series->setSeriesColor(SeriesColors.at(std::size_t((profile - 1) / 2)));
    chart->setLook(profile == 1 ? Profile1Look : profile == 2 ? Profile2Look : OtherLook);
    chart->setBackImage(ChartBackground);
    chart->setLeftAxisRange(SpeedAxis);
    addSamples(series, profile);
}
