#include "core/reports/KeptResults.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <bit>
#include <optional>
#include <vector>

namespace tarvelin {

namespace {

std::atomic<int> g_serial{0};

// Raised when the table's columns change; a file of another layout is made anew.
constexpr int kSchemaVersion = 2;

/** The columns a kept day is found by, with their values: the one place both the lookup and
    the write take them from. The target is kept as the double's bits, so targets that differ
    in any digit never share a day. */
std::vector<std::pair<QString, QVariant>> keyColumns(const KeptKey& key) {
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

QStringList keyNames() {
    QStringList names;
    for (const auto& column : keyColumns(KeptKey{})) {
        names << column.first;
    }
    return names;
}

/** The table in the current layout; a file of an older layout loses its days. */
bool prepareSchema(QSqlDatabase& db, QString* why) {
    QSqlQuery q(db);
    const auto run = [&](const QString& sql) {
        if (q.exec(sql)) {
            return true;
        }
        *why = q.lastError().text();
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
    if (!version || !run(QStringLiteral("PRAGMA journal_mode=WAL"))) {
        return false;
    }
    if (*version == kSchemaVersion) {
        return true;
    }
    // Made or remade under a write lock, so two programs starting at once agree.
    if (!run(QStringLiteral("BEGIN IMMEDIATE")) || !(version = schema())) {
        return false;
    }
    const bool ok =
        (*version == kSchemaVersion || run(QStringLiteral("DROP TABLE IF EXISTS DayResults"))) &&
        run(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS DayResults (Origin TEXT NOT NULL, Version TEXT NOT NULL, "
            "Zone TEXT NOT NULL, Rules INTEGER NOT NULL, PortCount INTEGER NOT NULL, "
            "Target INTEGER NOT NULL, Day TEXT NOT NULL, Result BLOB NOT NULL, "
            "PRIMARY KEY (Origin, Version, Zone, Rules, PortCount, Target, Day))")) &&
        run(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
    if (!ok) {
        q.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return run(QStringLiteral("COMMIT"));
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
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(filePath(dataDir));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        //: %1 is the database's own error text
        fail(QCoreApplication::translate("KeptResults", "The kept results could not be opened: %1")
                 .arg(db.lastError().text()));
        return;
    }
    QString why;
    if (!prepareSchema(db, &why)) {
        //: %1 is the database's own error text
        fail(
            QCoreApplication::translate("KeptResults", "The kept results could not be prepared: %1")
                .arg(why));
        return;
    }
    m_open = true;
}

KeptResults::~KeptResults() {
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool KeptResults::fail(const QString& message) {
    m_error = message;
    return false;
}

std::map<QDate, DayResult> KeptResults::read(const KeptKey& key, QDate first, QDate last) {
    std::map<QDate, DayResult> days;
    if (!m_open) {
        return days;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT Day, Result FROM DayResults WHERE %1 = ? AND Day >= ? AND "
                             "Day <= ?")
                  .arg(keyNames().join(QStringLiteral(" = ? AND "))));
    bindKey(q, key);
    q.addBindValue(isoDayText(first));
    q.addBindValue(isoDayText(last));
    if (!q.exec()) {
        //: %1 is the database's own error text
        fail(QCoreApplication::translate("KeptResults", "The kept results could not be read: %1")
                 .arg(q.lastError().text()));
        return days;
    }
    while (q.next()) {
        const QDate day = QDate::fromString(q.value(0).toString(), Qt::ISODate);
        // A row that does not read back is counted again rather than trusted.
        if (std::optional<DayResult> r = dayResultFromBytes(q.value(1).toByteArray(), day)) {
            days.emplace(day, std::move(*r));
        }
    }
    return days;
}

bool KeptResults::keep(const KeptKey& key, const DayResult& result) {
    if (!m_open) {
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    if (!(m_pruned == key.source)) {
        // Days of another state of this source, or counted by other rules, can never be
        // used again.
        q.prepare(QStringLiteral(
            "DELETE FROM DayResults WHERE Origin = ? AND (Version <> ? OR Rules <> ?)"));
        q.addBindValue(key.source.origin);
        q.addBindValue(key.source.version);
        q.addBindValue(kCountingRulesVersion);
        if (!q.exec()) {
            //: %1 is the database's own error text
            return fail(QCoreApplication::translate("KeptResults",
                                                    "The kept results could not be written: %1")
                            .arg(q.lastError().text()));
        }
        m_pruned = key.source;
    }
    const QStringList names = keyNames();
    q.prepare(
        QStringLiteral("INSERT OR REPLACE INTO DayResults (%1, Day, Result) VALUES (%2?, ?)")
            .arg(names.join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(names.size())));
    bindKey(q, key);
    q.addBindValue(isoDayText(result.day));
    q.addBindValue(dayResultBytes(result));
    if (!q.exec()) {
        //: %1 is the database's own error text
        return fail(
            QCoreApplication::translate("KeptResults", "The kept results could not be written: %1")
                .arg(q.lastError().text()));
    }
    return true;
}

bool KeptResults::clear() {
    if (!m_open) {
        return false;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("DELETE FROM DayResults"))) {
        //: %1 is the database's own error text
        return fail(
            QCoreApplication::translate("KeptResults", "The kept results could not be cleared: %1")
                .arg(q.lastError().text()));
    }
    return true;
}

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
