#include "core/acquire/BackupCallReader.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>
#include <limits>
#include <thread>

namespace tarvelin {

struct BackupCallReader::Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

namespace {

std::string_view bytesOf(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return {text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, column))};
}

std::optional<std::string_view> keyOf(sqlite3_stmt* s, int column) {
    if (sqlite3_column_type(s, column) == SQLITE_NULL) {
        return std::nullopt;
    }
    return bytesOf(s, column);
}

std::optional<int> intOf(sqlite3_stmt* s, int column) {
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 n = sqlite3_column_int64(s, column);
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return static_cast<int>(n);
        }
        case SQLITE_FLOAT:
            return wholeNumberFromDouble(sqlite3_column_double(s, column));
        case SQLITE_TEXT: {
            const std::string_view t = bytesOf(s, column);
            return wholeNumberFromText(
                QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
        }
        default:
            return std::nullopt;  // NULL, or a blob
    }
}

std::optional<WallSeconds> timeOf(sqlite3_stmt* s, int column) {
    if (sqlite3_column_type(s, column) != SQLITE_TEXT) {
        return std::nullopt;
    }
    const std::string_view t = bytesOf(s, column);
    for (const char c : t) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return std::nullopt;
        }
    }
    return parseWallClock(QLatin1String(t.data(), static_cast<qsizetype>(t.size())));
}

}  // namespace

sqlite3* BackupCallReader::handleOf(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver()) {
        return nullptr;
    }
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) {
        return nullptr;
    }
    return *static_cast<sqlite3* const*>(v.constData());
}

BackupCallReader::BackupCallReader(sqlite3* db) : m_db(db) {}

