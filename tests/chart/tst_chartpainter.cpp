/*
 * Checks the chart renderer through its public results. Small helpers build call-traffic,
 * port-availability, per-port and capacity models, and ChartPainter lays each one out for a view
 * and a pixel size. Each test then reads either the layout (plot and data rectangles, axis labels,
 * text areas, categoryAt) or pixel colours of the image from renderChartImage. Pixel positions
 * come from dataRect in one shared way, so the colour checks hold only while the painter maps
 * categories to columns the same way. Other tests cover coverage gaps from markCoverage, name
 * shortening with elideDistinct, saving with saveChartFile and heat-map hover text under a pseudo
 * language.
 */
#include "chart/ChartPainter.h"
#include "chart/DistinctNames.h"
#include "chart/HeatMapPainter.h"
#include "core/reports/TrendsChart.h"
#include "testlib/PseudoTranslator.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <map>

using namespace tarvelin;

namespace {

// Sets the alpha byte to 0xff so a 0xRRGGBB value becomes an opaque colour that can equal a pixel
// read back from the rendered image; without it QRgb would read as fully transparent.
QColor rgb(std::uint32_t value) {
    return QColor::fromRgb(QRgb(0xff000000u | value));
}

/** A day of call traffic with calls at the given minutes: {minute, inbound, trap}. */
ChartModel trafficDay(const std::vector<std::array<int, 3>>& calls) {
    // One row per minute of the day, indexed by minute, so rows[minute] below reaches that minute
    // directly; every minute in calls must lie in 0 to kMinutesPerDay - 1.
    std::vector<CallTrafficRow> rows(kMinutesPerDay);
    for (int m = 0; m < kMinutesPerDay; ++m) {
        rows[m].minute = m;
    }
    // Counts are added, not assigned, so a minute listed twice sums its calls.
    for (const auto& [minute, inbound, trap] : calls) {
        rows[minute].inboundCalls += inbound;
        rows[minute].trapDialouts += trap;
    }
    // Only the day is set; the coverage fields keep their defaults, so the whole day counts as
    // covered.
    ChartContext context;
    context.day = QDate(2026, 12, 11);
    return callTrafficChart(rows, context);
}

/** The pixel column that draws \a category, and the row just above the X axis. */
QPoint columnFoot(const ChartPainter& painter, const ChartView& view, int category) {
    // Spreads data.width() evenly over the view's categories and floors to whole pixels.
    const QRectF data = painter.dataRect();
    const double perCategory = data.width() / (view.last - view.first);
    // Example: a 600-pixel data rect over the whole day (first 0, last 1440) gives 0.4167 px per
    // minute, so minute 765 lands at left + floor(318.75) = left + 318.
    const int x = int(data.left() + std::floor((category - view.first) * perCategory));
    // int(bottom) - 1 keeps the point off the data rect's bottom edge, inside any column with a
    // non-zero value.
    return {x, int(data.bottom()) - 1};
}

// Colour the peak mark is expected in, without alpha; comparisons pass it through rgb().
constexpr QRgb kMarkColor = 0x202020;

/** The lowest row of the peak mark in pixel column \a x, or -1 when none is drawn there. */
int markTip(const QImage& image, int x) {
    int tip = -1;
    // Scans every row and keeps the last match; y grows downwards, so the largest matching y is
    // the lowest pixel of the mark.
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixelColor(x, y) == rgb(kMarkColor)) {
            tip = y;
        }
    }
    return tip;
}

/** A port availability day on 44 ports: 44 free and none busy, but for \a busy minutes. */
ChartModel availabilityDay(const std::map<int, int>& busy) {
    // Every minute starts at 44 free and 0 busy with both optional fields empty; the second and
    // third fields are the free and busy counts set again below.
    std::vector<PortAvailabilityRow> rows(kMinutesPerDay);
    for (int m = 0; m < kMinutesPerDay; ++m) {
        rows[m] = {m, 44, 0, std::nullopt, std::nullopt};
    }
    // Each entry replaces that minute's pair, keeping free plus busy at 44; ports above 44 would
    // give a negative free count.
    for (const auto& [minute, ports] : busy) {
        rows[minute].minLinesAvailableToTakeCalls = 44 - ports;
        rows[minute].maxLinesInUse = ports;
    }
    ChartContext context;
    context.day = QDate(2026, 12, 11);
    return portAvailabilityChart(rows, context);
}

// Exact match against white, the colour of unpainted chart area in these checks.
bool isWhite(const QImage& image, QPoint at) {
    return image.pixelColor(at) == QColor(Qt::white);
}

// Arithmetic sequence: ramp(3, 5, 1) gives 5, 6, 7; n of zero or less gives an empty vector.
std::vector<double> ramp(int n, double from, double step) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
        values.push_back(from + step * i);
    }
    return values;
}

// Builds a per-port model by hand rather than from report rows; callers pass as many values as
// names so each key has one value.
ChartModel portsModel(const QStringList& names, std::vector<double> values) {
    ChartModel m;
    m.axis = ChartAxis::Ports;
    m.header = {QStringLiteral("Call Distribution Report for Friday, 11 December 2026"),
                QStringLiteral("From 00:00:00 to 23:59:00")};
    m.xTitle = QStringLiteral("Ports");
    m.yTitle = QStringLiteral("Number of Calls");
    m.columnWidth = 0.8;
    for (int i = 0; i < names.size(); ++i) {
        // Keys run from 1, one per name in order.
        m.keys.push_back(i + 1);
    }
    m.names = names;
    ChartSeries s;
    s.name = QStringLiteral("Inbound Calls");
    s.rgb = callTypeRgb(CallTypeInbound);
    s.values = std::move(values);
    m.series = {s};
    return m;
}

}  // namespace

