/*
 * Builds the four report tables from a day's raw port records and stores them in, or reads them
 * back from, the working SQLite database. Each compute function makes one pass over the records
 * and fills a vector that is indexed by minute (0..1439) or by port (port p at index p-1). Each
 * stored table is described once by a static ResultTable whose columns pair a row member with a
 * getter and a setter. writeTable builds the INSERT from that description and readTable builds the
 * SELECT. replaceTable does the writing: it takes the raw sqlite3 handle from the Qt driver,
 * deletes every row and inserts the new ones through RowBinder, all in one transaction.
 */
#include "core/reports/ReportTables.h"

#include "core/data/PortDictionary.h"
#include "core/data/SqlHelpers.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <vector>

#include <sqlite3.h>

namespace tarvelin {

namespace {

// Guards the index into the 1440 per-minute rows, so a record whose start minute lies outside the
// day is skipped rather than written out of bounds.
bool validMinute(int minute) {
    return minute >= 0 && minute < kMinutesPerDay;
}

// Both window ends are inclusive. With window 60..119, a call from 100 to 119 counts and a call
// from 100 to 120 does not.
bool inWindow(const RawPortRecord& r, MinuteWindow window) {
    // Literal rule: a call that crosses midnight (EndMinute < StartMinute) counts when its
    // EndMinute lies before the window's end.
    return r.startMinute >= window.startMinute && r.endMinute <= window.endMinute;
}

/** The per-type slot of a call type in column order inbound, MWI, notification, TRAP;
    -1 for a type counted nowhere. */
int typeSlot(int callType) {
    // The slot is the index that slotCounter and slotPair take. Every compute function skips a
    // record whose slot is -1, so unknown call types are counted nowhere.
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

// Callers pass only slots 0..3. The -1 from typeSlot must be filtered out first, because any slot
// other than 0..2 selects the TRAP counter.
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

// Same slot-to-column mapping as the CallTrafficRow overload.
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

// Returns references into the row, so the structured binding in computePortTimeUsage updates the
// row's count and seconds in place.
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

// The error pointer is optional throughout this file; a null pointer means the caller does not
// want the text.
void setError(QString* error, const QString& text) {
    if (error) {
        *error = text;
    }
}

// A NULL column becomes an empty optional rather than 0. This keeps a minute without calls
// distinguishable from one whose last value was 0.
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
    // The statement is not owned: replaceTable prepares it and finalizes it.
    explicit RowBinder(sqlite3_stmt* statement) : m_s(statement) {}
    void operator()(int column, const ColumnValue& value) {
        // Columns are numbered from 0 here, while SQLite parameter indexes start at 1, hence the
        // +1. std::visit picks the bind overload that matches the variant's alternative.
        std::visit([this, column](const auto& v) { bind(column + 1, v); }, value);
    }

private:
    void bind(int index, int value) { sqlite3_bind_int(m_s, index, value); }
    void bind(int index, double value) { sqlite3_bind_double(m_s, index, value); }
    void bind(int index, std::optional<int> value) {
        if (value) {
            sqlite3_bind_int(m_s, index, *value);
        } else {
            sqlite3_bind_null(m_s, index);
        }
    }
    // A null view binds NULL; an empty but non-null view binds empty text. The length is given in
    // bytes (characters times 2), and SQLITE_TRANSIENT makes SQLite copy the text before
    // returning.
    void bind(int index, QStringView value) {
        if (value.isNull()) {
            sqlite3_bind_null(m_s, index);
        } else {
            sqlite3_bind_text16(m_s, index, value.utf16(),
                                static_cast<int>(value.size() * qsizetype(sizeof(QChar))),
                                SQLITE_TRANSIENT);
        }
    }

    sqlite3_stmt* m_s;
};

/** Replaces every row of \a table in one transaction with one prepared insert. */
template <typename Row, typename Bind>
bool replaceTable(QSqlDatabase db, const QString& table, const char* insertSql,
                  const std::vector<Row>& rows, Bind bind, QString* error) {
    // The raw C API is used below, so only a driver handle whose type is sqlite3* is accepted. A
    // closed database or any other driver fails here, before any data is touched.
    const QVariant handle = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        setError(error, QCoreApplication::translate(
                            "LocalDatabase", "The local database is not an open SQLite database."));
        return false;
    }
    // The variant's data holds the sqlite3 pointer itself.
    sqlite3* sqlite = *static_cast<sqlite3* const*>(handle.constData());
    // The delete and every insert happen inside this transaction. Each early return below leaves
    // without calling commit().
    TransactionGuard transaction(db);
    if (!transaction.isActive()) {
        setError(error, transaction.lastError().text());
        return false;
    }
    QSqlQuery clear(db);
    // The table name is concatenated into the SQL; it comes from the static ResultTable
    // descriptions.
    if (!clear.exec(QStringLiteral("DELETE FROM ") + table)) {
        setError(error, clear.lastError().text());
        return false;
    }
    sqlite3_stmt* insert = nullptr;
    // Prepared once and reused for every row. sqlite3_finalize accepts the null statement left by
    // a failed prepare.
    if (sqlite3_prepare_v2(sqlite, insertSql, -1, &insert, nullptr) != SQLITE_OK) {
        setError(error, QString::fromUtf8(sqlite3_errmsg(sqlite)));
        sqlite3_finalize(insert);
        return false;
    }
    RowBinder binder(insert);
    for (const Row& row : rows) {
        bind(binder, row);
        // The result code is kept before the reset. Resetting after every step lets the next row
        // rebind all of its columns.
        const int rc = sqlite3_step(insert);
        sqlite3_reset(insert);
        // A failure on any row abandons the whole replacement without committing.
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
    // Rows are only read in order, so a forward-only query is enough.
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        setError(error, query.lastError().text());
        return false;
    }
    // A query that returns no rows still returns true, with take never called.
    while (query.next()) {
        take(query);
    }
    return true;
}

// Overloads are chosen by the member's type; NULL reads as 0 for int and double.
void readValue(int& to, const QVariant& value) {
    to = value.toInt();
}
void readValue(double& to, const QVariant& value) {
    to = value.toDouble();
}
void readValue(QString& to, const QVariant& value) {
    to = value.toString();
}
void readValue(std::optional<int>& to, const QVariant& value) {
    to = readNullableInt(value);
}

// Recovers the row type from a pointer-to-member type; for example, int CallTrafficRow::* gives
// CallTrafficRow.
template <typename Member>
struct MemberOf;
template <typename Row, typename T>
struct MemberOf<T Row::*> {
    using RowType = Row;
};

ColumnValue columnValue(int value) {
    return value;
}
ColumnValue columnValue(double value) {
    return value;
}
ColumnValue columnValue(std::optional<int> value) {
    return value;
}
// The view points into the row's string, so it is only valid while the row lives. writeTable binds
// it immediately.
ColumnValue columnValue(const QString& value) {
    return QStringView(value);
}

// Because the member is a template parameter, both lambdas capture nothing and convert to the
// plain function pointers of ResultColumn.
template <auto member>
ResultColumn<typename MemberOf<decltype(member)>::RowType> column(const char* name) {
    using Row = typename MemberOf<decltype(member)>::RowType;
    return {name, [](const Row& row) { return columnValue(row.*member); },
            [](Row& row, const QVariant& value) { readValue(row.*member, value); }};
}

// Joins the column names in stored order, for example "Port, PortName, InboundCalls, ...".
template <typename Row>
QString columnList(const ResultTable<Row>& table) {
    QStringList names;
    for (const ResultColumn<Row>& column : table.columns) {
        names << QLatin1String(column.name);
    }
    return names.join(QStringLiteral(", "));
}

// For CallTraffic this yields INSERT INTO CallTraffic (Minute, InboundCalls, MWIDialouts,
// NotificationDialouts, TRAPDialouts) VALUES (?, ?, ?, ?, ?). The text is UTF-8 because
// sqlite3_prepare_v2 takes char, and the byte array outlives the replaceTable call.
template <typename Row>
bool writeTable(QSqlDatabase db, const ResultTable<Row>& table, const std::vector<Row>& rows,
                QString* error) {
    QStringList marks;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        marks << QStringLiteral("?");
    }
    const QByteArray insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(QLatin1String(table.name), columnList(table), marks.join(QStringLiteral(", ")))
            .toUtf8();
    return replaceTable(
        db, QLatin1String(table.name), insert.constData(), rows,
        [&table](RowBinder& bind, const Row& row) {
            for (std::size_t i = 0; i < table.columns.size(); ++i) {
                bind(static_cast<int>(i), table.columns[i].value(row));
            }
        },
        error);
}

