#pragma once

#include "core/data/RawPortRecord.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>
#include <variant>
#include <vector>

class QVariant;

namespace tarvelin {

class PortDictionary;

inline constexpr int kMinutesPerDay = 1440;

/** One row of PortAvailability. */
struct PortAvailabilityRow {
    int minute = 0;
    int minLinesAvailableToTakeCalls = 0;
    int maxLinesInUse = 0;
    std::optional<int> lastMinLinesAvailableToTakeCalls;  // NULL for a minute without calls
    std::optional<int> lastMaxLinesInUse;
    bool operator==(const PortAvailabilityRow&) const = default;
};

/** One row of CallTraffic. */
struct CallTrafficRow {
    int minute = 0;
    qint32 inboundCalls = 0;
    qint32 mwiDialouts = 0;
    qint32 notificationDialouts = 0;
    qint32 trapDialouts = 0;
    bool operator==(const CallTrafficRow&) const = default;
};

/** One row of CallDistribution. */
struct CallDistributionRow {
    int port = 0;
    QString portName;
    qint32 inboundCalls = 0;
    qint32 mwiDialouts = 0;
    qint32 notificationDialouts = 0;
    qint32 trapDialouts = 0;
    bool operator==(const CallDistributionRow&) const = default;
};

/** One row of PortTimeUsage. */
struct PortTimeUsageRow {
    int port = 0;
    QString portName;
    qint32 inboundCalls = 0;
    double inboundCallSeconds = 0;
    qint32 mwiDialouts = 0;
    double mwiDialoutSeconds = 0;
    qint32 notificationDialouts = 0;
    double notificationDialoutSeconds = 0;
    qint32 trapDialouts = 0;
    double trapDialoutSeconds = 0;
    bool operator==(const PortTimeUsageRow&) const = default;
};

/** The time window of the per-port reports, in minutes of the day (both inclusive). */
struct MinuteWindow {
    int startMinute = 0;
    int endMinute = 1439;
};

// The computations: one pass over RawPortData in its stored order.

std::vector<PortAvailabilityRow> computePortAvailability(std::span<const RawPortRecord> raw,
                                                         int maxLinesAvailable);
std::vector<CallTrafficRow> computeCallTraffic(std::span<const RawPortRecord> raw);
/** Rows for ports 1 .. maxPortId; only calls that start and end inside \a window count. */
std::vector<CallDistributionRow> computeCallDistribution(std::span<const RawPortRecord> raw,
                                                         MinuteWindow window, int maxPortId,
                                                         const PortDictionary& ports);
/** As computeCallDistribution, with second sums; rows with negative Seconds are skipped. */
std::vector<PortTimeUsageRow> computePortTimeUsage(std::span<const RawPortRecord> raw,
                                                   MinuteWindow window, int maxPortId,
                                                   const PortDictionary& ports);

// The result tables in PortData.mdb. Writers replace the whole table in one transaction.

/** The value one stored column holds for a row: what the insert binds and the table CSV
    writes. A null text and an empty optional are NULL. */
using ColumnValue = std::variant<int, double, std::optional<int>, QStringView>;

/** One stored column of a result table and the member of the row that it holds. */
template <typename Row>
struct ResultColumn {
    const char* name;
    ColumnValue (*value)(const Row& row);
    void (*read)(Row& row, const QVariant& value);
};

/** A stored result table: its name, the column its rows are read back in the order of, and
    its columns in stored order. The insert, the select and the table CSV are made from this. */
template <typename Row>
struct ResultTable {
    const char* name;
    const char* orderBy;
    std::vector<ResultColumn<Row>> columns;
};

const ResultTable<PortAvailabilityRow>& portAvailabilityTable();
const ResultTable<CallTrafficRow>& callTrafficTable();
const ResultTable<CallDistributionRow>& callDistributionTable();
const ResultTable<PortTimeUsageRow>& portTimeUsageTable();

bool writePortAvailability(QSqlDatabase db, const std::vector<PortAvailabilityRow>& rows,
                           QString* error = nullptr);
std::vector<PortAvailabilityRow> readPortAvailability(QSqlDatabase db, QString* error = nullptr);
bool writeCallTraffic(QSqlDatabase db, const std::vector<CallTrafficRow>& rows,
                      QString* error = nullptr);
std::vector<CallTrafficRow> readCallTraffic(QSqlDatabase db, QString* error = nullptr);
bool writeCallDistribution(QSqlDatabase db, const std::vector<CallDistributionRow>& rows,
                           QString* error = nullptr);
/** In ascending port order. */
std::vector<CallDistributionRow> readCallDistribution(QSqlDatabase db, QString* error = nullptr);
bool writePortTimeUsage(QSqlDatabase db, const std::vector<PortTimeUsageRow>& rows,
                        QString* error = nullptr);
/** In ascending port order. */
std::vector<PortTimeUsageRow> readPortTimeUsage(QSqlDatabase db, QString* error = nullptr);

/** Number of rows in \a table (the per-minute tables are reused while they hold 2 or more);
    -1 when \a table is not one of the five tables of PortData.mdb or cannot be read. */
int tableRowCount(QSqlDatabase db, const QString& table);

}  // namespace tarvelin
