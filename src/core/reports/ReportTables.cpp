#include "core/reports/ReportTables.h"

#include "core/data/PortDictionary.h"
#include "core/data/SqlHelpers.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

#include <sqlite3.h>

namespace tarvelin {

namespace {

bool validMinute(int minute) {
    return minute >= 0 && minute < kMinutesPerDay;
}

bool inWindow(const RawPortRecord& r, MinuteWindow window) {
    // Literal rule: a call that crosses midnight (EndMinute < StartMinute) counts when its
    // EndMinute lies before the window's end.
    return r.startMinute >= window.startMinute && r.endMinute <= window.endMinute;
}

/** The per-type slot of a call type in column order inbound, MWI, notification, TRAP;
    -1 for a type counted nowhere. */
int typeSlot(int callType) {
    switch (callType) {
        case CallTypeInbound:
            return 0;
        case CallTypeMWI:
            return 1;
        case CallTypeNotification:
            return 2;
        case CallTypeTRAP:
            return 3;
        default:
            return -1;
    }
}

qint32& slotCounter(CallTrafficRow& row, int slot) {
    switch (slot) {
        case 0:
            return row.inboundCalls;
        case 1:
            return row.mwiDialouts;
        case 2:
            return row.notificationDialouts;
        default:
            return row.trapDialouts;
    }
}

qint32& slotCounter(CallDistributionRow& row, int slot) {
    switch (slot) {
        case 0:
            return row.inboundCalls;
        case 1:
            return row.mwiDialouts;
        case 2:
            return row.notificationDialouts;
        default:
            return row.trapDialouts;
    }
}

std::pair<qint32&, double&> slotPair(PortTimeUsageRow& row, int slot) {
    switch (slot) {
        case 0:
            return {row.inboundCalls, row.inboundCallSeconds};
        case 1:
            return {row.mwiDialouts, row.mwiDialoutSeconds};
        case 2:
            return {row.notificationDialouts, row.notificationDialoutSeconds};
        default:
            return {row.trapDialouts, row.trapDialoutSeconds};
    }
}

void setError(QString* error, const QString& text) {
    if (error) {
        *error = text;
    }
}

std::optional<int> readNullableInt(const QVariant& value) {
    if (value.isNull()) {
        return std::nullopt;
    }
    return value.toInt();
}

/**
 * Binds one row's values to a prepared insert of the working database, as the Qt SQLite
 * driver binds them (integers, reals, text as UTF-16, a null text or an absent number as
 * NULL), without a QVariant per value: a day's tables hold thousands of rows.
 */
class RowBinder {
public:
    explicit RowBinder(sqlite3_stmt* statement) : m_s(statement) {}
    void operator()(int column, int value) { sqlite3_bind_int(m_s, column + 1, value); }
    void operator()(int column, double value) { sqlite3_bind_double(m_s, column + 1, value); }
    void operator()(int column, std::optional<int> value) {
        if (value) {
            sqlite3_bind_int(m_s, column + 1, *value);
        } else {
            sqlite3_bind_null(m_s, column + 1);
        }
    }
    void operator()(int column, const QString& value) {
        if (value.isNull()) {
            sqlite3_bind_null(m_s, column + 1);
        } else {
            sqlite3_bind_text16(m_s, column + 1, value.utf16(),
                                static_cast<int>(value.size() * qsizetype(sizeof(QChar))),
                                SQLITE_TRANSIENT);
        }
    }

private:
    sqlite3_stmt* m_s;
};

/** Replaces every row of \a table in one transaction with one prepared insert. */
template <typename Row, typename Bind>
bool replaceTable(QSqlDatabase db, const QString& table, const char* insertSql,
                  const std::vector<Row>& rows, Bind bind, QString* error) {
    const QVariant handle = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        setError(error, QCoreApplication::translate(
                            "LocalDatabase", "The local database is not an open SQLite database."));
        return false;
    }
    sqlite3* sqlite = *static_cast<sqlite3* const*>(handle.constData());
    TransactionGuard transaction(db);
    if (!transaction.isActive()) {
        setError(error, transaction.lastError().text());
        return false;
    }
    QSqlQuery clear(db);
    if (!clear.exec(QStringLiteral("DELETE FROM ") + table)) {
        setError(error, clear.lastError().text());
        return false;
    }
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(sqlite, insertSql, -1, &insert, nullptr) != SQLITE_OK) {
        setError(error, QString::fromUtf8(sqlite3_errmsg(sqlite)));
        sqlite3_finalize(insert);
        return false;
    }
    RowBinder binder(insert);
    for (const Row& row : rows) {
        bind(binder, row);
        const int rc = sqlite3_step(insert);
        sqlite3_reset(insert);
        if (rc != SQLITE_DONE) {
            setError(error, QString::fromUtf8(sqlite3_errmsg(sqlite)));
            sqlite3_finalize(insert);
            return false;
        }
    }
    sqlite3_finalize(insert);
    if (!transaction.commit()) {
        setError(error, transaction.lastError().text());
        return false;
    }
    return true;
}

