// The preview of one profile: a curve of speed over step time, rebuilt from the profile's edits.

#include "tform1.h"

#include "formlayout.h"

#include <chartwidget.h>
#include <integerconversion.h>
#include <lineseries.h>
#include <valueedit.h>

namespace {

constexpr int StepSlotWidth = 70;
constexpr int ChartEndX = StepCount * StepSlotWidth;

} // namespace

// Each step holds its speed from its slot's start for its duration; the curve ends at ChartEndX on
// the twelfth speed. Every value is read from its edit when its point is added, so a text that is
// no integer stops the redraw there, leaving the points added before it.
void TForm1::RedrawProfileChart(int profile)
{
    using namespace formlayout;
    platform::LineSeries *series = profileChart(profile)->series();
    series->Clear();
    platform::ValueEdit *speed = nullptr;
    for (int s = 1; s <= StepCount; ++s) {
        speed = profileEdit(profile, speedEditName(profile, s));
        const platform::ValueEdit *duration = profileEdit(profile, durationEditName(profile, s));
        const qint64 slotStart = qint64(StepSlotWidth) * (s - 1);
        series->AddXY(double(slotStart), platform::StrToInt(speed->text()), QStringLiteral("STEP%1").arg(s),
                      platform::UseSeriesColor);
        const int seconds = platform::StrToInt(duration->text());
        series->AddXY(double(slotStart + seconds), platform::StrToInt(speed->text()), QString(), platform::UseSeriesColor);
    }
    series->AddXY(ChartEndX, platform::StrToInt(speed->text()), QString(), platform::UseSeriesColor);
}
