/*
 * Builds the content of printed reports. For one day it runs each of five reports through the
 * report engine, turns each result table into a chart model and a summary table, and marks both
 * with the day's coverage. For a range of days it builds sizing, daily peaks, calls per day, heat
 * map and a days grid from per-day results. Section titles and descriptions are kept as source
 * texts marked for translation, and are translated in the "DayReport" context only when a section
 * is built.
 */
#include "core/reports/DayReportContent.h"

#include "core/data/LoadedDay.h"
#include "core/reports/Capacity.h"
#include "core/reports/ReportEngine.h"
#include "core/reports/SizingReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tarvelin {

namespace {

// One day report section. The texts are marked with QT_TRANSLATE_NOOP only for extraction, so they
// must be translated later with the same "DayReport" context.
struct SectionText {
    ReportKind kind;
    const char* title;
    const char* description;
};

// collectDayReport walks this array front to back, so its order is the order of the day report's
// sections.
constexpr SectionText kSections[] = {
    {ReportKind::PortAvailability, QT_TRANSLATE_NOOP("DayReport", "Port Availability"),
     QT_TRANSLATE_NOOP("DayReport",
                       "Ports free to take calls and ports busy, minute by minute: the server's "
                       "counts at each call start, and the ports busy with calls in progress.")},
    {ReportKind::CallTraffic, QT_TRANSLATE_NOOP("DayReport", "Call Traffic"),
     QT_TRANSLATE_NOOP("DayReport", "Calls of each type started in each minute.")},
    {ReportKind::CallDistribution, QT_TRANSLATE_NOOP("DayReport", "Call Distribution"),
     QT_TRANSLATE_NOOP("DayReport", "Calls of each type carried by each port.")},
    {ReportKind::PortTimeUse, QT_TRANSLATE_NOOP("DayReport", "Port Time Use"),
     QT_TRANSLATE_NOOP("DayReport", "Seconds each port spent on each call type.")},
    {ReportKind::Capacity, QT_TRANSLATE_NOOP("DayReport", "Capacity"),
     QT_TRANSLATE_NOOP("DayReport",
                       "The most ports busy in each minute against the port count, the mean of "
                       "each hour and the busy hour (shaded).")},
};

/** Per-port rows in the natural order of the port names ("Port 2" before "Port 10"), as the
    charts show them. */
SummaryTable naturalOrder(SummaryTable table) {
    // Column 0 holds the port name, and a row with no cells compares as an empty string. The
    // stable sort keeps rows whose names compare equal in their condensed order.
    std::stable_sort(table.rows.begin(), table.rows.end(),
                     [](const QStringList& a, const QStringList& b) {
                         return compareNatural(a.value(0), b.value(0)) < 0;
                     });
    return table;
}

// Only the two per-port summaries are reordered by name; the per-minute and capacity summaries
// keep the order their condense functions give.
SummaryTable summaryOf(const ReportTable& table, const PortDictionary& ports) {
    switch (table.kind) {
        case ReportKind::PortAvailability:
            return condensePortAvailability(table.portAvailability);
        case ReportKind::CallTraffic:
            return condenseCallTraffic(table.callTraffic);
        case ReportKind::CallDistribution:
            return naturalOrder(condenseCallDistribution(table.callDistribution, ports));
        case ReportKind::PortTimeUse:
            return naturalOrder(condensePortTimeUse(table.portTimeUsage, ports));
        case ReportKind::Capacity:
            return condenseCapacity(table.capacity);
    }
    // Reached only for a kind value outside the enumerators listed above, giving an empty summary.
    return {};
}

/** Where the data of a day not covered whole begins and ends, as the first words of its
    figures; empty for a whole day. */
QString coverageSentence(const ChartContext& context) {
    // Coverage reaching from the day's first minute through its last gives no sentence at all.
    if (context.coveredFrom <= 0 && context.coveredTo >= kMinutesPerDay - 1) {
        return {};
    }
    // Live is tested before the no-records case, so a day still being read gets the read-up-to
    // sentence even when it covers nothing yet.
    if (context.liveAsOf) {
        //: a day still being written; %1 is the clock time it was read up to
        return QCoreApplication::translate("DayReport",
                                           "The day was read up to %1, as it is still being "
                                           "written; the rest of it is not counted. ")
            .arg(context.liveAsOf->toString(QStringLiteral("HH:mm:ss")));
    }
    // last < first is ChartContext's convention for no coverage at all.
    if (context.coveredTo < context.coveredFrom) {
        return QCoreApplication::translate("DayReport", "The source holds no record of this day. ");
    }
    //: %1 and %2 are clock times; the hours they fall in are marked partial in the summaries
    return QCoreApplication::translate("DayReport",
                                       "The source's records cover this day from %1 to %2 only; "
                                       "the time outside is not counted. ")
        .arg(minuteText(context.coveredFrom), minuteText(context.coveredTo));
}

}  // namespace

