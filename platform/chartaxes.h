#pragma once
// The arithmetic of the chart's two axes, kept apart from the painting so it can be checked on
// its own: axis ranges, the spacing of numeric labels, and the thinning of crowded point labels.

namespace platform {

struct AxisRange
{
    double minimum = 0;
    double maximum = 0;

    double span() const { return maximum - minimum; }
    AxisRange shifted(double by) const { return {minimum + by, maximum + by}; }
    friend bool operator==(const AxisRange &, const AxisRange &) = default;
};

// The distance between numeric labels: the smallest 1, 2 or 5 times a power of ten that gives
// every label at least labelPixels of an axis axisPixels long showing span units.
double labelIncrement(double span, double axisPixels, double labelPixels);

// Decides, label by label from left to right, which labels are drawn: a label must keep a gap of
// separationPercent of its own width to the last label drawn, or it is left out.
class LabelSpacing
{
public:
    explicit LabelSpacing(double separationPercent)
        : m_separation(separationPercent / 100.0)
    {
    }

    // True when the label from left to right may be drawn; it then becomes the last one drawn.
    bool take(double left, double right);

private:
    double m_separation;
    double m_lastRight = 0;
    bool m_any = false;
};

} // namespace platform