// Qt Test fixture: each private slot is one test, and a slot with a _data twin runs once for each
// row the twin adds, reading its columns with QFETCH.
class tst_ChartPainter : public QObject {
    Q_OBJECT

private slots:
    void everyCallMinuteStaysVisible();
    void aDipOfFreePortsStaysVisible();
    void overlaidShorterSeriesInFront();
    void wideColumnsPerCategory();
    void excludedSeriesLeavesScaleAndLegend();
    void peakMarkSitsOnTheNamedValue_data();
    void peakMarkSitsOnTheNamedValue();
    void edgeMinutesAreDrawnInsideTheAxes_data();
    void edgeMinutesAreDrawnInsideTheAxes();
    void pointingFindsTheDrawnMinute_data();
    void pointingFindsTheDrawnMinute();
    void countAxesTickInWholeNumbers_data();
    void countAxesTickInWholeNumbers();
    void shortenedNamesStayApart_data();
    void shortenedNamesStayApart();
    void headerSaysWhereAnUnseenPeakLies_data();
    void headerSaysWhereAnUnseenPeakLies();
    void minutesOutsideTheDataAreNoData_data();
    void minutesOutsideTheDataAreNoData();
    void liveDayIsNotYetAfterItsInstant();
    void aLoneValueOfALineIsDrawn_data();
    void aLoneValueOfALineIsDrawn();
    void comparedDayIsDrawnOverItsOwnData();
    void timeLabels_data();
    void timeLabels();
    void longYTitleIsNeverCut_data();
    void longYTitleIsNeverCut();
    void portLabelsFitAndNeverOverlap_data();
    void portLabelsFitAndNeverOverlap();
    void thinnedLabelsKeepTheBusiestPorts();
    void savesEachFormat_data();
    void savesEachFormat();
    void failedSaveKeepsTheOldFile();
    void saveIntoAMissingFolderFails();
    void heatMapHoverFollowsTheLanguage_data();
    void heatMapHoverFollowsTheLanguage();
};

void tst_ChartPainter::everyCallMinuteStaysVisible() {
    // Eight calls in seven minutes: two at 12:45 and one TRAP call. At 640 pixels a minute is
    // narrower than a pixel; every one of them must still be drawn.
    const std::vector<std::array<int, 3>> calls = {{483, 1, 0}, {557, 1, 0}, {765, 2, 0},
                                                   {842, 0, 1}, {930, 1, 0}, {1004, 1, 0},
                                                   {1030, 1, 0}};
    const ChartModel model = trafficDay(calls);
    const ChartView view = ChartView::whole(model);
    const QSize size(640, 400);
    const ChartPainter painter(model, view, size);
    // Checks the premise: with fewer plot pixels than minutes, several minutes must share a pixel
    // column.
    QVERIFY(painter.plotRect().width() < kMinutesPerDay);
    const QImage image = renderChartImage(model, view, size);
    for (const auto& [minute, inbound, trap] : calls) {
        const QPoint foot = columnFoot(painter, view, minute);
        // The one TRAP-only minute must show the TRAP colour; the rest show the inbound colour.
        const QColor expected = rgb(callTypeRgb(trap > 0 ? CallTypeTRAP : CallTypeInbound));
        QCOMPARE(image.pixelColor(foot), expected);
    }
    // The two-call minute stands twice as high as a one-call minute.
    const QPoint two = columnFoot(painter, view, 765);
    const QPoint one = columnFoot(painter, view, 557);
    // The height of 1.5 calls: between the tops of a one-call and a two-call column. With yMax 4
    // and a 300-pixel plot it lies 112.5 pixels above the bottom.
    const int y = int(std::round(painter.plotRect().bottom() -
                                 1.5 / painter.yMax() * painter.plotRect().height()));
    QVERIFY(!isWhite(image, {two.x(), y}));
    QVERIFY(isWhite(image, {one.x(), y}));
    // Minutes without calls stay empty.
    QVERIFY(isWhite(image, columnFoot(painter, view, 700)));
    // 765 is the only minute with two calls; 765 minutes is 12 hours and 45 minutes, hence 12:45
    // in the header.
    QCOMPARE(model.peak->category, 765);
    QVERIFY(model.header.contains(QStringLiteral("Peak: 2 calls started at 12:45")));
}

void tst_ChartPainter::aDipOfFreePortsStaysVisible() {
    std::vector<PortAvailabilityRow> rows(kMinutesPerDay);
    for (int m = 0; m < kMinutesPerDay; ++m) {
        rows[m] = {m, 44, 0, std::nullopt, std::nullopt};
    }
    // Only minute 700 dips, from 44 free to 30 free with 14 busy.
    rows[700].minLinesAvailableToTakeCalls = 30;
    rows[700].maxLinesInUse = 14;
    ChartContext context;
    context.day = QDate(2026, 12, 11);
    const ChartModel model = portAvailabilityChart(rows, context);
    const ChartView view = ChartView::whole(model);
    const ChartPainter painter(model, view, QSize(640, 400));
    const QImage image = renderChartImage(model, view, QSize(640, 400));
    const QRectF plot = painter.plotRect();
    // The height of 37 free ports lies between 30 and 44, so it is inside a calm minute's free
    // column and above the dip's.
    const int y37 = int(std::round(plot.bottom() - 37 / painter.yMax() * plot.height()));
    const int dipX = columnFoot(painter, view, 700).x();
    const int calmX = columnFoot(painter, view, 300).x();
    // 0x009E73 is the colour this file checks for the free-ports series.
    QCOMPARE(image.pixelColor(calmX, y37), rgb(0x009E73));
    QVERIFY(isWhite(image, {dipX, y37}));
    // The busy ports of that minute are drawn in front of the free ones.
    QCOMPARE(image.pixelColor(columnFoot(painter, view, 700)), rgb(0xD55E00));
}

