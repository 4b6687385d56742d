/*
 * Turns report rows into chart descriptions: header lines, axis titles, coloured series, category
 * keys, the marked peak, a shaded band and the stretches without data. chartModel picks the
 * builder for the table's report kind, then markCoverage adds a line about how much of the day the
 * records cover and, on a minute axis, the runs of categories outside that cover. dayChartContext
 * fills the context those steps read from a loaded day. The two per-port reports share portChart,
 * which orders the ports and stacks four call-type series, with compareNatural giving the order of
 * port names.
 */
#include "core/reports/ChartModel.h"

#include "core/data/LoadedDay.h"
#include "core/data/RawPortRecord.h"
#include "core/data/SiteZone.h"
#include "core/support/Localize.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace tarvelin {

namespace {

QString longDateText(const QDate& day) {
    return localize::dayText(day, localize::DayForm::Long);
}

/** The first highest of \a values, held by \a series (or the stacked total). */
std::optional<ChartPeak> peakOf(const std::vector<double>& values, int series) {
    // max_element returns the first of equal highest values, so the peak is the earliest category;
    // an empty series, or one whose highest value is not above zero, has no peak.
    const auto it = std::max_element(values.begin(), values.end());
    if (it == values.end() || *it <= 0) {
        return std::nullopt;
    }
    return ChartPeak{int(it - values.begin()), *it, series};
}

// The colour comes from the call type alone, so a type keeps the same colour in every chart.
ChartSeries series(const QString& name, int callType, std::vector<double> values) {
    ChartSeries s;
    s.name = name;
    s.rgb = callTypeRgb(callType);
    s.callType = callType;
    s.values = std::move(values);
    return s;
}

/** One port's four call-type values, inbound, MWI, notification, TRAP. */
struct PortValues {
    int port = 0;
    QString name;
    std::array<double, 4> values{};
};

/** \a titleForDay names the report, %1 standing for the day. */
ChartModel portChart(std::vector<PortValues> ports, const QString& titleForDay,
                     const QString& yTitle, const QStringList& seriesNames,
                     const ChartContext& context) {
    // Busiest puts the largest four-type total first, ties broken by natural name order; the other
    // order uses natural name order alone. Both sorts are stable, so ports that compare equal keep
    // the order they arrived in.
    if (context.order == PortOrder::Busiest) {
        std::stable_sort(ports.begin(), ports.end(), [](const PortValues& a, const PortValues& b) {
            const double ta = std::accumulate(a.values.begin(), a.values.end(), 0.0);
            const double tb = std::accumulate(b.values.begin(), b.values.end(), 0.0);
            if (ta != tb) {
                return ta > tb;
            }
            return compareNatural(a.name, b.name) < 0;
        });
    } else {
        std::stable_sort(ports.begin(), ports.end(), [](const PortValues& a, const PortValues& b) {
            return compareNatural(a.name, b.name) < 0;
        });
    }
    ChartModel m;
    m.axis = ChartAxis::Ports;
    m.header = {titleForDay.arg(longDateText(context.day)) + context.zoneSuffix,
                //: second header line of the per-port charts; %1 and %2 are clock times
                QCoreApplication::translate("ChartModel", "From %1 to %2")
                    .arg(longTimeText(context.from), longTimeText(context.to))};
    m.xTitle = QCoreApplication::translate("ChartModel", "Ports");
    m.yTitle = yTitle;
    m.layout = ColumnLayout::Stacked;
    m.columnWidth = 0.8;
    // The series go in the same order as PortValues::values, each with its call type's colour; a
    // missing entry in \a seriesNames leaves that series with an empty name.
    const int types[4] = {CallTypeInbound, CallTypeMWI, CallTypeNotification, CallTypeTRAP};
    for (int s = 0; s < 4; ++s) {
        std::vector<double> values;
        values.reserve(ports.size());
        for (const PortValues& p : ports) {
            values.push_back(p.values[s]);
        }
        m.series.push_back(series(seriesNames.value(s), types[s], std::move(values)));
    }
    // keys and names follow the sorted port order, one entry per category.
    for (const PortValues& p : ports) {
        m.keys.push_back(p.port);
        m.names << p.name;
    }
    return m;
}

// H writes the hour without a leading zero: 9:05 or 9:05:07.
QString clockText(const QTime& time, bool seconds) {
    return time.toString(seconds ? QStringLiteral("H:mm:ss") : QStringLiteral("H:mm"));
}

}  // namespace

