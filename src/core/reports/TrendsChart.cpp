#include "core/reports/TrendsChart.h"

#include "core/support/CsvWriter.h"
#include "core/support/Localize.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <tuple>

namespace tarvelin {

namespace {

QString rangeText(const std::vector<DayResult>& days) {
    if (days.empty()) {
        return {};
    }
    const QLocale locale;
    const QString first = localize::dayText(days.front().day, localize::DayForm::Long, locale);
    if (days.size() == 1) {
        return first;
    }
    //: a range of days; %1 and %2 are dates
    return QCoreApplication::translate("TrendsChart", "%1 to %2")
        .arg(first, localize::dayText(days.back().day, localize::DayForm::Long, locale));
}

/** The days as categories: a day without data is a gap, a partial day is starred and the
    footnote says why. */
ChartModel dayAxis(const std::vector<DayResult>& days) {
    ChartModel m;
    m.axis = ChartAxis::Ports;  // named categories: one per day
    m.xTitle = QCoreApplication::translate("TrendsChart", "Day");
    bool partial = false;
    for (size_t i = 0; i < days.size(); ++i) {
        m.keys.push_back(int(i));
        m.names << trendsDayName(days[i]);
        const DayCoverage coverage = days[i].cover.coverage;
        partial = partial || coverage == DayCoverage::Partial;
        if (coverage != DayCoverage::None) {
            continue;
        }
        if (!m.noData.empty() && m.noData.back().last == double(i)) {
            m.noData.back().last = double(i + 1);
        } else {
            m.noData.push_back({double(i), double(i + 1)});
        }
    }
    if (partial) {
        m.footnote = QCoreApplication::translate("TrendsChart",
                                                 "* Partial day: the data covers only part of it");
    }
    return m;
}

QString clock(const QTime& time) {
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

}  // namespace

QString shortDayText(QDate day) {
    // The windows' language (the default locale follows it, and the translation gives the
    // order its readers expect); the command keeps English.
    return localize::dayText(day, localize::DayForm::ShortNoYear);
}

QString trendsDayName(const DayResult& day) {
    const QString name = shortDayText(day.day);
    return day.cover.coverage == DayCoverage::Partial ? name + QLatin1Char('*') : name;
}

QString trendsCoverageNote(const DayResult& day) {
    const DayCover& c = day.cover;
    switch (c.coverage) {
        case DayCoverage::Complete:
            break;
        case DayCoverage::Partial:
            //: a partial day in the trends; %1 and %2 are clock times
            return QCoreApplication::translate("TrendsChart",
                                               "Partial day: data from %1 to %2 only; left out "
                                               "of the averages")
                .arg(minuteText(c.firstMinute), minuteText(c.lastMinute));
        case DayCoverage::None:
            return QCoreApplication::translate("TrendsChart",
                                               "No data: the source holds no record of this day");
    }
    return {};
}

ChartModel trendsPeakChart(const std::vector<DayResult>& days, const QString& zoneSuffix,
                           const PortCountSource& portCountSource) {
    ChartModel m = dayAxis(days);
    m.yTitle = QCoreApplication::translate("TrendsChart", "Ports busy / erlangs");
    m.wholeValues = false;
    //: %1 is a day or a range of days
    m.header = {
        QCoreApplication::translate("TrendsChart", "Daily Peaks for %1").arg(rangeText(days)) +
        zoneSuffix};
    ChartSeries peak;
    peak.name = QCoreApplication::translate("TrendsChart", "Peak busy ports");
    peak.rgb = 0xD55E00;
    peak.style = SeriesStyle::Line;
    ChartSeries ports;
    ports.rgb = 0x555555;
    ports.style = SeriesStyle::Line;
    ChartSeries erlangs;
    erlangs.name = QCoreApplication::translate("TrendsChart", "Busy-hour traffic (erlangs)");
    erlangs.rgb = 0x0072B2;
    erlangs.style = SeriesStyle::Line;
    int portCount = 0;
    for (const DayResult& d : days) {
        peak.values.push_back(d.figures.peakBusy);
        ports.values.push_back(d.figures.portCount);
        erlangs.values.push_back(d.figures.busyHourErlangs);
        portCount = d.figures.portCount;
    }
    ports.name = QCoreApplication::translate("TrendsChart", "Port count (%1)").arg(portCount);
    const auto top = std::max_element(peak.values.begin(), peak.values.end());
    if (top != peak.values.end() && *top > 0) {
        const int at = int(top - peak.values.begin());
        m.peak = ChartPeak{at, *top, 0};
        //: %3 is a day
        m.header << QCoreApplication::translate("TrendsChart", "Highest: %1 of %2 ports busy on %3")
                        .arg(int(*top))
                        .arg(portCount)
                        .arg(shortDayText(days[at].day));
    }
    if (portCountSource.byHand && !days.empty()) {
        m.header << QCoreApplication::translate("ChartModel", "Port count %1: %2")
                        .arg(QString::number(portCount), portCountNote(portCountSource));
    }
    m.series = {std::move(peak), std::move(ports), std::move(erlangs)};
    return m;
}

ChartModel trendsCallsChart(const std::vector<DayResult>& days, const QString& zoneSuffix) {
    ChartModel m = dayAxis(days);
    m.yTitle = QCoreApplication::translate("TrendsChart", "Number of Calls");
    //: %1 is a day or a range of days
    m.header = {
        QCoreApplication::translate("TrendsChart", "Calls per Day for %1").arg(rangeText(days)) +
        zoneSuffix};
    m.layout = ColumnLayout::Stacked;
    m.columnWidth = 0.7;
    auto series = [&](const QString& name, int type, auto value) {
        ChartSeries s;
        s.name = name;
        s.rgb = callTypeRgb(type);
        for (const DayResult& d : days) {
            s.values.push_back(double(value(d.calls)));
        }
        return s;
    };
    m.series = {series(QCoreApplication::translate("TrendsChart", "Inbound Calls"), CallTypeInbound,
                       [](const CallCounters& c) { return c.inbound; }),
                series(QCoreApplication::translate("TrendsChart", "MWI Dialouts"), CallTypeMWI,
                       [](const CallCounters& c) { return c.mwi; }),
                series(QCoreApplication::translate("TrendsChart", "Notification Dialouts"),
                       CallTypeNotification, [](const CallCounters& c) { return c.notification; }),
                series(QCoreApplication::translate("TrendsChart", "TRAP Dialouts"), CallTypeTRAP,
                       [](const CallCounters& c) { return c.trap; })};
    return m;
}

namespace {

/** A column of a range's rows: its CSV name, and its heading in the days grid (a source
    text of the TrendsChart context). */
struct DayColumn {
    const char* csv;
    const char* heading;
};

constexpr DayColumn kDayColumns[] = {
    {"day", QT_TRANSLATE_NOOP("TrendsChart", "Day")},
    {"inbound_calls", QT_TRANSLATE_NOOP("TrendsChart", "Inbound Calls")},
    {"mwi_dialouts", QT_TRANSLATE_NOOP("TrendsChart", "MWI Dialouts")},
    {"notification_dialouts", QT_TRANSLATE_NOOP("TrendsChart", "Notification Dialouts")},
    {"trap_dialouts", QT_TRANSLATE_NOOP("TrendsChart", "TRAP Dialouts")},
    {"total_calls", QT_TRANSLATE_NOOP("TrendsChart", "Total Calls")},
    {"peak_busy_ports", QT_TRANSLATE_NOOP("TrendsChart", "Peak busy ports")},
    {"peak_time", QT_TRANSLATE_NOOP("TrendsChart", "Peak time")},
    {"busy_hour_start", QT_TRANSLATE_NOOP("TrendsChart", "Busy hour from")},
    {"busy_hour_erlangs", QT_TRANSLATE_NOOP("TrendsChart", "Busy-hour traffic (erlangs)")},
    {"all_busy_seconds", QT_TRANSLATE_NOOP("TrendsChart", "Seconds all ports busy")},
    {"port_count", QT_TRANSLATE_NOOP("TrendsChart", "Port count")},
    {"blocking_target", QT_TRANSLATE_NOOP("TrendsChart", "Blocking target")},
    {"ports_needed", QT_TRANSLATE_NOOP("TrendsChart", "Ports needed")},
    {"coverage", QT_TRANSLATE_NOOP("TrendsChart", "Coverage")},
    {"covered_seconds", QT_TRANSLATE_NOOP("TrendsChart", "Seconds covered")}};

//: a day's coverage in the trends window's days grid; the CSV file keeps the English word
constexpr const char* kCoverageWords[] = {QT_TRANSLATE_NOOP("TrendsChart", "complete"),
                                          QT_TRANSLATE_NOOP("TrendsChart", "partial"),
                                          QT_TRANSLATE_NOOP("TrendsChart", "none")};

}  // namespace

QStringList trendsCsvHeader() {
    QStringList header;
    for (const DayColumn& column : kDayColumns) {
        header << QString::fromLatin1(column.csv);
    }
    return header;
}

QStringList trendsGridHeader() {
    QStringList header;
    for (const DayColumn& column : kDayColumns) {
        header << QCoreApplication::translate("TrendsChart", column.heading);
    }
    return header;
}

QStringList trendsCsvRow(const DayResult& d) {
    const CapacityFigures& f = d.figures;
    const auto num = [](qint64 v) { return QString::number(v); };
    const QString coverage = coverageName(d.cover.coverage);
    if (d.cover.coverage == DayCoverage::None) {
        // Nothing was counted: empty, never zeros a script would take for a quiet day.
        QStringList row(std::size(kDayColumns), QString());
        row.front() = isoDayText(d.day);
        row[row.size() - 2] = coverage;
        row.back() = num(d.cover.coveredSeconds);
        return row;
    }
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
            targetText(f.blockingTarget),
            num(f.portsNeeded),
            coverage,
            num(d.cover.coveredSeconds)};
}

QStringList trendsGridRow(const DayResult& d) {
    QStringList row = trendsCsvRow(d);
    if (d.cover.coverage != DayCoverage::None) {
        // The window's decimal separator; the file keeps the dot.
        const QLocale locale;
        row[9] = locale.toString(d.figures.busyHourErlangs, 'f', 4);
        row[12].replace(QLatin1Char('.'), locale.decimalPoint());
    }
    row[row.size() - 2] =
        QCoreApplication::translate("TrendsChart", kCoverageWords[int(d.cover.coverage)]);
    return row;
}

QByteArray trendsCsvBytes(const std::vector<DayResult>& days) {
    CsvWriter csv;
    csv.line(trendsCsvHeader());
    for (const DayResult& d : days) {
        csv.line(trendsCsvRow(d));
    }
    return csv.bytes();
}

HeatMap heatMapOf(const std::vector<DayResult>& days, HeatMeasure measure,
                  const QString& zoneSuffix) {
    HeatMap map;
    const bool ports = measure == HeatMeasure::BusyPorts;
    map.measureName = ports ? QCoreApplication::translate("TrendsChart", "Highest busy ports")
                            : QCoreApplication::translate("TrendsChart", "Erlangs");
    map.weekdays = int(days.size()) > kHeatMapDaysByDate;
    map.whole = ports && !map.weekdays;
    //: heat map title; %1 is what the cells show, %2 a day or a range of days
    map.title =
        (map.weekdays ? QCoreApplication::translate("TrendsChart", "%1 by Hour and Weekday for %2")
                      : QCoreApplication::translate("TrendsChart", "%1 by Hour for %2"))
            .arg(map.measureName, rangeText(days)) +
        zoneSuffix;
    constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();
    // An hour the day did not have (a change of the clock) is -1; one outside the data, 0.
    auto valueOf = [&](const DayResult& d, int h) -> std::pair<double, int> {
        if (h >= int(d.hours.size()) || d.hours[h].seconds == 0) {
            return {kEmpty, -1};
        }
        if (d.cover.coverage == DayCoverage::None || d.cover.lastMinute < h * 60 ||
            d.cover.firstMinute > h * 60 + 59) {
            return {kEmpty, 0};
        }
        return {ports ? double(d.hours[h].highestBusy) : d.hours[h].carried, 1};
    };
    if (map.weekdays) {
        std::array<std::array<double, 24>, 7> sum{};
        std::array<std::array<int, 24>, 7> n{};
        for (const DayResult& d : days) {
            // Only whole days: a day without data is no quiet day, and a partial one would
            // pull its hours' means towards whatever part of it the data holds.
            if (d.cover.coverage != DayCoverage::Complete) {
                continue;
            }
            const int w = d.day.dayOfWeek() - 1;
            for (int h = 0; h < 24; ++h) {
                const auto [v, count] = valueOf(d, h);
                if (count > 0) {
                    sum[w][h] += v;
                    ++n[w][h];
                }
            }
        }
        for (int w = 0; w < 7; ++w) {
            // The windows' language; the command's default locale keeps it English.
            map.rows << QLocale().dayName(w + 1, QLocale::LongFormat);
            std::array<double, 24> row;
            for (int h = 0; h < 24; ++h) {
                row[h] = n[w][h] > 0 ? sum[w][h] / n[w][h] : kEmpty;
            }
            map.cells.push_back(row);
            map.counts.push_back(n[w]);
        }
    } else {
        for (const DayResult& d : days) {
            map.rows << trendsDayName(d);
            std::array<double, 24> row;
            std::array<int, 24> counts;
            for (int h = 0; h < 24; ++h) {
                std::tie(row[h], counts[h]) = valueOf(d, h);
            }
            map.cells.push_back(row);
            map.counts.push_back(counts);
        }
    }
    for (const auto& row : map.cells) {
        int best = -1;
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
    QLocale locale;  // the windows' decimal separator; the command's stays a dot
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return map.whole ? locale.toString(qRound64(value)) : locale.toString(value, 'f', 1);
}

namespace {

int minuteValue(const std::vector<int>& values, int minute) {
    return minute >= 0 && minute < int(values.size()) ? values[minute] : 0;
}

}  // namespace

void addComparison(ChartModel& model, ReportKind kind, QDate loadedDay, const DayResult& other,
                   const std::vector<bool>& shown) {
    std::function<int(int)> valueAt;
    QString what;
    std::uint32_t rgb = 0x000000;
    switch (kind) {
        case ReportKind::PortAvailability:
            valueAt = [&](int minute) { return minuteValue(other.minutePortsInUse, minute); };
            what = QCoreApplication::translate("TrendsChart", "Ports currently busy");
            rgb = 0xCC79A7;  // apart from the navy line of calls in progress
            break;
        case ReportKind::CallTraffic: {
            // The other day's calls of the very types the loaded day shows: a line of all
            // calls over inbound columns alone would compare unlike with unlike.
            std::vector<int> types;
            QStringList names;
            int typeSeries = 0;
            for (std::size_t i = 0; i < model.series.size(); ++i) {
                const ChartSeries& s = model.series[i];
                if (s.callType == 0) {
                    continue;
                }
                ++typeSeries;
                if (shown.empty() || (i < shown.size() && shown[i])) {
                    types.push_back(s.callType);
                    names << s.name;
                }
            }
            if (types.empty()) {
                break;  // nothing shown: nothing to compare
            }
            valueAt = [&other, types](int minute) { return other.callsAt(minute, types); };
            what = int(types.size()) == typeSeries
                       ? QCoreApplication::translate("TrendsChart", "All calls")
                       : names.join(QStringLiteral(" + "));
            rgb = 0x222222;
            break;
        }
        case ReportKind::Capacity:
            valueAt = [&](int minute) { return minuteValue(other.minuteHighestBusy, minute); };
            what = QCoreApplication::translate("TrendsChart", "Highest busy ports");
            rgb = 0x009E73;
            break;
        case ReportKind::CallDistribution:
        case ReportKind::PortTimeUse:
            return;  // per-port charts have no minutes to compare
    }
    //: a series of a compared chart in the legend; %1 is the series, %2 its day
    const QString ofDay = QCoreApplication::translate("TrendsChart", "%1, %2");
    const QString loaded = shortDayText(loadedDay);
    for (ChartSeries& s : model.series) {
        if (s.style == SeriesStyle::Columns) {
            s.name = ofDay.arg(s.name, loaded);
        }
    }
    // The other day is drawn where its own records reach: before and after them nothing is
    // known of it, and where only the loaded day has no data it still has its values.
    const DayCover& cover = other.cover;
    if (valueAt) {
        ChartSeries line;
        line.name = ofDay.arg(what, shortDayText(other.day));
        line.rgb = rgb;
        line.style = SeriesStyle::Line;
        line.dashed = true;
        std::pair<int, int> span{model.categoryCount(), 0};
        for (int c = 0; c < model.categoryCount(); ++c) {
            const int minute = model.keys[c];
            line.values.push_back(std::max(valueAt(minute), 0));
            if (cover.covers(minute)) {
                span = {std::min(span.first, c), c + 1};
            }
        }
        line.ownData = span.first < span.second ? span : std::pair{0, 0};
        model.series.push_back(std::move(line));
    }
    const QString day = localize::dayText(other.day, localize::DayForm::Long);
    if (cover.coverage == DayCoverage::Complete) {
        //: %1 is a date
        model.header << QCoreApplication::translate("TrendsChart", "Compared with %1").arg(day);
    } else if (cover.coverage == DayCoverage::Partial) {
        //: %1 is a date the records cover only in part, %2 and %3 clock times
        model.header << QCoreApplication::translate("TrendsChart",
                                                    "Compared with %1 (data from %2 to %3 only)")
                            .arg(day, minuteText(cover.firstMinute), minuteText(cover.lastMinute));
    } else {
        //: %1 is a date without any record
        model.header << QCoreApplication::translate("TrendsChart",
                                                    "Compared with %1 (no data for that day)")
                            .arg(day);
    }
}

QDate comparedDayOffer(QDate loaded, const std::optional<DataSpan>& span, const LocalZone& zone) {
    const QDate weekBefore = loaded.addDays(-7);
    const auto days = coveredDays(span, zone);
    if (!days) {
        return weekBefore;
    }
    // Every day between the first and the last covered is whole; those two may be partial.
    QDate first = days->first;
    QDate last = days->second;
    if (dayCover(span, zone, first).coverage != DayCoverage::Complete) {
        first = first.addDays(1);
    }
    if (dayCover(span, zone, last).coverage != DayCoverage::Complete) {
        last = last.addDays(-1);
    }
    const auto whole = [&](QDate d) { return d >= first && d <= last && d != loaded; };
    if (whole(weekBefore)) {
        return weekBefore;
    }
    if (const QDate before = std::min(loaded.addDays(-1), last); whole(before)) {
        return before;
    }
    if (const QDate after = std::max(loaded.addDays(1), first); whole(after)) {
        return after;
    }
    return std::clamp(weekBefore, days->first, days->second);
}

}  // namespace tarvelin
