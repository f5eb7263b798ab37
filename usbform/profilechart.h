#pragma once
// The look and the sample curve of each profile's preview chart, as the layout gives them. The
// samples show until the profile's first redraw replaces them.

namespace platform {
class ChartWidget;
}

void setUpProfileChart(platform::ChartWidget *chart, int profile);