// A category out of range gives an empty string; a minute axis formats its key as a clock time,
// any other axis shows the name at that index.
QString ChartModel::categoryText(int category) const {
    if (category < 0 || category >= categoryCount()) {
        return {};
    }
    return axis == ChartAxis::Minutes ? minuteText(keys[category]) : names.value(category);
}

std::uint32_t callTypeRgb(int callType) {
    // Okabe-Ito: distinguishable with every common colour-vision deficiency.
    switch (callType) {
        case CallTypeInbound:
            return 0x0072B2;  // blue
        case CallTypeNotification:
            return 0x009E73;  // bluish green
        case CallTypeMWI:
            return 0xE69F00;  // orange
        case CallTypeTRAP:
            return 0xD55E00;  // vermillion
        // Any other call type is drawn grey; every colour is packed as 0xRRGGBB.
        default:
            return 0x999999;
    }
}

// Hour without padding, minute padded to two digits: 605 gives 10:05.
QString minuteText(int minute) {
    return QStringLiteral("%1:%2").arg(minute / 60).arg(minute % 60, 2, 10, QLatin1Char('0'));
}

QString longTimeText(const QTime& time) {
    const QLocale locale;
    // The pickers hold a time of day: the zone that the long format may name does not apply.
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Removes every whole-word run of t, the time-zone letters of a Qt time format, together with
    // the space before it, then trims what is left.
    format.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
    return locale.toString(time, format.trimmed());
}

// Runs of digits compare as numbers, so Port 9 sorts before Port 10, and every other character
// compares case-insensitively one at a time. The result is negative, zero or positive, as with
// QString::compare.
int compareNatural(const QString& a, const QString& b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i;
            qsizetype ej = j;
            while (ei < a.size() && a[ei].isDigit()) {
                ++ei;
            }
            while (ej < b.size() && b[ej].isDigit()) {
                ++ej;
            }
            // Compare the numbers without converting them: leading zeros aside, the longer
            // run is the larger number.
            QStringView na = QStringView(a).mid(i, ei - i);
            QStringView nb = QStringView(b).mid(j, ej - j);
            // Strips leading zeros but keeps one digit, so 0 and 000 both compare as 0.
            while (na.size() > 1 && na.front() == QLatin1Char('0')) {
                na = na.mid(1);
            }
            while (nb.size() > 1 && nb.front() == QLatin1Char('0')) {
                nb = nb.mid(1);
            }
            if (na.size() != nb.size()) {
                return na.size() < nb.size() ? -1 : 1;
            }
            if (const int c = na.compare(nb); c != 0) {
                return c;
            }
            // Equal numbers such as 007 and 7 move on past both runs; how they were written
            // matters only in the final tie-break.
            i = ei;
            j = ej;
            continue;
        }
        const int c = QString::compare(QString(a[i]), QString(b[j]), Qt::CaseInsensitive);
        if (c != 0) {
            return c;
        }
        ++i;
        ++j;
    }
    // One text has run out here; the one with less left sorts first, so ab comes before abc.
    if (a.size() - i != b.size() - j) {
        return (a.size() - i) < (b.size() - j) ? -1 : 1;
    }
    // Texts that matched above (case and leading zeros aside) still get a fixed order from a plain
    // case-sensitive comparison, so only identical texts give 0.
    return a.compare(b);
}

// A fixed pixel size per report kind; the last return only serves a value outside the listed
// kinds.
QSize reportChartSize(ReportKind kind) {
    switch (kind) {
        case ReportKind::PortAvailability:
            return {601, 401};
        case ReportKind::CallTraffic:
            return {661, 401};
        case ReportKind::CallDistribution:
            return {661, 469};
        case ReportKind::PortTimeUse:
            return {697, 465};
        case ReportKind::Capacity:
            return {661, 401};
    }
    return {640, 400};
}

