/*
 * Tests chartModel, which turns a report table and a ChartContext into a chart description. That
 * description covers the axis, category keys and labels, series names and colours, column layout,
 * titles, header lines and the peak marker. The helpers build full 1440-minute days in which only
 * the listed minutes differ from an idle baseline, so each expected peak can come only from those
 * minutes. Minute charts are checked for their series and their first-highest peak, including how
 * the context's shown flags choose the series the peak is taken from. Port charts are checked for
 * ordering by name or by busiest port, with compareNatural tested on its own for the name order.
 */
#include "core/reports/ChartModel.h"

#include <QLocale>
#include <QTest>

using namespace tarvelin;

namespace {

std::vector<PortAvailabilityRow> availabilityDay(
    const std::vector<std::array<int, 3>>& minutes /* minute, free, busy */) {
    // Every minute starts with 48 free ports, none busy and both optional fields empty; listed
    // minutes then overwrite free and busy. Each triple is minute, free, busy.
    std::vector<PortAvailabilityRow> rows(kMinutesPerDay);
    for (int m = 0; m < kMinutesPerDay; ++m) {
        rows[m] = {m, 48, 0, std::nullopt, std::nullopt};
    }
    for (const auto& [minute, free, busy] : minutes) {
        rows[minute].minLinesAvailableToTakeCalls = free;
        rows[minute].maxLinesInUse = busy;
    }
    return rows;
}

std::vector<CallTrafficRow> trafficDay(const std::vector<std::array<int, 5>>& minutes) {
    // Unlisted rows get only their minute number. Each listed five-tuple replaces its row whole,
    // with counts in the order inbound, MWI, notification, TRAP.
    std::vector<CallTrafficRow> rows(kMinutesPerDay);
    for (int m = 0; m < kMinutesPerDay; ++m) {
        rows[m].minute = m;
    }
    for (const auto& [minute, inbound, mwi, notification, trap] : minutes) {
        rows[minute] = {minute, inbound, mwi, notification, trap};
    }
    return rows;
}

ChartContext friday() {
    // Only the day is set; every other context field keeps its default.
    ChartContext context;
    context.day = QDate(2026, 12, 11);
    return context;
}

QString fridayText() {
    // Built with the default locale's long date format, so the header expectation holds in
    // whatever locale the test runs.
    return QLocale().toString(QDate(2026, 12, 11), QLocale::LongFormat);
}

}  // namespace

class tst_ChartModel : public QObject {
    Q_OBJECT

private slots:
    void timeAxisCharts_data();
    void timeAxisCharts();
    void peakIsTheFirstHighestMinute_data();
    void peakIsTheFirstHighestMinute();
    void peakIsOfTheSeriesShown_data();
    void peakIsOfTheSeriesShown();
    void portChartsFollowTheOrder_data();
    void portChartsFollowTheOrder();
    void naturalOrder_data();
    void naturalOrder();
};

void tst_ChartModel::timeAxisCharts_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("series");
    QTest::addColumn<QList<quint32>>("colours");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("yTitle");

    QTest::newRow("port availability")
        << int(ReportKind::PortAvailability)
        << QStringList{QStringLiteral("Ports available to take calls"),
                       QStringLiteral("Ports currently busy")}
        << QList<quint32>{0x009E73, 0xD55E00} << int(ColumnLayout::Overlaid)
        << QStringLiteral("Ports Available Or In Use");
    // The series order differs from the row field order: TRAP comes first and MWI last.
    QTest::newRow("call traffic") << int(ReportKind::CallTraffic)
                                  << QStringList{QStringLiteral("TRAP Dialouts"),
                                                 QStringLiteral("Inbound Calls"),
                                                 QStringLiteral("Notification Dialouts"),
                                                 QStringLiteral("MWI Dialouts")}
                                  << QList<quint32>{0xD55E00, 0x0072B2, 0x009E73, 0xE69F00}
                                  << int(ColumnLayout::Stacked)
                                  << QStringLiteral("Number of Calls");
}