void tst_ChartPainter::overlaidShorterSeriesInFront() {
    // Busy above free: the free column must not be hidden behind the busy one.
    std::vector<PortAvailabilityRow> rows(kMinutesPerDay);
    for (int m = 0; m < kMinutesPerDay; ++m) {
        // Every minute has 10 free and 30 busy ports, so the busy column is the taller one.
        rows[m] = {m, 10, 30, std::nullopt, std::nullopt};
    }
    const ChartModel model = portAvailabilityChart(rows, {});
    ChartView view = ChartView::whole(model);
    // A one-hour view makes each minute several pixels wide, so a column has an inside to sample.
    view.first = 600;
    view.last = 660;
    const ChartPainter painter(model, view, QSize(640, 400));
    const QImage image = renderChartImage(model, view, QSize(640, 400));
    // Three pixels right of the column's left edge samples its inside rather than the boundary.
    const QPoint foot = columnFoot(painter, view, 620) + QPoint(3, 0);
    // At the foot both columns overlap; the shorter free column must be the one drawn there.
    QCOMPARE(image.pixelColor(foot), rgb(0x009E73));
    // The height of 20 ports lies above the 10-port free column and below the 30-port busy one, so
    // only the busy colour can show.
    const int y20 = int(std::round(painter.plotRect().bottom() -
                                   20 / painter.yMax() * painter.plotRect().height()));
    QCOMPARE(image.pixelColor(foot.x(), y20), rgb(0xD55E00));
}

void tst_ChartPainter::wideColumnsPerCategory() {
    // At one hour a minute is wide: each minute gets its own column with its own value.
    const ChartModel model = trafficDay({{600, 3, 0}, {601, 1, 0}});
    ChartView view = ChartView::whole(model);
    view.first = 600;
    view.last = 660;
    const ChartPainter painter(model, view, QSize(640, 400));
    const QImage image = renderChartImage(model, view, QSize(640, 400));
    const QRectF plot = painter.plotRect();
    // Height 2 is inside the three-call column and above the one-call column; the foot of 601 must
    // still be painted.
    const int y2 = int(std::round(plot.bottom() - 2 / painter.yMax() * plot.height()));
    QVERIFY(!isWhite(image, {columnFoot(painter, view, 600).x() + 2, y2}));
    QVERIFY(isWhite(image, {columnFoot(painter, view, 601).x() + 2, y2}));
    QVERIFY(!isWhite(image, columnFoot(painter, view, 601) + QPoint(2, 0)));
}

void tst_ChartPainter::excludedSeriesLeavesScaleAndLegend() {
    // A minute with 3 inbound and 40 TRAP calls: the automatic scale with both shown must cover
    // about 43.
    const ChartModel model = trafficDay({{600, 3, 40}});
    ChartView view = ChartView::whole(model);
    // autoYMax with both series shown, for comparison after TRAP is hidden.
    const double both = ChartPainter::autoYMax(model, view);
    view.shown[0] = false;  // TRAP
    const ChartPainter painter(model, view, QSize(640, 400));
    // Hiding TRAP shrinks the scale but leaves room for the 3 visible inbound calls.
    QVERIFY(painter.yMax() < both);
    QVERIFY(painter.yMax() >= 3);
    QVERIFY(!painter.legend().contains(QStringLiteral("TRAP Dialouts")));
    QVERIFY(painter.legend().contains(QStringLiteral("Inbound Calls")));
    // A set view.yMax replaces the automatic scale as given.
    view.yMax = 100;
    QCOMPARE(ChartPainter(model, view, QSize(640, 400)).yMax(), 100.0);
}

void tst_ChartPainter::peakMarkSitsOnTheNamedValue_data() {
    QTest::addColumn<QString>("chart");
    // Each entry overrides view.shown at the same index; an empty list leaves every series shown.
    QTest::addColumn<QList<bool>>("shown");
    QTest::addColumn<bool>("drawn");
    // Port availability: 31 busy and 13 free at 10:55; the mark belongs to the busy column,
    // wherever the free one stands and whether or not it is shown.
    QTest::newRow("availability, all shown") << "availability" << QList<bool>{} << true;
    // For availability index 0 is free and index 1 is busy, so {false, true} shows only the busy
    // ports.
    QTest::newRow("availability, busy only") << "availability" << QList<bool>{false, true} << true;
    QTest::newRow("availability, free only") << "availability" << QList<bool>{true, false} << false;
    // Call traffic stacks its types; the mark names the total, also when a type is hidden.
    QTest::newRow("traffic, all shown") << "traffic" << QList<bool>{} << true;
    QTest::newRow("traffic, TRAP hidden") << "traffic" << QList<bool>{false} << true;
}

void tst_ChartPainter::peakMarkSitsOnTheNamedValue() {
    QFETCH(QString, chart);
    QFETCH(QList<bool>, shown);
    QFETCH(bool, drawn);
    // Both models peak at minute 655: 31 busy against 27 at minute 300, or 3 + 2 = 5 calls against
    // 2.
    const ChartModel model = chart == QStringLiteral("availability")
                                 ? availabilityDay({{655, 31}, {300, 27}})
                                 : trafficDay({{655, 3, 2}, {300, 1, 1}});
    QVERIFY(model.peak);
    QCOMPARE(model.peak->category, 655);
    ChartView view = ChartView::whole(model);
    // A 120-minute view, matching the division by 120 below.
    view.first = 600;
    view.last = 720;
    for (int s = 0; s < shown.size(); ++s) {
        view.shown[s] = shown[s];
    }
    const QSize size(800, 480);
    const ChartPainter painter(model, view, size);
    const QImage image = renderChartImage(model, view, size);
    const QRectF data = painter.dataRect();
    // 655.5 is the middle of minute 655. Example: a 720-pixel data rect gives 6 px per minute, so
    // the centre is left + 55.5 * 6 = left + 333.
    const int centre = int(data.left() + (655.5 - view.first) * data.width() / 120);
    const int tip = markTip(image, centre);
    if (!drawn) {
        QCOMPARE(tip, -1);
        return;
    }
    // A value above the shown scale puts the mark at the top of the plot.
    const double valueY =
        std::max(data.bottom() - model.peak->value / painter.yMax() * data.height(), data.top());
    // The tip is smoothed, so its last solid row lies a few pixels above the point.
    QVERIFY2(tip <= valueY - 2 && tip >= valueY - 9,
             qPrintable(QStringLiteral("mark tip at %1, value at %2").arg(tip).arg(valueY)));
}