namespace {

// Builds the chart for the table's kind without coverage marks; the port availability chart also
// gets the table's capacity result for its in-progress line.
ChartModel uncoveredChartModel(const ReportTable& table, const ChartContext& context) {
    switch (table.kind) {
        case ReportKind::PortAvailability:
            return portAvailabilityChart(table.portAvailability, context, &table.capacity);
        case ReportKind::CallTraffic:
            return callTrafficChart(table.callTraffic, context);
        case ReportKind::CallDistribution:
            return callDistributionChart(table.callDistribution, context);
        case ReportKind::PortTimeUse:
            return portTimeUseChart(table.portTimeUsage, context);
        case ReportKind::Capacity:
            return capacityChart(table.capacity, context);
    }
    return {};
}

}  // namespace

void markCoverage(ChartModel& m, const ChartContext& context) {
    const int first = context.coveredFrom;
    const int last = context.coveredTo;
    // A cover of the whole day adds nothing, not even the live line.
    if (first <= 0 && last >= kMinutesPerDay - 1) {
        return;
    }
    // The live line takes precedence over the other two, and the count of calls in progress picks
    // the translation's plural form.
    if (context.liveAsOf) {
        //: today read up to %1 (a clock time); %n calls had no hang-up yet then
        m.header << QCoreApplication::translate("ChartModel",
                                                "Live: up to %1, %n call(s) in progress", nullptr,
                                                int(context.callsInProgress))
                        .arg(context.liveAsOf->toString(QStringLiteral("HH:mm:ss")));
    } else if (last < first) {
        m.header << QCoreApplication::translate("ChartModel", "No data for this day");
    } else {
        //: on a day the records cover only in part; %1 and %2 are clock times
        m.header << QCoreApplication::translate("ChartModel", "Data from %1 to %2 only")
                        .arg(minuteText(first), minuteText(last));
    }
    // Only a minute axis maps categories to times of day; per-port charts get the header line
    // alone.
    if (m.axis != ChartAxis::Minutes) {
        return;
    }
    // Runs of minutes outside the data, as category ranges.
    std::optional<int> start;
    // Runs one past the last category so that a run reaching the end is closed; c equal to the
    // count is never outside.
    for (int c = 0; c <= m.categoryCount(); ++c) {
        const bool outside = c < m.categoryCount() && (m.keys[c] < first || m.keys[c] > last);
        if (outside && !start) {
            start = c;
        } else if (!outside && start) {
            // A gap covers the categories [start, c). Its flag is set on a live day when the run
            // lies after the last covered minute and does not begin at the first category. Keys 0
            // to 1439 covered up to 600 on a live day give one gap [601, 1440) with the flag set.
            m.noData.push_back(
                {double(*start), double(c),
                 context.liveAsOf.has_value() && *start > 0 && m.keys[*start] > last});
            start.reset();
        }
    }
}

ChartModel chartModel(const ReportTable& table, const ChartContext& context) {
    // The coverage line comes after the report's own header lines.
    ChartModel m = uncoveredChartModel(table, context);
    markCoverage(m, context);
    return m;
}

ChartContext dayChartContext(const LoadedDay& day, const PortCountSource& portCount) {
    ChartContext context;
    context.day = day.day;
    context.zoneSuffix = zoneCaptionSuffix(day.zone);
    context.coveredFrom = day.cover.firstMinute;
    context.coveredTo = day.cover.lastMinute;
    context.portCount = portCount;
    // A complete day is marked as covering every minute, so markCoverage leaves its chart
    // unmarked, live or not.
    if (day.cover.coverage == DayCoverage::Complete) {
        context.coveredFrom = 0;
        context.coveredTo = kMinutesPerDay - 1;
    }
    if (day.asOfUtc) {
        // The live instant is shown as its local clock reading in the day's zone.
        context.liveAsOf = wallTime(day.zone.utcToLocal(*day.asOfUtc));
        context.liveAsOfUtc = day.asOfUtc;
        context.callsInProgress = day.callsInProgress;
    }
    return context;
}

