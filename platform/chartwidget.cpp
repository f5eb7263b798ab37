#include "chartwidget.h"

#include "lineseries.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int BorderWidth = 6;
constexpr double BorderRound = 10;
// Margins in percent of the area inside the border.
constexpr double MarginLeft = 1;
constexpr double MarginRight = 2;
constexpr double MarginTop = 4;
constexpr double MarginBottom = 0;
// The depth of the view in percent of the plot's width.
constexpr double DepthPercent = 1;
constexpr double OrthoAngle = 45;
constexpr double LineHeight = 3;
constexpr double TickLength = 4;
constexpr double MinorTickLength = 2;
constexpr int MinorTickCount = 3;
constexpr double LabelGap = 2;
constexpr double LabelsSeparation = 10;

const QColor BorderColor(0, 0, 128);
const QColor LeftWallColor(255, 255, 128);
const QColor BottomWallColor(255, 255, 255);
const QPen WallEdgePen(QColor(64, 64, 64), 0);
const QPen GridPen(QColor(128, 128, 128), 0, Qt::DotLine);
const QPen AxisPen(Qt::black, 0);
const QPen LeftAxisLinePen(Qt::black, 0, Qt::DashLine);
const QPen OutlinePen(QColor(255, 0, 0), 5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);

double safeSpan(AxisRange range)
{
    return range.span() > 0 ? range.span() : 1.0;
}

QRectF innerRect(const QWidget *widget)
{
    return QRectF(widget->rect()).adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
}

} // namespace

ChartWidget::ChartWidget(QWidget *parent)
    : QWidget(parent)
    , m_series(new LineSeries(this))
{
    // Every change of the series only schedules a paint; Qt merges them into one.
    connect(m_series, &LineSeries::changed, this, qOverload<>(&QWidget::update));
}

void ChartWidget::setLook(const ChartLook &look)
{
    m_look = look;
    invalidateFrame();
    update();
}

void ChartWidget::setBackImage(const QImage &image)
{
    m_backImage = image;
    m_backdrop = QPixmap();
    update();
}

void ChartWidget::setLeftAxisRange(AxisRange range)
{
    m_leftRange = range;
    invalidateFrame();
    update();
}

AxisRange ChartWidget::bottomAxisRange() const
{
    if (m_scrolledBottom)
        return *m_scrolledBottom;
    const std::vector<SeriesPoint> &points = m_series->points();
    if (points.empty())
        return {};
    return {points.front().x, points.back().x}; // the series keeps its points sorted by X
}

QRectF ChartWidget::plotArea() const
{
    return frame().front;
}

const ChartWidget::Frame &ChartWidget::frame() const
{
    if (m_frame.valid)
        return m_frame;
    Frame &f = m_frame;
    const QRectF inner = innerRect(this);
    const QRectF content = inner.adjusted(inner.width() * MarginLeft / 100, inner.height() * MarginTop / 100,
                                          -inner.width() * MarginRight / 100, -inner.height() * MarginBottom / 100);
    const QFontMetricsF metrics(font());

    const double depth = std::round(content.width() * DepthPercent / 100);
    if (m_look.perspective == 0) {
        const double angle = qDegreesToRadians(OrthoAngle);
        f.depth = QPointF(std::round(depth * std::cos(angle)), -std::round(depth * std::sin(angle)));
        f.shrink = 0;
    } else {
        // The back of the box shrinks towards the plot's centre: a perspective of 20 % makes it
        // smaller by the depth's share of the plot's width.
        f.depth = QPointF();
        f.shrink = DepthPercent / 100 * m_look.perspective / 20;
    }

    const double top = std::round(content.top() - f.depth.y());
    const double bottom = std::round(content.bottom() - TickLength - metrics.height());

    const double labelHeight = metrics.height() * (1 + LabelsSeparation / 100);
    const double increment = labelIncrement(m_leftRange.span(), bottom - top, labelHeight);
    f.leftLabels.clear();
    double labelsWidth = 0;
    const double lastLabel = m_leftRange.maximum + 1e-9 * increment;
    for (double k = std::ceil(m_leftRange.minimum / increment - 1e-9); k * increment <= lastLabel; ++k) {
        const double value = k * increment;
        LeftLabel label{value, QString::number(value), 0};
        label.width = metrics.horizontalAdvance(label.text);
        labelsWidth = std::max(labelsWidth, label.width);
        f.leftLabels.push_back(std::move(label));
    }
    f.leftMinorStep = increment / (MinorTickCount + 1);

    const double left = std::round(content.left() + labelsWidth + LabelGap + TickLength);
    const double right = std::round(content.right() - f.depth.x());
    // The zoom grows the plot from its lower-left corner into the wider right and top margins,
    // so the axis labels keep their room; the offsets then move it.
    const double zoom = m_look.zoomPercent / 100.0;
    f.front = QRectF(QPointF(left, std::round(bottom - (bottom - top) * zoom)),
                     QPointF(std::round(left + (right - left) * zoom), bottom))
                  .translated(m_look.offset);
    f.valid = true;
    return f;
}