// The SELECT uses the same columnList as the INSERT, so result column i feeds columns[i]. When the
// query fails, the error is set and an empty vector is returned.
template <typename Row>
std::vector<Row> readTable(QSqlDatabase db, const ResultTable<Row>& table, QString* error) {
    std::vector<Row> rows;
    readRows(
        db,
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
            .arg(columnList(table), QLatin1String(table.name), QLatin1String(table.orderBy)),
        [&](const QSqlQuery& q) {
            Row row;
            for (std::size_t i = 0; i < table.columns.size(); ++i) {
                table.columns[i].read(row, q.value(static_cast<int>(i)));
            }
            rows.push_back(std::move(row));
        },
        error);
    return rows;
}

}  // namespace

// Built once, on the first call; C++ makes the initialization of a static local happen only once,
// even across threads.
const ResultTable<PortAvailabilityRow>& portAvailabilityTable() {
    using R = PortAvailabilityRow;
    static const ResultTable<R> table{
        "PortAvailability",
        "Minute",
        {column<&R::minute>("Minute"),
         column<&R::minLinesAvailableToTakeCalls>("MinLinesAvailableToTakeCalls"),
         column<&R::maxLinesInUse>("MaxLinesInUse"),
         column<&R::lastMinLinesAvailableToTakeCalls>("LastMinLinesAvailableToTakeCalls"),
         column<&R::lastMaxLinesInUse>("LastMaxLinesInUse")}};
    return table;
}

