// The preview charts: the curve a redraw builds from the edits, the sample curves shown before the
// first redraw, the axes, right-button scrolling, coalesced repaints and what the painter draws.

#include <formfixture.h>
#include <messagerecorder.h>

#include <chartgeometry.h>
#include <chartwidget.h>
#include <errors.h>
#include <lineseries.h>
#include <profilechart.h>
#include <valueedit.h>

#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

using platform::AxisRange;
using platform::ChartWidget;
using platform::LineSeries;
using platform::SeriesPoint;

namespace {

// Every chart under test is given this size, so pixel positions such as the frame column and the
// press point left of the plot rest on it.
constexpr QSize ChartSize(914, 170);

// A literal form of a series point, so that the expected curve can be constexpr; the label is
// turned into a QString only when a point is compared.
struct ExpectedPoint
{
    double x;
    double y;
    const char *label;
};

// Factory profile 1 as the chart shows it.
constexpr std::array<ExpectedPoint, 25> FactoryProfile1Curve{{
    {0, 10, "STEP1"},    {25, 10, ""},  {70, 15, "STEP2"},   {90, 15, ""},  {140, 20, "STEP3"},
    {165, 20, ""},       {210, 25, "STEP4"}, {230, 25, ""},  {280, 30, "STEP5"}, {300, 30, ""},
    {350, 35, "STEP6"},  {370, 35, ""}, {420, 40, "STEP7"},  {440, 40, ""}, {490, 45, "STEP8"},
    {510, 45, ""},       {560, 50, "STEP9"}, {580, 50, ""},  {630, 55, "STEP10"}, {650, 55, ""},
    {700, 60, "STEP11"}, {720, 60, ""}, {770, 60, "STEP12"}, {780, 60, ""}, {840, 60, ""},
}};

// UseSeriesColor is given because the points a redraw adds are compared with these field by field.
SeriesPoint expectedPoint(const ExpectedPoint &p)
{
    return {p.x, p.y, QString::fromLatin1(p.label), platform::UseSeriesColor};
}

// Returns the first count points of the factory curve; a count above 25 makes at() throw.
std::vector<SeriesPoint> factoryCurvePrefix(std::size_t count)
{
    std::vector<SeriesPoint> points;
    for (std::size_t i = 0; i < count; ++i)
        points.push_back(expectedPoint(FactoryProfile1Curve.at(i)));
    return points;
}

// What a redraw does to a series, without a window around it.
template<std::size_t N>
void drawCurve(LineSeries *series, const std::array<ExpectedPoint, N> &curve)
{
    // The series is cleared first, so it ends up holding only this curve and none of the samples
    // or of a previous curve.
    series->Clear();
    for (const ExpectedPoint &p : curve)
        series->AddXY(p.x, p.y, QString::fromLatin1(p.label), platform::UseSeriesColor);
}

void drawFactoryCurve(LineSeries *series)
{
    drawCurve(series, FactoryProfile1Curve);
}

// The chart gets no form around it; the caller owns it, and it is destroyed when the test function
// returns.
std::unique_ptr<ChartWidget> profileChart(int profile)
{
    auto chart = std::make_unique<ChartWidget>();
    chart->resize(ChartSize);
    setUpProfileChart(chart.get(), profile);
    return chart;
}

bool sameRange(AxisRange actual, AxisRange expected)
{
    // A tolerance is used because scrolled ranges come out of divisions by the plot's pixel size.
    return qAbs(actual.minimum - expected.minimum) < 1e-9 && qAbs(actual.maximum - expected.maximum) < 1e-9;
}

// Rows of one pixel column of the image in the colour, allowing for the blending of smoothed edges.
QList<int> rowsInColour(const QImage &image, int column, QColor colour)
{
    // Each channel may be off by up to 40: with red (255, 0, 0), the pixel (220, 30, 10) counts
    // and a half-blended (128, 0, 0) does not.
    constexpr int Tolerance = 40;
    QList<int> rows;
    // Rows are collected from the top down, so the list is ascending and its first and last
    // entries are the band's edges.
    for (int y = 0; y < image.height(); ++y) {
        const QColor pixel = image.pixelColor(column, y);
        if (qAbs(pixel.red() - colour.red()) <= Tolerance && qAbs(pixel.green() - colour.green()) <= Tolerance
            && qAbs(pixel.blue() - colour.blue()) <= Tolerance)
            rows << y;
    }
    return rows;
}

// Counts the paint events reaching the widget it filters and unites their regions, so a test can
// tell how often and where the chart repainted.
class PaintCounter final : public QObject
{
public:
    int paints = 0;
    QRegion painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent *>(event)->region();
        }
        // The event is passed on rather than swallowed, so the chart still paints while being
        // counted.
        return QObject::eventFilter(watched, event);
    }
};