void tst_ChartModel::timeAxisCharts() {
    QFETCH(int, kind);
    QFETCH(QStringList, series);
    QFETCH(QList<quint32>, colours);
    QFETCH(int, layout);
    QFETCH(QString, yTitle);

    ReportTable table;
    table.kind = ReportKind(kind);
    // Both tables are filled whatever the kind, so the chart must read the one its kind names.
    // Minute 600 is the only non-idle minute in each, so the peak must land there.
    table.portAvailability = availabilityDay({{600, 30, 18}});
    table.callTraffic = trafficDay({{600, 2, 1, 0, 1}});
    const ChartModel m = chartModel(table, friday());
    QCOMPARE(m.axis, ChartAxis::Minutes);
    QCOMPARE(m.categoryCount(), kMinutesPerDay);
    QCOMPARE(m.keys[600], 600);
    // Category labels are the clock time of the minute key: 600 reads "10:00".
    QCOMPARE(m.categoryText(600), QStringLiteral("10:00"));
    QCOMPARE(int(m.layout), layout);
    QCOMPARE(m.xTitle, QStringLiteral("Time"));
    QCOMPARE(m.yTitle, yTitle);
    QCOMPARE(m.footnote, QStringLiteral("Each column represents 1 minute"));
    QVERIFY(m.header.value(0).endsWith(QStringLiteral(" for ") + fridayText()));
    QCOMPARE(int(m.series.size()), series.size());
    for (int s = 0; s < series.size(); ++s) {
        QCOMPARE(m.series[s].name, series[s]);
        QCOMPARE(m.series[s].rgb, colours[s]);
        QCOMPARE(int(m.series[s].values.size()), kMinutesPerDay);
    }
    QVERIFY(m.peak);
    QCOMPARE(m.peak->category, 600);
}

void tst_ChartModel::peakIsTheFirstHighestMinute_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("port availability: most busy ports")
        << int(ReportKind::PortAvailability) << QStringLiteral("Peak: 16 ports busy at 10:42");
    // Minute 545 is 9:05 with 1 + 2 + 1 + 1 = 5 calls. The 5 MWI at minute 900 (15:00) tie with it
    // later, so 9:05 stays the peak; the hour has no leading zero.
    QTest::newRow("call traffic: most calls started")
        << int(ReportKind::CallTraffic) << QStringLiteral("Peak: 5 calls started at 9:05");
}

void tst_ChartModel::peakIsTheFirstHighestMinute() {
    QFETCH(int, kind);
    QFETCH(QString, expected);
    ReportTable table;
    table.kind = ReportKind(kind);
    // Busy 16 at 10:42 and again at 14:00: the first one is the peak. Fewer free ports at
    // another minute do not move it.
    table.portAvailability = availabilityDay({{642, 30, 16}, {840, 28, 16}, {700, 3, 12}});
    // Five calls at 9:05 (mixed types) against four of one type at 8:00.
    table.callTraffic = trafficDay({{480, 4, 0, 0, 0}, {545, 1, 2, 1, 1}, {900, 0, 5, 0, 0}});
    ChartModel m = chartModel(table, friday());
    QCOMPARE(m.header.value(1), expected);

    ReportTable empty;
    empty.kind = ReportKind(kind);
    empty.portAvailability = availabilityDay({});
    empty.callTraffic = trafficDay({});
    m = chartModel(empty, friday());
    QVERIFY(!m.peak);
    // An empty day has no peak, and the header keeps only its first line.
    QCOMPARE(m.header.size(), 1);
}

