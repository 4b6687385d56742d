#pragma once

#include "core/reports/ReportEngine.h"

#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tarvelin {

/** What one category of the X axis stands for. */
enum class ChartAxis { Minutes, Ports };

/** How the column series of one category share it: on top of each other (parts of one
    total), or each from zero with the shorter in front (readings that do not add up). */
enum class ColumnLayout { Stacked, Overlaid };

/** Which value a column shows when it is narrower than a pixel and so stands for several
    categories: the highest (a peak is never hidden) or the lowest (a dip is never hidden). */
enum class Extreme { Highest, Lowest };

enum class SeriesStyle { Columns, Line };

struct ChartSeries {
    /** Legend text; also the hover text of its value. */
    QString name;
    /** Colour as 0xRRGGBB, the same on screen, on paper and in files. */
    std::uint32_t rgb = 0;
    /** One value per category. */
    std::vector<double> values;
    SeriesStyle style = SeriesStyle::Columns;
    Extreme extreme = Extreme::Highest;
    /** The CallType the series counts; 0 for a series of no single call type. */
    int callType = 0;
    /** A line drawn dashed: another day's, told apart from the day's own at a glance. */
    bool dashed = false;
    /** Another day's line has data where that day's records reach, not where the chart's
        day does: set, it is drawn over categories first .. last (excluded) alone, whatever
        the chart's own stretches without data. */
    std::optional<std::pair<int, int>> ownData;
    bool operator==(const ChartSeries&) const = default;
};

/** The day's highest point, marked on the chart and named in the header. */
struct ChartPeak {
    int category = 0;
    double value = 0;
    /** The series that holds the value; kStackTotal when it is the stacked columns' total. */
    int series = -1;
    bool operator==(const ChartPeak&) const = default;
};
inline constexpr int kStackTotal = -1;

/** A stretch of categories shaded behind the columns (the busy hour), named in the legend. */
struct ChartBand {
    double first = 0;
    double last = 0;
    QString name;
    std::uint32_t rgb = 0xFFF1C1;
    bool operator==(const ChartBand&) const = default;
};

/** A stretch of categories the source's records do not reach: drawn as no data, never as
    free ports or zero calls. */
struct ChartGap {
    double first = 0;
    double last = 0;  // excluded
    /** Later than the day has been read up to (live): not yet, rather than no data. */
    bool notYet = false;
    bool operator==(const ChartGap&) const = default;
};

/**
 * Everything a report chart shows, as a plain value: built from a result table by one of
 * the functions below, drawn by ChartPainter on screen, paper and into files.
 */
struct ChartModel {
    ChartAxis axis = ChartAxis::Minutes;
    QStringList header;
    QString xTitle;
    QString yTitle;
    QString footnote;
    /** Per category: the minute of the day, or the port number. */
    std::vector<int> keys;
    /** Per category on a port axis: the port's whole name. */
    QStringList names;
    std::vector<ChartSeries> series;
    ColumnLayout layout = ColumnLayout::Stacked;
    /** Share of a category's width its columns take when they are wide enough to part. */
    double columnWidth = 1.0;
    /** Values that are counts (ports, calls) get whole-number ticks; erlangs may not. */
    bool wholeValues = true;
    std::optional<ChartPeak> peak;
    std::optional<ChartBand> band;
    std::vector<ChartGap> noData;

    int categoryCount() const { return int(keys.size()); }
    /** False for a category inside a stretch without data. */
    bool hasData(int category) const;
    /** Whether series \a series has a value at \a category: its own span, or the chart's. */
    bool seriesHasData(int series, int category) const;
    /** "10:42" on a minute axis, the port's name on a port axis. */
    QString categoryText(int category) const;
};

/** How the per-port charts order their ports. */
enum class PortOrder { Name, Busiest };

/** What the charts name besides the table: the day, and the time window's clock times. */
struct ChartContext {
    QDate day;
    /** Appended to the first header line (e.g. the site's time zone); may be empty. */
    QString zoneSuffix;
    QTime from = QTime(0, 0);
    QTime to = QTime(23, 59, 59);
    PortOrder order = PortOrder::Name;
    /** The local minutes the source's records cover, first to last (last < first: none). */
    int coveredFrom = 0;
    int coveredTo = 24 * 60 - 1;
    /** Whether the capacity's port count was set by hand. */
    PortCountSource portCount;
    /** A day read up to an instant (live): its local clock time and the calls still in
        progress then. */
    std::optional<QTime> liveAsOf;
    std::optional<WallSeconds> liveAsOfUtc;
    qint64 callsInProgress = 0;
    /** The series shown, by index (empty: all of them): the peak named and marked is one of
        what is shown. */
    std::vector<bool> shown;
    bool isShown(int series) const {
        return series < 0 || series >= int(shown.size()) || shown[series];
    }
};

struct LoadedDay;
/** The context of a loaded day: the day, its zone's caption, its coverage, the moment it was
    read up to; \a portCount is how the capacity's port count was chosen. */
ChartContext dayChartContext(const LoadedDay& day, const PortCountSource& portCount);

/** Marks the minutes outside \a context's coverage as no data, and says so in the header. */
void markCoverage(ChartModel& model, const ChartContext& context);

/** Colour of a call type (CallType values), the same in every chart. */
std::uint32_t callTypeRgb(int callType);

/** "10:42" for minute 642. */
QString minuteText(int minute);

/** \a time in the locale's long time format without a zone name. */
QString longTimeText(const QTime& time);

/** Natural order of port names: "Port 2" before "Port 10"; negative, zero or positive. */
int compareNatural(const QString& a, const QString& b);

/** The size of a report's chart in its window at the opening size, in logical pixels; the
    headless command draws charts at this size. */
QSize reportChartSize(ReportKind kind);

/** The chart of \a table: dispatches to the builders below, then marks what the data does
    not cover. */
ChartModel chartModel(const ReportTable& table, const ChartContext& context);

/** With \a inProgress, the ports busy with calls in progress as a line over the columns. */
ChartModel portAvailabilityChart(const std::vector<PortAvailabilityRow>& rows,
                                 const ChartContext& context,
                                 const CapacityResult* inProgress = nullptr);
ChartModel callTrafficChart(const std::vector<CallTrafficRow>& rows, const ChartContext& context);
ChartModel callDistributionChart(const std::vector<CallDistributionRow>& rows,
                                 const ChartContext& context);
ChartModel portTimeUseChart(const std::vector<PortTimeUsageRow>& rows, const ChartContext& context);
/** Highest busy ports per minute as columns, the port count and the mean busy ports of each
    hour as lines, the busy hour shaded and the peak marked. */
ChartModel capacityChart(const CapacityResult& capacity, const ChartContext& context);

/** Series of the port availability chart: free ports, busy ports (the server's counters at
    call starts) and the ports busy with calls in progress (exact, every second). */
inline constexpr int kFreePortsSeries = 0;
inline constexpr int kBusyPortsSeries = 1;
inline constexpr int kInProgressSeries = 2;

}  // namespace tarvelin