// The largest difference in any colour channel between two pictures of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    // Both pictures are brought to one format, so a screen capture and a widget grab can be
    // compared pixel by pixel; alpha is not compared.
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    // The loop runs over the first picture's size, so the second must be at least as large.
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            const QRgb q = second.pixel(x, y);
            largest = std::max({largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                qAbs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

} // namespace

class TestChart final : public QObject
{
    Q_OBJECT

private slots:
    void redrawBuildsFactoryProfile1Curve();
    void seriesOfEachProfile_data();
    void seriesOfEachProfile();
    void redrawSortsStepEndsByX_data();
    void redrawSortsStepEndsByX();
    void failingReadLeavesPartialSeries_data();
    void failingReadLeavesPartialSeries();
    void samplesBeforeFirstRedraw_data();
    void samplesBeforeFirstRedraw();
    void unchangedProfileKeepsSamples();

    void labelSpacing_data();
    void labelSpacing();
    void labelIncrement_data();
    void labelIncrement();
    void convexHullOfCorners_data();
    void convexHullOfCorners();
    void growConvexMovesEdgesOut();
    void bendLinesCoverARoundJoin_data();
    void bendLinesCoverARoundJoin();

    void rightDragScrollsBothAxes_data();
    void rightDragScrollsBothAxes();
    void burstOfRedrawsPaintsOnce();
    void redrawRepaintsWhereTheCurveMoved_data();
    void redrawRepaintsWhereTheCurveMoved();

    void drawsFrameAndCurve_data();
    void drawsFrameAndCurve();
    void nullPointsBreakTheCurve();

private:
    MessageRecorder m_messages;
};

// The bottom axis spans 0 to 840 because 840 is the X of the curve's last point; the speed axis
// stays at 0 to 65.
void TestChart::redrawBuildsFactoryProfile1Curve()
{
    FormFixture fixture; // no data file: the window loads the factory table
    fixture.createForm();
    QCOMPARE(fixture.series(1)->points(), factoryCurvePrefix(FactoryProfile1Curve.size()));
    QVERIFY(sameRange(fixture.chart(1)->bottomAxisRange(), {0, 840}));
    QVERIFY(sameRange(fixture.chart(1)->leftAxisRange(), {0, 65}));
}

// The series and the view of each chart: profiles 1 and 2 are drawn heavier and in perspective.
void TestChart::seriesOfEachProfile_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("outline");
    QTest::addColumn<bool>("seriesDepth");
    QTest::addColumn<int>("perspective");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("offset"); // right and down

    // Only profiles 1 and 2 have outline, depth, perspective, a zoom of 102 and an offset; the
    // others are flat at a zoom of 100. The series names do not follow the profile numbers, so the
    // table is the only mapping.
    QTest::newRow("1") << 1 << "BarSeries2" << QColor(255, 0, 0) << true << true << 25 << 102 << QPoint(-1, 1);
    QTest::newRow("2") << 2 << "LineSeries1" << QColor(255, 0, 0) << true << true << 15 << 102 << QPoint(-4, 1);
    QTest::newRow("3") << 3 << "LineSeries2" << QColor(255, 128, 0) << false << false << 0 << 100 << QPoint();
    QTest::newRow("6") << 6 << "LineSeries5" << QColor(255, 255, 0) << false << false << 0 << 100 << QPoint();
    QTest::newRow("7") << 7 << "LineSeries6" << QColor(0, 255, 0) << false << false << 0 << 100 << QPoint();
    QTest::newRow("10") << 10 << "LineSeries9" << QColor(0, 0, 255) << false << false << 0 << 100 << QPoint();
    QTest::newRow("12") << 12 << "LineSeries11" << QColor(128, 0, 128) << false << false << 0 << 100 << QPoint();
}

void TestChart::seriesOfEachProfile()
{
    QFETCH(int, profile);
    QFETCH(QString, name);
    QFETCH(QColor, color);
    QFETCH(bool, outline);
    QFETCH(bool, seriesDepth);
    QFETCH(int, perspective);
    QFETCH(int, zoom);
    QFETCH(QPoint, offset);

    // The chart is set up by setUpProfileChart alone, so these properties do not depend on the
    // form.
    const auto chart = profileChart(profile);
    QCOMPARE(chart->series()->objectName(), name);
    QCOMPARE(chart->series()->seriesColor(), color);
    QCOMPARE(chart->look().outline, outline);
    QCOMPARE(chart->look().seriesDepth, seriesDepth);
    QCOMPARE(chart->look().perspective, perspective);
    QCOMPARE(chart->look().zoomPercent, zoom);
    QCOMPARE(chart->look().offset, offset);
}

