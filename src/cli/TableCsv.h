#pragma once

#include "core/data/DataCoverage.h"
#include "core/data/RawPortRecord.h"
#include "core/reports/Capacity.h"
#include "core/reports/ReportTables.h"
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
    without records) and the loaded day's coverage; for a day read up to \a asOfUtc, then
    as_of (its local time) and calls_in_progress. */
QByteArray capacityFiguresCsvBytes(const CapacityFigures& figures,
                                   const std::optional<DataSpan>& span, const LocalZone& zone,
                                   DayCoverage coverage,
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

}  // namespace tarvelin
