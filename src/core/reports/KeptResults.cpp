/*
 * A SQLite cache of per-day counting results and call spans. Each day is filed under a key: source
 * origin and version, zone, counting rules version, port count and blocking target. The
 * constructor opens the file and builds or checks its tables. A damaged file is renamed aside and
 * a new one started. keep stores a day's result and first drops days of other versions of the same
 * origin, and keepSpans expects keep to have made the key. read, daysWithSpans and readSpans fetch
 * by inclusive Julian-day range, and prune and clear remove data. Every method returns early while
 * m_open is false, and failures are stored through fail.
 */
#include "core/reports/KeptResults.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <unistd.h>

#include <atomic>
#include <bit>
#include <optional>
#include <vector>

namespace tarvelin {

namespace {

// Each instance takes the next number for its connection name, because Qt's SQL connections live
// in one name space per process. It is atomic so instances made on different threads still get
// distinct names.
std::atomic<int> g_serial{0};

// Raised when the tables' columns change; a file of another layout is made anew.
constexpr int kSchemaVersion = 4;

// What a day without calls is kept as: it is made again from the key alone.
const QByteArray kBlankDay("-");

/** The columns a kept day is found by, with their values: the one place both the lookup and
    the write take them from. The target is kept as the double's bits, so targets that differ
    in any digit never share a day. */
std::vector<std::pair<QString, QVariant>> keyColumns(const KeptKey& key) {
    // The order of this list fixes both the column list in keyNames and the bind order in bindKey.
    // The two agree only because both walk it. The rules version comes from the program, not from
    // the key.
    return {{QStringLiteral("Origin"), key.source.origin},
            {QStringLiteral("Version"), key.source.version},
            {QStringLiteral("Zone"), key.zoneId},
            {QStringLiteral("Rules"), kCountingRulesVersion},
            {QStringLiteral("PortCount"), key.portCount},
            {QStringLiteral("Target"), std::bit_cast<qint64>(key.blockingTarget)}};
}

void bindKey(QSqlQuery& q, const KeptKey& key) {
    for (const auto& column : keyColumns(key)) {
        q.addBindValue(column.second);
    }
}

// A default key is built only to read the column names. Its values are never used.
QStringList keyNames() {
    QStringList names;
    for (const auto& column : keyColumns(KeptKey{})) {
        names << column.first;
    }
    return names;
}

/** Why the file cannot be used as it is (not a database, damaged, tables of another shape),
    or nothing: a busy or read-only file is not damaged. */
std::optional<QString> damage(const QSqlError& error) {
    // SQLite's extended codes keep the primary code in the low byte, so masking with 0xff maps,
    // for example, a corrupt-index code to plain CORRUPT. Busy, locked or read-only errors are not
    // damage, so such a file is left where it is.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    if (code == 11 /* SQLITE_CORRUPT */ || code == 26 /* SQLITE_NOTADB */) {
        return error.text();
    }
    return std::nullopt;
}

struct Prepared {
    bool ok = false;
    QString error;
    std::optional<QString> damage;
};

/** The tables in the current layout; a file of an older layout loses its days. */
Prepared prepareSchema(QSqlDatabase& db) {
    Prepared result;
    QSqlQuery q(db);
    const auto run = [&](const QString& sql) {
        if (q.exec(sql)) {
            return true;
        }
        result.error = q.lastError().text();
        result.damage = damage(q.lastError());
        return false;
    };
    const auto schema = [&]() -> std::optional<int> {
        if (!run(QStringLiteral("PRAGMA user_version"))) {
            return std::nullopt;
        }
        const int version = q.next() ? q.value(0).toInt() : 0;
        q.finish();
        return version;
    };
    std::optional<int> version = schema();
    // The journal is switched to WAL on every open, not only when tables are made.
    if (!version || !run(QStringLiteral("PRAGMA journal_mode=WAL"))) {
        return result;
    }
    // The version is read again after BEGIN IMMEDIATE. If another program built the tables between
    // the two reads, nothing is dropped.
    if (*version != kSchemaVersion) {
        // Made or remade under a write lock, so two programs starting at once agree.
        if (!run(QStringLiteral("PRAGMA auto_vacuum=INCREMENTAL")) ||
            !run(QStringLiteral("BEGIN IMMEDIATE")) || !(version = schema())) {
            return result;
        }
        // The tables are dropped children-first (DaySpans, DayResults, then Keys), rebuilt, and
        // the version stamped. All of this happens in one transaction, so a failure midway is
        // rolled back and leaves the old layout.
        const bool ok = (*version == kSchemaVersion ||
                         (run(QStringLiteral("DROP TABLE IF EXISTS DaySpans")) &&
                          run(QStringLiteral("DROP TABLE IF EXISTS DayResults")) &&
                          run(QStringLiteral("DROP TABLE IF EXISTS Keys")) &&
                          run(QStringLiteral(
                              "CREATE TABLE Keys (Id INTEGER PRIMARY KEY, Origin TEXT NOT NULL, "
                              "Version TEXT NOT NULL, Zone TEXT NOT NULL, Rules INTEGER NOT NULL, "
                              "PortCount INTEGER NOT NULL, Target INTEGER NOT NULL, "
                              "UNIQUE (Origin, Version, Zone, Rules, PortCount, Target))")) &&
                          // Julian day numbers, and one byte for a day without calls: a day costs
                          // little more than its result.
                          run(QStringLiteral("CREATE TABLE DayResults (KeyId INTEGER NOT NULL, "
                                             "Day INTEGER NOT NULL, Result BLOB NOT NULL, "
                                             "PRIMARY KEY (KeyId, Day)) WITHOUT ROWID")) &&
                          // The calls' spans of a day, kept apart: only a fleet reads them.
                          run(QStringLiteral("CREATE TABLE DaySpans (KeyId INTEGER NOT NULL, "
                                             "Day INTEGER NOT NULL, Spans BLOB NOT NULL, "
                                             "PRIMARY KEY (KeyId, Day)) WITHOUT ROWID")) &&
                          run(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion))));
        if (!ok) {
            q.exec(QStringLiteral("ROLLBACK"));
            return result;
        }
        if (!run(QStringLiteral("COMMIT"))) {
            return result;
        }
    }
    // A file that says it is of this layout but is not.
    if (!q.exec(QStringLiteral("SELECT Id, %1 FROM Keys LIMIT 0")
                    .arg(keyNames().join(QStringLiteral(", ")))) ||
        !q.exec(QStringLiteral("SELECT KeyId, Day, Result FROM DayResults LIMIT 0")) ||
        !q.exec(QStringLiteral("SELECT KeyId, Day, Spans FROM DaySpans LIMIT 0"))) {
        // A file that names the current version but lacks these columns is reported as damage, so
        // the constructor sets it aside.
        result.error = q.lastError().text();
        result.damage = result.error;
        return result;
    }
    result.ok = true;
    return result;
}