void TestChart::redrawSortsStepEndsByX_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<int>("endIndex");
    QTest::addColumn<double>("endX");
    QTest::addColumn<int>("slotIndex");
    QTest::addColumn<double>("axisStart");

    // Step 3's slot lies at X 140 (70 × 2). A duration of -5 ends it at 135, which sorts before
    // the slot: the end takes index 4 and the slot moves to 5. A duration of -75 ends it at 65,
    // before step 2's slot at 70, so it lands at index 2. In the last row, step 2's end at 70 + 0
    // equals its slot's X, and the slot, added first, stays first.
    QTest::newRow("step 3 ends before its slot") << 3 << "-5" << 4 << 135.0 << 5 << 0.0;
    QTest::newRow("step 3 ends before step 2's slot") << 3 << "-75" << 2 << 65.0 << 5 << 0.0;
    QTest::newRow("step 1 ends below zero") << 1 << "-5" << 0 << -5.0 << 1 << -5.0;
    QTest::newRow("equal X keeps the order of adding") << 2 << "0" << 3 << 70.0 << 2 << 0.0;
}

void TestChart::redrawSortsStepEndsByX()
{
    QFETCH(int, step);
    QFETCH(QString, duration);
    QFETCH(int, endIndex);
    QFETCH(double, endX);
    QFETCH(int, slotIndex);
    QFETCH(double, axisStart);

    FormFixture fixture;
    TForm1 &form = fixture.createForm();
    fixture.durationEdit(1, step)->setInitialText(duration);
    form.RedrawProfileChart(1);

    const LineSeries *series = fixture.series(1);
    QCOMPARE(series->Count(), 25);
    QVERIFY(std::is_sorted(series->points().begin(), series->points().end(),
                           [](const SeriesPoint &a, const SeriesPoint &b) { return a.x < b.x; }));
    // A step is flat, so its end point has the speed of its slot point at index 2 × (step − 1).
    const double speed = FactoryProfile1Curve.at(std::size_t(2 * (step - 1))).y;
    QCOMPARE(series->point(endIndex), (SeriesPoint{endX, speed, QString(), platform::UseSeriesColor}));
    QCOMPARE(series->point(slotIndex).label, QStringLiteral("STEP%1").arg(step));
    QCOMPARE(series->point(slotIndex).x, 70.0 * (step - 1));
    // The bottom axis starts at the smallest X, which is -5 only when step 1 ends below zero; its
    // end stays at 840.
    QVERIFY(sameRange(fixture.chart(1)->bottomAxisRange(), {axisStart, 840}));
}

void TestChart::failingReadLeavesPartialSeries_data()
{
    QTest::addColumn<bool>("speedEdit");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pointsLeft");

    // The points left show the order of reading. A bad speed of step 7 leaves 12 points, two for
    // each of steps 1 to 6, so a step's speed is read before any of its points are added. A bad
    // duration of step 1 leaves 1 point, so the slot point is added before the duration is read.
    QTest::newRow("speed of step 1") << true << 1 << "" << 0;
    QTest::newRow("speed of step 7") << true << 7 << "-" << 12;
    QTest::newRow("speed of step 12") << true << 12 << "+" << 22;
    QTest::newRow("duration of step 1") << false << 1 << "x" << 1;
    QTest::newRow("duration of step 12") << false << 12 << "" << 23;
}

void TestChart::failingReadLeavesPartialSeries()
{
    QFETCH(bool, speedEdit);
    QFETCH(int, step);
    QFETCH(QString, text);
    QFETCH(int, pointsLeft);

    FormFixture fixture;
    TForm1 &form = fixture.createForm();
    platform::ValueEdit *edit = speedEdit ? fixture.speedEdit(1, step) : fixture.durationEdit(1, step);
    const QString good = edit->text();
    edit->setInitialText(text);
    // The exception leaves the points added before the failing read in the series; nothing is
    // taken back.
    QVERIFY_THROWS_EXCEPTION(platform::EConvertError, form.RedrawProfileChart(1));
    QCOMPARE(fixture.series(1)->points(), factoryCurvePrefix(std::size_t(pointsLeft)));

    // The next redraw that succeeds draws the whole curve again.
    edit->setInitialText(good);
    form.RedrawProfileChart(1);
    QCOMPARE(fixture.series(1)->points(), factoryCurvePrefix(FactoryProfile1Curve.size()));
}