void tst_ChartPainter::edgeMinutesAreDrawnInsideTheAxes_data() {
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    QTest::addColumn<int>("width");
    // Whole day at two widths, then twelve hours and one hour; 697 is the width other tests use as
    // the opening width.
    QTest::newRow("whole day, narrow") << 0.0 << 1440.0 << 640;
    QTest::newRow("whole day, wide") << 0.0 << 1440.0 << 1900;
    QTest::newRow("6:00 to 18:00") << 360.0 << 1080.0 << 697;
    QTest::newRow("one hour") << 360.0 << 420.0 << 697;
}

void tst_ChartPainter::edgeMinutesAreDrawnInsideTheAxes() {
    // A single call in the first and in the last minute of the view: both columns stand
    // between the axes, clear of the Y axis line.
    QFETCH(double, first);
    QFETCH(double, last);
    QFETCH(int, width);
    // The view's last is exclusive: 0 to 1440 covers minutes 0 to 1439, so the last drawn minute
    // is last - 1.
    const int firstMinute = int(first);
    const int lastMinute = int(last) - 1;
    const ChartModel model = trafficDay({{firstMinute, 1, 0}, {lastMinute, 1, 0}});
    ChartView view = ChartView::whole(model);
    view.first = first;
    view.last = last;
    const QSize size(width, 400);
    const ChartPainter painter(model, view, size);
    const QImage image = renderChartImage(model, view, size);
    const QRectF plot = painter.plotRect();
    const QColor inbound = rgb(callTypeRgb(CallTypeInbound));
    // Two pixels above the plot bottom lies inside a one-call column.
    const int y = int(plot.bottom()) - 2;
    int leftmost = -1;
    int rightmost = -1;
    // Records the first and last inbound-coloured pixel in that row across the whole image.
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == inbound) {
            rightmost = x;
            if (leftmost < 0) {
                leftmost = x;
            }
        }
    }
    // More than a pixel clear of each edge of the plot, where the axis lines are drawn.
    QVERIFY2(leftmost > plot.left() + 1, qPrintable(QString::number(leftmost)));
    QVERIFY2(rightmost < plot.right() - 1, qPrintable(QString::number(rightmost)));
    // Adding 0.5 samples the pixel's centre; pointing at the outermost drawn pixels must name the
    // first and last minutes.
    QCOMPARE(painter.categoryAt(QPointF(leftmost + 0.5, y)), firstMinute);
    QCOMPARE(painter.categoryAt(QPointF(rightmost + 0.5, y)), lastMinute);
}

void tst_ChartPainter::pointingFindsTheDrawnMinute_data() {
    QTest::addColumn<int>("peakMinute");
    QTest::addColumn<int>("width");
    // Three widths by five minutes give 15 rows, including the day's first and last minutes.
    for (const int width : {640, 900, 1300}) {
        for (const int minute : {571, 572, 573, 0, 1439}) {
            QTest::addRow("%d at %d px", minute, width) << minute << width;
        }
    }
}

void tst_ChartPainter::pointingFindsTheDrawnMinute() {
    // Narrower than a pixel a minute shares its column with its neighbours; pointing at that
    // column names the minute whose value it draws, so the peak can be read.
    QFETCH(int, peakMinute);
    QFETCH(int, width);
    std::map<int, int> busy;
    for (int m = 0; m < kMinutesPerDay; ++m) {
        // Background load cycles 10, 11, 12 busy ports so neighbouring minutes differ; the 31-port
        // peak stands above all of them.
        busy[m] = 10 + m % 3;
    }
    busy[peakMinute] = 31;
    const ChartModel model = availabilityDay(busy);
    const ChartView view = ChartView::whole(model);
    const ChartPainter painter(model, view, QSize(width, 400));
    const QRectF data = painter.dataRect();
    const double perMinute = data.width() / kMinutesPerDay;
    // Checks the premise: at each tested width a minute is under two pixels wide.
    QVERIFY(perMinute < 2);
    // The middle of the peak minute's slot along the data rect.
    const double x = data.left() + (peakMinute + 0.5) * perMinute;
    QCOMPARE(painter.categoryAt(QPointF(x, data.center().y())), peakMinute);
    // No minute is skipped by moving the pointer a pixel at a time: every pixel column names
    // one of the minutes it covers, in order.
    int previous = -1;
    // Steps across the data rect one pixel at a time; the category named may stay or rise but
    // never fall.
    for (double px = data.left(); px < data.right(); px += 1) {
        const int c = painter.categoryAt(QPointF(px + 0.5, data.center().y()));
        QVERIFY(c >= previous);
        previous = c;
    }
}

void tst_ChartPainter::countAxesTickInWholeNumbers_data() {
    QTest::addColumn<double>("top");
    QTest::addColumn<bool>("whole");
    // wholeValues marks counts, which must tick in integers; the erlang rows allow fractional
    // ticks.
    QTest::newRow("12 ports") << 12.0 << true;
    QTest::newRow("13 ports") << 13.0 << true;
    QTest::newRow("3 calls") << 3.0 << true;
    QTest::newRow("47 ports") << 47.0 << true;
    QTest::newRow("2300 seconds") << 2300.0 << true;
    QTest::newRow("1.4 erlangs") << 1.4 << false;
    QTest::newRow("12 erlangs") << 12.0 << false;
}

void tst_ChartPainter::countAxesTickInWholeNumbers() {
    QFETCH(double, top);
    QFETCH(bool, whole);
    // An empty traffic day; a single value then sets the top of the scale.
    ChartModel model = trafficDay({});
    model.wholeValues = whole;
    // Series 0 is the TRAP series; minute 100 gets the value under test.
    model.series[0].values[100] = top;
    const ChartPainter painter(model, ChartView::whole(model), QSize(697, 465));
    const QStringList labels = painter.yLabels();
    QVERIFY(labels.size() >= 3);
    QVERIFY(painter.yMax() >= top);
    // Label i must equal i * step, so labels[0] reads as 0 and labels[1] gives the step.
    const double step = labels[1].toDouble();
    for (int i = 0; i < labels.size(); ++i) {
        // Each label is its tick's value exactly, never a rounded one.
        QVERIFY2(std::abs(labels[i].toDouble() - i * step) < 1e-9, qPrintable(labels.join(u' ')));
        if (whole) {
            QVERIFY2(!labels[i].contains(u'.'), qPrintable(labels.join(u' ')));
        }
    }
    // The step's leading digit. Example: step 500 gives 500 / 10^2 = 5; step 0.25 gives 0.25 /
    // 10^-1 = 2.5.
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
    const std::vector<double> allowed =
        whole ? std::vector<double>{1, 2, 5} : std::vector<double>{1, 2, 2.5, 5};
    QVERIFY2(std::any_of(allowed.begin(), allowed.end(),
                         [&](double m) { return std::abs(m - mantissa) < 1e-9; }),
             qPrintable(QString::number(step)));
}

