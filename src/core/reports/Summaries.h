#pragma once

#include "core/reports/Capacity.h"
#include "core/reports/ReportKind.h"
#include "core/reports/ReportTables.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

namespace tarvelin {

class PortDictionary;

/** One grid column of a summary: its header in the user's language, its key (found ignoring
    case) and its name in the CSV file, which is always English. */
struct SummaryColumn {
    QString header;
    QString key;
    QString csvName;
};

/**
 * A result table condensed for its summary window and CSV file. Column 0 is the row label
 * (hour or port name); every row holds one cell text per column. The CSV numbers data lines
 * 1 .. rows.size() in row order.
 */
struct SummaryTable {
    ReportKind kind = ReportKind::PortAvailability;
    QString caption;
    QList<SummaryColumn> columns;
    QList<QStringList> rows;
    /** Problems met while condensing (a port missing from the result table), to show. */
    QStringList messages;
    /** Per row of an hourly summary, whether the data covers its hour only in part. */
    QList<bool> partialRows;
};

/** Caption and columns of \a kind, without rows. Caption and column headers are in the user's
    language (as the window and the day report show them); the CSV names stay English. */
SummaryTable emptySummaryTable(ReportKind kind);

/** 24 hourly rows: the least ports available and the most ports in use of each hour. */
SummaryTable condensePortAvailability(const std::vector<PortAvailabilityRow>& rows);
/** 24 hourly rows: the calls of each type started in each hour. */
SummaryTable condenseCallTraffic(const std::vector<CallTrafficRow>& rows);
/** One row per port 1 .. rows.size(), labelled with the port's display name. */
SummaryTable condenseCallDistribution(const std::vector<CallDistributionRow>& rows,
                                      const PortDictionary& ports);
/** As condenseCallDistribution, with the second sums of each call type. */
SummaryTable condensePortTimeUse(const std::vector<PortTimeUsageRow>& rows,
                                 const PortDictionary& ports);

/** Whether the summary of \a kind has one row per hour of the day (else one per port). */
bool isHourlySummary(ReportKind kind);

/** "10:00–10:59" for the hour that row number \a hour (1 .. 24) stands for. */
QString clockHourText(int hour);
/** The clock hour of row \a row (0 .. 23) of an hourly summary, marked when the data covers
    it only in part: "18:00–18:59 (partial)". */
QString clockHourLabel(const SummaryTable& table, int row);

/** The day's line under a summary grid, one cell per column: counts and seconds summed; for
    port availability the most ports in use and the fewest available of the day. */
QStringList summaryTotals(const SummaryTable& table);

/** 24 hourly rows of the capacity report: highest busy ports, carried, inbound and dial-out
    erlangs, calls started and seconds with every port busy. */
SummaryTable condenseCapacity(const CapacityResult& capacity);

/** Reads the result table of \a kind from PortData.mdb and condenses it; on a read
    failure \a error says why and the table holds no rows. */
SummaryTable loadSummary(ReportKind kind, QSqlDatabase db, const PortDictionary& ports,
                         QString* error = nullptr);

/**
 * Marks what the data does not cover in an hourly summary: an hour wholly outside the local
 * minutes \a coveredFrom .. \a coveredTo keeps its label but no values (not 0 calls or every
 * port free), and one partly outside is labelled so. Per-port summaries are left as they are.
 */
void markSummaryCoverage(SummaryTable& table, int coveredFrom, int coveredTo);

/** The message shown when port \a port has no row in the per-port result table. */
QString missingPortMessage(ReportKind kind, int port);

/** The CSV text: the columns' CSV names a comma and a space apart, then "i,v1,v2,..." per
    row; CR LF line ends, UTF-8. */
QByteArray summaryCsvBytes(const SummaryTable& table);

/** stem + the day as YYYY-MM-DD + ".csv" in \a documentsDir; today's date stands in for an
    invalid \a day. */
QString defaultCsvFileName(ReportKind kind, const QDate& day, const QString& documentsDir);

}  // namespace tarvelin