void TestChart::samplesBeforeFirstRedraw_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("labelEvery"); // X distance between labelled points

    QTest::newRow("Chart1") << 1 << 25 << 2;
    QTest::newRow("Chart2") << 2 << 12 << 1;
    QTest::newRow("Chart12") << 12 << 12 << 1;
}

void TestChart::samplesBeforeFirstRedraw()
{
    QFETCH(int, profile);
    QFETCH(int, count);
    QFETCH(int, labelEvery);

    // These speeds belong to the first 12 sample points; every later point is null with a speed of
    // 0.
    constexpr std::array<double, 12> SampleSpeeds{5, 40, 8, 14, 43, 15, 7, 44, 2, 1, 60, 4};
    const auto chart = profileChart(profile);
    const LineSeries *series = chart->series();
    QCOMPARE(series->Count(), count);
    // The bottom axis spans all the points, null ones included, e.g. 0 to 24 for Chart1's 25
    // points.
    QVERIFY(sameRange(chart->bottomAxisRange(), {0, double(count - 1)}));
    for (int i = 0; i < count; ++i) {
        const SeriesPoint &p = series->point(i);
        const int labelNumber = i / labelEvery + 1;
        // With labelEvery 2 (Chart1), i = 0 is STEP1 and i = 22 is STEP12, while i = 24 would be
        // STEP13 and stays unlabelled. Labels thus sit on points 12 to 22 even though those points
        // are null.
        const bool labelled = i % labelEvery == 0 && labelNumber <= 12;
        const QString label = labelled ? QStringLiteral("STEP%1").arg(labelNumber) : QString();
        QCOMPARE(p.x, double(i));
        QCOMPARE(p.label, label);
        QCOMPARE(p.isNull(), i >= 12);
        QCOMPARE(p.y, i < 12 ? SampleSpeeds.at(std::size_t(i)) : 0.0);
    }
}

// A profile whose stored texts equal the layout's changes no edit on loading, so it is never redrawn.
void TestChart::unchangedProfileKeepsSamples()
{
    FormFixture fixture;
    // The stored texts equal the layout values, so series 1 keeps its 25 samples and series 2 its
    // 12.
    fixture.writeDataFile(layoutValuesTable());
    fixture.createForm();
    QCOMPARE(fixture.series(1)->Count(), 25);
    QVERIFY(sameRange(fixture.chart(1)->bottomAxisRange(), {0, 24}));
    QCOMPARE(fixture.series(2)->Count(), 12);
}

void TestChart::labelSpacing_data()
{
    QTest::addColumn<QList<QPointF>>("labels"); // left and right edge of each label, left to right
    QTest::addColumn<double>("separation");
    QTest::addColumn<QList<int>>("drawn");

    // Each label is given as a left and a right edge. With separation 10, a next left edge of 44
    // after a right edge of 40 is taken and 43.5 is not. In the fifth row, 20..60 overlaps and is
    // refused, 45..85 is measured from 40 and taken, and 70..110 is measured from 85, not 60, and
    // refused.
    QTest::newRow("far apart") << QList<QPointF>{{0, 40}, {71, 111}, {142, 182}} << 10.0 << QList<int>{0, 1, 2};
    QTest::newRow("touching") << QList<QPointF>{{0, 40}, {40, 80}} << 10.0 << QList<int>{0};
    QTest::newRow("gap of exactly the separation") << QList<QPointF>{{0, 40}, {44, 84}} << 10.0 << QList<int>{0, 1};
    QTest::newRow("gap just short") << QList<QPointF>{{0, 40}, {43.5, 83.5}} << 10.0 << QList<int>{0};
    QTest::newRow("measured from the last label drawn")
        << QList<QPointF>{{0, 40}, {20, 60}, {45, 85}, {70, 110}} << 10.0 << QList<int>{0, 2};
    QTest::newRow("no separation lets labels touch") << QList<QPointF>{{0, 40}, {40, 80}} << 0.0 << QList<int>{0, 1};
}

void TestChart::labelSpacing()
{
    QFETCH(QList<QPointF>, labels);
    QFETCH(double, separation);
    QFETCH(QList<int>, drawn);

    platform::LabelSpacing spacing(separation);
    QList<int> taken;
    for (int i = 0; i < labels.size(); ++i) {
        if (spacing.take(labels[i].x(), labels[i].y()))
            taken << i;
    }
    QCOMPARE(taken, drawn);
}