// The version parts come from compile-time macros and are inserted one arg() at a time.
QString programText() {
    return QStringLiteral("Tarvelin %1.%2.%3")
        .arg(TARVELIN_VERSION_MAJOR)
        .arg(TARVELIN_VERSION_MINOR)
        .arg(TARVELIN_VERSION_PATCH);
}

// A backup source shows only its file name, without the folder; any other kind shows the source
// text unchanged.
QString dayReportSourceText(SourceKind kind, const QString& source) {
    if (kind == SourceKind::Backup) {
        //: %1 is a file name
        return QCoreApplication::translate("DayReport", "Backup file %1")
            .arg(QFileInfo(source).fileName());
    }
    //: %1 is a server's name
    return QCoreApplication::translate("DayReport", "Server %1").arg(source);
}

// The report's zone text is taken at the day's noon, so it names the zone as it stands at midday
// rather than at a midnight edge.
DayReport collectDayReport(ReportEngine& engine, const PortDictionary& ports,
                           const QString& sourceText, MinuteWindow portWindow,
                           const QDateTime& madeAt) {
    DayReport report;
    report.sourceText = sourceText;
    report.day = engine.day().day;
    const QTimeZone& zone = engine.day().zone.zone();
    const QDateTime noon(report.day, QTime(12, 0), zone);
    report.zoneText = siteZoneText(zone, noon);
    report.portCount = engine.portCount();
    report.portCountSource = engine.portCountSource();
    report.program = programText();
    report.madeAt = madeAt;

    // A per-port table stored for an open window's time window is put back afterwards.
    const std::vector<StoredReport> kept = engine.storedReports();
    ChartContext context = dayChartContext(engine.day(), report.portCountSource);
    // The day is set from the engine's day again, whatever dayChartContext filled in.
    context.day = report.day;
    for (const SectionText& text : kSections) {
        // Only per-port reports use the caller's window; the others run over a default
        // MinuteWindow.
        const MinuteWindow window = isPortReport(text.kind) ? portWindow : MinuteWindow{};
        const ReportTable table = engine.run(text.kind, window);
        ChartContext c = context;
        if (isPortReport(text.kind)) {
            // The end minute gets second 59 so it counts in full. For example, minutes 480 to 1019
            // give 08:00:00 to 16:59:59.
            c.from = QTime(window.startMinute / 60, window.startMinute % 60);
            c.to = QTime(window.endMinute / 60, window.endMinute % 60, 59);
        }
        DayReportSection section;
        section.kind = text.kind;
        section.title = QCoreApplication::translate("DayReport", text.title);
        section.description = QCoreApplication::translate("DayReport", text.description);
        section.chart = chartModel(table, c);
        section.summary = summaryOf(table, ports);
        // Summary rows get the same coverage as the chart, so partial hours are marked on both.
        markSummaryCoverage(section.summary, c.coveredFrom, c.coveredTo);
        report.sections.push_back(std::move(section));
        // figuresText is set only by the capacity section. It prefixes the coverage sentence,
        // whose trailing space lets the capacity sentence follow directly.
        if (text.kind == ReportKind::Capacity) {
            report.figuresText = coverageSentence(context) +
                                 capacitySentence(table.capacity.figures, report.portCountSource,
                                                  engine.day().asOfUtc);
        }
        // A stored report of this kind over a different window is run again with its own minutes
        // and its result is discarded. A stored report over the window just run needs no second
        // run.
        for (const StoredReport& stored : kept) {
            if (stored.kind == text.kind && (stored.startMinute != window.startMinute ||
                                             stored.endMinute != window.endMinute)) {
                engine.run(text.kind, {stored.startMinute, stored.endMinute});
            }
        }
    }
    return report;
}