/** A WAL or shared-memory file left read-only (by a read-only spell, or another user's
    umask) would keep every later run from writing; it takes the database's own mode. */
void saneSidecarModes(const QString& path) {
    const QFileInfo db(path);
    // Only files owned by the effective user are touched, and only when the database itself is
    // writable. Each sidecar is given the database's own permissions.
    if (!db.exists() || !db.isWritable() || db.ownerId() != ::geteuid()) {
        return;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString sidecar = path + QLatin1String(suffix);
        const QFileInfo info(sidecar);
        if (info.exists() && info.ownerId() == ::geteuid() &&
            info.permissions() != db.permissions()) {
            QFile::setPermissions(sidecar, db.permissions());
        }
    }
}

Prepared openKept(const QString& connection, const QString& path) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    // A lock held by another program is waited on for up to 5000 ms before a statement fails as
    // busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        Prepared failed;
        failed.error = db.lastError().text();
        failed.damage = damage(db.lastError());
        return failed;
    }
    const Prepared prepared = prepareSchema(db);
    // Run again after preparing, since opening in WAL mode may have just made the sidecar files.
    saneSidecarModes(path);
    return prepared;
}

void closeKept(const QString& connection) {
    {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

}  // namespace

QString KeptResults::filePath(const QString& dataDir) {
    return QDir(dataDir).filePath(QStringLiteral("KeptResults.db"));
}

KeptResults::KeptResults(const QString& dataDir)
    : m_connection(QStringLiteral("tarvelin.kept.%1").arg(++g_serial)) {
    if (!QDir().mkpath(dataDir)) {
        m_error = QCoreApplication::translate("KeptResults", "The folder %1 cannot be made.")
                      .arg(dataDir);
        return;
    }
    const QString path = filePath(dataDir);
    // The modes are fixed before opening too, so a read-only WAL left by an earlier run does not
    // stop this open.
    saneSidecarModes(path);
    Prepared prepared = openKept(m_connection, path);
    if (prepared.damage) {
        // Set aside under a dated name, never deleted: it may be of use to someone.
        const QString aside =
            path + QStringLiteral(".damaged-") +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        // Closed first so the file is no longer held, then renamed. The old WAL and shared-memory
        // files are removed so they do not attach to the new file. If the rename fails, the damage
        // stays and the !ok branch below reports the error.
        closeKept(m_connection);
        if (QFile::rename(path, aside)) {
            QFile::remove(path + QStringLiteral("-wal"));
            QFile::remove(path + QStringLiteral("-shm"));
            //: %1 is the file, %2 what is wrong with it, %3 the name it was moved to
            m_notice = QCoreApplication::translate(
                           "KeptResults",
                           "The kept results %1 could not be used (%2); the file was set aside "
                           "as %3 and the kept results start anew.")
                           .arg(QDir::toNativeSeparators(path), *prepared.damage,
                                QDir::toNativeSeparators(aside));
            // The second attempt starts from a missing file, so prepareSchema builds the tables
            // afresh.
            prepared = openKept(m_connection, path);
        }
    }
    if (!prepared.ok) {
        closeKept(m_connection);
        //: %1 is the database's own error text
        fail(
            QCoreApplication::translate("KeptResults", "The kept results could not be prepared: %1")
                .arg(prepared.error));
        return;
    }
    m_open = true;
}

KeptResults::~KeptResults() {
    closeKept(m_connection);
}

bool KeptResults::fail(const QString& message) {
    m_error = message;
    return false;
}

// Finds the key's row by matching all key columns. With make, it inserts the key when absent and
// returns the new row id. An SQL error, or an absent key without make, gives nullopt.
std::optional<qint64> KeptResults::keyId(const KeptKey& key, bool make) {
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // Joining the names with " = ? AND " and adding a final " = ?" gives, for Origin and Version,
    // "Origin = ? AND Version = ?".
    q.prepare(QStringLiteral("SELECT Id FROM Keys WHERE %1 = ?")
                  .arg(keyNames().join(QStringLiteral(" = ? AND "))));
    bindKey(q, key);
    if (!q.exec()) {
        return std::nullopt;
    }
    if (q.next()) {
        return q.value(0).toLongLong();
    }
    if (!make) {
        return std::nullopt;
    }
    const QStringList names = keyNames();
    // For n columns the placeholders are "?, " repeated n-1 times plus one "?", so six columns
    // give "?, ?, ?, ?, ?, ?".
    q.prepare(QStringLiteral("INSERT INTO Keys (%1) VALUES (%2?)")
                  .arg(names.join(QStringLiteral(", ")),
                       QStringLiteral("?, ").repeated(names.size() - 1)));
    bindKey(q, key);
    if (!q.exec()) {
        return std::nullopt;
    }
    return q.lastInsertId().toLongLong();
}

// Returns only the days found, each within [first, last]. A closed file, an unknown key or a
// failed query all give an empty map, and only the query failure records an error. A blank day is
// rebuilt by blankDay from its date alone.
std::map<QDate, DayResult> KeptResults::read(const KeptKey& key, QDate first, QDate last,
                                             const std::function<DayResult(QDate)>& blankDay) {
    std::map<QDate, DayResult> days;
    if (!m_open) {
        return days;
    }
    const std::optional<qint64> id = keyId(key, false);
    if (!id) {
        return days;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT Day, Result FROM DayResults WHERE KeyId = ? AND Day >= ? AND Day <= ?"));
    q.addBindValue(*id);
    q.addBindValue(first.toJulianDay());
    q.addBindValue(last.toJulianDay());
    if (!q.exec()) {
        //: %1 is the database's own error text
        fail(QCoreApplication::translate("KeptResults", "The kept results could not be read: %1")
                 .arg(q.lastError().text()));
        return days;
    }
    while (q.next()) {
        const QDate day = QDate::fromJulianDay(q.value(0).toLongLong());
        const QByteArray bytes = q.value(1).toByteArray();
        if (bytes == kBlankDay) {
            days.emplace(day, blankDay(day));
        } else if (std::optional<DayResult> r = dayResultFromBytes(qUncompress(bytes), day)) {
            // A row that does not read back is counted again rather than trusted.
            days.emplace(day, std::move(*r));
        }
    }
    return days;
}

bool KeptResults::keep(const KeptKey& key, const DayResult& result, bool blank) {
    if (!m_open) {
        return false;
    }
    const auto writeFailed = [this](const QSqlQuery& q) {
        //: %1 is the database's own error text
        return fail(
            QCoreApplication::translate("KeptResults", "The kept results could not be written: %1")
                .arg(q.lastError().text()));
    };
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    // m_pruned remembers the last source pruned, so stale days are cleared once per source rather
    // than on every write.
    if (!(m_pruned == key.source)) {
        // Days of another state of this source, or counted by other rules, can never be
        // used again.
        for (const char* table : {"DayResults", "DaySpans"}) {
            // Rows of every key with the same origin but a different version or rules version are
            // removed from both child tables before their keys.
            q.prepare(QStringLiteral("DELETE FROM %1 WHERE KeyId IN (SELECT Id FROM Keys "
                                     "WHERE Origin = ? AND (Version <> ? OR Rules <> ?))")
                          .arg(QLatin1String(table)));
            q.addBindValue(key.source.origin);
            q.addBindValue(key.source.version);
            q.addBindValue(kCountingRulesVersion);
            if (!q.exec()) {
                return writeFailed(q);
            }
        }
        q.prepare(
            QStringLiteral("DELETE FROM Keys WHERE Origin = ? AND (Version <> ? OR "
                           "Rules <> ?)"));
        q.addBindValue(key.source.origin);
        q.addBindValue(key.source.version);
        q.addBindValue(kCountingRulesVersion);
        if (!q.exec()) {
            return writeFailed(q);
        }
        m_pruned = key.source;
    }
    const std::optional<qint64> id = keyId(key, true);
    if (!id) {
        return fail(
            QCoreApplication::translate("KeptResults", "The kept results could not be written: %1")
                .arg(db.lastError().text()));
    }
    q.prepare(
        QStringLiteral("INSERT OR REPLACE INTO DayResults (KeyId, Day, Result) VALUES (?, "
                       "?, ?)"));
    q.addBindValue(*id);
    q.addBindValue(result.day.toJulianDay());
    // A blank day stores the one byte "-". A compressed result cannot equal it, because qCompress
    // output starts with a four-byte length.
    q.addBindValue(blank ? kBlankDay : qCompress(dayResultBytes(result)));
    if (!q.exec()) {
        return writeFailed(q);
    }
    return true;
}

// INSERT OR REPLACE overwrites spans already kept for the same key and day.
bool KeptResults::keepSpans(const KeptKey& key, QDate day, const QByteArray& spans) {
    if (!m_open) {
        return false;
    }
    // Kept after the day's result, whose keeping made the key and dropped stale ones.
    const std::optional<qint64> id = keyId(key, true);
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(
        QStringLiteral("INSERT OR REPLACE INTO DaySpans (KeyId, Day, Spans) VALUES (?, ?, ?)"));
    q.addBindValue(id.value_or(-1));
    q.addBindValue(day.toJulianDay());
    q.addBindValue(spans);
    // When no key id was found, -1 is bound but the statement is never run, so no row is written
    // under a made-up key.
    if (!id || !q.exec()) {
        //: %1 is the database's own error text
        return fail(
            QCoreApplication::translate("KeptResults", "The kept results could not be written: %1")
                .arg(q.lastError().text()));
    }
    return true;
}

// Unlike read, a failed query here is silent: it returns an empty set and records no error.
std::set<QDate> KeptResults::daysWithSpans(const KeptKey& key, QDate first, QDate last) {
    std::set<QDate> days;
    const std::optional<qint64> id = m_open ? keyId(key, false) : std::nullopt;
    if (!id) {
        return days;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT Day FROM DaySpans WHERE KeyId = ? AND Day >= ? AND Day <= ?"));
    q.addBindValue(*id);
    q.addBindValue(first.toJulianDay());
    q.addBindValue(last.toJulianDay());
    if (q.exec()) {
        while (q.next()) {
            days.insert(QDate::fromJulianDay(q.value(0).toLongLong()));
        }
    }
    return days;
}

// An unknown key is not an error: it returns true without calling take. Rows come in day order.
bool KeptResults::readSpans(const KeptKey& key, QDate first, QDate last,
                            const std::function<void(QDate, const QByteArray&)>& take) {
    if (!m_open) {
        return false;
    }
    const std::optional<qint64> id = keyId(key, false);
    if (!id) {
        return true;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT Day, Spans FROM DaySpans WHERE KeyId = ? AND Day >= ? AND Day <= ? ORDER BY Day"));
    q.addBindValue(*id);
    q.addBindValue(first.toJulianDay());
    q.addBindValue(last.toJulianDay());
    if (!q.exec()) {
        //: %1 is the database's own error text
        return fail(
            QCoreApplication::translate("KeptResults", "The kept results could not be read: %1")
                .arg(q.lastError().text()));
    }
    while (q.next()) {
        take(QDate::fromJulianDay(q.value(0).toLongLong()), q.value(1).toByteArray());
    }
    return true;
}

bool KeptResults::prune(QDate today, int keepDays) {
    if (!m_open) {
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    std::vector<qint64> gone;
    q.setForwardOnly(true);
    // Origins of the form "backup:PATH" whose file no longer exists are collected. mid(7) strips
    // the seven characters of "backup:".
    if (!q.exec(QStringLiteral("SELECT Id, Origin FROM Keys WHERE Origin LIKE 'backup:%'"))) {
        return fail(q.lastError().text());
    }
    while (q.next()) {
        if (!QFileInfo::exists(q.value(1).toString().mid(7))) {
            gone.push_back(q.value(0).toLongLong());
        }
    }
    q.finish();
    // Days before today minus keepDays are dropped. With keepDays 30, the day exactly 30 back is
    // kept.
    const qint64 oldest = today.addDays(-keepDays).toJulianDay();
    q.prepare(QStringLiteral("SELECT 1 FROM DayResults WHERE Day < ? LIMIT 1"));
    q.addBindValue(oldest);
    if (gone.empty() && q.exec() && !q.next()) {
        return true;  // nothing to drop: no write, so a read-only file still answers
    }
    q.finish();
    // Once ok turns false, the && skips every later statement. The error text is read before
    // rollback, which could otherwise replace it.
    bool ok = db.transaction();
    for (const char* table : {"DayResults", "DaySpans"}) {
        for (const qint64 id : gone) {
            q.prepare(QStringLiteral("DELETE FROM %1 WHERE KeyId = ?").arg(QLatin1String(table)));
            q.addBindValue(id);
            ok = ok && q.exec();
        }
        q.prepare(QStringLiteral("DELETE FROM %1 WHERE Day < ?").arg(QLatin1String(table)));
        q.addBindValue(oldest);
        ok = ok && q.exec();
    }
    // Keys left with no day results are removed, then any spans whose key is gone. A key that has
    // only spans is therefore removed with them.
    ok = ok &&
         q.exec(QStringLiteral(
             "DELETE FROM Keys WHERE Id NOT IN (SELECT DISTINCT KeyId FROM DayResults)")) &&
         q.exec(QStringLiteral("DELETE FROM DaySpans WHERE KeyId NOT IN (SELECT Id FROM Keys)"));
    if (!ok) {
        const QString why = q.lastError().text();
        db.rollback();
        //: %1 is the database's own error text
        return fail(
            QCoreApplication::translate("KeptResults", "The kept results could not be written: %1")
                .arg(why));
    }
    if (!db.commit()) {
        return fail(db.lastError().text());
    }
    // This returns freed pages to the file system, which works because the file was made with
    // incremental auto-vacuum.
    q.exec(QStringLiteral("PRAGMA incremental_vacuum"));
    return true;
}

bool KeptResults::clear() {
    if (!m_open) {
        return false;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // Children are cleared before Keys. There is no transaction, so a failure midway can leave
    // some tables cleared.
    if (!q.exec(QStringLiteral("DELETE FROM DaySpans")) ||
        !q.exec(QStringLiteral("DELETE FROM DayResults")) ||
        !q.exec(QStringLiteral("DELETE FROM Keys"))) {
        //: %1 is the database's own error text
        return fail(
            QCoreApplication::translate("KeptResults", "The kept results could not be cleared: %1")
                .arg(q.lastError().text()));
    }
    q.exec(QStringLiteral("PRAGMA incremental_vacuum"));
    return true;
}

// Uses a throwaway instance. The error from a failed open and the error from a failed clear both
// arrive through lastError.
bool clearKeptResults(const QString& dataDir, QString* error) {
    KeptResults kept(dataDir);
    if (kept.isOpen() && kept.clear()) {
        return true;
    }
    if (error) {
        *error = kept.lastError();
    }
    return false;
}

}  // namespace tarvelin