void TestChart::labelIncrement_data()
{
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("axisPixels");
    QTest::addColumn<double>("labelPixels");
    QTest::addColumn<double>("increment");

    // A span of 60 over 120 pixels with 20-pixel labels allows six labels, one per 10, and the
    // increment stays 10. The small span gives 0.2, so increments are not limited to whole
    // numbers.
    QTest::newRow("speed axis of a preview") << 65.0 << 130.0 << 14.0 << 10.0;
    QTest::newRow("tall axis") << 65.0 << 400.0 << 14.0 << 5.0;
    QTest::newRow("short axis") << 65.0 << 40.0 << 14.0 << 50.0;
    QTest::newRow("exact fit") << 60.0 << 120.0 << 20.0 << 10.0;
    QTest::newRow("small span") << 1.0 << 100.0 << 14.0 << 0.2;
}

void TestChart::labelIncrement()
{
    QFETCH(double, span);
    QFETCH(double, axisPixels);
    QFETCH(double, labelPixels);
    QFETCH(double, increment);

    QCOMPARE(platform::labelIncrement(span, axisPixels, labelPixels), increment);
}

void TestChart::convexHullOfCorners_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<int>("vertices");

    // A point inside the hull or on one of its edges is dropped, so the square and the row with a
    // point on its bottom edge both give 4 vertices. A segment with a repeated point gives just
    // its 2 ends.
    QTest::newRow("square with a point inside") << QList<QPointF>{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}} << 4;
    QTest::newRow("a point on an edge") << QList<QPointF>{{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}} << 4;
    QTest::newRow("a segment of no width") << QList<QPointF>{{1, 0}, {1, 3}, {1, 1}, {1, 3}} << 2;
    QTest::newRow("band of a falling segment")
        << QList<QPointF>{{10, 50}, {10, 47}, {40, 30}, {40, 27}} << 4;
    QTest::newRow("the same band seen in depth")
        << QList<QPointF>{{10, 50}, {10, 47}, {40, 30}, {40, 27}, {13, 47}, {13, 44}, {43, 27}, {43, 24}} << 6;
}

// Every point lies inside the hull or on it, the hull is made of the points, and it turns the
// way that lets a winding fill unite several hulls.
void TestChart::convexHullOfCorners()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(int, vertices);

    QPolygonF hull;
    platform::convexHull(points, hull);
    QCOMPARE(hull.size(), vertices);
    // Each vertex must be one of the input points, and every input point must lie on the same side
    // of every edge or on it.
    for (qsizetype i = 0; i < hull.size(); ++i) {
        QVERIFY(points.contains(hull[i]));
        const QPointF from = hull[i];
        const QPointF to = hull[(i + 1) % hull.size()];
        for (const QPointF &p : points) {
            // This is the cross product of the edge with the point's offset. For the square's edge
            // (0,0)→(4,0) and the point (2,2) it is 4 × 2 − 0 × 2 = 8. A sign that is never
            // negative for any edge means every hull winds the same way.
            const double leftOfEdge = (to.x() - from.x()) * (p.y() - from.y()) - (to.y() - from.y()) * (p.x() - from.x());
            QVERIFY2(leftOfEdge >= -1e-9, qPrintable(QStringLiteral("edge %1, point %2,%3").arg(i).arg(p.x()).arg(p.y())));
        }
    }
}

// Half a pixel out all round, with the corners cut as a pen's bevel cuts them.
void TestChart::growConvexMovesEdgesOut()
{
    QPolygonF hull;
    platform::convexHull(QList<QPointF>{{0, 0}, {10, 0}, {10, 4}, {0, 4}}, hull);
    QPolygonF grown;
    platform::growConvex(hull, 0.5, grown);

    // Out by 0.5 on each side, the 10 × 4 rectangle becomes 11 × 5 from (-0.5, -0.5).
    QCOMPARE(grown.boundingRect(), QRectF(-0.5, -0.5, 11, 5));
    const auto inside = [&](QPointF p) { return grown.containsPoint(p, Qt::WindingFill); };
    QVERIFY(inside({-0.45, 2}));
    QVERIFY(!inside({-0.55, 2}));
    QVERIFY(inside({5, 4.45}));
    QVERIFY(!inside({5, 4.55}));
    // The bevel at the corner runs from (-0.5, 0) to (0, -0.5), the line x + y = -0.5. (-0.2,
    // -0.2) sums to -0.4 and lies inside; (-0.3, -0.3) sums to -0.6 and lies beyond.
    QVERIFY(inside({-0.2, -0.2}));  // inside the bevel at the corner
    QVERIFY(!inside({-0.3, -0.3})); // beyond it
}

