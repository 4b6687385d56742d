/*
 * Pairs call start rows with hang-up rows of a SQLite backup's tbl_PortActivity, reading through
 * the raw sqlite3 handle of a Qt connection. collectHangups scans a window once, counts the start
 * rows and builds an open-addressing hash table of hang-ups keyed by (CallGUID, PortID), with
 * hang-ups that share a key chained in read order. readRows then scans the start rows of that same
 * window in sorted order and hands over one row per matching hang-up. Both scans run in one read
 * transaction that collectHangups begins and readRows commits, so collectHangups must return Ok
 * before readRows is called. NeedsQuery is returned when a key column holds numbers or blobs, or
 * when the key bytes exceed 32-bit offsets.
 */
#include "acquire/BackupCallReader.h"

#include "data/SqlHelpers.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <bit>
#include <cstring>
#include <limits>

namespace tarvelin {

namespace {

/** Closes a statement on every way out. */
struct Statement {
    // sqlite3_finalize accepts nullptr, so a Statement may go out of scope before prepare has
    // filled it.
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// sqlite3_column_text is called before sqlite3_column_bytes so the byte count is that of the text
// form; for NULL the view is empty with length 0.
std::string_view textOf(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return {text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, column))};
}

/** The value as the QSQLITE driver hands it over, for the rare kinds read the slow way. */
QVariant variantOf(sqlite3_stmt* s, int column) {
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_NULL:
            return QVariant(QMetaType::fromType<QString>());
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(s, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(s, column));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(s, column)),
                                       sqlite3_column_bytes(s, column)));
        default: {
            const std::string_view t = textOf(s, column);
            return QVariant(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
        }
    }
}

// Fast path for integer storage; a value outside int, such as 3000000000, gives nullopt rather
// than wrapping. Every other storage class goes through intFromSql.
std::optional<int> intOf(sqlite3_stmt* s, int column) {
    if (sqlite3_column_type(s, column) == SQLITE_INTEGER) {
        const sqlite3_int64 n = sqlite3_column_int64(s, column);
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(n);
    }
    return intFromSql(variantOf(s, column));
}

// ASCII text reads the same as Latin-1 and UTF-8, so it is parsed straight from the column bytes;
// any other text or kind goes through the QVariant path.
std::optional<WallSeconds> timeOf(sqlite3_stmt* s, int column) {
    if (sqlite3_column_type(s, column) == SQLITE_TEXT) {
        const std::string_view t = textOf(s, column);
        bool ascii = true;
        for (const char c : t) {
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        }
        if (ascii) {
            return parseWallClock(QLatin1String(t.data(), static_cast<qsizetype>(t.size())));
        }
    }
    return wallClockFromSql(variantOf(s, column));
}

// The same hash is used when inserting and when looking up, so keys built by appendKey match byte
// for byte.
std::uint64_t hashOf(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}

// formatWallClock fills exactly 19 characters with no terminator, hence the explicit length;
// SQLITE_TRANSIENT makes SQLite copy the local buffers before they go out of scope.
bool bindWindow(sqlite3_stmt* s, const UtcWindow& window) {
    char start[19];
    char end[19];
    formatWallClock(window.start, start);
    formatWallClock(window.end, end);
    return sqlite3_bind_text(s, 1, start, 19, SQLITE_TRANSIENT) == SQLITE_OK &&
           sqlite3_bind_text(s, 2, end, 19, SQLITE_TRANSIENT) == SQLITE_OK;
}

}  // namespace

// Integers outside int give nullopt; text that only parses as a double is accepted when it is
// whole: "42.0" gives 42, "42.5" gives nullopt.
std::optional<int> intFromSql(const QVariant& v) {
    if (v.isNull()) {
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok) {
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok || d != static_cast<qlonglong>(d)) {
            return std::nullopt;
        }
        return static_cast<int>(d);
    }
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(n);
}

// The QSQLITE driver hands out its handle as a QVariant typed "sqlite3*"; any other driver or a
// closed connection yields nullptr.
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

// Commits a transaction still open from a read that stopped early or failed.
BackupCallReader::~BackupCallReader() {
    endSnapshot();
}

// Only commits a transaction this reader began itself; the COMMIT result is not checked.
void BackupCallReader::endSnapshot() {
    if (m_snapshot) {
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        m_snapshot = false;
    }
}

