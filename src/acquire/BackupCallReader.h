#pragma once

#include "data/WallClock.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace tarvelin {

/** A whole number read from a source: NULL, text that is no number, a fraction or a value
    outside int give nullopt. */
std::optional<int> intFromSql(const QVariant& value);

/** One row of the load query, as the record builder needs it. */
struct BackupCallRow {
    std::optional<int> serverCallType;
    std::optional<WallSeconds> startUtc;
    std::optional<WallSeconds> hangupUtc;
    std::optional<int> portsAvailableToTakeCalls;
    std::optional<int> portsInUse;
    /** The start row's PortID and CallGUID as UTF-8; valid only during the callback. */
    std::string_view portId;
    std::string_view callGuid;
};

/**
 * The rows of the load query's self-join over a SQLite backup, without the join: one range
 * scan of the window collects the hang-ups by call and port, a second reads the start rows
 * in the query's order (CreatedDateTime, PortID, CallGUID) and pairs them in memory. The
 * pairs, their values and their order are those of the query; per pair the join's index
 * look-ups into the whole table are gone. Values are read through the sqlite3 interface of
 * the connection's own handle.
 *
 * Keys of a kind that SQL compares other than byte for byte (numbers, blobs) make
 * collectHangups() answer NeedsQuery: the caller then runs the query itself.
 */
class BackupCallReader {
public:
    enum class Result { Ok, NeedsQuery, Failed };

    /** The sqlite3 handle of \a db, or nullptr when it is not an open SQLite connection. */
    static sqlite3* handleOf(const QSqlDatabase& db);

    explicit BackupCallReader(sqlite3* db);
    ~BackupCallReader();
    BackupCallReader(const BackupCallReader&) = delete;
    BackupCallReader& operator=(const BackupCallReader&) = delete;

    /** Pass one over [window.start, window.end): hang-ups kept, start rows counted. */
    Result collectHangups(const UtcWindow& window);
    /** Start events of the window (CallType <> 0), as counted by collectHangups(). */
    int startEvents() const { return m_startEvents; }

    /** Pass two: \a take receives every row of the query, in its order; returning false
        stops the read (that is not a failure). */
    Result readRows(const std::function<bool(const BackupCallRow&)>& take);

    QString lastError() const { return m_error; }

private:
    struct Hangup {
        std::uint64_t hash = 0;
        std::uint32_t keyOffset = 0;
        std::uint32_t keyLength = 0;
        std::optional<WallSeconds> time;
        std::uint32_t next = 0;  // index + 1 of the next hang-up with the same key; 0 ends
    };

    Result fail(const QString& context);
    void endSnapshot();
    void appendKey(std::string_view guid, std::string_view port);
    const Hangup* find(std::string_view key, std::uint64_t hash) const;

    sqlite3* m_db = nullptr;
    bool m_snapshot = false;
    UtcWindow m_window;
    int m_startEvents = 0;
    std::vector<Hangup> m_hangups;
    std::vector<char> m_keys;
    std::vector<std::uint32_t> m_slots;  // open addressing: index + 1 of a key's first hang-up
    std::string m_scratch;
    QString m_error;
};

}  // namespace tarvelin