QPointF ChartWidget::project(QPointF front, double z) const
{
    const Frame &f = m_frame;
    if (f.shrink == 0)
        return front + f.depth * z;
    const QPointF centre = f.front.center();
    return centre + (front - centre) * (1 - f.shrink * z);
}

QPointF ChartWidget::toPixels(double x, double y, double z, AxisRange bottom) const
{
    const QRectF &front = m_frame.front;
    return project({front.left() + (x - bottom.minimum) / safeSpan(bottom) * front.width(),
                    front.bottom() - (y - m_leftRange.minimum) / safeSpan(m_leftRange) * front.height()},
                   z);
}

// The picture stretched over the chart and the rounded frame, made once per size and shared by
// the charts of that size; the corners outside the frame stay transparent.
const QPixmap &ChartWidget::backdrop()
{
    const qreal ratio = devicePixelRatioF();
    if (!m_backdrop.isNull() && m_backdrop.deviceIndependentSize().toSize() == size()
        && m_backdrop.devicePixelRatio() == ratio)
        return m_backdrop;

    const QString key = QStringLiteral("platform::ChartWidget backdrop %1 %2x%3 %4")
                            .arg(m_backImage.cacheKey())
                            .arg(width())
                            .arg(height())
                            .arg(ratio);
    if (QPixmapCache::find(key, &m_backdrop))
        return m_backdrop;

    m_backdrop = QPixmap(size() * ratio);
    m_backdrop.setDevicePixelRatio(ratio);
    m_backdrop.fill(Qt::transparent);
    QPainter painter(&m_backdrop);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(rect());
    QPainterPath outline;
    outline.addRoundedRect(whole, BorderRound, BorderRound);
    if (m_backImage.isNull()) {
        painter.fillPath(outline, Qt::white);
    } else {
        QImage stretched = m_backImage.scaled(size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        stretched.setDevicePixelRatio(ratio);
        painter.fillPath(outline, QBrush(stretched));
    }
    constexpr double halfPen = BorderWidth / 2.0;
    painter.setPen(QPen(BorderColor, BorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(whole.adjusted(halfPen, halfPen, -halfPen, -halfPen), BorderRound - halfPen,
                            BorderRound - halfPen);
    painter.end();
    QPixmapCache::insert(key, m_backdrop);
    return m_backdrop;
}

void ChartWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, backdrop());
    frame(); // brings the layout up to date for the parts below
    const AxisRange bottom = bottomAxisRange();
    painter.setClipRect(innerRect(this));
    paintWalls(painter);
    paintLeftAxis(painter);
    paintBottomAxis(painter, bottom);
    paintSeries(painter, bottom);
}

// The back wall stays open so the picture shows through; the left and bottom walls close the box.
void ChartWidget::paintWalls(QPainter &painter)
{
    const QRectF &front = m_frame.front;
    painter.setPen(WallEdgePen);
    painter.setBrush(LeftWallColor);
    const QPointF leftWall[] = {project(front.topLeft(), 0), project(front.bottomLeft(), 0),
                                project(front.bottomLeft(), 1), project(front.topLeft(), 1)};
    painter.drawPolygon(leftWall, 4);
    painter.setBrush(BottomWallColor);
    const QPointF bottomWall[] = {project(front.bottomLeft(), 0), project(front.bottomRight(), 0),
                                  project(front.bottomRight(), 1), project(front.bottomLeft(), 1)};
    painter.drawPolygon(bottomWall, 4);
    painter.setBrush(Qt::NoBrush);
    const QPointF backWall[] = {project(front.topLeft(), 1), project(front.topRight(), 1),
                                project(front.bottomRight(), 1), project(front.bottomLeft(), 1)};
    painter.drawPolygon(backWall, 4);
}

void ChartWidget::paintLeftAxis(QPainter &painter)
{
    const Frame &f = m_frame;
    const QRectF &front = f.front;
    const double scale = front.height() / safeSpan(m_leftRange);
    const auto yOf = [&](double value) { return front.bottom() - (value - m_leftRange.minimum) * scale; };

    painter.setPen(GridPen);
    for (const LeftLabel &label : f.leftLabels) {
        const double y = yOf(label.value);
        painter.drawLine(project({front.left(), y}, 1), project({front.right(), y}, 1));
    }

    painter.setPen(LeftAxisLinePen);
    painter.drawLine(front.topLeft(), front.bottomLeft());

    painter.setPen(AxisPen);
    const double step = f.leftMinorStep;
    for (double k = std::ceil(m_leftRange.minimum / step - 1e-9); k * step <= m_leftRange.maximum + 1e-9 * step; ++k) {
        const double y = yOf(k * step);
        painter.drawLine(QPointF(front.left() - MinorTickLength, y), QPointF(front.left(), y));
    }
    const QFontMetricsF metrics(font());
    const double textShift = (metrics.ascent() - metrics.descent()) / 2;
    for (const LeftLabel &label : f.leftLabels) {
        const double y = yOf(label.value);
        painter.drawLine(QPointF(front.left() - TickLength, y), QPointF(front.left(), y));
        painter.drawText(QPointF(front.left() - TickLength - LabelGap - label.width, y + textShift), label.text);
    }
}

// The bottom axis names the labelled points at their X; unlabelled points get nothing.
void ChartWidget::paintBottomAxis(QPainter &painter, AxisRange bottom)
{
    const QRectF &front = m_frame.front;
    painter.setPen(AxisPen);
    painter.drawLine(front.bottomLeft(), front.bottomRight());

    const QRectF inner = innerRect(this);
    const QFontMetricsF metrics(font());
    const double baseline = front.bottom() + TickLength + metrics.ascent();
    LabelSpacing spacing(LabelsSeparation);
    for (const SeriesPoint &point : m_series->points()) {
        if (point.label.isEmpty() || point.x < bottom.minimum || point.x > bottom.maximum)
            continue;
        const double x = front.left() + (point.x - bottom.minimum) / safeSpan(bottom) * front.width();
        const double width = metrics.horizontalAdvance(point.label);
        // A label at either end of the axis slides inwards rather than under the frame.
        const double left = std::clamp(x - width / 2, inner.left(), inner.right() - width);
        if (!spacing.take(left, left + width))
            continue;
        painter.setPen(GridPen);
        painter.drawLine(project({x, front.top()}, 1), project({x, front.bottom()}, 1));
        painter.setPen(AxisPen);
        painter.drawLine(QPointF(x, front.bottom()), QPointF(x, front.bottom() + TickLength));
        painter.drawText(QPointF(left, baseline), point.label);
    }
}

// The curve joins neighbouring points that are not null; a null point breaks it into runs.
void ChartWidget::paintSeries(QPainter &painter, AxisRange bottom)
{
    const std::vector<SeriesPoint> &points = m_series->points();
    const QRectF &front = m_frame.front;
    painter.setClipRect(front.united(QRectF(project(front.topLeft(), 1), project(front.bottomRight(), 1))),
                        Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);

    const auto forEachRun = [&](auto &&paint) {
        std::size_t first = 0;
        while (first < points.size()) {
            if (points[first].isNull()) {
                ++first;
                continue;
            }
            std::size_t last = first;
            while (last + 1 < points.size() && !points[last + 1].isNull())
                ++last;
            if (last > first)
                paint(first, last);
            first = last + 1;
        }
    };

    if (m_look.outline) {
        painter.setPen(OutlinePen);
        painter.setBrush(Qt::NoBrush);
        forEachRun([&](std::size_t first, std::size_t last) {
            m_line.clear();
            for (std::size_t i = first; i <= last; ++i)
                m_line << toPixels(points[i].x, points[i].y, 0, bottom) - QPointF(0, LineHeight / 2);
            painter.drawPolyline(m_line);
        });
    }

    painter.setPen(QPen(m_series->seriesColor(), 1));
    painter.setBrush(m_series->seriesColor());
    forEachRun([&](std::size_t first, std::size_t last) { paintRun(painter, first, last, bottom); });
}

// One run as a band LineHeight pixels high; with depth, the band is the front of a ribbon that
// runs to the back of the box, drawn as the outer faces of one box per segment.
void ChartWidget::paintRun(QPainter &painter, std::size_t first, std::size_t last, AxisRange bottom)
{
    const std::vector<SeriesPoint> &points = m_series->points();
    const QPointF up(0, -LineHeight);
    m_line.clear();
    for (std::size_t i = first; i <= last; ++i)
        m_line << toPixels(points[i].x, points[i].y, 0, bottom);

    const auto band = [&](QPolygonF &polygon, double z) {
        polygon.clear();
        for (const QPointF &p : m_line)
            polygon << project(p + up, z);
        for (auto p = m_line.crbegin(); p != m_line.crend(); ++p)
            polygon << project(*p, z);
    };

    if (m_look.seriesDepth) {
        band(m_back, 1);
        painter.drawPolygon(m_back);
        const auto face = [&](QPointF a, QPointF b) {
            m_face.clear();
            m_face << project(a, 0) << project(b, 0) << project(b, 1) << project(a, 1);
            painter.drawPolygon(m_face);
        };
        for (qsizetype i = 0; i + 1 < m_line.size(); ++i) {
            face(m_line[i] + up, m_line[i + 1] + up);
            face(m_line[i], m_line[i + 1]);
        }
        face(m_line.first() + up, m_line.first());
        face(m_line.last() + up, m_line.last());
    }
    band(m_front, 0);
    painter.drawPolygon(m_front);
}

void ChartWidget::resizeEvent(QResizeEvent *event)
{
    invalidateFrame();
    QWidget::resizeEvent(event);
}

void ChartWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        invalidateFrame();
    QWidget::changeEvent(event);
}

// A right-button drag inside the plot moves both axes with the mouse.
void ChartWidget::mousePressEvent(QMouseEvent *event)
{
    const QRectF area = plotArea();
    if (event->button() == Qt::RightButton && area.contains(event->position())) {
        m_dragStart = event->position().toPoint();
        m_dragArea = area.size();
        m_dragBottom = bottomAxisRange();
        m_dragLeft = m_leftRange;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ChartWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragStart || !(event->buttons() & Qt::RightButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint moved = event->position().toPoint() - *m_dragStart;
    if (moved.x() != 0 || m_scrolledBottom)
        m_scrolledBottom = m_dragBottom.shifted(-moved.x() * m_dragBottom.span() / m_dragArea.width());
    if (moved.y() != 0 || m_leftRange != m_dragLeft) {
        m_leftRange = m_dragLeft.shifted(moved.y() * m_dragLeft.span() / m_dragArea.height());
        invalidateFrame();
    }
    update();
    event->accept();
}

void ChartWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && m_dragStart) {
        m_dragStart.reset();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace platform