// Keeps SQLite's latest message behind the context, for lastError.
BackupCallReader::Result BackupCallReader::fail(const QString& context) {
    m_error = context + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_db));
    return Result::Failed;
}

void BackupCallReader::appendKey(std::string_view guid, std::string_view port) {
    // Length first, so ("ab", "c") and ("a", "bc") never make the same key.
    const auto length = static_cast<std::uint32_t>(guid.size());
    // The length is stored in host byte order; keys are only compared within this process.
    m_scratch.assign(reinterpret_cast<const char*>(&length), sizeof length);
    m_scratch.append(guid);
    m_scratch.append(port);
}

// Linear probing over a power-of-two table, where a slot holds a hang-up index plus one and 0
// marks empty. The table is kept at most half full, so every probe reaches an empty slot. Returns
// the head of the key's chain.
const BackupCallReader::Hangup* BackupCallReader::find(std::string_view key,
                                                       std::uint64_t hash) const {
    if (m_slots.empty()) {
        return nullptr;
    }
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = m_slots[i];
        if (slot == 0) {
            return nullptr;
        }
        const Hangup& h = m_hangups[slot - 1];
        if (h.hash == hash && h.keyLength == key.size() &&
            std::memcmp(m_keys.data() + h.keyOffset, key.data(), key.size()) == 0) {
            return &h;
        }
    }
}

BackupCallReader::Result BackupCallReader::collectHangups(const UtcWindow& window) {
    m_window = window;
    m_startEvents = 0;
    m_hangups.clear();
    m_keys.clear();
    m_slots.clear();
    m_error.clear();
    // Both passes read inside one read transaction, so they see the same rows, as the one
    // statement of the query does, even if another program writes to the file meanwhile.
    if (!m_snapshot && sqlite3_get_autocommit(m_db)) {
        if (sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
            return fail(QStringLiteral("reading the hang-ups"));
        }
        m_snapshot = true;
    }

    // The conditions of the query, evaluated by SQLite as in the query: 1 for a hang-up
    // (CallType = 0), 2 for a start row (CallType <> 0), 0 when the type is NULL.
    Statement q;
    if (sqlite3_prepare_v2(m_db,
                           "SELECT CallGUID, PortID, CreatedDateTime, "
                           "CASE WHEN CallType = 0 THEN 1 WHEN CallType <> 0 THEN 2 ELSE 0 END "
                           "FROM tbl_PortActivity "
                           "WHERE CreatedDateTime >= ?1 AND CreatedDateTime < ?2",
                           -1, &q.stmt, nullptr) != SQLITE_OK) {
        return fail(QStringLiteral("reading the hang-ups"));
    }
    if (!bindWindow(q.stmt, window)) {
        return fail(QStringLiteral("reading the hang-ups"));
    }
    int rc;
    while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
        const int guidType = sqlite3_column_type(q.stmt, 0);
        const int portType = sqlite3_column_type(q.stmt, 1);
        if ((guidType != SQLITE_TEXT && guidType != SQLITE_NULL) ||
            (portType != SQLITE_TEXT && portType != SQLITE_NULL)) {
            return Result::NeedsQuery;  // numbers compare by value, blobs by kind: SQL's job
        }
        const int kind = sqlite3_column_int(q.stmt, 3);
        // Start rows are only counted here; readRows reads them again in order.
        if (kind == 2) {
            ++m_startEvents;
            continue;
        }
        // Kind 0 means a NULL CallType, which matches neither condition of the query.
        if (kind != 1 || guidType == SQLITE_NULL || portType == SQLITE_NULL) {
            continue;  // NULL equals nothing: such a hang-up pairs with no start
        }
        appendKey(textOf(q.stmt, 0), textOf(q.stmt, 1));
        // keyOffset and keyLength are 32-bit, so the whole key store must fit below that limit.
        if (m_keys.size() + m_scratch.size() > std::numeric_limits<std::uint32_t>::max()) {
            return Result::NeedsQuery;
        }
        Hangup h;
        h.hash = hashOf(m_scratch);
        h.keyOffset = static_cast<std::uint32_t>(m_keys.size());
        h.keyLength = static_cast<std::uint32_t>(m_scratch.size());
        h.time = timeOf(q.stmt, 2);
        m_keys.insert(m_keys.end(), m_scratch.begin(), m_scratch.end());
        m_hangups.push_back(h);
    }
    if (rc != SQLITE_DONE) {
        return fail(QStringLiteral("reading the hang-ups"));
    }

    // Chain hang-ups that share a key behind the first, in the order read.
    m_slots.assign(std::bit_ceil(m_hangups.size() * 2 + 2), 0);
    const size_t mask = m_slots.size() - 1;
    // last[k] holds the chain tail (index plus one) of the chain whose head is hang-up k, so each
    // append takes constant time.
    std::vector<std::uint32_t> last(m_hangups.size(), 0);
    for (std::uint32_t n = 0; n < m_hangups.size(); ++n) {
        Hangup& h = m_hangups[n];
        const std::string_view key(m_keys.data() + h.keyOffset, h.keyLength);
        for (size_t i = h.hash & mask;; i = (i + 1) & mask) {
            std::uint32_t& slot = m_slots[i];
            if (slot == 0) {
                slot = n + 1;
                last[n] = n + 1;
                break;
            }
            Hangup& first = m_hangups[slot - 1];
            if (first.hash == h.hash && first.keyLength == h.keyLength &&
                std::memcmp(m_keys.data() + first.keyOffset, key.data(), key.size()) == 0) {
                // Only the head sits in a slot; a later duplicate is linked behind the tail and
                // takes no slot.
                m_hangups[last[slot - 1] - 1].next = n + 1;
                last[slot - 1] = n + 1;
                break;
            }
        }
    }
    return Result::Ok;
}