/** Runs \a sql and hands every row to \a take; false with \a error when the query fails. */
template <typename Take>
bool readRows(QSqlDatabase db, const QString& sql, Take take, QString* error) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        setError(error, query.lastError().text());
        return false;
    }
    while (query.next()) {
        take(query);
    }
    return true;
}

}  // namespace

std::vector<PortAvailabilityRow> computePortAvailability(std::span<const RawPortRecord> raw,
                                                         int maxLinesAvailable) {
    std::vector<PortAvailabilityRow> rows(kMinutesPerDay);
    for (int m = 0; m < kMinutesPerDay; ++m) {
        rows[m].minute = m;
        rows[m].minLinesAvailableToTakeCalls = maxLinesAvailable;
    }
    for (const RawPortRecord& r : raw) {
        if (!validMinute(r.startMinute)) {
            continue;
        }
        PortAvailabilityRow& row = rows[r.startMinute];
        if (!row.lastMinLinesAvailableToTakeCalls) {
            // First call of the minute: its values replace the no-call defaults.
            row.minLinesAvailableToTakeCalls = r.linesAvailableToTakeCalls;
            row.maxLinesInUse = std::max(0, r.linesInUse);
        } else {
            row.minLinesAvailableToTakeCalls =
                std::min(row.minLinesAvailableToTakeCalls, r.linesAvailableToTakeCalls);
            row.maxLinesInUse = std::max(row.maxLinesInUse, r.linesInUse);
        }
        row.lastMinLinesAvailableToTakeCalls = r.linesAvailableToTakeCalls;
        row.lastMaxLinesInUse = r.linesInUse;
    }
    return rows;
}

std::vector<CallTrafficRow> computeCallTraffic(std::span<const RawPortRecord> raw) {
    std::vector<CallTrafficRow> rows(kMinutesPerDay);
    for (int m = 0; m < kMinutesPerDay; ++m) {
        rows[m].minute = m;
    }
    for (const RawPortRecord& r : raw) {
        const int slot = typeSlot(r.callType);
        if (slot < 0 || !validMinute(r.startMinute)) {
            continue;
        }
        ++slotCounter(rows[r.startMinute], slot);
    }
    return rows;
}

std::vector<CallDistributionRow> computeCallDistribution(std::span<const RawPortRecord> raw,
                                                         MinuteWindow window, int maxPortId,
                                                         const PortDictionary& ports) {
    std::vector<CallDistributionRow> rows(std::max(0, maxPortId));
    for (int p = 1; p <= maxPortId; ++p) {
        rows[p - 1].port = p;
        rows[p - 1].portName = ports.strGetNameFromPortID(p);
    }
    for (const RawPortRecord& r : raw) {
        const int slot = typeSlot(r.callType);
        if (slot < 0 || r.port < 1 || r.port > maxPortId || !inWindow(r, window)) {
            continue;
        }
        ++slotCounter(rows[r.port - 1], slot);
    }
    return rows;
}

std::vector<PortTimeUsageRow> computePortTimeUsage(std::span<const RawPortRecord> raw,
                                                   MinuteWindow window, int maxPortId,
                                                   const PortDictionary& ports) {
    std::vector<PortTimeUsageRow> rows(std::max(0, maxPortId));
    for (int p = 1; p <= maxPortId; ++p) {
        rows[p - 1].port = p;
        rows[p - 1].portName = ports.strGetNameFromPortID(p);
    }
    for (const RawPortRecord& r : raw) {
        const int slot = typeSlot(r.callType);
        if (slot < 0 || r.seconds < 0 || r.port < 1 || r.port > maxPortId || !inWindow(r, window)) {
            continue;
        }
        auto [count, seconds] = slotPair(rows[r.port - 1], slot);
        ++count;
        seconds += static_cast<double>(r.seconds);
    }
    return rows;
}

bool writePortAvailability(QSqlDatabase db, const std::vector<PortAvailabilityRow>& rows,
                           QString* error) {
    return replaceTable(
        db, QStringLiteral("PortAvailability"),
        "INSERT INTO PortAvailability (Minute, MinLinesAvailableToTakeCalls, "
        "MaxLinesInUse, LastMinLinesAvailableToTakeCalls, LastMaxLinesInUse) "
        "VALUES (?, ?, ?, ?, ?)",
        rows,
        [](RowBinder& q, const PortAvailabilityRow& r) {
            q(0, r.minute);
            q(1, r.minLinesAvailableToTakeCalls);
            q(2, r.maxLinesInUse);
            q(3, r.lastMinLinesAvailableToTakeCalls);
            q(4, r.lastMaxLinesInUse);
        },
        error);
}

std::vector<PortAvailabilityRow> readPortAvailability(QSqlDatabase db, QString* error) {
    std::vector<PortAvailabilityRow> rows;
    readRows(
        db,
        QStringLiteral("SELECT Minute, MinLinesAvailableToTakeCalls, MaxLinesInUse, "
                       "LastMinLinesAvailableToTakeCalls, LastMaxLinesInUse "
                       "FROM PortAvailability ORDER BY Minute"),
        [&](const QSqlQuery& q) {
            rows.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                            readNullableInt(q.value(3)), readNullableInt(q.value(4))});
        },
        error);
    return rows;
}