bool ChartModel::hasData(int category) const {
    // A category inside any gap [first, last) has no data.
    return std::none_of(noData.begin(), noData.end(), [&](const ChartGap& gap) {
        return category >= gap.first && category < gap.last;
    });
}

bool ChartModel::seriesHasData(int s, int category) const {
    // A series with its own data range uses that range alone instead of the chart's gaps; an index
    // outside the series falls back to the gaps.
    if (s >= 0 && s < int(series.size()) && series[s].ownData) {
        return category >= series[s].ownData->first && category < series[s].ownData->second;
    }
    return hasData(category);
}

ChartModel portAvailabilityChart(const std::vector<PortAvailabilityRow>& rows,
                                 const ChartContext& context, const CapacityResult* inProgress) {
    ChartModel m;
    m.axis = ChartAxis::Minutes;
    m.xTitle = QCoreApplication::translate("ChartModel", "Time");
    m.yTitle = QCoreApplication::translate("ChartModel", "Ports Available Or In Use");
    m.footnote = QCoreApplication::translate("ChartModel", "Each column represents 1 minute");
    m.layout = ColumnLayout::Overlaid;
    ChartSeries free;
    free.name = QCoreApplication::translate("ChartModel", "Ports available to take calls");
    free.rgb = 0x009E73;
    free.extreme = Extreme::Lowest;
    ChartSeries busy;
    busy.name = QCoreApplication::translate("ChartModel", "Ports currently busy");
    busy.rgb = 0xD55E00;
    // One category per row, keyed by its minute; the free series takes the minute's fewest ports
    // available and the busy series its most ports in use.
    for (const PortAvailabilityRow& row : rows) {
        m.keys.push_back(row.minute);
        free.values.push_back(row.minLinesAvailableToTakeCalls);
        busy.values.push_back(row.maxLinesInUse);
    }
    m.series = {std::move(free), std::move(busy)};
    // The in-progress line is added only when the capacity result has one minute per row, so its
    // values line up with the categories by index; a minute with no seconds is drawn as 0.
    if (inProgress && inProgress->minutes.size() == rows.size()) {
        ChartSeries line;
        line.name = QCoreApplication::translate("ChartModel", "Ports busy (calls in progress)");
        line.rgb = 0x332288;
        line.style = SeriesStyle::Line;
        for (const CapacityMinute& minute : inProgress->minutes) {
            line.values.push_back(minute.highest.value_or(0));
        }
        m.series.push_back(std::move(line));
    }
    // The peak of the busy ports shown: the server's counts, or the calls in progress where
    // they go higher or the counts are hidden.
    for (const int s : {kBusyPortsSeries, kInProgressSeries}) {
        // A series that was not built, or that the context hides, plays no part; the series
        // checked first keeps the peak on a tie, since a later one must go strictly higher.
        if (s >= int(m.series.size()) || !context.isShown(s)) {
            continue;
        }
        const std::optional<ChartPeak> peak = peakOf(m.series[s].values, s);
        if (peak && (!m.peak || peak->value > m.peak->value)) {
            m.peak = peak;
        }
    }
    m.header = {QCoreApplication::translate("ChartModel", "Port Availability Report for %1")
                    .arg(longDateText(context.day)) +
                context.zoneSuffix};
    // The value is rounded for the header, and its time is read from the category's key.
    if (m.peak) {
        //: %2 is a clock time
        m.header << QCoreApplication::translate("ChartModel", "Peak: %1 ports busy at %2")
                        .arg(qRound(m.peak->value))
                        .arg(minuteText(m.keys[m.peak->category]));
    }
    return m;
}