void TestChart::bendLinesCoverARoundJoin_data()
{
    QTest::addColumn<double>("turn"); // degrees
    QTest::addColumn<int>("lines");

    // No bend line is needed straight on; one is enough up to 60 degrees, two past 60, and three
    // for a turn as sharp as 170.
    QTest::newRow("straight on") << 0.0 << 0;
    QTest::newRow("gentle") << 20.0 << 1;
    QTest::newRow("60 degrees") << 60.0 << 1;
    QTest::newRow("just over 60 degrees") << 61.0 << 2;
    QTest::newRow("right angle") << 90.0 << 2;
    QTest::newRow("sharp peak") << 170.0 << 3;
}

// With the two segments' flat-ended lines, the bend lines cover every point a round join covers,
// and reach at most a third of a pixel past it.
void TestChart::bendLinesCoverARoundJoin()
{
    QFETCH(double, turn);
    QFETCH(int, lines);

    constexpr double Width = 5;
    const QPointF a(-20, 0);
    const QPointF b(0, 0);
    const double angle = qDegreesToRadians(turn);
    const QPointF c = b + 20 * QPointF(std::cos(angle), std::sin(angle));
    std::vector<QLineF> bend;
    platform::addBendLines(a, b, c, Width, bend);
    QCOMPARE(int(bend.size()), lines);

    // A flat-ended line of width Width covers a point when the point's projection falls within the
    // line's length and it lies at most Width / 2 across.
    const auto covers = [&](const QLineF &line, QPointF p) {
        const QPointF along = (line.p2() - line.p1()) / line.length();
        const QPointF offset = p - line.p1();
        const double s = QPointF::dotProduct(offset, along);
        const double across = along.x() * offset.y() - along.y() * offset.x();
        return s >= -1e-9 && s <= line.length() + 1e-9 && qAbs(across) <= Width / 2 + 1e-9;
    };
    std::vector<QLineF> drawn = bend;
    drawn.emplace_back(a, b);
    drawn.emplace_back(b, c);
    // The rings sampled every 0.1 from 0.05 up to 2.45 around b, one point per degree, stand for
    // the disc a round join of width 5 fills.
    for (double radius = 0.05; radius < Width / 2; radius += 0.1) {
        for (int degree = 0; degree < 360; ++degree) {
            const QPointF p = b + radius * QPointF(std::cos(qDegreesToRadians(double(degree))), std::sin(qDegreesToRadians(double(degree))));
            QVERIFY2(std::any_of(drawn.begin(), drawn.end(), [&](const QLineF &line) { return covers(line, p); }),
                     qPrintable(QStringLiteral("radius %1, %2 degrees").arg(radius).arg(degree)));
        }
    }
    // Each corner of each bend line's rectangle lies within 2.5 + 1/3 of b. With no bend lines,
    // straight on, the two segments alone must cover the disc.
    for (const QLineF &line : bend) {
        const QPointF across = QPointF(-line.dy(), line.dx()) / line.length() * (Width / 2);
        for (const QPointF corner : {line.p1() + across, line.p1() - across, line.p2() + across, line.p2() - across})
            QVERIFY(QLineF(b, corner).length() <= Width / 2 + 1.0 / 3);
    }
}

void TestChart::rightDragScrollsBothAxes_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("insidePlot");
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<bool>("scrolls");

    QTest::newRow("right drag in the plot") << Qt::RightButton << true << QPoint(-100, 20) << true;
    QTest::newRow("right drag along one axis") << Qt::RightButton << true << QPoint(60, 0) << true;
    QTest::newRow("right click") << Qt::RightButton << true << QPoint(0, 0) << false;
    QTest::newRow("right drag from the frame") << Qt::RightButton << false << QPoint(-100, 20) << false;
    QTest::newRow("left drag") << Qt::LeftButton << true << QPoint(-100, 20) << false;
}

