/*
 * Turns per-day results into chart models, CSV text and an hour heat map for a view across several
 * days. The peak and call charts share a category axis with one key per day in list order, headed
 * by the first and last day of the list. The CSV functions emit a header row and one row per day
 * in matching column order. heatMapOf lays out hours by day, or averaged by weekday for longer
 * lists, and addComparison overlays another day's per-minute values on an existing per-minute
 * chart.
 */
#include "reports/TrendsChart.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvelin {

namespace {

// No days give empty text and one day its long date; otherwise the first and last entries are
// joined with " to ", which spans the range only when the list is in date order.
QString rangeText(const std::vector<DayResult>& days) {
    if (days.empty()) {
        return {};
    }
    const QLocale locale;
    const QString first = locale.toString(days.front().day, QLocale::LongFormat);
    if (days.size() == 1) {
        return first;
    }
    return first + QStringLiteral(" to ") + locale.toString(days.back().day, QLocale::LongFormat);
}

ChartModel dayAxis(const std::vector<DayResult>& days) {
    ChartModel m;
    // The port axis kind serves for named categories here: keys are the indices 0..n-1 and names
    // the short day texts, in list order.
    m.axis = ChartAxis::Ports;  // named categories: one per day
    m.xTitle = QStringLiteral("Day");
    for (size_t i = 0; i < days.size(); ++i) {
        m.keys.push_back(int(i));
        m.names << shortDayText(days[i].day);
    }
    return m;
}

// An invalid time gives an empty field instead of text.
QString clock(const QTime& time) {
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

}  // namespace

QString shortDayText(QDate day) {
    // The C locale keeps day and month names in English whatever the system language.
    return QLocale::c().toString(day, QStringLiteral("ddd d MMM"));
}

ChartModel trendsPeakChart(const std::vector<DayResult>& days, const QString& zoneSuffix) {
    ChartModel m = dayAxis(days);
    m.yTitle = QStringLiteral("Ports busy / erlangs");
    m.header = {QStringLiteral("Daily Peaks for ") + rangeText(days) + zoneSuffix};
    ChartSeries peak;
    peak.name = QStringLiteral("Peak busy ports");
    peak.rgb = 0xD55E00;
    peak.style = SeriesStyle::Line;
    ChartSeries ports;
    ports.rgb = 0x555555;
    ports.style = SeriesStyle::Line;
    ChartSeries erlangs;
    erlangs.name = QStringLiteral("Busy-hour traffic (erlangs)");
    erlangs.rgb = 0x0072B2;
    erlangs.style = SeriesStyle::Line;
    // After the loop portCount holds the last day's count, which names the port-count series and
    // the highest-peak line.
    int portCount = 0;
    for (const DayResult& d : days) {
        peak.values.push_back(d.figures.peakBusy);
        ports.values.push_back(d.figures.portCount);
        erlangs.values.push_back(d.figures.busyHourErlangs);
        portCount = d.figures.portCount;
    }
    ports.name = QStringLiteral("Port count (%1)").arg(portCount);
    // max_element picks the first day with the highest peak. The marker and second header line
    // appear only when that peak is above zero, so an empty list or all-idle days add neither.
    const auto top = std::max_element(peak.values.begin(), peak.values.end());
    if (top != peak.values.end() && *top > 0) {
        const int at = int(top - peak.values.begin());
        m.peak = ChartPeak{at, *top};
        m.header << QStringLiteral("Highest: %1 of %2 ports busy on %3")
                        .arg(int(*top))
                        .arg(portCount)
                        .arg(shortDayText(days[at].day));
    }
    m.series = {std::move(peak), std::move(ports), std::move(erlangs)};
    return m;
}

ChartModel trendsCallsChart(const std::vector<DayResult>& days, const QString& zoneSuffix) {
    ChartModel m = dayAxis(days);
    m.yTitle = QStringLiteral("Number of Calls");
    m.header = {QStringLiteral("Calls per Day for ") + rangeText(days) + zoneSuffix};
    // Four stacked column series, ordered inbound, MWI, notification, TRAP and coloured by call
    // type; each lambda reads one counter per day, so the values line up with the day keys.
    m.layout = ColumnLayout::Stacked;
    m.columnWidth = 0.7;
    auto series = [&](const char* name, int type, auto value) {
        ChartSeries s;
        s.name = QString::fromLatin1(name);
        s.rgb = callTypeRgb(type);
        for (const DayResult& d : days) {
            s.values.push_back(double(value(d.calls)));
        }
        return s;
    };
    m.series = {
        series("Inbound Calls", CallTypeInbound, [](const CallCounters& c) { return c.inbound; }),
        series("MWI Dialouts", CallTypeMWI, [](const CallCounters& c) { return c.mwi; }),
        series("Notification Dialouts", CallTypeNotification,
               [](const CallCounters& c) { return c.notification; }),
        series("TRAP Dialouts", CallTypeTRAP, [](const CallCounters& c) { return c.trap; })};
    return m;
}

QStringList trendsCsvHeader() {
    // Fourteen column names in the order trendsCsvRow emits its fields; a change to one needs the
    // same change to the other.
    return {QStringLiteral("day"),
            QStringLiteral("inbound_calls"),
            QStringLiteral("mwi_dialouts"),
            QStringLiteral("notification_dialouts"),
            QStringLiteral("trap_dialouts"),
            QStringLiteral("total_calls"),
            QStringLiteral("peak_busy_ports"),
            QStringLiteral("peak_time"),
            QStringLiteral("busy_hour_start"),
            QStringLiteral("busy_hour_erlangs"),
            QStringLiteral("all_busy_seconds"),
            QStringLiteral("port_count"),
            QStringLiteral("blocking_target"),
            QStringLiteral("ports_needed")};
}

QStringList trendsCsvRow(const DayResult& d) {
    const CapacityFigures& f = d.figures;
    const auto num = [](qint64 v) { return QString::number(v); };
    // The two clock fields are filled only when peakUtc or busyHourStartUtc is set, and stay empty
    // otherwise; decimals are written with four places.
    return {isoDayText(d.day),
            num(d.calls.inbound),
            num(d.calls.mwi),
            num(d.calls.notification),
            num(d.calls.trap),
            num(d.calls.total()),
            num(f.peakBusy),
            f.peakUtc ? clock(f.peakTime) : QString(),
            f.busyHourStartUtc ? clock(f.busyHourStart) : QString(),
            QString::number(f.busyHourErlangs, 'f', 4),
            num(f.allBusySeconds),
            num(f.portCount),
            QString::number(f.blockingTarget, 'f', 4),
            num(f.portsNeeded)};
}

QByteArray trendsCsvBytes(const std::vector<DayResult>& days) {
    // UTF-8 with CRLF line ends; the header row is written even when there are no days.
    QByteArray out = trendsCsvHeader().join(QLatin1Char(',')).toUtf8() + "\r\n";
    for (const DayResult& d : days) {
        out += trendsCsvRow(d).join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return out;
}

HeatMap heatMapOf(const std::vector<DayResult>& days, HeatMeasure measure,
                  const QString& zoneSuffix) {
    HeatMap map;
    const bool ports = measure == HeatMeasure::BusyPorts;
    map.measureName = ports ? QStringLiteral("Highest busy ports") : QStringLiteral("Erlangs");
    // More days than kHeatMapDaysByDate switch to one row per weekday. Whole-number text is used
    // only for busy ports by date, since weekday averages can be fractional.
    map.weekdays = int(days.size()) > kHeatMapDaysByDate;
    map.whole = ports && !map.weekdays;
    map.title = QStringLiteral("%1 by Hour%2 for %3%4")
                    .arg(map.measureName, map.weekdays ? QStringLiteral(" and Weekday") : QString(),
                         rangeText(days), zoneSuffix);
    constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();
    // An hour missing from the day, or with zero seconds, counts as empty (NaN) rather than zero,
    // so it neither shows nor pulls an average down.
    auto valueOf = [&](const DayResult& d, int h) -> double {
        if (h >= int(d.hours.size()) || d.hours[h].seconds == 0) {
            return kEmpty;
        }
        return ports ? double(d.hours[h].highestBusy) : d.hours[h].carried;
    };
    if (map.weekdays) {
        std::array<std::array<double, 24>, 7> sum{};
        std::array<std::array<int, 24>, 7> n{};
        for (const DayResult& d : days) {
            // dayOfWeek runs from 1 for Monday to 7 for Sunday, so row 0 is Monday. Example: two
            // Mondays with 3 and 4 busy ports at hour 9 give 3.5 in that cell.
            const int w = d.day.dayOfWeek() - 1;
            for (int h = 0; h < 24; ++h) {
                const double v = valueOf(d, h);
                if (!std::isnan(v)) {
                    sum[w][h] += v;
                    ++n[w][h];
                }
            }
        }
        // All seven weekday rows are emitted; a weekday with no data keeps empty cells.
        for (int w = 0; w < 7; ++w) {
            map.rows << QLocale::c().dayName(w + 1, QLocale::LongFormat);
            std::array<double, 24> row;
            for (int h = 0; h < 24; ++h) {
                row[h] = n[w][h] > 0 ? sum[w][h] / n[w][h] : kEmpty;
            }
            map.cells.push_back(row);
        }
    } else {
        for (const DayResult& d : days) {
            map.rows << shortDayText(d.day);
            std::array<double, 24> row;
            for (int h = 0; h < 24; ++h) {
                row[h] = valueOf(d, h);
            }
            map.cells.push_back(row);
        }
    }
    for (const auto& row : map.cells) {
        int best = -1;
        // busiestHour is the earliest hour holding the row's highest positive value, or -1 when no
        // cell is above zero; maxValue considers every non-empty cell.
        for (int h = 0; h < 24; ++h) {
            if (!std::isnan(row[h]) && row[h] > 0 && (best < 0 || row[h] > row[best])) {
                best = h;
            }
            if (!std::isnan(row[h])) {
                map.maxValue = std::max(map.maxValue, row[h]);
            }
        }
        map.busiestHour.push_back(best);
    }
    return map;
}

QString heatValueText(const HeatMap& map, double value) {
    if (std::isnan(value)) {
        return {};
    }
    // Empty cells show no text; whole maps round to integers, the rest show one decimal, such as
    // 3.5.
    return map.whole ? QString::number(qRound64(value)) : QString::number(value, 'f', 1);
}

void addComparison(ChartModel& model, ReportKind kind, QDate loadedDay, const DayResult& other) {
    // Picks the other day's per-minute series for the report kind; per-port kinds return with the
    // model unchanged.
    const std::vector<int>* values = nullptr;
    QString what;
    std::uint32_t rgb = 0x000000;
    switch (kind) {
        case ReportKind::PortAvailability:
            values = &other.minutePortsInUse;
            what = QStringLiteral("Ports currently busy");
            rgb = 0x6A3D9A;
            break;
        case ReportKind::CallTraffic:
            values = &other.minuteCalls;
            what = QStringLiteral("All calls");
            rgb = 0x222222;
            break;
        case ReportKind::Capacity:
            values = &other.minuteHighestBusy;
            what = QStringLiteral("Highest busy ports");
            rgb = 0x009E73;
            break;
        case ReportKind::CallDistribution:
        case ReportKind::PortTimeUse:
            return;  // per-port charts have no minutes to compare
    }
    const QString loaded = shortDayText(loadedDay);
    // Only column series get the loaded day appended to their names, so the legend tells the two
    // days apart.
    for (ChartSeries& s : model.series) {
        if (s.style == SeriesStyle::Columns) {
            s.name += QStringLiteral(", ") + loaded;
        }
    }
    ChartSeries line;
    line.name = what + QStringLiteral(", ") + shortDayText(other.day);
    line.rgb = rgb;
    line.style = SeriesStyle::Line;
    // One line value per model key, read as a minute index; minutes outside the other day's data
    // give 0, and negative values are raised to 0.
    for (const int minute : model.keys) {
        const int v = minute >= 0 && minute < int(values->size()) ? (*values)[minute] : 0;
        line.values.push_back(std::max(v, 0));
    }
    model.series.push_back(std::move(line));
    // Adds a header line naming the other day in the system locale's long date format.
    model.header << QStringLiteral("Compared with %1")
                        .arg(QLocale().toString(other.day, QLocale::LongFormat));
}

}  // namespace tarvelin
