#include "chartwidget.h"

#include "accessibility.h"
#include "picturefile.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>

#include <algorithm>
#include <array>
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
constexpr double OutlineWidth = 5;
constexpr double TickLength = 4;
constexpr double MinorTickLength = 2;
constexpr int MinorTickCount = 3;
constexpr double LabelGap = 2;
constexpr double LabelsSeparation = 10;
// The band has an edge line one pixel wide in its own colour: it is filled half a pixel larger.
// In the ribbon the edge lines of its front, its back and its faces lie on one another, and their
// smoothed edges add up to a heavier line: it is filled larger still.
constexpr double BandEdge = 0.5;
constexpr double RibbonEdge = 0.8;
// The band is filled in chunks at most about this many pixels wide: one fill across the whole
// plot costs more, as the rasterizer is slow on long runs of edge.
constexpr double ChunkWidth = 64;
// How far the curve's drawing reaches past its points: the outline, then smoothed edges.
constexpr double CurveReach = OutlineWidth / 2 + 2;

const QColor BorderColor(0, 0, 128);
const QColor LeftWallColor(255, 255, 128);
const QColor BottomWallColor(255, 255, 255);
const QPen WallEdgePen(QColor(64, 64, 64), 0);
const QPen GridPen(QColor(128, 128, 128), 0, Qt::DotLine);
const QPen AxisPen(Qt::black, 0);
const QPen LeftAxisLinePen(Qt::black, 0, Qt::DashLine);
const QPen OutlinePen(QColor(255, 0, 0), OutlineWidth, Qt::SolidLine, Qt::FlatCap);
const QPointF Up(0, -LineHeight);

double safeSpan(AxisRange range)
{
    return range.span() > 0 ? range.span() : 1.0;
}

QRectF innerRect(const QWidget *widget)
{
    return QRectF(widget->rect()).adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
}

// The multiples of step from the range's minimum to its maximum, both included.
std::vector<double> multiplesIn(AxisRange range, double step)
{
    std::vector<double> values;
    const double last = range.maximum + 1e-9 * step;
    for (double k = std::ceil(range.minimum / step - 1e-9); k * step <= last; ++k)
        values.push_back(k * step);
    return values;
}

bool covers(const QRegion &region, const QRect &rect)
{
    return (QRegion(rect) - region).isEmpty();
}