void TestChart::rightDragScrollsBothAxes()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, insidePlot);
    QFETCH(QPoint, moved);
    QFETCH(bool, scrolls);

    const auto chart = profileChart(2);
    const QRectF plot = chart->plotArea();
    const AxisRange bottom = chart->bottomAxisRange();
    const AxisRange left = chart->leftAxisRange();
    // The start is either the plot's centre or column 2 at half height, which lies in the frame
    // left of the plot.
    const QPoint start = insidePlot ? plot.center().toPoint() : QPoint(2, ChartSize.height() / 2);

    QTest::mousePress(chart.get(), button, {}, start);
    QTest::mouseMove(chart.get(), start + moved);
    QTest::mouseRelease(chart.get(), button, {}, start + moved);

    // The content follows the mouse: dragging left or down shows higher values.
    const AxisRange scrolledBottom = bottom.shifted(-moved.x() * bottom.span() / plot.width());
    const AxisRange scrolledLeft = left.shifted(moved.y() * left.span() / plot.height());
    QVERIFY(sameRange(chart->bottomAxisRange(), scrolls ? scrolledBottom : bottom));
    QVERIFY(sameRange(chart->leftAxisRange(), scrolls ? scrolledLeft : left));

    // A redraw keeps a scrolled range; an axis never scrolled follows the new points.
    drawFactoryCurve(chart->series());
    QVERIFY(sameRange(chart->bottomAxisRange(), scrolls ? scrolledBottom : AxisRange{0, 840}));
    QVERIFY(sameRange(chart->leftAxisRange(), scrolls ? scrolledLeft : left));
}

void TestChart::burstOfRedrawsPaintsOnce()
{
    const auto chart = profileChart(3);
    chart->show();
    QVERIFY(QTest::qWaitForWindowExposed(chart.get()));
    // Pending paints, such as the first exposure, are handled before the counter is installed, so
    // it counts only what the redraws cause.
    QCoreApplication::processEvents();
    PaintCounter counter;
    chart->installEventFilter(&counter);

    for (int redraw = 0; redraw < 288; ++redraw)
        drawFactoryCurve(chart->series());
    // No redraw paints at once. One pass of the event loop gives at most one paint, and QTRY waits
    // in case that paint comes later.
    QCOMPARE(counter.paints, 0);
    QCoreApplication::processEvents();
    QVERIFY(counter.paints <= 1);
    QTRY_COMPARE(counter.paints, 1);
}

void TestChart::redrawRepaintsWhereTheCurveMoved_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("speed");
    QTest::addColumn<double>("duration");
    QTest::addColumn<bool>("whole"); // the bottom axis changes, or nothing does: all is repainted

    // Only the last two rows repaint everything: step 1 ending at -5 moves the bottom axis, and
    // step 4 at speed 25 with duration 20 is the factory's own {210, 25}, {230, 25}, so nothing
    // moves.
    QTest::newRow("speed, band through the depth") << 1 << 4 << 45.0 << 20.0 << false;
    QTest::newRow("speed, flat band") << 3 << 4 << 45.0 << 20.0 << false;
    QTest::newRow("speed of the last step") << 2 << 12 << 5.0 << 10.0 << false;
    QTest::newRow("duration") << 1 << 7 << 40.0 << 55.0 << false;
    QTest::newRow("step 1 ending below zero moves the axis") << 3 << 1 << 10.0 << -5.0 << true;
    QTest::newRow("the same curve again") << 1 << 4 << 25.0 << 20.0 << true;
}

// A redraw that moves one step repaints a strip around it, and the screen then shows what a
// whole paint shows, but for smoothed edges where the strip cuts the curve.
void TestChart::redrawRepaintsWhereTheCurveMoved()
{
    QFETCH(int, profile);
    QFETCH(int, step);
    QFETCH(double, speed);
    QFETCH(double, duration);
    QFETCH(bool, whole);

    const auto chart = profileChart(profile);
    chart->show();
    QVERIFY(QTest::qWaitForWindowExposed(chart.get()));
    drawFactoryCurve(chart->series());
    // The wait lets the first curve be painted before counting begins, so the counted paints come
    // from the second curve alone.
    QTest::qWait(20);
    PaintCounter counter;
    chart->installEventFilter(&counter);

    auto curve = FactoryProfile1Curve;
    const std::size_t slot = std::size_t(2 * (step - 1));
    curve.at(slot).y = speed;
    // The end point's X is the slot's X plus the duration, e.g. 70 × 6 + 55 = 475 for step 7.
    curve.at(slot + 1) = {70.0 * (step - 1) + duration, speed, ""};
    // The trailing point at 840 carries the last step's speed, so changing step 12 changes it too.
    if (step == 12)
        curve.back().y = speed;
    drawCurve(chart->series(), curve);
    QTRY_VERIFY(counter.paints > 0);

    const QRect painted = counter.painted.boundingRect();
    if (whole) {
        QCOMPARE(painted, chart->rect());
    } else {
        const QRectF plot = chart->plotArea();
        const AxisRange bottom = chart->bottomAxisRange();
        // X is mapped to a pixel column in proportion to the bottom range: plot.left() + (x − min)
        // / span × plot width.
        const double slotX = plot.left() + (curve.at(slot).x - bottom.minimum) / bottom.span() * plot.width();
        // The repainted strip is narrower than a third of the chart and contains the slot's
        // column.
        QVERIFY2(painted.width() < chart->width() / 3, qPrintable(QString::number(painted.width())));
        QVERIFY(painted.left() < slotX && slotX < painted.right());
    }
    const QImage shown = chart->screen()->grabWindow(chart->winId()).toImage();
    // grab() paints the whole widget afresh, while the screen shows the result of the partial
    // repaint. A difference of at most 8 per channel allows for smoothed edges where the strip
    // cuts the curve.
    const int difference = largestDifference(shown, chart->grab().toImage());
    QVERIFY2(difference <= 8, qPrintable(QString::number(difference)));
}

