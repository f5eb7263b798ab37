#pragma once
// The preview chart: one line series drawn with QPainter in a flat three-dimensional view over a
// stretched background picture inside a rounded navy frame. The left axis has a fixed range, the
// bottom axis follows the points and names the labelled ones. Dragging with the right mouse
// button scrolls both axes, and a scrolled axis keeps its range from then on.
//
// Painting is kept cheap: the picture and the frame come from a backdrop shared by the charts of
// one size, the axes are laid out only when the size, the font, the look or a range changes, and
// a burst of changes of the series schedules one update of just the strip where the curve moved.

#include "chartgeometry.h"
#include "lineseries.h"

#include <QColor>
#include <QLineF>
#include <QPainterPath>
#include <QPixmap>
#include <QPoint>
#include <QPolygonF>
#include <QStaticText>
#include <QWidget>

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace platform {

// What differs between the charts in how they draw.
struct ChartLook
{
    bool outline = false;     // the whole curve first in wide red, then the curve over it
    bool seriesDepth = false; // the curve's band runs through the chart's depth, else flat in front
    int perspective = 0;      // 0: orthogonal view at 45 degrees; else percent of perspective
    int zoomPercent = 100;
    QPoint offset;            // pixels the drawing moves right and down
};

class ChartWidget final : public QWidget
{
    Q_OBJECT

public:
    explicit ChartWidget(QWidget *parent = nullptr);

    // Item 0 of the chart's series list; the chart has exactly one series.
    LineSeries *series() const { return m_series; }

    const ChartLook &look() const { return m_look; }
    void setLook(const ChartLook &look);
    // The picture stretched behind the chart. The file is read only while a backdrop is made, so
    // no decoded copy of it stays in memory.
    void setBackImage(const QString &fileName);
    void setLeftAxisRange(AxisRange range);

    AxisRange leftAxisRange() const { return m_leftRange; }
    // The smallest to the largest X of all points, null points included, until scrolled.
    AxisRange bottomAxisRange() const;
    // The front of the plot in widget coordinates: where a right-button drag scrolls.
    QRectF plotArea() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Label
    {
        QRectF rect;
        QStaticText text;
    };
    // Everything that depends on the size, the font, the look and the left range only.
    struct Frame
    {
        bool valid = false;
        QRectF front;       // the plot at the front of the depth
        QPointF depth;      // orthogonal view: where the back lies from the front
        double shrink = 0;  // perspective view: how much smaller the back is than the front
        QRectF seriesClip;
        QPolygonF leftWall;
        QPolygonF bottomWall;
        QPolygonF backWall;
        std::vector<QLineF> gridLines; // across the back wall at the left labels
        std::vector<QLineF> axisLines; // the bottom axis line and the left axis ticks
        std::vector<Label> leftLabels;
    };
    struct LabelledPoint
    {
        double x;
        QString text;
        friend bool operator==(const LabelledPoint &, const LabelledPoint &) = default;
    };
    // The bottom axis for one range and one set of labelled points.
    struct BottomAxis
    {
        bool valid = false;
        AxisRange range;
        std::vector<LabelledPoint> labelled;
        std::vector<QLineF> gridLines;
        std::vector<QLineF> ticks;
        std::vector<Label> labels;
    };
    // The series as the screen shows it, to repaint only where a change moved the curve.
    struct Shown
    {
        bool valid = false;
        std::vector<SeriesPoint> points;
        QColor color;
        AxisRange bottom;
    };

    const QPixmap &backdrop();
    void invalidateFrame();
    const Frame &frame() const;
    void layOutLeftAxis(Frame &f, double increment) const;
    static Label makeLabel(const QString &text, const QRectF &rect);
    void layOutBottomAxis(AxisRange bottom);
    void layOutCurve(AxisRange bottom);
    QPointF project(QPointF front, double z) const;
    QPointF toPixels(const SeriesPoint &point, AxisRange bottom) const;
    QRectF reachOf(std::span<const QPointF> points) const;
    QRect curveReach(int first, int last) const;

    void updateAll();
    void scheduleChangedAreaUpdate();
    void updateChangedArea();
    QRect changedArea() const;
    QRectF segmentArea(const SeriesPoint &from, const SeriesPoint &to, AxisRange bottom) const;
    void rememberShown(const QPaintEvent *event);

    void paintWalls(QPainter &painter) const;
    void paintLeftAxis(QPainter &painter, const QRect &area);
    void paintBottomAxis(QPainter &painter, const QRect &area);
    void drawLinesIn(QPainter &painter, const std::vector<QLineF> &lines, const QRect &area);
    void drawLabelsIn(QPainter &painter, const std::vector<Label> &labels, const QRect &area) const;
    void paintSeries(QPainter &painter, AxisRange bottom, const QRect &area);
    void paintOutline(QPainter &painter, const QRect &area);
    void paintBand(QPainter &painter, const QRect &area);
    void addBandPiece(QPointF a, QPointF b);

    LineSeries *m_series;
    ChartLook m_look;
    QString m_backImageFile;
    AxisRange m_leftRange{0, 65};
    std::optional<AxisRange> m_scrolledBottom;

    std::optional<QPoint> m_dragStart;
    QSizeF m_dragArea;
    AxisRange m_dragBottom;
    AxisRange m_dragLeft;

    bool m_changeCheckPending = false;
    QRect m_staleArea; // updated since the screen last showed the series as it is
    Shown m_shown;

    // Kept between paints.
    QPixmap m_backdrop;
    mutable Frame m_frame;
    BottomAxis m_bottomAxis;
    QPolygonF m_curve;                         // the pixels of the curve's points, run after run
    std::vector<std::pair<int, int>> m_runs;   // the first and last point of each run
    std::vector<std::pair<int, int>> m_chunks; // the first and last point of each chunk of a run
    // Reused from paint to paint.
    std::vector<LabelledPoint> m_labelled;
    std::vector<QLineF> m_lines;
    QPolygonF m_hull;
    QPolygonF m_piece;
    QPainterPath m_band;
};

} // namespace platform