// Uses the window of the last collectHangups. Start rows come sorted by time, port and GUID; a
// start with no matching hang-up is skipped, and a start whose key has several hang-ups is handed
// over once per hang-up, in read order.
BackupCallReader::Result BackupCallReader::readRows(
    const std::function<bool(const BackupCallRow&)>& take) {
    Statement q;
    if (sqlite3_prepare_v2(m_db,
                           "SELECT CallGUID, CallType, CreatedDateTime, PortID, "
                           "PortsAvailableToTakeCalls, PortsInUse FROM tbl_PortActivity "
                           "WHERE CreatedDateTime >= ?1 AND CreatedDateTime < ?2 "
                           "AND CallType <> 0 "
                           "ORDER BY CreatedDateTime, PortID, CallGUID",
                           -1, &q.stmt, nullptr) != SQLITE_OK) {
        return fail(QStringLiteral("reading the calls"));
    }
    if (!bindWindow(q.stmt, m_window)) {
        return fail(QStringLiteral("reading the calls"));
    }
    int rc;
    BackupCallRow row;
    while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
        if (sqlite3_column_type(q.stmt, 0) != SQLITE_TEXT ||
            sqlite3_column_type(q.stmt, 3) != SQLITE_TEXT) {
            continue;  // a NULL key pairs with nothing; other kinds were ruled out before
        }
        appendKey(textOf(q.stmt, 0), textOf(q.stmt, 3));
        const Hangup* h = find(m_scratch, hashOf(m_scratch));
        if (!h) {
            continue;
        }
        // The row object is reused across starts, so every field that varies is reassigned here.
        row.serverCallType = intOf(q.stmt, 1);
        row.startUtc = timeOf(q.stmt, 2);
        row.portsAvailableToTakeCalls = intOf(q.stmt, 4);
        row.portsInUse = intOf(q.stmt, 5);
        row.portId = textOf(q.stmt, 3);  // after the other reads: a conversion may move it
        row.callGuid = textOf(q.stmt, 0);
        // Within one start only hangupUtc changes between calls to take.
        for (; h; h = h->next ? &m_hangups[h->next - 1] : nullptr) {
            row.hangupUtc = h->time;
            // Stopping early returns Ok but leaves the transaction open until endSnapshot or the
            // destructor.
            if (!take(row)) {
                return Result::Ok;
            }
        }
    }
    if (rc != SQLITE_DONE) {
        return fail(QStringLiteral("reading the calls"));
    }
    // A complete read ends the transaction begun by collectHangups.
    endSnapshot();
    return Result::Ok;
}

}  // namespace tarvelin