void TestChart::drawsFrameAndCurve_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<double>("speed");
    QTest::addColumn<int>("minRows"); // rows of the series colour in a column through the plot
    QTest::addColumn<int>("maxRows");

    // A plain band covers 3 or 4 rows of the column, an outlined one 5 to 7. A speed of -5 is
    // clipped entirely.
    QTest::newRow("plain band") << 3 << 30.0 << 3 << 4;
    QTest::newRow("outlined band") << 1 << 30.0 << 5 << 7;
    QTest::newRow("below the plot is clipped") << 3 << -5.0 << 0 << 0;
}

void TestChart::drawsFrameAndCurve()
{
    QFETCH(int, profile);
    QFETCH(double, speed);
    QFETCH(int, minRows);
    QFETCH(int, maxRows);

    const auto chart = profileChart(profile);
    LineSeries *series = chart->series();
    series->Clear();
    // Two points at one speed give a level band across the whole bottom axis.
    series->AddXY(0, speed, QStringLiteral("STEP1"), platform::UseSeriesColor);
    series->AddXY(840, speed, QString(), platform::UseSeriesColor);
    const QImage image = chart->grab().toImage();

    const QColor navy(0, 0, 128);
    // The navy frame shows at column 3 halfway down and at (4, 4), but not at (0, 0), where the
    // corner is rounded.
    QCOMPARE(image.pixelColor(3, ChartSize.height() / 2).rgb(), navy.rgb());
    QCOMPARE(image.pixelColor(4, 4).rgb(), navy.rgb());
    QVERIFY(image.pixelColor(0, 0).rgb() != navy.rgb()); // the rounded corner

    const QRectF plot = chart->plotArea();
    const QList<int> rows = rowsInColour(image, int(plot.center().x()), series->seriesColor());
    QVERIFY2(rows.size() >= minRows && rows.size() <= maxRows, qPrintable(QString::number(rows.size())));
    if (!rows.isEmpty()) {
        // A speed of 30 lies 30/65 of the plot's height above its bottom. The band may reach 6
        // rows above that line and 2 below it.
        const double valueY = plot.bottom() - speed / 65 * plot.height();
        QVERIFY(rows.first() >= valueY - 6 && rows.last() <= valueY + 2);
    }
    QVERIFY(sameRange(chart->leftAxisRange(), {0, 65})); // the speed axis never widens for the data
}

void TestChart::nullPointsBreakTheCurve()
{
    const auto chart = profileChart(3);
    LineSeries *series = chart->series();
    series->Clear();
    for (const double x : {0.0, 100.0, 300.0, 400.0})
        series->AddXY(x, 30, QString(), platform::UseSeriesColor);
    // The null point is added last at X 200, yet the curve breaks between 100 and 300, so the
    // series places it by its X.
    series->AddNullXY(200, 0, QString());
    const QImage image = chart->grab().toImage();

    const QRectF plot = chart->plotArea();
    // Columns are mapped as though the bottom axis ran from 0 to 400, the smallest and largest X
    // of the points.
    const auto columnAt = [&](double x) { return int(plot.left() + x / 400 * plot.width()); };
    QVERIFY(!rowsInColour(image, columnAt(50), series->seriesColor()).isEmpty());
    QVERIFY(!rowsInColour(image, columnAt(350), series->seriesColor()).isEmpty());
    // Both segments touching the null point are left out, so neither column 150 nor column 250
    // shows the series colour.
    QVERIFY(rowsInColour(image, columnAt(150), series->seriesColor()).isEmpty());
    QVERIFY(rowsInColour(image, columnAt(250), series->seriesColor()).isEmpty());
}

QTEST_MAIN(TestChart)
#include "test_chart.moc"