// days is read as ordered: its front and back give the first and last day. With no days both dates
// are invalid, and only the days countedSizingDays keeps feed the sizing.
DayReport rangeReport(const std::vector<DayResult>& days, const SizingOptions& options,
                      const LocalZone& zone, const QString& sourceText, const QDateTime& madeAt) {
    DayReport report;
    report.sourceText = sourceText;
    report.day = days.empty() ? QDate() : days.front().day;
    report.lastDay = days.empty() ? QDate() : days.back().day;
    report.zoneText = siteZoneText(zone.zone(), QDateTime(report.day, QTime(12, 0), zone.zone()));
    report.portCount = options.portCount;
    report.portCountSource = options.portCountSource;
    report.program = programText();
    report.madeAt = madeAt;
    const SizingResult sizing = computeSizing(countedSizingDays(days), options);
    report.figuresText = sizingSummaryText(sizing, options);
    const QString zoneSuffix = zoneCaptionSuffix(zone);

    // Every range section is built as a Capacity section without totals. Its summary kind is set
    // to CallDistribution so that rows are labelled by name rather than by hour.
    const auto section = [](const char* title, const QString& description) {
        DayReportSection s;
        s.kind = ReportKind::Capacity;
        s.title = QCoreApplication::translate("DayReport", title);
        s.description = description;
        s.totals = false;
        // Rows labelled by what they are, not by the hours of a day.
        s.summary.kind = ReportKind::CallDistribution;
        return s;
    };

    DayReportSection sized =
        section(QT_TRANSLATE_NOOP("DayReport", "Sizing"),
                QCoreApplication::translate(
                    "DayReport",
                    "The weekly high values (the mean of each week's three busiest daily busy "
                    "hours) with the growth line, its 90 % band and the traffic the port count "
                    "carries at the target; the weeks ahead are shaded. The rules:"));
    sized.chart = sizingChart(sizing, options, zoneSuffix);
    sized.wideColumns = true;
    sized.summary.caption = QCoreApplication::translate("DayReport", "Sizing figures");
    sized.summary.columns = {{QCoreApplication::translate("DayReport", "Figure"), {}, {}},
                             {QCoreApplication::translate("DayReport", "Value"), {}, {}}};
    // Each sizing figure adds one line to the description after "The rules:" and one row to the
    // table. When the figure names the ports it needs, the value reads as "value; needs ports".
    for (const SizingFigure& f : sizingFigures(sizing, options)) {
        sized.description += QStringLiteral("\n") + f.name + QStringLiteral(": ") + f.formula;
        sized.summary.rows.append(
            {f.name, f.ports.isEmpty() ? f.shortValue
                                       //: a sizing figure's value, then the ports it needs
                                       : QCoreApplication::translate("DayReport", "%1; needs %2")
                                             .arg(f.shortValue, f.ports)});
    }
    report.sections.push_back(std::move(sized));

    DayReportSection peaks = section(
        QT_TRANSLATE_NOOP("DayReport", "Daily Peaks"),
        QCoreApplication::translate("DayReport",
                                    "Each day's peak of busy ports and its busy-hour traffic in "
                                    "erlangs, against the port count."));
    peaks.chart = trendsPeakChart(days, zoneSuffix, options.portCountSource);
    report.sections.push_back(std::move(peaks));

    DayReportSection calls =
        section(QT_TRANSLATE_NOOP("DayReport", "Calls per Day"),
                QCoreApplication::translate("DayReport", "The calls of each type on each day."));
    calls.chart = trendsCallsChart(days, zoneSuffix);
    report.sections.push_back(std::move(calls));

    DayReportSection heat = section(
        QT_TRANSLATE_NOOP("DayReport", "Heat Map"),
        QCoreApplication::translate("DayReport",
                                    "The highest busy ports by hour and day (by weekday, averaged "
                                    "over the complete days, beyond five weeks); the busiest hour "
                                    "of each row is outlined."));
    heat.heatMap = heatMapOf(days, HeatMeasure::BusyPorts, zoneSuffix);
    report.sections.push_back(std::move(heat));

    DayReportSection grid =
        section(QT_TRANSLATE_NOOP("DayReport", "Days"),
                QCoreApplication::translate("DayReport",
                                            "Each day of the range; a partial day is starred, and "
                                            "only complete days are sized."));
    // The days grid is a table only; no chart is drawn for it.
    grid.hasChart = false;
    grid.summary.caption = QCoreApplication::translate("DayReport", "Days");
    // The grid's columns that fit across a page: day, calls, peak, busy hour, ports needed
    // and coverage.
    constexpr int kShown[] = {0, 5, 6, 8, 9, 13, 14};
    const QStringList header = trendsGridHeader();
    for (const int c : kShown) {
        // Spaced, so a narrow column's heading wraps between its words.
        grid.summary.columns.append(
            {QString(header.value(c)).replace(QLatin1Char('_'), QLatin1Char(' ')), {}, {}});
    }
    for (const DayResult& d : days) {
        const QStringList row = trendsGridRow(d);
        QStringList cells;
        for (const int c : kShown) {
            // An index beyond a row's cells gives an empty cell, so a short row still fills every
            // shown column.
            cells << (c == 0 ? trendsDayName(d) : row.value(c));
        }
        grid.summary.rows.append(cells);
    }
    report.sections.push_back(std::move(grid));
    return report;
}

// An invalid day falls back to today's date. The file is named DayReport_ with the ISO date, such
// as DayReport_2024-03-05.pdf, inside folder.
QString defaultDayReportPath(const QDate& day, const QString& folder) {
    const QDate d = day.isValid() ? day : QDate::currentDate();
    return QDir(folder).filePath(QStringLiteral("DayReport_%1.pdf").arg(d.toString(Qt::ISODate)));
}

}  // namespace tarvelin
