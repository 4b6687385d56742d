#pragma once

#include "core/data/RawPortRecord.h"
#include "core/reports/Capacity.h"
#include "core/reports/ReportTables.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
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

/** One field, quoted when it holds a comma, a quote, CR or LF; NUL characters dropped. */
QString csvField(const QString& text);
/** A text value (a port name, a phone number) ready for csvField(): one that begins with =,
    +, -, @, a tab or CR gets a leading ' so that spreadsheets show it as text, not a formula. */
QString csvText(const QString& text);
/** A number field: whole values without decimals, others with as many digits as needed. */
QString csvNumber(double value);
QString csvNumber(std::optional<int> value);

}  // namespace tarvelin
