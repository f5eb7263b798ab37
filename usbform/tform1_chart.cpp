// The preview of one profile: a curve of speed over step time, rebuilt from the profile's edits.

#include "tform1.h"

#include <chartwidget.h>
#include <integerconversion.h>
#include <lineseries.h>
#include <valueedit.h>

namespace {

constexpr int StepSlotWidth = 70;
constexpr int ChartEndX = StepCount * StepSlotWidth;

const std::array<QString, StepCount> StepLabels = [] {
    std::array<QString, StepCount> labels;
    for (int s = 1; s <= StepCount; ++s)
        labels.at(std::size_t(s - 1)) = QStringLiteral("STEP%1").arg(s);
    return labels;
}();

} // namespace

// Each step holds its speed from its slot's start for its duration; the curve ends at ChartEndX on
// the twelfth speed. Every value is read from its edit when its point is added, so a text that is
// no integer stops the redraw there, leaving the points added before it.
void TForm1::RedrawProfileChart(int profile)
{
    const ProfileControls &controls = controlsOf(profile);
    platform::LineSeries *series = controls.chart->series();
    series->Clear();
    for (int s = 1; s <= StepCount; ++s) {
        const platform::ValueEdit *speed = controls.speed.at(std::size_t(s - 1));
        const platform::ValueEdit *duration = controls.duration.at(std::size_t(s - 1));
        const qint64 slotStart = qint64(StepSlotWidth) * (s - 1);
        series->AddXY(double(slotStart), platform::StrToInt(speed->text()), StepLabels.at(std::size_t(s - 1)),
                      platform::UseSeriesColor);
        const int seconds = platform::StrToInt(duration->text());
        series->AddXY(double(slotStart + seconds), platform::StrToInt(speed->text()), QString(), platform::UseSeriesColor);
    }
    series->AddXY(ChartEndX, platform::StrToInt(controls.speed.back()->text()), QString(), platform::UseSeriesColor);
}