void tst_ChartModel::peakIsOfTheSeriesShown_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<bool>>("shown");
    QTest::addColumn<QString>("expected");  // empty: no peak
    QTest::addColumn<int>("series");
    // Port availability: the server's counts reach 7 at 10:00, the calls in progress 11 at
    // 10:05 (as on a live day whose counts lag).
    const int availability = int(ReportKind::PortAvailability);
    // An empty shown list counts as every series shown. The capacity highest of 11 at 10:05 beats
    // the server's 7 at 10:00.
    QTest::newRow("availability, all shown: the higher")
        << availability << QList<bool>{} << QStringLiteral("Peak: 11 ports busy at 10:05")
        << kInProgressSeries;
    QTest::newRow("availability as it opens: counts hidden")
        << availability << QList<bool>{true, false, true}
        << QStringLiteral("Peak: 11 ports busy at 10:05") << kInProgressSeries;
    // The flags run free ports, server counts, calls in progress. Hiding the last leaves the
    // counts' 7 at 10:00.
    QTest::newRow("availability: counts alone")
        << availability << QList<bool>{true, true, false}
        << QStringLiteral("Peak: 7 ports busy at 10:00") << kBusyPortsSeries;
    QTest::newRow("availability: free ports alone")
        << availability << QList<bool>{true, false, false} << QString() << -1;
    // Call traffic: 11 calls at 9:00 (10 inbound, 1 MWI) and 3 MWI at 12:00.
    const int traffic = int(ReportKind::CallTraffic);
    QTest::newRow("traffic, all shown")
        << traffic << QList<bool>{} << QStringLiteral("Peak: 11 calls started at 9:00")
        << kStackTotal;
    // Flags follow the traffic series order (TRAP, inbound, notification, MWI), so this shows
    // inbound only: 10 at 9:00. The peak series stays kStackTotal even with a single series.
    QTest::newRow("traffic, inbound alone")
        << traffic << QList<bool>{false, true, false, false}
        << QStringLiteral("Peak: 10 calls started at 9:00") << kStackTotal;
    // MWI alone: 3 at 12:00 beats the single MWI at 9:00.
    QTest::newRow("traffic, MWI alone")
        << traffic << QList<bool>{false, false, false, true}
        << QStringLiteral("Peak: 3 calls started at 12:00") << kStackTotal;
    // -1 is never read, because no peak is expected.
    QTest::newRow("traffic, nothing shown")
        << traffic << QList<bool>{false, false, false, false} << QString() << -1;
}

void tst_ChartModel::peakIsOfTheSeriesShown() {
    QFETCH(int, kind);
    QFETCH(QList<bool>, shown);
    QFETCH(QString, expected);
    QFETCH(int, series);
    ReportTable table;
    table.kind = ReportKind(kind);
    // The server's busy counts are 7 at minute 600 and 5 at 605. The capacity highest is 11 at
    // 605, 7 at 600, and 0 everywhere else.
    table.portAvailability = availabilityDay({{600, 30, 7}, {605, 30, 5}});
    table.capacity.minutes.resize(kMinutesPerDay);
    for (int m = 0; m < kMinutesPerDay; ++m) {
        table.capacity.minutes[m].minute = m;
        table.capacity.minutes[m].highest = m == 605 ? 11 : m == 600 ? 7 : 0;
    }
    // Minute 540 (9:00) has 10 inbound and 1 MWI; minute 720 (12:00) has 3 MWI.
    table.callTraffic = trafficDay({{540, 10, 1, 0, 0}, {720, 0, 3, 0, 0}});
    ChartContext context = friday();
    // Copies the QList<bool> into the context's std::vector.
    context.shown.assign(shown.begin(), shown.end());
    const ChartModel m = chartModel(table, context);
    QCOMPARE(m.peak.has_value(), !expected.isEmpty());
    QCOMPARE(m.header.value(1), expected);
    if (m.peak) {
        QCOMPARE(m.peak->series, series);
    }
}

void tst_ChartModel::portChartsFollowTheOrder_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<double>>("inbound");

    const QStringList byName = {QStringLiteral("Port 1"), QStringLiteral("Port 2"),
                                QStringLiteral("port 3"), QStringLiteral("Port 10")};
    const QStringList busiest = {QStringLiteral("Port 10"), QStringLiteral("port 3"),
                                 QStringLiteral("Port 1"), QStringLiteral("Port 2")};
    // Both port chart kinds use the same data. Time-use values are seconds, so each expected count
    // is scaled by 60.
    for (const int kind : {int(ReportKind::CallDistribution), int(ReportKind::PortTimeUse)}) {
        const bool seconds = kind == int(ReportKind::PortTimeUse);
        const double unit = seconds ? 60 : 1;
        QTest::addRow("%s by name", seconds ? "port time use" : "call distribution")
            << kind << int(PortOrder::Name) << byName
            << QList<double>{1 * unit, 0, 2 * unit, 9 * unit};
        QTest::addRow("%s busiest first", seconds ? "port time use" : "call distribution")
            << kind << int(PortOrder::Busiest) << busiest
            << QList<double>{9 * unit, 2 * unit, 1 * unit, 0};
    }
}