bool BackupCallReader::prepare(Statement& q, const QByteArray& sql, const QByteArray& start,
                               const QByteArray& end) {
    return sqlite3_prepare_v2(m_db, sql.constData(), -1, &q.stmt, nullptr) == SQLITE_OK &&
           sqlite3_bind_text(q.stmt, 1, start.constData(), static_cast<int>(start.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK &&
           sqlite3_bind_text(q.stmt, 2, end.constData(), static_cast<int>(end.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

std::optional<bool> BackupCallReader::timeIndexed() {
    Statement plan;
    if (!prepare(plan,
                 "EXPLAIN QUERY PLAN SELECT 1 FROM tbl_PortActivity "
                 "WHERE CreatedDateTime >= ?1 AND CreatedDateTime < ?2",
                 "2000-01-01 00:00:00", "2000-01-02 00:00:00")) {
        return std::nullopt;
    }
    bool indexed = false;
    while (sqlite3_step(plan.stmt) == SQLITE_ROW) {
        const std::string_view detail = bytesOf(plan.stmt, 3);
        indexed = indexed || (detail.starts_with("SEARCH") &&
                              detail.find(" INDEX ") != std::string_view::npos);
    }
    return indexed;
}

std::optional<BackupCallReader::Access> BackupCallReader::chooseAccess(
    const QByteArray& start, const QByteArray& end, std::optional<qint64>* dayRows) {
    if (m_forced) {
        return m_forced;
    }
    static const char* const range =
        "FROM tbl_PortActivity WHERE CreatedDateTime >= ?1 AND CreatedDateTime < ?2";
    // Without an index on the time every read is a scan; counting the day would be one more.
    const std::optional<bool> indexed = timeIndexed();
    if (!indexed) {
        return std::nullopt;
    }
    if (!*indexed) {
        return Access::TableScan;
    }
    // Each row found through the index costs a look-up in the table, at a random place when
    // the rows are stored in no time order; a scan costs one pass in file order. The scan
    // wins once the day is more than a small share of the file, so the day's rows are
    // counted only up to that share.
    sqlite3_int64 total = 0;
    {
        Statement count;
        if (sqlite3_prepare_v2(m_db, "SELECT count(*) FROM tbl_PortActivity", -1, &count.stmt,
                               nullptr) != SQLITE_OK ||
            sqlite3_step(count.stmt) != SQLITE_ROW) {
            return std::nullopt;
        }
        total = sqlite3_column_int64(count.stmt, 0);
    }
    const sqlite3_int64 enough = total / kScanShareDivisor + 1;
    Statement day;
    if (!prepare(day, QByteArray("SELECT count(*) FROM (SELECT 1 ") + range + " LIMIT ?3)", start,
                 end) ||
        sqlite3_bind_int64(day.stmt, 3, enough) != SQLITE_OK ||
        sqlite3_step(day.stmt) != SQLITE_ROW) {
        return std::nullopt;
    }
    const sqlite3_int64 rows = sqlite3_column_int64(day.stmt, 0);
    if (rows < enough && dayRows) {
        *dayRows = rows;  // counted whole
    }
    return rows >= enough ? Access::TableScan : Access::TimeIndex;
}

BackupCallReader::~BackupCallReader() {
    if (m_snapshot) {
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }
}

BackupCallReader::Result BackupCallReader::fail() {
    //: %1 is the database's own error text
    m_error = QCoreApplication::translate("BackupCallReader", "reading the port activity: %1")
                  .arg(QString::fromUtf8(sqlite3_errmsg(m_db)));
    return Result::Failed;
}

bool BackupCallReader::beginSnapshot() {
    if (!m_snapshot && sqlite3_get_autocommit(m_db)) {
        if (sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
            return false;
        }
        m_snapshot = true;
    }
    return true;
}

namespace {
/** As long as the driver waits on a file another program holds locked. */
constexpr int kBusyTimeoutMs = 5000;
const char* const kColumns =
    "SELECT CallGUID, CallType, CreatedDateTime, PortID, PortsAvailableToTakeCalls, "
    "PortsInUse FROM tbl_PortActivity";
const char* const kWhere = " WHERE CreatedDateTime >= ?1 AND CreatedDateTime < ?2";
}  // namespace

BackupCallReader::Result BackupCallReader::readEvents(
    const UtcWindow& range, Order order, const std::function<bool(const ActivityEvent&)>& take) {
    if (!beginSnapshot()) {
        return fail();
    }
    const QByteArray start = sqlTimeBound(range.start).toLatin1();
    const QByteArray end = sqlTimeBound(range.end).toLatin1();
    // Reads in time order stop early: the index serves them best.
    Access access = Access::TimeIndex;
    if (order == Order::Stored) {
        const std::optional<Access> chosen = chooseAccess(start, end);
        if (!chosen) {
            return fail();
        }
        access = m_lastAccess = *chosen;
    }
    const QByteArray sql = QByteArray(kColumns) +
                           (access == Access::TableScan ? " NOT INDEXED" : "") + kWhere +
                           (order == Order::Ascending    ? " ORDER BY CreatedDateTime"
                            : order == Order::Descending ? " ORDER BY CreatedDateTime DESC"
                                                         : "");
    // A scan reads each page once, so a cache only takes memory; look-ups through the index
    // come back to table pages and keep the connection's cache, unless the rows lie in time
    // order. Failing this costs speed only.
    const QByteArray cache =
        "PRAGMA cache_size = -" +
        QByteArray::number(access == Access::TableScan || m_rowsInTimeOrder ? kScanCacheKiB
                                                                            : kIndexCacheKiB);
    sqlite3_exec(m_db, cache.constData(), nullptr, nullptr, nullptr);
    Statement q;
    if (!prepare(q, sql, start, end)) {
        return fail();
    }
    return readRows(q, take);
}

BackupCallReader::Result BackupCallReader::readStoredInTwo(
    const UtcWindow& range, const std::function<bool(const ActivityEvent&)>& first,
    const std::function<bool(const ActivityEvent&)>& second) {
    if (!beginSnapshot()) {
        return fail();
    }
    const QByteArray start = sqlTimeBound(range.start).toLatin1();
    const QByteArray end = sqlTimeBound(range.end).toLatin1();
    std::optional<qint64> rangeRows;
    const std::optional<Access> chosen = chooseAccess(start, end, &rangeRows);
    if (!chosen) {
        return fail();
    }
    // Whatever stops the split, the rows are read in one part, the way just chosen.
    const auto inOne = [&] {
        forceAccess(*chosen);
        const Result result = readEvents(range, Order::Stored, first);
        forceAccess(m_forcedBefore);
        return result;
    };
    m_forcedBefore = m_forced;
    const char* file = sqlite3_db_filename(m_db, "main");
    if (!file || !*file) {
        return inOne();
    }
    // Through the index the rows come in time order, so the parts meet at a time; a scan
    // gives them in row id order, so there they meet at a row id.
    QByteArray firstSql = kColumns;
    QByteArray secondSql = kColumns;
    QByteArray middle;
    sqlite3_int64 middleRow = 0;
    if (*chosen == Access::TimeIndex) {
        // Choosing counted the rows, unless the access was fixed; then they are counted
        // through the index, only as far as the bound.
        if (!rangeRows) {
            Statement count;
            if (!prepare(count,
                         QByteArray("SELECT count(*) FROM (SELECT 1 FROM tbl_PortActivity") +
                             kWhere + " LIMIT ?3)",
                         start, end) ||
                sqlite3_bind_int64(count.stmt, 3, m_splitFrom) != SQLITE_OK ||
                sqlite3_step(count.stmt) != SQLITE_ROW) {
                return fail();
            }
            rangeRows = sqlite3_column_int64(count.stmt, 0);
        }
        if (*rangeRows < m_splitFrom) {
            return inOne();
        }
        middle = sqlTimeBound(range.start + (range.end - range.start) / 2).toLatin1();
        firstSql += " WHERE CreatedDateTime >= ?1 AND CreatedDateTime < ?3";
        secondSql += " WHERE CreatedDateTime >= ?3 AND CreatedDateTime < ?2";
    } else {
        Statement rows;
        if (sqlite3_prepare_v2(m_db, "SELECT min(rowid), max(rowid) FROM tbl_PortActivity", -1,
                               &rows.stmt, nullptr) != SQLITE_OK ||
            sqlite3_step(rows.stmt) != SQLITE_ROW ||
            sqlite3_column_type(rows.stmt, 0) != SQLITE_INTEGER) {
            return inOne();
        }
        const sqlite3_int64 low = sqlite3_column_int64(rows.stmt, 0);
        const sqlite3_int64 high = sqlite3_column_int64(rows.stmt, 1);
        // A scan reads the whole table, whatever share of it the range is.
        if (high - low + 1 < m_splitFrom) {
            return inOne();
        }
        middleRow = low + (high - low) / 2;
        firstSql += QByteArray(" NOT INDEXED") + kWhere + " AND rowid <= ?3";
        secondSql += QByteArray(" NOT INDEXED") + kWhere + " AND rowid > ?3";
    }
    const auto bind = [&](Statement& q, sqlite3* db, const QByteArray& sql) {
        return sqlite3_prepare_v2(db, sql.constData(), -1, &q.stmt, nullptr) == SQLITE_OK &&
               sqlite3_bind_text(q.stmt, 1, start.constData(), int(start.size()),
                                 SQLITE_TRANSIENT) == SQLITE_OK &&
               sqlite3_bind_text(q.stmt, 2, end.constData(), int(end.size()), SQLITE_TRANSIENT) ==
                   SQLITE_OK &&
               (middle.isEmpty()
                    ? sqlite3_bind_int64(q.stmt, 3, middleRow)
                    : sqlite3_bind_text(q.stmt, 3, middle.constData(), int(middle.size()),
                                        SQLITE_TRANSIENT)) == SQLITE_OK;
    };
    sqlite3* other = nullptr;
    if (sqlite3_open_v2(file, &other, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close_v2(other);
        return inOne();
    }
    // Closed last, once its reader and statement are gone.
    const struct Closer {
        sqlite3* db;
        ~Closer() { sqlite3_close_v2(db); }
    } closer{other};
    sqlite3_busy_timeout(other, kBusyTimeoutMs);
    const QByteArray cache =
        "PRAGMA cache_size = -" +
        QByteArray::number(*chosen == Access::TableScan ? kScanCacheKiB : kIndexCacheKiB / 2);
    sqlite3_exec(m_db, cache.constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(other, cache.constData(), nullptr, nullptr, nullptr);
    BackupCallReader otherReader(other);
    Statement firstPart;
    Statement secondPart;
    if (!bind(firstPart, m_db, firstSql) || !bind(secondPart, other, secondSql) ||
        !otherReader.beginSnapshot()) {
        return inOne();
    }
    m_lastAccess = *chosen;

    std::atomic<bool> stop{false};
    Result secondResult = Result::Ok;
    std::exception_ptr secondFailure;
    std::thread helper([&] {
        try {
            secondResult = otherReader.readRows(secondPart, [&](const ActivityEvent& e) {
                return !stop.load(std::memory_order_relaxed) && second(e);
            });
        } catch (...) {
            secondFailure = std::current_exception();
        }
    });
    bool stopped = false;
    Result result = Result::Failed;
    try {
        result = readRows(firstPart, [&](const ActivityEvent& e) {
            stopped = !first(e);
            return !stopped;
        });
    } catch (...) {
        stop = true;
        helper.join();
        throw;
    }
    if (stopped || result != Result::Ok) {
        stop = true;
    }
    helper.join();
    if (secondFailure) {
        std::rethrow_exception(secondFailure);
    }
    if (result == Result::Ok && secondResult != Result::Ok) {
        m_error = otherReader.lastError();
        result = Result::Failed;
    }
    return result;
}

BackupCallReader::Result BackupCallReader::readDay(
    const UtcWindow& day, const std::function<bool(const ActivityEvent&)>& take) {
    if (!beginSnapshot()) {
        return fail();
    }
    const QByteArray start = sqlTimeBound(day.start).toLatin1();
    const QByteArray end = sqlTimeBound(day.end).toLatin1();
    // The first rows in time order tell whether the file keeps its rows in that order: then
    // the index reaches them page after page, and there is nothing to win.
    // A table without row ids, or any probe that fails, leaves the read to the index.
    bool inTimeOrder = true;
    {
        Statement probe;
        if (prepare(probe,
                    QByteArray("SELECT rowid FROM tbl_PortActivity") + kWhere +
                        " ORDER BY CreatedDateTime LIMIT 256",
                    start, end)) {
            sqlite3_int64 last = std::numeric_limits<sqlite3_int64>::min();
            int rc;
            while ((rc = sqlite3_step(probe.stmt)) == SQLITE_ROW) {
                const sqlite3_int64 id = sqlite3_column_int64(probe.stmt, 0);
                inTimeOrder = inTimeOrder && id > last;
                last = id;
            }
            inTimeOrder = inTimeOrder || rc != SQLITE_DONE;
        }
    }
    if (!inTimeOrder) {
        // One pass over the day's index entries tells where its rows lie. When they lie
        // together (a day written in one go, in any order), one pass over that stretch of
        // the table beats a look-up at a random place for every row.
        Statement where;
        if (prepare(where,
                    QByteArray("SELECT count(*), min(rowid), max(rowid) FROM tbl_PortActivity") +
                        kWhere,
                    start, end) &&
            sqlite3_step(where.stmt) == SQLITE_ROW) {
            const sqlite3_int64 rows = sqlite3_column_int64(where.stmt, 0);
            const sqlite3_int64 first = sqlite3_column_int64(where.stmt, 1);
            const sqlite3_int64 last = sqlite3_column_int64(where.stmt, 2);
            if (rows > 0 && last - first < 2 * rows) {
                const QByteArray cache =
                    "PRAGMA cache_size = -" + QByteArray::number(kScanCacheKiB);
                sqlite3_exec(m_db, cache.constData(), nullptr, nullptr, nullptr);
                Statement q;
                if (!prepare(q,
                             QByteArray(kColumns) + " NOT INDEXED" + kWhere +
                                 " AND rowid BETWEEN ?3 AND ?4",
                             start, end) ||
                    sqlite3_bind_int64(q.stmt, 3, first) != SQLITE_OK ||
                    sqlite3_bind_int64(q.stmt, 4, last) != SQLITE_OK) {
                    return fail();
                }
                return readRows(q, take);
            }
        }
    }
    // Rows in time order: the index reaches the table's pages one after the other.
    m_rowsInTimeOrder = inTimeOrder;
    const Result result = readEvents(day, Order::Ascending, take);
    m_rowsInTimeOrder = false;
    return result;
}

BackupCallReader::Result BackupCallReader::readRows(
    Statement& q, const std::function<bool(const ActivityEvent&)>& take) {
    int rc;
    ActivityEvent e;
    while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
        e.callType = intOf(q.stmt, 1);
        e.time = timeOf(q.stmt, 2);
        e.portsAvailable = intOf(q.stmt, 4);
        e.portsInUse = intOf(q.stmt, 5);
        // Keys last: reading another column as text may move a column's bytes.
        e.guid = keyOf(q.stmt, 0);
        e.port = keyOf(q.stmt, 3);
        if (!take(e)) {
            return Result::Ok;
        }
    }
    if (rc != SQLITE_DONE) {
        return fail();
    }
    return Result::Ok;
}

}  // namespace tarvelin