// The picture stretched over the whole chart, drawn straight into the backdrop without a scaled
// copy; the corners outside the rounded frame are then cleared and the frame drawn over the edge.
QPixmap makeBackdrop(const QString &fileName, QSize size, qreal ratio)
{
    QPixmap backdrop(size * ratio);
    backdrop.setDevicePixelRatio(ratio);
    backdrop.fill(Qt::transparent);
    QPainter painter(&backdrop);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF whole(QPointF(0, 0), QSizeF(size));
    const QImage picture = readPicture(fileName);
    if (picture.isNull())
        painter.fillRect(whole, Qt::white);
    else
        painter.drawImage(whole, picture);

    QPainterPath corners; // odd-even fill: the rectangle less its rounded inside
    corners.addRect(whole);
    corners.addRoundedRect(whole, BorderRound, BorderRound);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillPath(corners, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    constexpr double halfPen = BorderWidth / 2.0;
    painter.setPen(QPen(BorderColor, BorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(whole.adjusted(halfPen, halfPen, -halfPen, -halfPen), BorderRound - halfPen,
                            BorderRound - halfPen);
    return backdrop;
}

} // namespace

ChartWidget::ChartWidget(QWidget *parent)
    : QWidget(parent)
    , m_series(new LineSeries(this))
{
    installAccessibleInterfaces(); // a chart to a screen reader
    m_series->setChangeObserver([this] { scheduleChangedAreaUpdate(); });
}

void ChartWidget::setLook(const ChartLook &look)
{
    m_look = look;
    invalidateFrame();
    updateAll();
}

void ChartWidget::setBackImage(const QString &fileName)
{
    m_backImageFile = fileName;
    m_backdrop = QPixmap();
    // Made now rather than at the first paint, so the decoded picture is gone before the window
    // allocates its own buffer: the peak of memory stays lower.
    if (!size().isEmpty())
        backdrop();
    updateAll();
}

void ChartWidget::setLeftAxisRange(AxisRange range)
{
    m_leftRange = range;
    invalidateFrame();
    updateAll();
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

// Made once per picture and size and shared by the charts of that size through the pixmap cache.
const QPixmap &ChartWidget::backdrop()
{
    const qreal ratio = devicePixelRatioF();
    if (!m_backdrop.isNull() && m_backdrop.deviceIndependentSize().toSize() == size()
        && m_backdrop.devicePixelRatio() == ratio)
        return m_backdrop;

    const QString key = QStringLiteral("platform::ChartWidget backdrop %1 %2x%3 %4")
                            .arg(m_backImageFile)
                            .arg(width())
                            .arg(height())
                            .arg(ratio);
    if (!QPixmapCache::find(key, &m_backdrop)) {
        m_backdrop = makeBackdrop(m_backImageFile, size(), ratio);
        QPixmapCache::insert(key, m_backdrop);
    }
    return m_backdrop;
}

void ChartWidget::invalidateFrame()
{
    m_frame.valid = false;
    m_bottomAxis.valid = false;
    m_shown.valid = false;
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
    double labelsWidth = 0;
    for (const double value : multiplesIn(m_leftRange, increment))
        labelsWidth = std::max(labelsWidth, metrics.horizontalAdvance(QString::number(value)));

    const double left = std::round(content.left() + labelsWidth + LabelGap + TickLength);
    const double right = std::round(content.right() - f.depth.x());
    // The zoom grows the plot from its lower-left corner into the wider right and top margins,
    // so the axis labels keep their room; the offsets then move it.
    const double zoom = m_look.zoomPercent / 100.0;
    f.front = QRectF(QPointF(left, std::round(bottom - (bottom - top) * zoom)),
                     QPointF(std::round(left + (right - left) * zoom), bottom))
                  .translated(m_look.offset);
    const QRectF &front = f.front;
    f.seriesClip = front.united(QRectF(project(front.topLeft(), 1), project(front.bottomRight(), 1)));

    // The back wall stays open so the picture shows through; the left and bottom walls close the box.
    f.leftWall = QPolygonF({project(front.topLeft(), 0), project(front.bottomLeft(), 0),
                            project(front.bottomLeft(), 1), project(front.topLeft(), 1)});
    f.bottomWall = QPolygonF({project(front.bottomLeft(), 0), project(front.bottomRight(), 0),
                              project(front.bottomRight(), 1), project(front.bottomLeft(), 1)});
    f.backWall = QPolygonF({project(front.topLeft(), 1), project(front.topRight(), 1),
                            project(front.bottomRight(), 1), project(front.bottomLeft(), 1)});
    layOutLeftAxis(f, increment);
    f.valid = true;
    return f;
}

void ChartWidget::layOutLeftAxis(Frame &f, double increment) const
{
    const QRectF &front = f.front;
    const double scale = front.height() / safeSpan(m_leftRange);
    const auto yOf = [&](double value) { return front.bottom() - (value - m_leftRange.minimum) * scale; };

    f.gridLines.clear();
    f.axisLines.clear();
    f.leftLabels.clear();
    f.axisLines.emplace_back(front.bottomLeft(), front.bottomRight()); // the bottom axis
    for (const double value : multiplesIn(m_leftRange, increment / (MinorTickCount + 1))) {
        const double y = yOf(value);
        f.axisLines.emplace_back(QPointF(front.left() - MinorTickLength, y), QPointF(front.left(), y));
    }

    const QFontMetricsF metrics(font());
    // The label's baseline sits below its value's line by half the height of a digit.
    const double baselineShift = (metrics.ascent() - metrics.descent()) / 2;
    for (const double value : multiplesIn(m_leftRange, increment)) {
        const double y = yOf(value);
        const QString text = QString::number(value);
        f.gridLines.emplace_back(project({front.left(), y}, 1), project({front.right(), y}, 1));
        f.axisLines.emplace_back(QPointF(front.left() - TickLength, y), QPointF(front.left(), y));
        const double width = metrics.horizontalAdvance(text);
        const QPointF topLeft(front.left() - TickLength - LabelGap - width, y + baselineShift - metrics.ascent());
        f.leftLabels.push_back(makeLabel(text, QRectF(topLeft, QSizeF(width, metrics.height()))));
    }
}

// A static text keeps its layout between paints; it is drawn at the top left corner of rect.
ChartWidget::Label ChartWidget::makeLabel(const QString &text, const QRectF &rect)
{
    QStaticText staticText(text);
    staticText.setTextFormat(Qt::PlainText);
    return {rect, staticText};
}

// The bottom axis names the labelled points at their X; unlabelled points get nothing. It is laid
// out again only when the labelled points or the range change.
void ChartWidget::layOutBottomAxis(AxisRange bottom)
{
    m_labelled.clear();
    for (const SeriesPoint &point : m_series->points()) {
        if (!point.label.isEmpty() && point.x >= bottom.minimum && point.x <= bottom.maximum)
            m_labelled.push_back({point.x, point.label});
    }
    BottomAxis &axis = m_bottomAxis;
    if (axis.valid && axis.range == bottom && axis.labelled == m_labelled)
        return;

    const QRectF &front = m_frame.front;
    const QRectF inner = innerRect(this);
    const QFontMetricsF metrics(font());
    const double tickEnd = front.bottom() + TickLength;
    axis.gridLines.clear();
    axis.ticks.clear();
    axis.labels.clear();
    LabelSpacing spacing(LabelsSeparation);
    for (const LabelledPoint &point : m_labelled) {
        const double x = front.left() + (point.x - bottom.minimum) / safeSpan(bottom) * front.width();
        const double width = metrics.horizontalAdvance(point.text);
        // A label at either end of the axis slides inwards rather than under the frame.
        const double left = std::clamp(x - width / 2, inner.left(), inner.right() - width);
        if (!spacing.take(left, left + width))
            continue;
        axis.gridLines.emplace_back(project({x, front.top()}, 1), project({x, front.bottom()}, 1));
        axis.ticks.emplace_back(QPointF(x, front.bottom()), QPointF(x, tickEnd));
        axis.labels.push_back(makeLabel(point.text, QRectF(left, tickEnd, width, metrics.height())));
    }
    axis.range = bottom;
    std::swap(axis.labelled, m_labelled);
    axis.valid = true;
}

// The curve joins neighbouring points that are not null; a null point breaks it into runs. For
// the band each run is cut into chunks of the segments that start in one ChunkWidth-wide column
// of the plot: the cuts do not depend on the area painted, so a partial paint draws what a whole
// one would.
void ChartWidget::layOutCurve(AxisRange bottom)
{
    const std::vector<SeriesPoint> &points = m_series->points();
    const auto column = [&](int point) { return std::floor((m_curve[point].x() - m_frame.front.left()) / ChunkWidth); };
    m_curve.clear();
    m_runs.clear();
    m_chunks.clear();
    std::size_t first = 0;
    while (first < points.size()) {
        std::size_t end = first;
        while (end < points.size() && !points[end].isNull())
            ++end;
        if (end - first >= 2) {
            const int runFirst = int(m_curve.size());
            for (std::size_t i = first; i < end; ++i)
                m_curve << toPixels(points[i], bottom);
            const int runLast = int(m_curve.size()) - 1;
            m_runs.emplace_back(runFirst, runLast);
            int chunkFirst = runFirst;
            for (int segment = runFirst + 1; segment < runLast; ++segment) {
                if (column(segment) != column(chunkFirst)) {
                    m_chunks.emplace_back(chunkFirst, segment);
                    chunkFirst = segment;
                }
            }
            m_chunks.emplace_back(chunkFirst, runLast);
        }
        first = end + 1;
    }
}

QPointF ChartWidget::project(QPointF front, double z) const
{
    const Frame &f = m_frame;
    if (f.shrink == 0)
        return front + f.depth * z;
    const QPointF centre = f.front.center();
    return centre + (front - centre) * (1 - f.shrink * z);
}

QPointF ChartWidget::toPixels(const SeriesPoint &point, AxisRange bottom) const
{
    const QRectF &front = m_frame.front;
    return {front.left() + (point.x - bottom.minimum) / safeSpan(bottom) * front.width(),
            front.bottom() - (point.y - m_leftRange.minimum) / safeSpan(m_leftRange) * front.height()};
}

// Everything the outline and the band draw for the curve through the points, with smoothed edges.
QRectF ChartWidget::reachOf(std::span<const QPointF> points) const
{
    double left = points.front().x();
    double right = left;
    double top = points.front().y();
    double bottom = top;
    for (const QPointF &point : points) {
        for (const QPointF corner : {point, point + Up, project(point, 1), project(point + Up, 1)}) {
            left = std::min(left, corner.x());
            right = std::max(right, corner.x());
            top = std::min(top, corner.y());
            bottom = std::max(bottom, corner.y());
        }
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(-CurveReach, -CurveReach, CurveReach, CurveReach);
}

QRect ChartWidget::curveReach(int first, int last) const
{
    return reachOf(std::span(m_curve.constData() + first, std::size_t(last - first + 1))).toAlignedRect();
}

void ChartWidget::updateAll()
{
    m_staleArea = rect();
    update();
}

// A redraw changes the series 26 times in a row; what moved is worked out once after them.
void ChartWidget::scheduleChangedAreaUpdate()
{
    if (m_changeCheckPending)
        return;
    m_changeCheckPending = true;
    QMetaObject::invokeMethod(this, &ChartWidget::updateChangedArea, Qt::QueuedConnection);
}

void ChartWidget::updateChangedArea()
{
    m_changeCheckPending = false;
    QRect area = changedArea().intersected(rect());
    // A rebuild that ends where it began is still followed by a paint, as every change is: whoever
    // changed the series may wait for one.
    if (area.isEmpty())
        area = rect();
    m_staleArea |= area;
    update(area);
}

// Where the curve moved since the screen last showed it: the segments at each changed point, as
// they were and as they are. New labels or a new range move the bottom axis: the whole chart.
QRect ChartWidget::changedArea() const
{
    const std::vector<SeriesPoint> &now = m_series->points();
    const std::vector<SeriesPoint> &before = m_shown.points;
    const AxisRange bottom = bottomAxisRange();
    if (!m_shown.valid || now.size() != before.size() || bottom != m_shown.bottom
        || m_series->seriesColor() != m_shown.color)
        return rect();
    QRectF area;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i] == before[i])
            continue;
        if (now[i].label != before[i].label || (!now[i].label.isEmpty() && now[i].x != before[i].x))
            return rect();
        if (i > 0)
            area |= segmentArea(now[i - 1], now[i], bottom) | segmentArea(before[i - 1], before[i], bottom);
        if (i + 1 < now.size())
            area |= segmentArea(now[i], now[i + 1], bottom) | segmentArea(before[i], before[i + 1], bottom);
    }
    return area.toAlignedRect();
}

QRectF ChartWidget::segmentArea(const SeriesPoint &from, const SeriesPoint &to, AxisRange bottom) const
{
    if (from.isNull() || to.isNull())
        return {};
    const std::array points{toPixels(from, bottom), toPixels(to, bottom)};
    return reachOf(points);
}

// After a paint that leaves nothing older on the screen, the screen shows the series as it is.
void ChartWidget::rememberShown(const QPaintEvent *event)
{
    const bool whole = covers(event->region(), rect());
    if (!whole && (m_changeCheckPending || !covers(event->region(), m_staleArea)))
        return;
    m_shown.valid = true;
    m_shown.points = m_series->points();
    m_shown.color = m_series->seriesColor();
    m_shown.bottom = bottomAxisRange();
    m_staleArea = QRect();
}

void ChartWidget::paintEvent(QPaintEvent *event)
{
    const QRect area = event->rect();
    QPainter painter(this);
    painter.drawPixmap(0, 0, backdrop());
    frame(); // brings the layout up to date for the parts below
    const AxisRange bottom = bottomAxisRange();
    layOutBottomAxis(bottom);
    painter.setClipRect(innerRect(this));
    paintWalls(painter);
    paintLeftAxis(painter, area);
    paintBottomAxis(painter, area);
    paintSeries(painter, bottom, area);
    rememberShown(event);
}

void ChartWidget::paintWalls(QPainter &painter) const
{
    painter.setPen(WallEdgePen);
    painter.setBrush(LeftWallColor);
    painter.drawPolygon(m_frame.leftWall);
    painter.setBrush(BottomWallColor);
    painter.drawPolygon(m_frame.bottomWall);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(m_frame.backWall);
}

void ChartWidget::paintLeftAxis(QPainter &painter, const QRect &area)
{
    const Frame &f = m_frame;
    painter.setPen(GridPen);
    drawLinesIn(painter, f.gridLines, area);
    painter.setPen(LeftAxisLinePen);
    painter.drawLine(f.front.topLeft(), f.front.bottomLeft());
    painter.setPen(AxisPen);
    drawLinesIn(painter, f.axisLines, area);
    drawLabelsIn(painter, f.leftLabels, area);
}

void ChartWidget::paintBottomAxis(QPainter &painter, const QRect &area)
{
    const BottomAxis &axis = m_bottomAxis;
    painter.setPen(GridPen);
    drawLinesIn(painter, axis.gridLines, area);
    painter.setPen(AxisPen);
    drawLinesIn(painter, axis.ticks, area);
    drawLabelsIn(painter, axis.labels, area);
}

// Only the lines that reach into the area painted, all in one call: a partial paint skips the rest.
void ChartWidget::drawLinesIn(QPainter &painter, const std::vector<QLineF> &lines, const QRect &area)
{
    const QRectF reach = QRectF(area).adjusted(-1, -1, 1, 1);
    m_lines.clear();
    for (const QLineF &line : lines) {
        if (std::max(line.x1(), line.x2()) >= reach.left() && std::min(line.x1(), line.x2()) <= reach.right()
            && std::max(line.y1(), line.y2()) >= reach.top() && std::min(line.y1(), line.y2()) <= reach.bottom())
            m_lines.push_back(line);
    }
    painter.drawLines(m_lines.data(), int(m_lines.size()));
}

void ChartWidget::drawLabelsIn(QPainter &painter, const std::vector<Label> &labels, const QRect &area) const
{
    for (const Label &label : labels) {
        if (area.intersects(label.rect.toAlignedRect()))
            painter.drawStaticText(label.rect.topLeft(), label.text);
    }
}

void ChartWidget::paintSeries(QPainter &painter, AxisRange bottom, const QRect &area)
{
    layOutCurve(bottom);
    painter.setClipRect(m_frame.seriesClip, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_look.outline)
        paintOutline(painter, area);
    paintBand(painter, area);
}

// The whole curve in wide red under the band: each segment a wide line with flat ends, and short
// ones across each bend in place of a round join. Wide straight lines are the cheapest smoothed
// shape the painter has.
void ChartWidget::paintOutline(QPainter &painter, const QRect &area)
{
    const QPointF centre(0, -LineHeight / 2);
    m_lines.clear();
    for (const auto &[first, last] : m_runs) {
        for (int i = first; i < last; ++i) {
            if (!area.intersects(curveReach(i, i + 1)))
                continue;
            m_lines.emplace_back(m_curve[i] + centre, m_curve[i + 1] + centre);
            if (i + 1 < last)
                addBendLines(m_curve[i] + centre, m_curve[i + 1] + centre, m_curve[i + 2] + centre, OutlineWidth, m_lines);
        }
    }
    painter.setPen(OutlinePen);
    painter.drawLines(m_lines.data(), int(m_lines.size()));
}

// The band LineHeight pixels high, one piece per segment, each chunk of pieces in one fill.
void ChartWidget::paintBand(QPainter &painter, const QRect &area)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_series->seriesColor());
    m_band.setFillRule(Qt::WindingFill);
    for (const auto &[first, last] : m_chunks) {
        if (!area.intersects(curveReach(first, last)))
            continue;
        m_band.clear();
        for (int i = first; i < last; ++i)
            addBandPiece(m_curve[i], m_curve[i + 1]);
        painter.drawPath(m_band);
    }
}

// With depth, the band is the front of a ribbon that runs to the back of the box: a segment's
// piece is then its box as seen, the convex hull of the box's eight corners.
void ChartWidget::addBandPiece(QPointF a, QPointF b)
{
    if (m_look.seriesDepth) {
        const std::array corners{a, a + Up, b, b + Up, project(a, 1), project(a + Up, 1), project(b, 1), project(b + Up, 1)};
        convexHull(corners, m_hull);
        growConvex(m_hull, RibbonEdge, m_piece);
    } else {
        const std::array corners{a, a + Up, b, b + Up};
        convexHull(corners, m_hull);
        growConvex(m_hull, BandEdge, m_piece);
    }
    m_band.addPolygon(m_piece);
    m_band.closeSubpath();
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
    updateAll();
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
