#pragma once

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
/** The capacity report's figures as "name,value" lines after a "Name,Value" header. */
QByteArray capacityFiguresCsvBytes(const CapacityFigures& figures);

}  // namespace tarvelin
