#include "chartgeometry.h"

#include <QVarLengthArray>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

double labelIncrement(double span, double axisPixels, double labelPixels)
{
    if (span <= 0 || axisPixels <= 0 || labelPixels <= 0)
        return 1;
    const double least = span * labelPixels / axisPixels;
    double power = std::pow(10.0, std::floor(std::log10(least)));
    for (;;) {
        for (const double factor : std::array{1.0, 2.0, 5.0}) {
            // The tolerance keeps an exact fit from rounding up to the next step.
            if (factor * power >= least * (1 - 1e-9))
                return factor * power;
        }
        power *= 10;
    }
}

bool LabelSpacing::take(double left, double right)
{
    if (m_any && left < m_lastRight + m_separation * (right - left))
        return false;
    m_any = true;
    m_lastRight = right;
    return true;
}

namespace {

// Positive when o, a, b turn left (with Y up).
double turn(QPointF o, QPointF a, QPointF b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

QPointF unit(QPointF vector)
{
    const double length = std::hypot(vector.x(), vector.y());
    return length > 0 ? vector / length : QPointF();
}

// The unit normal of the edge from `from` to `to` that points away from a hull's inside.
QPointF outwardNormal(QPointF from, QPointF to)
{
    const QPointF along = unit(to - from);
    return {along.y(), -along.x()};
}

} // namespace

// Andrew's monotone chain: the lower chain from left to right, then the upper one back.
void convexHull(std::span<const QPointF> points, QPolygonF &hull)
{
    QVarLengthArray<QPointF, 8> sorted(points.begin(), points.end());
    std::sort(sorted.begin(), sorted.end(),
              [](QPointF a, QPointF b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    hull.clear();
    if (sorted.size() < 2) {
        for (const QPointF &p : sorted)
            hull << p;
        return;
    }
    hull.resize(2 * sorted.size());
    qsizetype k = 0;
    for (const QPointF &p : sorted) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    const qsizetype lowerEnd = k + 1;
    for (auto p = sorted.crbegin() + 1; p < sorted.crend(); ++p) {
        while (k >= lowerEnd && turn(hull[k - 2], hull[k - 1], *p) <= 0)
            --k;
        hull[k++] = *p;
    }
    hull.resize(k - 1); // the last point is the first again
}

void growConvex(const QPolygonF &convex, double by, QPolygonF &grown)
{
    grown.clear();
    const qsizetype n = convex.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF point = convex[i];
        grown << point + outwardNormal(convex[(i + n - 1) % n], point) * by
              << point + outwardNormal(point, convex[(i + 1) % n]) * by;
    }
}

void addBendLines(QPointF a, QPointF b, QPointF c, double width, std::vector<QLineF> &lines)
{
    const QPointF in = unit(b - a);
    const QPointF out = unit(c - b);
    if (in.isNull() || out.isNull())
        return;
    const double turned = std::acos(std::clamp(QPointF::dotProduct(in, out), -1.0, 1.0));
    if (turned < 1e-3)
        return;
    // Each line lies along the path's direction halfway through its share of the turn, as long
    // as the chord its share cuts from the round join.
    const QPointF across = turn({}, in, out) < 0 ? QPointF(in.y(), -in.x()) : QPointF(-in.y(), in.x());
    const int pieces = int(std::ceil(turned / qDegreesToRadians(60.0)));
    const double halfLength = width / 2 * std::sin(turned / pieces / 2);
    for (int piece = 0; piece < pieces; ++piece) {
        const double angle = (piece + 0.5) * turned / pieces;
        const QPointF along = in * std::cos(angle) + across * std::sin(angle);
        lines.emplace_back(b - along * halfLength, b + along * halfLength);
    }
}

} // namespace platform