void tst_ChartPainter::shortenedNamesStayApart_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("mustKeep");
    // Each row pairs full names with the part each shortened name must still contain to tell it
    // apart.
    QTest::newRow("ring groups differing in the middle")
        << QStringList{QStringLiteral("Local/RG-600-9119110445515023672#@from-internal"),
                       QStringLiteral("Local/RG-601-9119110445515023672#@from-internal")}
        << QStringList{QStringLiteral("600"), QStringLiteral("601")};
    QTest::newRow("numbers at the end")
        << QStringList{QStringLiteral("PJSIP/VIOrig-voicemail-trunk-0001"),
                       QStringLiteral("PJSIP/VIOrig-voicemail-trunk-0002"),
                       QStringLiteral("PJSIP/VIOrig-voicemail-trunk-0010")}
        << QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0010")};
    QTest::newRow("differing at the start")
        << QStringList{QStringLiteral("alpha-line-of-the-voice-mail-server-ports"),
                       QStringLiteral("bravo-line-of-the-voice-mail-server-ports")}
        << QStringList{QStringLiteral("alpha"), QStringLiteral("bravo")};
    QTest::newRow("one name inside another")
        << QStringList{QStringLiteral("SIP/trunk-of-the-voice-mail-server"),
                       QStringLiteral("SIP/trunk-of-the-voice-mail-server-2")}
        << QStringList{QString(), QStringLiteral("-2")};
}

void tst_ChartPainter::shortenedNamesStayApart() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, mustKeep);
    // A fixed font and pixel size, so the 120-pixel budget is measured with known metrics.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    const QFontMetricsF fm(font);
    const double width = 120;
    const QStringList shortened = elideDistinct(names, fm, width);
    QCOMPARE(shortened.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        // Every shortened name fits within the width budget.
        QVERIFY2(fm.horizontalAdvance(shortened[i]) <= width, qPrintable(shortened[i]));
        QVERIFY2(shortened[i].contains(mustKeep[i]), qPrintable(shortened[i]));
        // A changed name must show the horizontal ellipsis U+2026 where text was dropped.
        if (shortened[i] != names[i]) {
            QVERIFY2(shortened[i].contains(QChar(0x2026)), qPrintable(shortened[i]));
        }
    }
    // Putting them in a set checks no two shortened names came out the same.
    QCOMPARE(QSet<QString>(shortened.begin(), shortened.end()).size(), names.size());
    // Names that fit stay whole.
    QCOMPARE(elideDistinct(names, fm, 2000), names);
}

void tst_ChartPainter::headerSaysWhereAnUnseenPeakLies_data() {
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    QTest::addColumn<QString>("note");
    // The peak is at 4:32 (minute 272).
    QTest::newRow("opening view 6:00-18:00") << 360.0 << 1080.0 << "Peak at 4:32, before this view";
    QTest::newRow("evening") << 1080.0 << 1440.0 << "Peak at 4:32, before this view";
    QTest::newRow("night before it") << 0.0 << 240.0 << "Peak at 4:32, after this view";
    QTest::newRow("view holds it") << 240.0 << 300.0 << "";
    // The view ends at 272 exclusive, so minute 272 lies just outside it.
    QTest::newRow("last minute before it") << 200.0 << 272.0 << "Peak at 4:32, after this view";
}

void tst_ChartPainter::headerSaysWhereAnUnseenPeakLies() {
    QFETCH(double, first);
    QFETCH(double, last);
    QFETCH(QString, note);
    // Minute 272 carries five calls against one at 700, so it is the peak.
    const ChartModel model = trafficDay({{272, 5, 0}, {700, 1, 0}});
    ChartView view = ChartView::whole(model);
    view.first = first;
    view.last = last;
    // The painter's header is the model's header, with a note line appended when the view misses
    // the peak.
    const QStringList header = ChartPainter(model, view, QSize(697, 465)).header();
    if (note.isEmpty()) {
        QCOMPARE(header, model.header);
    } else {
        QCOMPARE(header, model.header + QStringList{note});
    }
}

void tst_ChartPainter::minutesOutsideTheDataAreNoData_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("narrower than a minute") << 640;
    QTest::newRow("wider than a minute") << 3200;
}

void tst_ChartPainter::minutesOutsideTheDataAreNoData() {
    // Records from 10:00 to 18:52: before and after, port availability draws no free ports
    // (which would read as an idle server) but a hatched stretch; inside, the day as it is.
    QFETCH(int, width);
    ChartModel model = availabilityDay({{700, 12}, {1100, 3}});
    ChartContext context;
    // Covered from minute 600 (10:00) to minute 1132 (18:52), both ends inclusive.
    context.coveredFrom = 600;
    context.coveredTo = 1132;
    markCoverage(model, context);
    QCOMPARE(model.noData.size(), size_t(2));
    // Gaps are half-open: the first ends at 600, the first covered minute; the second starts at
    // 1133, right after coveredTo.
    QCOMPARE(model.noData[0], (ChartGap{0, 600}));
    QCOMPARE(model.noData[1], (ChartGap{1133, 1440}));
    QVERIFY(model.header.contains(QStringLiteral("Data from 10:00 to 18:52 only")));
    // hasData agrees with the gaps on each side of both boundaries.
    QVERIFY(!model.hasData(599));
    QVERIFY(model.hasData(600));
    QVERIFY(model.hasData(1132));
    QVERIFY(!model.hasData(1133));
    const ChartView view = ChartView::whole(model);
    const ChartPainter painter(model, view, QSize(width, 400));
    const QImage image = renderChartImage(model, view, QSize(width, 400));
    const QColor free = rgb(0x009E73);
    // Minutes inside the gaps, from the day's edges to near the covered stretch, must be painted
    // as neither free ports nor background.
    for (const int minute : {0, 300, 598, 1134, 1300, 1439}) {
        const QPoint foot = columnFoot(painter, view, minute);
        QVERIFY2(image.pixelColor(foot) != free && !isWhite(image, foot),
                 qPrintable(QStringLiteral("minute %1").arg(minute)));
    }
    // Inside the covered stretch the 44 free ports of those minutes show in the free colour.
    for (const int minute : {601, 900, 1131}) {
        QCOMPARE(image.pixelColor(columnFoot(painter, view, minute)), free);
    }
}