ChartModel callTrafficChart(const std::vector<CallTrafficRow>& rows, const ChartContext& context) {
    ChartModel m;
    m.axis = ChartAxis::Minutes;
    m.xTitle = QCoreApplication::translate("ChartModel", "Time");
    m.yTitle = QCoreApplication::translate("ChartModel", "Number of Calls");
    m.footnote = QCoreApplication::translate("ChartModel", "Each column represents 1 minute");
    m.layout = ColumnLayout::Stacked;
    std::vector<double> trap, inbound, notification, mwi, totals;
    for (const CallTrafficRow& row : rows) {
        m.keys.push_back(row.minute);
        trap.push_back(row.trapDialouts);
        inbound.push_back(row.inboundCalls);
        notification.push_back(row.notificationDialouts);
        mwi.push_back(row.mwiDialouts);
        // The peak of the call types shown, as their columns stack.
        const int byType[4] = {row.trapDialouts, row.inboundCalls, row.notificationDialouts,
                               row.mwiDialouts};
        double total = 0;
        for (int s = 0; s < 4; ++s) {
            // The indexes follow the series order below (TRAP, inbound, notification, MWI), so
            // isShown(s) tests the same series whose column is stacked.
            total += context.isShown(s) ? byType[s] : 0;
        }
        totals.push_back(total);
    }
    m.series = {series(QCoreApplication::translate("ChartModel", "TRAP Dialouts"), CallTypeTRAP,
                       std::move(trap)),
                series(QCoreApplication::translate("ChartModel", "Inbound Calls"), CallTypeInbound,
                       std::move(inbound)),
                series(QCoreApplication::translate("ChartModel", "Notification Dialouts"),
                       CallTypeNotification, std::move(notification)),
                series(QCoreApplication::translate("ChartModel", "MWI Dialouts"), CallTypeMWI,
                       std::move(mwi))};
    // The peak belongs to the stacked total rather than to one series, at the first minute with
    // the highest total of the shown types.
    m.peak = peakOf(totals, kStackTotal);
    m.header = {QCoreApplication::translate("ChartModel", "Call Traffic Report for %1")
                    .arg(longDateText(context.day)) +
                context.zoneSuffix};
    if (m.peak) {
        const int calls = qRound(m.peak->value);
        //: %2 is a clock time
        m.header << (calls == 1
                         ? QCoreApplication::translate("ChartModel", "Peak: %1 call started at %2")
                         : QCoreApplication::translate("ChartModel",
                                                       "Peak: %1 calls started at %2"))
                        .arg(calls)
                        .arg(minuteText(m.keys[m.peak->category]));
    }
    return m;
}

ChartModel callDistributionChart(const std::vector<CallDistributionRow>& rows,
                                 const ChartContext& context) {
    std::vector<PortValues> ports;
    ports.reserve(rows.size());
    for (const CallDistributionRow& r : rows) {
        // Values go in the order portChart expects: inbound, MWI, notification, TRAP, matching the
        // series names passed below.
        ports.push_back({r.port,
                         r.portName,
                         {double(r.inboundCalls), double(r.mwiDialouts),
                          double(r.notificationDialouts), double(r.trapDialouts)}});
    }
    return portChart(std::move(ports),
                     QCoreApplication::translate("ChartModel", "Call Distribution Report for %1"),
                     QCoreApplication::translate("ChartModel", "Number of Calls"),
                     {QCoreApplication::translate("ChartModel", "Inbound Calls"),
                      QCoreApplication::translate("ChartModel", "MWI Dialouts"),
                      QCoreApplication::translate("ChartModel", "Notification Dialouts"),
                      QCoreApplication::translate("ChartModel", "TRAP Dialouts")},
                     context);
}

