/*
 * Holds the points in a vector sorted by X. Every change ends in notifyChange, which calls the
 * observer before it emits changed.
 */
#include "lineseries.h"

#include <algorithm>

namespace platform {

LineSeries::LineSeries(QObject *parent)
    : QObject(parent)
{
}

void LineSeries::setSeriesColor(const QColor &color)
{
    m_color = color;
    notifyChange();
}

void LineSeries::Clear()
{
    m_points.clear();
    notifyChange();
}

void LineSeries::AddXY(double x, double y, const QString &label, PointColor color)
{
    // Because upper_bound is used, equal X values keep the order in which they were added:
    // inserting x=2 into 1,2,3 puts it before 3.
    const auto after = std::upper_bound(m_points.begin(), m_points.end(), x,
                                        [](double value, const SeriesPoint &p) { return value < p.x; });
    m_points.insert(after, SeriesPoint{x, y, label, color});
    notifyChange();
}

void LineSeries::notifyChange()
{
    if (m_observer)
        m_observer();
    emit changed();
}

void LineSeries::AddNullXY(double x, double y, const QString &label)
{
    AddXY(x, y, label, NullPointColor);
}

} // namespace platform
