#pragma once
// The arithmetic of the chart, kept apart from the painting so it can be checked on its own: axis
// ranges, the spacing of numeric labels, the thinning of crowded point labels, and the shapes the
// curve is filled with.

#include <QLineF>
#include <QPointF>
#include <QPolygonF>

#include <span>
#include <vector>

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

// The convex hull of the points, without those inside it or on an edge. Every hull turns the
// same way, with its inside to the left of each edge as X goes right and Y goes up, so that a
// winding fill of several hulls fills their union.
void convexHull(std::span<const QPointF> points, QPolygonF &hull);

// A polygon made by convexHull as it looks with an edge line 2 * by wide: every edge moved out
// by `by`, the corners bevelled as a pen joins them.
void growConvex(const QPolygonF &convex, double by, QPolygonF &grown);

// Lines `width` wide across the bend at b of the path a-b-c which, with the lines a-b and b-c
// drawn `width` wide with flat ends, cover all that a round join covers. Each takes up to 60
// degrees of the turn, so none reaches more than a third of a pixel past the round edge of a
// 5-pixel line. None where the path runs straight on or a segment has no length.
void addBendLines(QPointF a, QPointF b, QPointF c, double width, std::vector<QLineF> &lines);

} // namespace platform