ChartModel capacityChart(const CapacityResult& capacity, const ChartContext& context) {
    const CapacityFigures& f = capacity.figures;
    ChartModel m;
    m.axis = ChartAxis::Minutes;
    m.xTitle = QCoreApplication::translate("ChartModel", "Time");
    m.yTitle = QCoreApplication::translate("ChartModel", "Ports busy");
    m.footnote = QCoreApplication::translate(
        "ChartModel", "Each column shows the most ports busy in that minute");
    m.layout = ColumnLayout::Stacked;
    ChartSeries highest;
    highest.name = QCoreApplication::translate("ChartModel", "Highest busy ports");
    highest.rgb = 0xD55E00;
    ChartSeries ports;
    ports.name = QCoreApplication::translate("ChartModel", "Port count (%1)").arg(f.portCount);
    ports.rgb = 0x555555;
    ports.style = SeriesStyle::Line;
    ChartSeries mean;
    mean.name = QCoreApplication::translate("ChartModel", "Mean busy ports per hour");
    mean.rgb = 0x0072B2;
    mean.style = SeriesStyle::Line;
    // The port-count line stays flat at the port count, and the mean line repeats each hour's
    // carried erlangs over all of its minutes; an hour outside the hours vector gives 0.
    for (const CapacityMinute& minute : capacity.minutes) {
        m.keys.push_back(minute.minute);
        highest.values.push_back(minute.highest.value_or(0));
        ports.values.push_back(f.portCount);
        const int hour = minute.minute / 60;
        mean.values.push_back(hour < int(capacity.hours.size()) ? capacity.hours[hour].carried : 0);
    }
    m.series = {std::move(highest), std::move(ports), std::move(mean)};
    m.header = {QCoreApplication::translate("ChartModel", "Capacity Report for %1")
                    .arg(longDateText(context.day)) +
                context.zoneSuffix};
    if (f.peakUtc) {
        // The marked column is the first minute, in minute order, whose highest equals the day's
        // peak; when none matches, the header line is still written but no column is marked.
        const auto it = std::find_if(
            capacity.minutes.begin(), capacity.minutes.end(),
            [&](const CapacityMinute& minute) { return minute.highest.value_or(0) == f.peakBusy; });
        if (it != capacity.minutes.end()) {
            m.peak = ChartPeak{int(it - capacity.minutes.begin()), double(f.peakBusy), 0};
        }
        //: %3 is a clock time
        m.header << QCoreApplication::translate("ChartModel", "Peak: %1 of %2 ports busy at %3")
                        .arg(f.peakBusy)
                        .arg(f.portCount)
                        .arg(clockText(f.peakTime, true));
    }
    // A hand-set port count is named together with its note, so the chart is not read as the port
    // list's count.
    if (context.portCount.byHand) {
        //: %1 is a number of ports, %2 says it was set by hand and how many the port list has
        m.header << QCoreApplication::translate("ChartModel", "Port count %1: %2")
                        .arg(QString::number(f.portCount), portCountNote(context.portCount));
    }
    if (f.busyHourStartUtc) {
        // The band spans sixty columns in minute units from the busy hour's start minute and is
        // labelled with its local start and end times.
        m.band =
            ChartBand{double(f.busyHourStartMinute), double(f.busyHourStartMinute + 60),
                      //: shaded stretch in the legend; %1 and %2 are clock times
                      QCoreApplication::translate("ChartModel", "Busy hour %1\u2013%2")
                          .arg(clockText(f.busyHourStart, false), clockText(f.busyHourEnd, false))};
        // A busy hour still running at the live instant is labelled by its start alone, since its
        // traffic is only the traffic so far.
        if (busyHourRunning(f, context.liveAsOfUtc)) {
            //: shaded stretch in the legend: a busy hour that has not ended yet (live); %1 is
            //: a clock time
            m.band->name = QCoreApplication::translate("ChartModel", "Busy hour from %1 so far")
                               .arg(clockText(f.busyHourStart, false));
        }
    }
    return m;
}

ChartModel portTimeUseChart(const std::vector<PortTimeUsageRow>& rows,
                            const ChartContext& context) {
    std::vector<PortValues> ports;
    ports.reserve(rows.size());
    for (const PortTimeUsageRow& r : rows) {
        // Seconds per call type, in the inbound, MWI, notification, TRAP order that portChart
        // expects.
        ports.push_back({r.port,
                         r.portName,
                         {r.inboundCallSeconds, r.mwiDialoutSeconds, r.notificationDialoutSeconds,
                          r.trapDialoutSeconds}});
    }
    return portChart(std::move(ports),
                     QCoreApplication::translate("ChartModel", "Port Time Use Report for %1"),
                     QCoreApplication::translate("ChartModel", "Time (seconds)"),
                     {QCoreApplication::translate("ChartModel", "Inbound Calls"),
                      QCoreApplication::translate("ChartModel", "MWI Dialouts"),
                      QCoreApplication::translate("ChartModel", "Notification Dialouts"),
                      QCoreApplication::translate("ChartModel", "TRAP Dialouts")},
                     context);
}

}  // namespace tarvelin
