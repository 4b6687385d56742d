#pragma once

#include "core/acquire/CallPairing.h"
#include "core/data/SqlHelpers.h"
#include "core/data/WallClock.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

struct sqlite3;

namespace tarvelin {

/**
 * Reads the port activity rows of a SQLite backup through the sqlite3 interface of the
 * connection's own handle: keys as bytes, values whatever their storage class (a file whose
 * numbers are stored as text reads like any other). All reads of one reader see the same
 * rows: they run inside one read transaction, even if another program writes to the file.
 */
class BackupCallReader {
public:
    enum class Result { Ok, Failed };
    enum class Order { Stored, Ascending, Descending };

    /** The sqlite3 handle of \a db, or nullptr when it is not an open SQLite connection. */
    static sqlite3* handleOf(const QSqlDatabase& db);

    explicit BackupCallReader(sqlite3* db);
    ~BackupCallReader();
    BackupCallReader(const BackupCallReader&) = delete;
    BackupCallReader& operator=(const BackupCallReader&) = delete;

    /** Every row with a CreatedDateTime in [range.start, range.end), in \a order. \a take
        returning false stops the read; that is no failure. */
    Result readEvents(const UtcWindow& range, Order order,
                      const std::function<bool(const ActivityEvent&)>& take);

    /**
     * The rows readEvents(range, Order::Stored, ...) gives, in the same order, read in two
     * parts at once: the first part's rows go to \a first on the calling thread, the rest
     * to \a second on a thread of its own, through a second connection to the file that
     * reads in a snapshot of its own. Split by time when the read goes through the index,
     * by row id when it scans. A read of fewer than kSplitFromRows rows, or a file that
     * cannot be opened again, is read in one part, every row to \a first.
     */
    Result readStoredInTwo(const UtcWindow& range,
                           const std::function<bool(const ActivityEvent&)>& first,
                           const std::function<bool(const ActivityEvent&)>& second);
    /** Reads of fewer rows than this are read in one part: a second connection and thread
        cost more than they save on a quiet day. */
    static constexpr qint64 kSplitFromRows = 100000;
    /** Changes that bound, for tests. */
    void splitFrom(qint64 rows) { m_splitFrom = rows; }

    /** Whether reads of a stretch of time go through an index on the time. */
    std::optional<bool> timeIndexed();

    /**
     * The rows of one day, in no particular order, the cheapest way: through the time index
     * when the file stores its rows in time order; else, when the day's rows lie together in
     * the file, by one pass over the stretch of the table that holds them; else through the
     * index. Meant for a file with an index on the time (see timeIndexed()).
     */
    Result readDay(const UtcWindow& day, const std::function<bool(const ActivityEvent&)>& take);

    /** How a read in stored order reaches the day's rows: through the index on the time,
        or by one pass over the whole table, chosen by the day's share of the file. */
    enum class Access { TimeIndex, TableScan };
    /** A day whose rows are at least 1/kScanShareDivisor of the file's is read by a scan. */
    static constexpr int kScanShareDivisor = 8;
    /** SQLite's page cache during a scan, and during reads through the index, in KiB. */
    static constexpr int kScanCacheKiB = 1024;
    static constexpr int kIndexCacheKiB = 16 * 1024;
    /** Fixes the access of later reads in stored order, for tests; nullopt chooses again. */
    void forceAccess(std::optional<Access> access) { m_forced = access; }
    /** The access of the last read in stored order. */
    Access lastAccess() const { return m_lastAccess; }

    QString lastError() const { return m_error; }

private:
    struct Statement;
    Result fail();
    bool prepare(Statement& q, const QByteArray& sql, const QByteArray& start,
                 const QByteArray& end);
    /** \a dayRows, when given, gets the range's rows where choosing counted them all. */
    std::optional<Access> chooseAccess(const QByteArray& start, const QByteArray& end,
                                       std::optional<qint64>* dayRows = nullptr);
    bool beginSnapshot();
    Result readRows(Statement& q, const std::function<bool(const ActivityEvent&)>& take);

    sqlite3* m_db = nullptr;
    std::optional<Access> m_forced;
    std::optional<Access> m_forcedBefore;
    Access m_lastAccess = Access::TimeIndex;
    bool m_snapshot = false;
    bool m_rowsInTimeOrder = false;
    qint64 m_splitFrom = kSplitFromRows;
    QString m_error;
};

}  // namespace tarvelin