void tst_ChartModel::portChartsFollowTheOrder() {
    QFETCH(int, kind);
    QFETCH(int, order);
    QFETCH(QStringList, names);
    QFETCH(QList<double>, inbound);

    // Rows in port-number order, as the tables keep them.
    ReportTable table;
    table.kind = ReportKind(kind);
    // The window is in minutes of day: 480 is 08:00 and 1020 is 17:00, matching from and to below.
    table.window = {480, 1020};
    const QStringList portNames = {QStringLiteral("Port 10"), QStringLiteral("Port 2"),
                                   QStringLiteral("Port 1"), QStringLiteral("port 3")};
    // Port number p + 1 has the name portNames[p] and calls[p] calls; its time-use row gets calls
    // * 60 seconds.
    const int calls[] = {9, 0, 1, 2};
    for (int p = 0; p < 4; ++p) {
        table.callDistribution.push_back({p + 1, portNames[p], calls[p], 0, 0, 0});
        table.portTimeUsage.push_back(
            {p + 1, portNames[p], calls[p], calls[p] * 60.0, 0, 0, 0, 0, 0, 0});
    }
    ChartContext context = friday();
    context.from = QTime(8, 0);
    context.to = QTime(17, 0);
    context.order = PortOrder(order);
    const ChartModel m = chartModel(table, context);
    QCOMPARE(m.axis, ChartAxis::Ports);
    QCOMPARE(m.names, names);
    QCOMPARE(QList<double>(m.series[0].values.begin(), m.series[0].values.end()), inbound);
    for (int c = 0; c < m.categoryCount(); ++c) {
        // Keys are port numbers, so key - 1 indexes back into portNames and must match the shown
        // name after reordering.
        QCOMPARE(portNames.value(m.keys[c] - 1), m.names[c]);
    }
    QCOMPARE(m.series.size(), size_t(4));
    // Four series, with the fourth coloured as TRAP.
    QCOMPARE(m.series[3].rgb, callTypeRgb(CallTypeTRAP));
    QCOMPARE(m.header.value(1), QStringLiteral("From ") + longTimeText(QTime(8, 0)) +
                                    QStringLiteral(" to ") + longTimeText(QTime(17, 0)));
}

void tst_ChartModel::naturalOrder_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    // Digit runs compare by value, so 2 comes before 10 and 007 (7) before 8. When the values are
    // equal, the run with more zeros comes first.
    QTest::newRow("numbers by value") << "Port 2"
                                      << "Port 10" << -1;
    QTest::newRow("leading zeros") << "Port 007"
                                   << "Port 8" << -1;
    QTest::newRow("same number, zeros decide") << "Port 07"
                                               << "Port 7" << -1;
    // The leading text decides here: P sorts before S.
    QTest::newRow("text before number") << "PJSIP/VIOrig"
                                        << "SIP/468" << -1;
    // Case decides only when everything else is equal, with the lowercase form after.
    QTest::newRow("case only") << "port 3"
                               << "Port 3" << 1;
    QTest::newRow("case ignored first") << "port 2"
                                        << "Port 3" << -1;
    QTest::newRow("prefix") << "SIP/4"
                            << "SIP/46" << -1;
    QTest::newRow("equal") << "Local/RG-600"
                           << "Local/RG-600" << 0;
    // Both runs exceed the largest 64-bit unsigned value, so the order must hold without reading
    // them into an integer.
    QTest::newRow("long digit runs") << "n99999999999999999999"
                                     << "n100000000000000000000" << -1;
}

void tst_ChartModel::naturalOrder() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    // Only the sign of the result is compared, and swapping the arguments must flip it.
    const auto signOf = [](int v) { return (v > 0) - (v < 0); };
    QCOMPARE(signOf(compareNatural(a, b)), sign);
    QCOMPARE(signOf(compareNatural(b, a)), -sign);
}

QTEST_APPLESS_MAIN(tst_ChartModel)
#include "tst_chartmodel.moc"
