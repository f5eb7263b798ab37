#pragma once
// A chart's line series: points kept sorted by X, each with a label and a colour of its own.

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace platform {

// Colour values of a point. A point in UseSeriesColor is drawn in its series' colour; a point in
// NullPointColor is a null point: it counts for the bottom axis but the curve leaves it out.
using PointColor = quint32;
inline constexpr PointColor UseSeriesColor = 0x20000000;
inline constexpr PointColor NullPointColor = 0x1FFFFFFF;

struct SeriesPoint
{
    double x = 0;
    double y = 0;
    QString label;
    PointColor color = UseSeriesColor;

    bool isNull() const { return color == NullPointColor; }
    friend bool operator==(const SeriesPoint &, const SeriesPoint &) = default;
};

class LineSeries final : public QObject
{
    Q_OBJECT

public:
    explicit LineSeries(QObject *parent = nullptr);

    // The chart that draws the series hears of each change by a plain call before the signal: a
    // redraw makes 26 changes in a row, and a signal's delivery costs several times a call.
    void setChangeObserver(std::function<void()> observer) { m_observer = std::move(observer); }

    QColor seriesColor() const { return m_color; }
    void setSeriesColor(const QColor &color);

    void Clear();
    // Puts the point after every point whose X is less than or equal to its own.
    void AddXY(double x, double y, const QString &label, PointColor color);
    void AddNullXY(double x, double y, const QString &label);

    int Count() const { return int(m_points.size()); }
    const SeriesPoint &point(int index) const { return m_points.at(std::size_t(index)); }
    const std::vector<SeriesPoint> &points() const { return m_points; }

signals:
    void changed();

private:
    void notifyChange();

    std::vector<SeriesPoint> m_points;
    QColor m_color;
    std::function<void()> m_observer;
};

} // namespace platform