const ResultTable<CallTrafficRow>& callTrafficTable() {
    using R = CallTrafficRow;
    static const ResultTable<R> table{
        "CallTraffic",
        "Minute",
        {column<&R::minute>("Minute"), column<&R::inboundCalls>("InboundCalls"),
         column<&R::mwiDialouts>("MWIDialouts"),
         column<&R::notificationDialouts>("NotificationDialouts"),
         column<&R::trapDialouts>("TRAPDialouts")}};
    return table;
}

const ResultTable<CallDistributionRow>& callDistributionTable() {
    using R = CallDistributionRow;
    static const ResultTable<R> table{
        "CallDistribution",
        "Port",
        {column<&R::port>("Port"), column<&R::portName>("PortName"),
         column<&R::inboundCalls>("InboundCalls"), column<&R::mwiDialouts>("MWIDialouts"),
         column<&R::notificationDialouts>("NotificationDialouts"),
         column<&R::trapDialouts>("TRAPDialouts")}};
    return table;
}

const ResultTable<PortTimeUsageRow>& portTimeUsageTable() {
    using R = PortTimeUsageRow;
    static const ResultTable<R> table{
        "PortTimeUsage",
        "Port",
        {column<&R::port>("Port"), column<&R::portName>("PortName"),
         column<&R::inboundCalls>("InboundCalls"),
         column<&R::inboundCallSeconds>("InboundCallSeconds"),
         column<&R::mwiDialouts>("MWIDialouts"), column<&R::mwiDialoutSeconds>("MWIDialoutSeconds"),
         column<&R::notificationDialouts>("NotificationDialouts"),
         column<&R::notificationDialoutSeconds>("NotificationDialoutSeconds"),
         column<&R::trapDialouts>("TRAPDialouts"),
         column<&R::trapDialoutSeconds>("TRAPDialoutSeconds")}};
    return table;
}