// Today read up to 10:42: before the source's first record is no data, after the instant
// the day has not happened yet, and the header names the instant and the calls in progress.
void tst_ChartPainter::liveDayIsNotYetAfterItsInstant() {
    ChartModel model = availabilityDay({{500, 12}, {640, 3}});
    ChartContext context;
    // Covered from 6:00; coveredTo 642 is 10:42, the minute of the live instant.
    context.coveredFrom = 360;
    context.coveredTo = 642;
    context.liveAsOf = QTime(10, 42, 7);
    context.callsInProgress = 7;
    markCoverage(model, context);
    QCOMPARE(model.noData.size(), size_t(2));
    QCOMPARE(model.noData[0], (ChartGap{0, 360, false}));
    // The third field marks the gap after the live instant, so it can be told from the gap before
    // the first record.
    QCOMPARE(model.noData[1], (ChartGap{643, 1440, true}));
    QVERIFY2(model.header.contains(QStringLiteral("Live: up to 10:42:07, 7 call(s) in progress")),
             qPrintable(model.header.join(QLatin1Char('|'))));
    // With a live instant the header names it instead of the coverage line.
    QVERIFY(!model.header.join(QLatin1Char('|')).contains(QStringLiteral("Data from")));
    QVERIFY(model.hasData(642));
    QVERIFY(!model.hasData(643));
}

void tst_ChartPainter::aLoneValueOfALineIsDrawn_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<QList<int>>("withoutData");
    QTest::newRow("a range of one day") << 1 << QList<int>{};
    // Days 0 and 2 have no data, so day 1 has no neighbour to join its line to.
    QTest::newRow("a day between days without data") << 3 << QList<int>{0, 2};
    QTest::newRow("the last day after one without data") << 2 << QList<int>{0};
}

void tst_ChartPainter::aLoneValueOfALineIsDrawn() {
    // A line's value with no neighbour to draw a line to is a dot, never nothing.
    QFETCH(int, days);
    QFETCH(QList<int>, withoutData);
    // Starts from the ports model with no names and no values, then replaces its series with one
    // line.
    ChartModel model = portsModel({}, {});
    model.series.clear();
    for (int d = 0; d < days; ++d) {
        // Keys count from 0, one per day, each named Day n.
        model.keys.push_back(d);
        model.names << QStringLiteral("Day %1").arg(d + 1);
    }
    ChartSeries line;
    line.name = QStringLiteral("Peak busy ports");
    line.rgb = 0xD55E00;
    line.style = SeriesStyle::Line;
    line.values.assign(days, 5);
    model.series = {line};
    for (const int d : withoutData) {
        // Each day without data becomes the gap from d to d + 1.
        model.noData.push_back({double(d), double(d + 1)});
    }
    const ChartView view = ChartView::whole(model);
    const QSize size(480, 320);
    const ChartPainter painter(model, view, size);
    const QImage image = renderChartImage(model, view, size);
    const QRectF data = painter.dataRect();
    int lone = 0;
    // The first day with data; with days 0 and 2 missing this gives day 1.
    while (withoutData.contains(lone)) {
        ++lone;
    }
    // The middle of that day's slot across the data rect.
    const int x = int(data.left() + (lone + 0.5) * data.width() / days);
    bool drawn = false;
    // Scans the column from top to bottom for any pixel in the line's colour.
    for (int y = int(data.top()); y < int(data.bottom()); ++y) {
        drawn = drawn || image.pixelColor(x, y) == rgb(0xD55E00);
    }
    QVERIFY(drawn);
}

void tst_ChartPainter::comparedDayIsDrawnOverItsOwnData() {
    // The loaded day's records begin at 10:00, the other day's at 6:12: the other day's line
    // is drawn from 6:12, over the loaded day's stretch without data, and not before.
    CapacityResult loaded;
    for (int m = 0; m < 1440; ++m) {
        loaded.minutes.push_back(CapacityMinute{m, 1, 0, 0.5, 0});
    }
    loaded.hours.resize(24);
    ChartContext context;
    context.day = QDate(2026, 3, 10);
    // Only coveredFrom is set: the loaded day has no data before 10:00.
    context.coveredFrom = 600;
    ChartModel model = capacityChart(loaded, context);
    markCoverage(model, context);
    DayResult other;
    other.day = QDate(2026, 3, 3);
    // The compared day is covered from minute 372 (6:12) to 1439, with three busy ports each
    // minute.
    other.cover = DayCover{DayCoverage::Partial, 372, 1439, 0};
    other.minuteHighestBusy.assign(1440, 3);
    // Adds the other day's values to the model as a comparison line.
    addComparison(model, ReportKind::Capacity, context.day, other);
    const ChartView view = ChartView::whole(model);
    const QSize size(1440, 400);
    const ChartPainter painter(model, view, size);
    const QImage image = renderChartImage(model, view, size);
    const QRectF data = painter.dataRect();
    // Looks in a 13-pixel band around the minute for a green-leaning pixel: green above red by
    // more than 40 and above blue.
    const auto lineNear = [&](int minute) {
        // The line is dashed and smoothed: green where any of the columns around it is.
        const int x = int(data.left() + (minute + 0.5) * data.width() / 1440);
        for (int dx = -6; dx <= 6; ++dx) {
            for (int y = int(data.top()); y < int(data.bottom()); ++y) {
                const QColor c = image.pixelColor(x + dx, y);
                if (c.green() - c.red() > 40 && c.green() > c.blue()) {
                    return true;
                }
            }
        }
        return false;
    };
    // 480 (8:00) lies in the loaded day's gap but inside the other day's cover; 800 is in both;
    // 200 is before 6:12, so no line.
    QVERIFY(lineNear(480));
    QVERIFY(lineNear(800));
    QVERIFY(!lineNear(200));
}

