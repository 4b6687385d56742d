/*
 * Builds the working SQLite file in the data folder afresh at each start by copying a template
 * from the install folder, and uses a lock file so that only one instance works on it. prepare()
 * must succeed before the tables are used, and ClearDatabases empties the report tables.
 * RawPortDataAppender stores RawPortRecord rows inside one transaction: begin, then append once
 * per row, then commit; destruction without a commit rolls back. readRawPortData reads the rows
 * back in insertion order, turning the wall-clock text back into times.
 */
#include "data/LocalDatabase.h"

#include "data/SqlHelpers.h"
#include "data/WallClock.h"
#include "support/Prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

namespace tarvelin {

LocalDatabase::LocalDatabase(QString installDir, QString dataDir, QString connectionName)
    : m_installDir(std::move(installDir)),
      m_dataDir(std::move(dataDir)),
      m_connectionName(std::move(connectionName)) {}

// The connection is closed before the lock is released, so another instance cannot take the file
// while this one still has it open.
LocalDatabase::~LocalDatabase() {
    closeConnection(m_connectionName);
    if (m_lock) {
        m_lock->unlock();
    }
}

QString LocalDatabase::filePath() const {
    return QDir(m_dataDir).absoluteFilePath(QString::fromLatin1(kFileName));
}

QString LocalDatabase::templatePath() const {
    return QDir(m_installDir).absoluteFilePath(QString::fromLatin1(kTemplateName));
}

QSqlDatabase LocalDatabase::database() const {
    return QSqlDatabase::database(m_connectionName, false);
}

QString LocalDatabase::heldOpenMessage(const QString& path) {
    return QStringLiteral(
               "Some other application or another copy of Tarvelin has the local DB file held "
               "open: ") +
           QDir::toNativeSeparators(path) +
           QStringLiteral(
               "\r\nPlease close all other applications that may have this file open and try "
               "again.");
}

QString LocalDatabase::missingTemplateMessage() {
    return QStringLiteral(
        "Error! Could not find PortData_clean.mdb file in Tarvelin install folder.  Try "
        "installing the application again to restore the file.");
}

// Each failure is reported through prompt and returns false. m_prepared becomes true only after
// every step has passed.
bool LocalDatabase::prepare(Prompt& prompt) {
    m_prepared = false;
    // Any earlier connection is dropped so that the file can be deleted and copied again.
    closeConnection(m_connectionName);
    QDir().mkpath(m_dataDir);
    const QString path = filePath();

    // A held lock, not a failed delete, tells us another instance owns the file: on this
    // platform a file that is open elsewhere can still be deleted.
    if (!m_lock) {
        // The lock is made once and kept for the object's life, so a later prepare() reuses the
        // lock it already holds.
        m_lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
        m_lock->setStaleLockTime(0);  // only a dead owner makes the lock stale, never age
    }
    // tryLock(0) returns at once, without waiting. A lock this object already holds is not taken
    // again.
    if (!m_lock->isLocked() && !m_lock->tryLock(0)) {
        prompt.info(heldOpenMessage(path));
        return false;
    }

    if (QFileInfo::exists(path)) {
        QFile file(path);
        const QFile::Permissions perms = file.permissions();
        // The owner gets write permission first, so a file marked read-only can still be removed.
        if (!(perms & QFile::WriteOwner)) {
            file.setPermissions(perms | QFile::WriteOwner);
        }
        file.remove();
    }
    // If the file is still there after the removal, it could not be deleted, and this is reported
    // as held open.
    if (QFileInfo::exists(path)) {
        prompt.info(heldOpenMessage(path));
        return false;
    }
    // The template is checked before the copy so that a missing install file gets its own message.
    if (!QFileInfo::exists(templatePath())) {
        prompt.info(missingTemplateMessage());
        return false;
    }
    if (!QFile::copy(templatePath(), path)) {
        prompt.info(
            QStringLiteral("Error in form load routine: could not copy %1 to %2.")
                .arg(QDir::toNativeSeparators(templatePath()), QDir::toNativeSeparators(path)));
        return false;
    }
    // The copy may carry the template's permissions, so they are set to 0644: owner read and
    // write, everyone else read.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                               QFile::ReadOther);

    QString error;
    if (!openSqliteFile(m_connectionName, path, &error)) {
        prompt.info(QStringLiteral("Error in form load routine: ") + error);
        return false;
    }
    QSqlDatabase db = database();
    // The file is rebuilt at every start: durability buys nothing here, speed does.
    execute(db, QStringLiteral("PRAGMA journal_mode=MEMORY"));
    execute(db, QStringLiteral("PRAGMA synchronous=OFF"));
    execute(db, QStringLiteral("PRAGMA temp_store=MEMORY"));
    // Removes any rows the template brought with it. A failure here makes prepare() fail.
    if (!execute(db, QStringLiteral("DELETE FROM RawPortData"), {}, &error)) {
        prompt.info(QStringLiteral("Error in form load routine: ") + error);
        return false;
    }
    m_prepared = true;
    return true;
}

// The RawPortData delete is not checked. A failure on one of the other four tables is reported and
// the remaining tables are still cleared.
void LocalDatabase::ClearDatabases(Prompt& prompt) {
    QSqlDatabase db = database();
    execute(db, QStringLiteral("DELETE FROM RawPortData"));
    for (const char* table :
         {"PortAvailability", "CallDistribution", "CallTraffic", "PortTimeUsage"}) {
        QString error;
        if (!execute(db, QStringLiteral("DELETE FROM ") + QString::fromLatin1(table), {}, &error)) {
            prompt.info(QStringLiteral("Error in ClearDatabases: ") + error);
        }
    }
}

// --- RawPortDataAppender --------------------------------------------------------------------

RawPortDataAppender::RawPortDataAppender(QSqlDatabase db) : m_db(std::move(db)) {}

// An appender dropped while its transaction is still open rolls back. The prepared query is
// released first so that it does not hold the connection.
RawPortDataAppender::~RawPortDataAppender() {
    if (m_open) {
        m_insert = QSqlQuery();
        m_db.rollback();
    }
}

// begin() must come before append(). If the prepare fails, m_open stays true, so the destructor
// still rolls back.
bool RawPortDataAppender::begin() {
    if (!m_db.transaction()) {
        m_error = m_db.lastError().text();
        return false;
    }
    m_open = true;
    m_insert = QSqlQuery(m_db);
    if (!m_insert.prepare(QStringLiteral(
            "INSERT INTO RawPortData (Port, CallType, StartTime, LinesAvailableToTakeCalls, "
            "LinesInUse, StartMinute, EndTime, Seconds, EndMinute) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"))) {
        m_error = m_insert.lastError().text();
        return false;
    }
    return true;
}

// Values are bound by position in the order of the VALUES list. Times are stored as
// formatWallClock text and read back with parseWallClock.
bool RawPortDataAppender::append(const RawPortRecord& r) {
    m_insert.bindValue(0, r.port);
    m_insert.bindValue(1, r.callType);
    m_insert.bindValue(2, formatWallClock(r.startTime));
    m_insert.bindValue(3, r.linesAvailableToTakeCalls);
    m_insert.bindValue(4, r.linesInUse);
    m_insert.bindValue(5, r.startMinute);
    m_insert.bindValue(6, formatWallClock(r.endTime));
    m_insert.bindValue(7, r.seconds);
    m_insert.bindValue(8, r.endMinute);
    if (!m_insert.exec()) {
        m_error = m_insert.lastError().text();
        return false;
    }
    return true;
}

// Without an open transaction this returns false and leaves m_error unchanged. m_open is cleared
// before the commit, so even a failed commit is never rolled back by the destructor.
bool RawPortDataAppender::commit() {
    if (!m_open) {
        return false;
    }
    m_insert = QSqlQuery();
    m_open = false;
    if (!m_db.commit()) {
        m_error = m_db.lastError().text();
        return false;
    }
    return true;
}

// If the query fails, this returns an empty vector with error set. An empty table also gives an
// empty vector, but leaves error untouched.
std::vector<RawPortRecord> readRawPortData(QSqlDatabase db, QString* error) {
    std::vector<RawPortRecord> rows;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(
            "SELECT Port, CallType, StartTime, LinesAvailableToTakeCalls, LinesInUse, "
            "StartMinute, EndTime, Seconds, EndMinute FROM RawPortData ORDER BY rowid"))) {
        if (error) {
            *error = q.lastError().text();
        }
        return rows;
    }
    while (q.next()) {
        RawPortRecord r;
        r.port = q.value(0).toInt();
        r.callType = q.value(1).toInt();
        // A time that does not parse becomes 0.
        r.startTime = parseWallClock(q.value(2).toString()).value_or(0);
        r.linesAvailableToTakeCalls = q.value(3).toInt();
        r.linesInUse = q.value(4).toInt();
        r.startMinute = q.value(5).toInt();
        r.endTime = parseWallClock(q.value(6).toString()).value_or(0);
        r.seconds = q.value(7).toLongLong();
        r.endMinute = q.value(8).toInt();
        rows.push_back(r);
    }
    return rows;
}

}  // namespace tarvelin