// Every minute starts at maxLinesAvailable lines available, 0 lines in use and empty last values.
// The empty lastMinLinesAvailableToTakeCalls also marks "no call seen yet" for that minute.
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
        // Example for minute 5 with records (available 10, in use 2), (8, 4), (9, 3): the result
        // is min 8, max 4, last 9 and 3.
        if (!row.lastMinLinesAvailableToTakeCalls) {
            // First call of the minute: its values replace the no-call defaults.
            row.minLinesAvailableToTakeCalls = r.linesAvailableToTakeCalls;
            // A negative linesInUse on the first call of a minute is stored as 0.
            row.maxLinesInUse = std::max(0, r.linesInUse);
        } else {
            row.minLinesAvailableToTakeCalls =
                std::min(row.minLinesAvailableToTakeCalls, r.linesAvailableToTakeCalls);
            row.maxLinesInUse = std::max(row.maxLinesInUse, r.linesInUse);
        }
        // The last values follow the order of the records, so reordering the input changes these
        // columns.
        row.lastMinLinesAvailableToTakeCalls = r.linesAvailableToTakeCalls;
        row.lastMaxLinesInUse = r.linesInUse;
    }
    return rows;
}

// Counts each call of a known type at its start minute, without any window.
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

// A maxPortId of 0 or less gives an empty vector, and every record is then skipped.
std::vector<CallDistributionRow> computeCallDistribution(std::span<const RawPortRecord> raw,
                                                         MinuteWindow window, int maxPortId,
                                                         const PortDictionary& ports) {
    std::vector<CallDistributionRow> rows(std::max(0, maxPortId));
    for (int p = 1; p <= maxPortId; ++p) {
        rows[p - 1].port = p;
        // Every port from 1 to maxPortId gets a row and a name, including ports with no calls.
        rows[p - 1].portName = ports.portNameOf(p);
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

// Seconds are summed as doubles, in the same slot order as the counts.
std::vector<PortTimeUsageRow> computePortTimeUsage(std::span<const RawPortRecord> raw,
                                                   MinuteWindow window, int maxPortId,
                                                   const PortDictionary& ports) {
    std::vector<PortTimeUsageRow> rows(std::max(0, maxPortId));
    for (int p = 1; p <= maxPortId; ++p) {
        rows[p - 1].port = p;
        rows[p - 1].portName = ports.portNameOf(p);
    }
    for (const RawPortRecord& r : raw) {
        const int slot = typeSlot(r.callType);
        // A record with negative seconds is dropped entirely: it is neither counted nor summed.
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
    return writeTable(db, portAvailabilityTable(), rows, error);
}

std::vector<PortAvailabilityRow> readPortAvailability(QSqlDatabase db, QString* error) {
    return readTable(db, portAvailabilityTable(), error);
}

bool writeCallTraffic(QSqlDatabase db, const std::vector<CallTrafficRow>& rows, QString* error) {
    return writeTable(db, callTrafficTable(), rows, error);
}

std::vector<CallTrafficRow> readCallTraffic(QSqlDatabase db, QString* error) {
    return readTable(db, callTrafficTable(), error);
}

bool writeCallDistribution(QSqlDatabase db, const std::vector<CallDistributionRow>& rows,
                           QString* error) {
    return writeTable(db, callDistributionTable(), rows, error);
}

std::vector<CallDistributionRow> readCallDistribution(QSqlDatabase db, QString* error) {
    return readTable(db, callDistributionTable(), error);
}

bool writePortTimeUsage(QSqlDatabase db, const std::vector<PortTimeUsageRow>& rows,
                        QString* error) {
    return writeTable(db, portTimeUsageTable(), rows, error);
}

std::vector<PortTimeUsageRow> readPortTimeUsage(QSqlDatabase db, QString* error) {
    return readTable(db, portTimeUsageTable(), error);
}

// The match ignores case, and the SQL then uses the list's own spelling. Returns -1 for an unknown
// name or a query that fails or returns no row.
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
