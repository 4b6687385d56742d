#pragma once

#include "core/reports/ChartModel.h"
#include "core/reports/DayResults.h"
#include "core/reports/ReportKind.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace tarvelin {

/** "Tue 10 Mar": a day as the trends charts and the heat map name it, in the default
    locale's words. */
QString shortDayText(QDate day);
/** The day as the trends name it: starred when the data covers only part of it. */
QString trendsDayName(const DayResult& day);
/** Why a day is not a whole one (for the grid's rows and hovers); empty for a complete day. */
QString trendsCoverageNote(const DayResult& day);

/** Daily peak busy ports and the port count as lines, with the busy-hour traffic in erlangs
    as a second line; one category per day. A port count set by hand is named as such. */
ChartModel trendsPeakChart(const std::vector<DayResult>& days, const QString& zoneSuffix,
                           const PortCountSource& portCount = {});
/** The calls of each day, stacked by call type. */
ChartModel trendsCallsChart(const std::vector<DayResult>& days, const QString& zoneSuffix);

/** The summary grid of a range: one row per day. A day without data has its day and
    coverage, and no figures. */
QStringList trendsCsvHeader();
/** The CSV header's names as the days grid shows them, in the user's language. */
QStringList trendsGridHeader();
QStringList trendsCsvRow(const DayResult& day);
/** The CSV row with the coverage in the user's language, as the days grid shows it. */
QStringList trendsGridRow(const DayResult& day);
/** The grid as CSV (CR LF lines, as the other summaries are saved). */
QByteArray trendsCsvBytes(const std::vector<DayResult>& days);

/** What the heat map's cells show for each hour. */
enum class HeatMeasure { BusyPorts, Erlangs };

/**
 * Hours of the day across, days down; for ranges longer than five weeks, the seven weekdays
 * down, each cell the mean over the complete days of that weekday. A cell without a value (an
 * hour skipped by a change of the clock, or outside the data) is empty.
 */
struct HeatMap {
    QString title;
    QString measureName;
    QStringList rows;
    /** Per row, 24 values; NaN for an empty cell. */
    std::vector<std::array<double, 24>> cells;
    /** Per row, how many days each cell stands for: the complete days averaged in a weekday
        row; 1 or 0 (outside the data) in a day's row, -1 for an hour the day did not have. */
    std::vector<std::array<int, 24>> counts;
    /** Per row, the hour with the highest value (the first of equals), or -1. */
    std::vector<int> busiestHour;
    double maxValue = 0;
    /** Values are whole numbers (busy ports of single days). */
    bool whole = true;
    bool weekdays = false;
};

/** Ranges longer than this many days are shown by weekday. */
inline constexpr int kHeatMapDaysByDate = 35;

HeatMap heatMapOf(const std::vector<DayResult>& days, HeatMeasure measure,
                  const QString& zoneSuffix);

/** A cell's value as the hover and the CSV show it ("12", "3.4"). */
QString heatValueText(const HeatMap& map, double value);

/**
 * Adds \a other's series of the report \a kind as a line over the loaded day's columns in
 * \a model, and names both days in the legend: port availability compares busy ports, call
 * traffic the calls per minute of the call types whose series \a shown marks (by the model's
 * series index; all when empty), capacity the highest busy ports.
 */
void addComparison(ChartModel& model, ReportKind kind, QDate loadedDay, const DayResult& other,
                   const std::vector<bool>& shown = {});

/** The day a comparison with \a loaded offers first: the week before when \a span covers it
    whole, else the nearest whole day before \a loaded, else after it; without a whole day,
    the week before moved inside the days \a span covers in \a zone. */
QDate comparedDayOffer(QDate loaded, const std::optional<DataSpan>& span, const LocalZone& zone);

}  // namespace tarvelin
