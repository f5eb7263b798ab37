#pragma once
// The preview chart: one line series drawn with QPainter in a flat three-dimensional view over a
// stretched background picture inside a rounded navy frame. The left axis has a fixed range, the
// bottom axis follows the points and names the labelled ones. Dragging with the right mouse
// button scrolls both axes, and a scrolled axis keeps its range from then on. A change of the
// series only schedules a repaint, so a burst of changes costs one paint.

#include "chartaxes.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPolygonF>
#include <QWidget>

#include <optional>
#include <vector>

namespace platform {

class LineSeries;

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
    void setBackImage(const QImage &image);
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
    struct LeftLabel
    {
        double value;
        QString text;
        double width;
    };
    struct Frame
    {
        bool valid = false;
        QRectF front;       // the plot at the front of the depth
        QPointF depth;      // orthogonal view: where the back lies from the front
        double shrink = 0;  // perspective view: how much smaller the back is than the front
        std::vector<LeftLabel> leftLabels;
        double leftMinorStep = 0;
    };

    const Frame &frame() const;
    void invalidateFrame() { m_frame.valid = false; }
    const QPixmap &backdrop();
    QPointF project(QPointF front, double z) const;
    QPointF toPixels(double x, double y, double z, AxisRange bottom) const;

    void paintWalls(QPainter &painter);
    void paintLeftAxis(QPainter &painter);
    void paintBottomAxis(QPainter &painter, AxisRange bottom);
    void paintSeries(QPainter &painter, AxisRange bottom);
    void paintRun(QPainter &painter, std::size_t first, std::size_t last, AxisRange bottom);

    LineSeries *m_series;
    ChartLook m_look;
    QImage m_backImage;
    AxisRange m_leftRange{0, 65};
    std::optional<AxisRange> m_scrolledBottom;

    std::optional<QPoint> m_dragStart;
    QSizeF m_dragArea;
    AxisRange m_dragBottom;
    AxisRange m_dragLeft;

    // Kept between paints: rebuilt only when the size, the font, the look or the left axis change.
    mutable Frame m_frame;
    QPixmap m_backdrop;
    QPolygonF m_line;
    QPolygonF m_front;
    QPolygonF m_back;
    QPolygonF m_face;
};

} // namespace platform
