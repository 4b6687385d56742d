#pragma once

#include "core/data/DataCoverage.h"
#include "core/data/RawPortRecord.h"
#include "core/reports/Capacity.h"
#include "core/reports/ReportTables.h"
#include "core/reports/Sizing.h"
#include "core/support/CsvWriter.h"

#include <QByteArray>

#include <span>
#include <vector>

namespace tarvelin {

/**
 * A result table as CSV: a header line of the table's column names in table order, then one
 * line per row. NULL is an empty field, date-times are "yyyy-MM-dd HH:mm:ss", whole numbers
 * carry no decimals, a field with a comma, quote, CR or LF is quoted (quotes doubled), and
 * lines end with CR LF like the summary files. UTF-8.
 */
QByteArray tableCsvBytes(std::span<const RawPortRecord> rows);
QByteArray tableCsvBytes(const std::vector<PortAvailabilityRow>& rows);
QByteArray tableCsvBytes(const std::vector<CallTrafficRow>& rows);
QByteArray tableCsvBytes(const std::vector<CallDistributionRow>& rows);
QByteArray tableCsvBytes(const std::vector<PortTimeUsageRow>& rows);
/** The capacity report per minute: Minute, HighestBusy, LowestBusy, MeanBusy, CallsStarted;
    a minute without seconds (skipped by the clock) has empty busy fields. */
QByteArray tableCsvBytes(const std::vector<CapacityMinute>& rows);
/** The capacity report's figures as "name,value" lines after a "Name,Value" header, then
    data_first and data_last (the local time of the source's first and last record, empty
    without records), the loaded day's coverage, and where the port count came from
    (port_count_source "port_list" or "set_by_hand", and port_list_size); for a day read up
    to \a asOfUtc, then as_of (its local time) and calls_in_progress. */
QByteArray capacityFiguresCsvBytes(const CapacityFigures& figures,
                                   const std::optional<DataSpan>& span, const LocalZone& zone,
                                   DayCoverage coverage, const PortCountSource& portCount,
                                   std::optional<WallSeconds> asOfUtc = std::nullopt,
                                   qint64 callsInProgress = 0);

/** One day of the coverage report: its coverage, the span of its own records (none without
    records) and its calls. */
struct CoverageDay {
    QDate day;
    DayCoverage coverage = DayCoverage::None;
    std::optional<DataSpan> records;
    qint64 calls = 0;
};

/**
 * The coverage report: the header "day,coverage,first_record,last_record,calls", a first row
 * with an empty day and coverage that gives the whole source's first and last record, then a
 * row per day. Record times are local "yyyy-MM-dd HH:mm:ss", empty without records.
 */
QByteArray coverageCsvBytes(const std::optional<DataSpan>& span, const LocalZone& zone,
                            const std::vector<CoverageDay>& days);

/**
 * A range's sizing as "name,value" lines after a "Name,Value" header: counted_days,
 * port_count, blocking_target, busiest_day, busiest_day_erlangs, tcbh_start, tcbh_erlangs,
 * normal_load_days, normal_load_erlangs, high_load_days, high_load_erlangs,
 * ports_needed_busiest_day, ports_needed_tcbh, ports_needed_normal_load,
 * ports_needed_high_load, offered_erlangs, offered_state, growth_weeks,
 * growth_erlangs_per_week, growth_low, growth_high, growth_state, runout_week,
 * runout_earliest, runout_latest. What does not exist (no growth line, no run-out) is empty.
 * When counted days held no record at all, three lines follow: stretches_without_records and
 * days_without_records (their counts), and without_records (each stretch as
 * "2026-03-02/2026-03-08", separated by spaces).
 */
QByteArray sizingFiguresCsvBytes(const SizingResult& sizing, const SizingOptions& options);

/** The weeks of a sizing: week (its Monday), counted_days, week_high_erlangs, then the growth
    line and its band in that week (empty without a line). */
QByteArray sizingWeeksCsvBytes(const SizingResult& sizing);

}  // namespace tarvelin