bool writeCallTraffic(QSqlDatabase db, const std::vector<CallTrafficRow>& rows, QString* error) {
    return replaceTable(
        db, QStringLiteral("CallTraffic"),
        "INSERT INTO CallTraffic (Minute, InboundCalls, MWIDialouts, "
        "NotificationDialouts, TRAPDialouts) VALUES (?, ?, ?, ?, ?)",
        rows,
        [](RowBinder& q, const CallTrafficRow& r) {
            q(0, r.minute);
            q(1, r.inboundCalls);
            q(2, r.mwiDialouts);
            q(3, r.notificationDialouts);
            q(4, r.trapDialouts);
        },
        error);
}

std::vector<CallTrafficRow> readCallTraffic(QSqlDatabase db, QString* error) {
    std::vector<CallTrafficRow> rows;
    readRows(
        db,
        QStringLiteral("SELECT Minute, InboundCalls, MWIDialouts, NotificationDialouts, "
                       "TRAPDialouts FROM CallTraffic ORDER BY Minute"),
        [&](const QSqlQuery& q) {
            rows.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                            q.value(3).toInt(), q.value(4).toInt()});
        },
        error);
    return rows;
}

bool writeCallDistribution(QSqlDatabase db, const std::vector<CallDistributionRow>& rows,
                           QString* error) {
    return replaceTable(
        db, QStringLiteral("CallDistribution"),
        "INSERT INTO CallDistribution (Port, PortName, InboundCalls, "
        "MWIDialouts, NotificationDialouts, TRAPDialouts) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        rows,
        [](RowBinder& q, const CallDistributionRow& r) {
            q(0, r.port);
            q(1, r.portName);
            q(2, r.inboundCalls);
            q(3, r.mwiDialouts);
            q(4, r.notificationDialouts);
            q(5, r.trapDialouts);
        },
        error);
}

std::vector<CallDistributionRow> readCallDistribution(QSqlDatabase db, QString* error) {
    std::vector<CallDistributionRow> rows;
    readRows(
        db,
        QStringLiteral("SELECT Port, PortName, InboundCalls, MWIDialouts, "
                       "NotificationDialouts, TRAPDialouts FROM CallDistribution ORDER BY Port"),
        [&](const QSqlQuery& q) {
            rows.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(),
                            q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt()});
        },
        error);
    return rows;
}

bool writePortTimeUsage(QSqlDatabase db, const std::vector<PortTimeUsageRow>& rows,
                        QString* error) {
    return replaceTable(
        db, QStringLiteral("PortTimeUsage"),
        "INSERT INTO PortTimeUsage (Port, PortName, InboundCalls, "
        "InboundCallSeconds, MWIDialouts, MWIDialoutSeconds, "
        "NotificationDialouts, NotificationDialoutSeconds, TRAPDialouts, "
        "TRAPDialoutSeconds) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        rows,
        [](RowBinder& q, const PortTimeUsageRow& r) {
            q(0, r.port);
            q(1, r.portName);
            q(2, r.inboundCalls);
            q(3, r.inboundCallSeconds);
            q(4, r.mwiDialouts);
            q(5, r.mwiDialoutSeconds);
            q(6, r.notificationDialouts);
            q(7, r.notificationDialoutSeconds);
            q(8, r.trapDialouts);
            q(9, r.trapDialoutSeconds);
        },
        error);
}

std::vector<PortTimeUsageRow> readPortTimeUsage(QSqlDatabase db, QString* error) {
    std::vector<PortTimeUsageRow> rows;
    readRows(
        db,
        QStringLiteral("SELECT Port, PortName, InboundCalls, InboundCallSeconds, MWIDialouts, "
                       "MWIDialoutSeconds, NotificationDialouts, NotificationDialoutSeconds, "
                       "TRAPDialouts, TRAPDialoutSeconds FROM PortTimeUsage ORDER BY Port"),
        [&](const QSqlQuery& q) {
            rows.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(),
                            q.value(3).toDouble(), q.value(4).toInt(), q.value(5).toDouble(),
                            q.value(6).toInt(), q.value(7).toDouble(), q.value(8).toInt(),
                            q.value(9).toDouble()});
        },
        error);
    return rows;
}

int tableRowCount(QSqlDatabase db, const QString& table) {
    // The name becomes part of the SQL text, so only the known tables are accepted.
    static const QStringList known = {
        QStringLiteral("RawPortData"),   QStringLiteral("PortAvailability"),
        QStringLiteral("CallTraffic"),   QStringLiteral("CallDistribution"),
        QStringLiteral("PortTimeUsage"),
    };
    const auto it = std::find_if(known.begin(), known.end(), [&](const QString& name) {
        return name.compare(table, Qt::CaseInsensitive) == 0;
    });
    if (it == known.end()) {
        return -1;
    }
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + *it) || !query.next()) {
        return -1;
    }
    return query.value(0).toInt();
}

}  // namespace tarvelin
