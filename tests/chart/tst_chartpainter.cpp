#include "chart/ChartPainter.h"
#include "chart/HeatMapPainter.h"
#include "testlib/PseudoTranslator.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace tarvelin;

namespace {

QColor rgb(std::uint32_t value) {
    return QColor::fromRgb(QRgb(0xff000000u | value));
}

/** A day of call traffic with calls at the given minutes: {minute, inbound, trap}. */
ChartModel trafficDay(const std::vector<std::array<int, 3>>& calls) {
    std::vector<CallTrafficRow> rows(kMinutesPerDay);
    for (int m = 0; m < kMinutesPerDay; ++m) {
        rows[m].minute = m;
    }
    for (const auto& [minute, inbound, trap] : calls) {
        rows[minute].inboundCalls += inbound;
        rows[minute].trapDialouts += trap;
    }
    ChartContext context;
    context.day = QDate(2026, 12, 11);
    return callTrafficChart(rows, context);
}

/** The pixel column that draws \a category, and the row just above the X axis. */
QPoint columnFoot(const ChartPainter& painter, const ChartView& view, int category) {
    const QRectF plot = painter.plotRect();
    const double perCategory = plot.width() / (view.last - view.first);
    const int x = int(plot.left() + std::floor((category - view.first) * perCategory));
    return {x, int(plot.bottom()) - 1};
}

bool isWhite(const QImage& image, QPoint at) {
    return image.pixelColor(at) == QColor(Qt::white);
}

std::vector<double> ramp(int n, double from, double step) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
        values.push_back(from + step * i);
    }
    return values;
}

ChartModel portsModel(const QStringList& names, std::vector<double> values) {
    ChartModel m;
    m.axis = ChartAxis::Ports;
    m.header = {QStringLiteral("Call Distribution Report for Friday, 11 December 2026"),
                QStringLiteral("From 00:00:00 to 23:59:00")};
    m.xTitle = QStringLiteral("Ports");
    m.yTitle = QStringLiteral("Number of Calls");
    m.columnWidth = 0.8;
    for (int i = 0; i < names.size(); ++i) {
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

class tst_ChartPainter : public QObject {
    Q_OBJECT

private slots:
    void everyCallMinuteStaysVisible();
    void aDipOfFreePortsStaysVisible();
    void overlaidShorterSeriesInFront();
    void wideColumnsPerCategory();
    void excludedSeriesLeavesScaleAndLegend();
    void timeLabels_data();
    void timeLabels();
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
    QVERIFY(painter.plotRect().width() < kMinutesPerDay);
    const QImage image = renderChartImage(model, view, size);
    for (const auto& [minute, inbound, trap] : calls) {
        const QPoint foot = columnFoot(painter, view, minute);
        const QColor expected = rgb(callTypeRgb(trap > 0 ? CallTypeTRAP : CallTypeInbound));
        QCOMPARE(image.pixelColor(foot), expected);
    }
    // The two-call minute stands twice as high as a one-call minute.
    const QPoint two = columnFoot(painter, view, 765);
    const QPoint one = columnFoot(painter, view, 557);
    const int y = int(std::round(painter.plotRect().bottom() -
                                 1.5 / painter.yMax() * painter.plotRect().height()));
    QVERIFY(!isWhite(image, {two.x(), y}));
    QVERIFY(isWhite(image, {one.x(), y}));
    // Minutes without calls stay empty.
    QVERIFY(isWhite(image, columnFoot(painter, view, 700)));
    QCOMPARE(model.peak->category, 765);
    QVERIFY(model.header.contains(QStringLiteral("Peak: 2 calls started at 12:45")));
}

void tst_ChartPainter::aDipOfFreePortsStaysVisible() {
    std::vector<PortAvailabilityRow> rows(kMinutesPerDay);
    for (int m = 0; m < kMinutesPerDay; ++m) {
        rows[m] = {m, 44, 0, std::nullopt, std::nullopt};
    }
    rows[700].minLinesAvailableToTakeCalls = 30;
    rows[700].maxLinesInUse = 14;
    ChartContext context;
    context.day = QDate(2026, 12, 11);
    const ChartModel model = portAvailabilityChart(rows, context);
    const ChartView view = ChartView::whole(model);
    const ChartPainter painter(model, view, QSize(640, 400));
    const QImage image = renderChartImage(model, view, QSize(640, 400));
    const QRectF plot = painter.plotRect();
    const int y37 = int(std::round(plot.bottom() - 37 / painter.yMax() * plot.height()));
    const int dipX = columnFoot(painter, view, 700).x();
    const int calmX = columnFoot(painter, view, 300).x();
    QCOMPARE(image.pixelColor(calmX, y37), rgb(0x009E73));
    QVERIFY(isWhite(image, {dipX, y37}));
    // The busy ports of that minute are drawn in front of the free ones.
    QCOMPARE(image.pixelColor(columnFoot(painter, view, 700)), rgb(0xD55E00));
}

void tst_ChartPainter::overlaidShorterSeriesInFront() {
    // Busy above free: the free column must not be hidden behind the busy one.
    std::vector<PortAvailabilityRow> rows(kMinutesPerDay);
    for (int m = 0; m < kMinutesPerDay; ++m) {
        rows[m] = {m, 10, 30, std::nullopt, std::nullopt};
    }
    const ChartModel model = portAvailabilityChart(rows, {});
    ChartView view = ChartView::whole(model);
    view.first = 600;
    view.last = 660;
    const ChartPainter painter(model, view, QSize(640, 400));
    const QImage image = renderChartImage(model, view, QSize(640, 400));
    const QPoint foot = columnFoot(painter, view, 620) + QPoint(3, 0);
    QCOMPARE(image.pixelColor(foot), rgb(0x009E73));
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
    const int y2 = int(std::round(plot.bottom() - 2 / painter.yMax() * plot.height()));
    QVERIFY(!isWhite(image, {columnFoot(painter, view, 600).x() + 2, y2}));
    QVERIFY(isWhite(image, {columnFoot(painter, view, 601).x() + 2, y2}));
    QVERIFY(!isWhite(image, columnFoot(painter, view, 601) + QPoint(2, 0)));
}

void tst_ChartPainter::excludedSeriesLeavesScaleAndLegend() {
    const ChartModel model = trafficDay({{600, 3, 40}});
    ChartView view = ChartView::whole(model);
    const double both = ChartPainter::autoYMax(model, view);
    view.shown[0] = false;  // TRAP
    const ChartPainter painter(model, view, QSize(640, 400));
    QVERIFY(painter.yMax() < both);
    QVERIFY(painter.yMax() >= 3);
    QVERIFY(!painter.legend().contains(QStringLiteral("TRAP Dialouts")));
    QVERIFY(painter.legend().contains(QStringLiteral("Inbound Calls")));
    view.yMax = 100;
    QCOMPARE(ChartPainter(model, view, QSize(640, 400)).yMax(), 100.0);
}

void tst_ChartPainter::timeLabels_data() {
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    QTest::addColumn<QString>("firstLabel");
    QTest::addColumn<QString>("lastLabel");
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
    const QStringList labels = ChartPainter(model, view, QSize(640, 400)).xLabels();
    QVERIFY(labels.size() >= 3);
    QVERIFY(labels.size() <= 13);
    QCOMPARE(labels.first(), firstLabel);
    QCOMPARE(labels.last(), lastLabel);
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
    const QStringList kinds = {QStringLiteral("SIP/%1"), QStringLiteral("PJSIP/VIOrig-%1"),
                               QStringLiteral("Local/RG-600-9119110445515023672#@from-internal-%1"),
                               QStringLiteral("语音端口 %1")};
    QStringList names;
    for (int i = 0; i < ports; ++i) {
        names << kinds[i % kinds.size()].arg(400 + i);
    }
    const ChartModel model = portsModel(names, ramp(ports, 5, 1));
    const ChartPainter painter(model, ChartView::whole(model), size);
    const std::vector<QRectF> areas = painter.textAreas();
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
        QVERIFY(label.size() <= 60);
    }
}

void tst_ChartPainter::thinnedLabelsKeepTheBusiestPorts() {
    QStringList names;
    std::vector<double> values;
    for (int i = 0; i < 250; ++i) {
        names << QStringLiteral("Port %1").arg(i + 1);
        values.push_back(i == 137 ? 900 : 10 + i % 7);
    }
    const ChartModel model = portsModel(names, values);
    const QStringList labels =
        ChartPainter(model, ChartView::whole(model), QSize(697, 465)).xLabels();
    QVERIFY(labels.size() < 250);
    QVERIFY(labels.contains(QStringLiteral("Port 138")));
}

void tst_ChartPainter::savesEachFormat_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("png") << "chart.png" << QByteArray("png");
    QTest::newRow("bmp") << "chart.BMP" << QByteArray("bmp");
    QTest::newRow("other extension is BMP") << "chart.img" << QByteArray("bmp");
}