void tst_ChartPainter::timeLabels_data() {
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    QTest::addColumn<QString>("firstLabel");
    QTest::addColumn<QString>("lastLabel");
    // The whole day ends at 24:00 rather than wrapping to 0:00.
    QTest::newRow("whole day") << 0.0 << 1440.0 << "0:00"
                               << "24:00";
    QTest::newRow("one hour from 10:00") << 600.0 << 660.0 << "10:00"
                                         << "11:00";
    QTest::newRow("12 hours from 6:00") << 360.0 << 1080.0 << "6:00"
                                        << "18:00";
}

void tst_ChartPainter::timeLabels() {
    QFETCH(double, first);
    QFETCH(double, last);
    QFETCH(QString, firstLabel);
    QFETCH(QString, lastLabel);
    const ChartModel model = trafficDay({});
    ChartView view = ChartView::whole(model);
    view.first = first;
    view.last = last;
    // Labels must number 3 to 13 and start and end at the view's edges.
    const QStringList labels = ChartPainter(model, view, QSize(640, 400)).xLabels();
    QVERIFY(labels.size() >= 3);
    QVERIFY(labels.size() <= 13);
    QCOMPARE(labels.first(), firstLabel);
    QCOMPARE(labels.last(), lastLabel);
}

void tst_ChartPainter::longYTitleIsNeverCut_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    // German titles in charts as small as the windows' smallest sizes make them.
    QTest::newRow("port availability, smallest window")
        << QStringLiteral("Freie oder belegte Ports") << QSize(570, 230);
    QTest::newRow("trends chart at its smallest")
        << QStringLiteral("Belegte Ports / Erlang") << QSize(860, 250);
    QTest::newRow("capacity, smallest window")
        << QStringLiteral("Belegte Ports") << QSize(470, 200);
    QTest::newRow("short title, tall chart") << QStringLiteral("Anrufe") << QSize(700, 500);
}

void tst_ChartPainter::longYTitleIsNeverCut() {
    QFETCH(QString, title);
    QFETCH(QSize, size);
    ChartModel model = trafficDay({{600, 4, 1}});
    model.yTitle = title;
    const ChartPainter painter(model, ChartView::whole(model), size);
    const std::vector<QRectF> areas = painter.textAreas();
    // The order of textAreas is relied on, so index 3 must stay the Y title.
    const QRectF yTitle = areas[3];  // header, legend, X title, Y title, ...
    // Along its rect the title has room at the smallest size it is drawn in.
    QFont smallest(QStringLiteral("DejaVu Sans"));
    smallest.setPixelSize(9);
    smallest.setBold(true);
    // The Y title runs vertically, so its rect's height is compared with the title's advance in
    // 9-pixel bold.
    QVERIFY2(yTitle.height() >= QFontMetricsF(smallest).horizontalAdvance(title),
             qPrintable(QString::number(yTitle.height())));
    // The title stays inside the chart and clear of every other text area.
    QVERIFY(QRectF(QPointF(0, 0), QSizeF(size)).contains(yTitle));
    for (size_t i = 0; i < areas.size(); ++i) {
        QVERIFY2(i == 3 || !areas[i].intersects(yTitle), qPrintable(QString::number(i)));
    }
}

void tst_ChartPainter::portLabelsFitAndNeverOverlap_data() {
    QTest::addColumn<int>("ports");
    QTest::addColumn<QSize>("size");
    const QSize opening(697, 465);
    const QSize maximised(1880, 960);
    QTest::newRow("8 ports, opening size") << 8 << opening;
    QTest::newRow("60 long names, opening size") << 60 << opening;
    QTest::newRow("60 long names, maximised") << 60 << maximised;
    QTest::newRow("250 ports, maximised") << 250 << maximised;
}

void tst_ChartPainter::portLabelsFitAndNeverOverlap() {
    QFETCH(int, ports);
    QFETCH(QSize, size);
    // Short, long and CJK name forms in turn, so label widths vary from port to port.
    const QStringList kinds = {QStringLiteral("SIP/%1"), QStringLiteral("PJSIP/VIOrig-%1"),
                               QStringLiteral("Local/RG-600-9119110445515023672#@from-internal-%1"),
                               QStringLiteral("语音端口 %1")};
    QStringList names;
    for (int i = 0; i < ports; ++i) {
        // Port numbers start at 400, making each name distinct.
        names << kinds[i % kinds.size()].arg(400 + i);
    }
    const ChartModel model = portsModel(names, ramp(ports, 5, 1));
    const ChartPainter painter(model, ChartView::whole(model), size);
    const std::vector<QRectF> areas = painter.textAreas();
    // Checks every pair of text areas, and that each lies inside the chart.
    for (size_t i = 0; i < areas.size(); ++i) {
        QVERIFY2(QRectF(QPointF(0, 0), QSizeF(size)).contains(areas[i]),
                 qPrintable(QStringLiteral("text area %1 leaves the chart").arg(i)));
        for (size_t j = i + 1; j < areas.size(); ++j) {
            QVERIFY2(!areas[i].intersects(areas[j]),
                     qPrintable(QStringLiteral("text areas %1 and %2 overlap").arg(i).arg(j)));
        }
    }
    // Labels leave the plot at least half the chart's height.
    QVERIFY(painter.plotRect().height() >= size.height() / 2.0);
    for (const QString& label : painter.xLabels()) {
        // No X label is over 60 characters, however long its port name.
        QVERIFY(label.size() <= 60);
    }
}

