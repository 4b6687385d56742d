#include "core/reports/KeptResults.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace tarvelin {

namespace {

std::atomic<int> g_serial{0};

qint64 targetKey(double target) {
    return qRound64(target * 1e6);  // parts per million: no rounding noise in the key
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
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) ||
        !q.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS DayResults (Origin TEXT NOT NULL, Version TEXT NOT NULL, "
            "Day TEXT NOT NULL, Zone TEXT NOT NULL, Rules INTEGER NOT NULL, "
            "PortCount INTEGER NOT NULL, TargetPpm INTEGER NOT NULL, Result BLOB NOT NULL, "
            "PRIMARY KEY (Origin, Version, Day, Zone, Rules, PortCount, TargetPpm))"))) {
        //: %1 is the database's own error text
        fail(QCoreApplication::translate("KeptResults",
                                         "The kept results could not be prepared: %1")
                 .arg(q.lastError().text()));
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
    q.prepare(QStringLiteral(
        "SELECT Day, Result FROM DayResults WHERE Origin = ? AND Version = ? AND Zone = ? AND "
        "Rules = ? AND PortCount = ? AND TargetPpm = ? AND Day >= ? AND Day <= ?"));
    q.addBindValue(key.source.origin);
    q.addBindValue(key.source.version);
    q.addBindValue(key.zoneId);
    q.addBindValue(kCountingRulesVersion);
    q.addBindValue(key.portCount);
    q.addBindValue(targetKey(key.blockingTarget));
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
    q.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO DayResults (Origin, Version, Day, Zone, Rules, PortCount, "
        "TargetPpm, Result) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(key.source.origin);
    q.addBindValue(key.source.version);
    q.addBindValue(isoDayText(result.day));
    q.addBindValue(key.zoneId);
    q.addBindValue(kCountingRulesVersion);
    q.addBindValue(key.portCount);
    q.addBindValue(targetKey(key.blockingTarget));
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