void tst_ChartPainter::savesEachFormat() {
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const ChartModel model = trafficDay({{600, 3, 0}});
    QString error;
    QVERIFY2(saveChartFile(model, ChartView::whole(model), QSize(640, 400), path, &error),
             qPrintable(error));
    QImageReader reader(path);
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.size(), QSize(640, 400));

    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    QVERIFY(saveChartFile(model, ChartView::whole(model), QSize(640, 400), pdf, &error));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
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
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const ChartModel model = trafficDay({{600, 3, 0}});
    QString error;
    const bool saved = saveChartFile(model, ChartView::whole(model), QSize(640, 400), path, &error);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (saved) {
        QSKIP("running with rights that ignore folder permissions");
    }
    QVERIFY(!error.isEmpty());
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old chart"));
}

void tst_ChartPainter::saveIntoAMissingFolderFails() {
    QTemporaryDir dir;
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
    const QString open = test::PseudoTranslator::open();
    const QString close = test::PseudoTranslator::close();
    QTest::newRow("busiest hour of a day")
        << false << 9
        << QStringLiteral("Fri 11, 9:00\u201310:00\nBusy ports: 7\nBusiest hour of the row")
        << open + QStringLiteral("Fri 11, 9:00\u201310:00\nBusy ports: 7") + close +
               QStringLiteral("\n") + open + QStringLiteral("Busiest hour of the row") + close;
    QTest::newRow("mean of a weekday")
        << true << 10 << QStringLiteral("Fri 11, 10:00\u201311:00\nBusy ports: 2 (mean)")
        << open + QStringLiteral("Fri 11, 10:00\u201311:00\nBusy ports: 2 (mean)") + close;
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
    cells[2] = std::nan("");
    cells[9] = 7;
    cells[10] = 2;
    map.cells = {cells};
    map.busiestHour = {9};
    map.maxValue = 7;
    map.weekdays = weekdays;
    QCOMPARE(heatMapCellText(map, 0, hour), english);
    {
        test::PseudoLanguage language;
        QCOMPARE(heatMapCellText(map, 0, hour), pseudo);
    }
    QCOMPARE(heatMapCellText(map, 0, hour), english);
}

QTEST_MAIN(tst_ChartPainter)
#include "tst_chartpainter.moc"