void tst_ChartPainter::thinnedLabelsKeepTheBusiestPorts() {
    QStringList names;
    std::vector<double> values;
    for (int i = 0; i < 250; ++i) {
        names << QStringLiteral("Port %1").arg(i + 1);
        // Port 137 (0-based) is the only busy one at 900; the rest cycle 10 to 16.
        values.push_back(i == 137 ? 900 : 10 + i % 7);
    }
    const ChartModel model = portsModel(names, values);
    const QStringList labels =
        ChartPainter(model, ChartView::whole(model), QSize(697, 465)).xLabels();
    // 250 labels cannot fit at the opening size, so some are dropped; the busiest port's label,
    // named from 1 as Port 138, must stay.
    QVERIFY(labels.size() < 250);
    QVERIFY(labels.contains(QStringLiteral("Port 138")));
}

void tst_ChartPainter::savesEachFormat_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("png") << "chart.png" << QByteArray("png");
    // The extension is matched without regard to case, and an unknown one saves as BMP.
    QTest::newRow("bmp") << "chart.BMP" << QByteArray("bmp");
    QTest::newRow("other extension is BMP") << "chart.img" << QByteArray("bmp");
}

void tst_ChartPainter::savesEachFormat() {
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    // The folder and its files are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const ChartModel model = trafficDay({{600, 3, 0}});
    QString error;
    QVERIFY2(saveChartFile(model, ChartView::whole(model), QSize(640, 400), path, &error),
             qPrintable(error));
    // The reader reports the format it finds in the saved file, along with its size.
    QImageReader reader(path);
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.size(), QSize(640, 400));

    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    QVERIFY(saveChartFile(model, ChartView::whole(model), QSize(640, 400), pdf, &error));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file begins with the bytes %PDF-.
    QVERIFY(file.read(5) == "%PDF-");
}

void tst_ChartPainter::failedSaveKeepsTheOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.png"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old chart");
    }
    // Read and search rights only: nothing can be created or replaced in the folder.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const ChartModel model = trafficDay({{600, 3, 0}});
    QString error;
    const bool saved = saveChartFile(model, ChartView::whole(model), QSize(640, 400), path, &error);
    // Write rights come back before any check, so the temporary folder can still be removed even
    // if a check fails.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (saved) {
        // A user whose rights bypass folder permissions saves anyway, and the test would prove
        // nothing.
        QSKIP("running with rights that ignore folder permissions");
    }
    QVERIFY(!error.isEmpty());
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    // The old contents survive: a failed save leaves the existing file as it was.
    QCOMPARE(old.readAll(), QByteArray("old chart"));
}

void tst_ChartPainter::saveIntoAMissingFolderFails() {
    QTemporaryDir dir;
    // The subfolder does not exist, so the save must fail without creating it or the file.
    const QString path = dir.filePath(QStringLiteral("missing/chart.png"));
    const ChartModel model = trafficDay({{600, 3, 0}});
    QString error;
    QVERIFY(!saveChartFile(model, ChartView::whole(model), QSize(640, 400), path, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(path));
}

void tst_ChartPainter::heatMapHoverFollowsTheLanguage_data() {
    QTest::addColumn<bool>("weekdays");
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("pseudo");
    // Each translated message is wrapped in these markers, so the expected text shows how the
    // hover text is split into messages.
    const QString open = test::PseudoTranslator::open();
    const QString close = test::PseudoTranslator::close();
    QTest::newRow("busiest hour of a day")
        << false << 9
        << QStringLiteral("Fri 11, 9:00\u201310:00\nBusy ports: 7\nBusiest hour of the row")
        << open + QStringLiteral("Fri 11, 9:00\u201310:00\nBusy ports: 7") + close +
               QStringLiteral("\n") + open + QStringLiteral("Busiest hour of the row") + close;
    QTest::newRow("mean of a weekday")
        << true << 10 << QStringLiteral("Fri 11, 10:00\u201311:00\nBusy ports: 2 (mean of 4 days)")
        << open + QStringLiteral("Fri 11, 10:00\u201311:00\nBusy ports: 2 (mean of 4 days)") +
               close;
    QTest::newRow("hour outside the data")
        << false << 20 << QStringLiteral("Fri 11, 20:00\u201321:00: no data")
        << open + QStringLiteral("Fri 11, 20:00\u201321:00: no data") + close;
    QTest::newRow("weekday without a complete day")
        << true << 20 << QStringLiteral("Fri 11, 20:00\u201321:00: no complete day")
        << open + QStringLiteral("Fri 11, 20:00\u201321:00: no complete day") + close;
    QTest::newRow("hour the day did not have")
        << false << 2 << QStringLiteral("Fri 11, 2:00\u20133:00: no such hour")
        << open + QStringLiteral("Fri 11, 2:00\u20133:00: no such hour") + close;
}

void tst_ChartPainter::heatMapHoverFollowsTheLanguage() {
    QFETCH(bool, weekdays);
    QFETCH(int, hour);
    QFETCH(QString, english);
    QFETCH(QString, pseudo);
    HeatMap map;
    map.measureName = QStringLiteral("Busy ports");
    map.rows = {QStringLiteral("Fri 11")};
    std::array<double, 24> cells{};
    // Hours 2 and 20 have no value; their counts below tell the reasons apart.
    cells[2] = std::nan("");
    cells[9] = 7;
    cells[10] = 2;
    cells[20] = std::nan("");
    map.cells = {cells};
    std::array<int, 24> counts;
    counts.fill(4);
    // A count of -1 gives no such hour; 0 gives no data, or no complete day when weekdays is set;
    // 4 gives the mean of 4 days.
    counts[2] = -1;
    counts[20] = 0;
    map.counts = {counts};
    // Hour 9 is row 0's busiest hour, which adds its line to that cell's text.
    map.busiestHour = {9};
    map.maxValue = 7;
    map.weekdays = weekdays;
    QCOMPARE(heatMapCellText(map, 0, hour), english);
    {
        // The pseudo language applies only while this object lives; afterwards the English text
        // must come back.
        test::PseudoLanguage language;
        QCOMPARE(heatMapCellText(map, 0, hour), pseudo);
    }
    QCOMPARE(heatMapCellText(map, 0, hour), english);
}

// Generates main(), which creates the application and runs every test slot.
QTEST_MAIN(tst_ChartPainter)
#include "tst_chartpainter.moc"
