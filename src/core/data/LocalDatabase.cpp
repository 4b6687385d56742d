/*
 * Manages the run's scratch SQLite file and bulk insertion into its RawPortData table. prepare()
 * must succeed first: it takes a lock file, deletes the old working file, copies the template,
 * opens it and tunes it for speed. clearTables and the appender then work on the same named
 * connection. RawPortDataAppender wraps one transaction: begin() borrows the raw sqlite3 handle
 * from the Qt driver and prepares one insert, append() binds and runs it for each record, and
 * commit() finalizes it and commits. An appender destroyed without commit rolls back, and
 * readRawPortData reads the rows back in insertion order.
 */
#include "core/data/LocalDatabase.h"

#include "core/data/SqlHelpers.h"
#include "core/data/WallClock.h"
#include "core/support/Prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

namespace tarvelin {

namespace {

// Wraps a database or driver error text in the start-up failure message.
QString formLoadError(const QString& why) {
    //: %1 is what went wrong
    return QCoreApplication::translate("LocalDatabase", "Error in form load routine: %1").arg(why);
}

}  // namespace

LocalDatabase::LocalDatabase(QString installDir, QString dataDir, QString connectionName)
    : m_installDir(std::move(installDir)),
      m_dataDir(std::move(dataDir)),
      m_connectionName(std::move(connectionName)) {}

LocalDatabase::~LocalDatabase() {
    // The connection is closed before the lock is released.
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
    //: %1 is the path of the local database file
    return QCoreApplication::translate(
               "LocalDatabase",
               "Some other application or another copy of Tarvelin has the local DB file held "
               "open: %1\r\nPlease close all other applications that may have this file open "
               "and try again.")
        .arg(QDir::toNativeSeparators(path));
}

QString LocalDatabase::missingTemplateMessage() {
    return QCoreApplication::translate(
        "LocalDatabase",
        "Error! Could not find PortData_clean.mdb file in Tarvelin install folder.  Try "
        "installing the application again to restore the file.");
}

bool LocalDatabase::prepare(Prompt& prompt) {
    // isPrepared() stays false until every step below has succeeded; a repeated call first drops
    // the current connection.
    m_prepared = false;
    closeConnection(m_connectionName);
    // The result is ignored; a missing folder shows up as a failed copy or open below.
    QDir().mkpath(m_dataDir);
    const QString path = filePath();

    // A held lock, not a failed delete, tells us another instance owns the file: on this
    // platform a file that is open elsewhere can still be deleted.
    if (!m_lock) {
        m_lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
        m_lock->setStaleLockTime(0);  // only a dead owner makes the lock stale, never age
    }
    // A lock already held by this object from an earlier prepare is kept; tryLock(0) does not wait
    // for another holder.
    if (!m_lock->isLocked() && !m_lock->tryLock(0)) {
        prompt.warning(heldOpenMessage(path));
        return false;
    }

    if (QFileInfo::exists(path)) {
        QFile file(path);
        const QFile::Permissions perms = file.permissions();
        // A read-only file is made writable first so that the remove below can delete it.
        if (!(perms & QFile::WriteOwner)) {
            file.setPermissions(perms | QFile::WriteOwner);
        }
        file.remove();
    }
    // A file that is still there after the remove is reported with the same message as a held
    // lock.
    if (QFileInfo::exists(path)) {
        prompt.warning(heldOpenMessage(path));
        return false;
    }
    if (!QFileInfo::exists(templatePath())) {
        prompt.warning(missingTemplateMessage());
        return false;
    }
    // The old file has been removed above, because QFile::copy does not overwrite an existing
    // destination.
    if (!QFile::copy(templatePath(), path)) {
        prompt.warning(
            QCoreApplication::translate("LocalDatabase",
                                        "Error in form load routine: could not copy %1 to %2.")
                .arg(QDir::toNativeSeparators(templatePath()), QDir::toNativeSeparators(path)));
        return false;
    }
    // The copy takes over the template's permissions, which may be read-only in the install
    // folder; the owner's write bit is set here.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                               QFile::ReadOther);

    QString error;
    // Opened read-write, unlike a backup source.
    if (!openSqliteFile(m_connectionName, path, &error)) {
        prompt.warning(formLoadError(error));
        return false;
    }
    QSqlDatabase db = database();
    // The file is rebuilt at every start: durability buys nothing here, speed does.
    execute(db, QStringLiteral("PRAGMA journal_mode=MEMORY"));
    execute(db, QStringLiteral("PRAGMA synchronous=OFF"));
    execute(db, QStringLiteral("PRAGMA temp_store=MEMORY"));
    // Any rows the template ships in RawPortData are removed.
    if (!execute(db, QStringLiteral("DELETE FROM RawPortData"), {}, &error)) {
        prompt.warning(formLoadError(error));
        return false;
    }
    m_prepared = true;
    return true;
}

void LocalDatabase::clearTables(Prompt& prompt) {
    QSqlDatabase db = database();
    // A failure on RawPortData is not reported, while one on a result table is.
    execute(db, QStringLiteral("DELETE FROM RawPortData"));
    // Each table is emptied separately, so one failure does not stop the rest.
    for (const char* table :
         {"PortAvailability", "CallDistribution", "CallTraffic", "PortTimeUsage"}) {
        QString error;
        if (!execute(db, QStringLiteral("DELETE FROM ") + QString::fromLatin1(table), {}, &error)) {
            //: %1 is the database's own error text
            prompt.warning(
                QCoreApplication::translate("LocalDatabase", "Error in ClearDatabases: %1")
                    .arg(error));
        }
    }
}

// --- RawPortDataAppender --------------------------------------------------------------------

RawPortDataAppender::RawPortDataAppender(QSqlDatabase db) : m_db(std::move(db)) {}

RawPortDataAppender::~RawPortDataAppender() {
    // The statement is finalized before the rollback; m_open is true only between begin() and
    // commit().
    finalize();
    if (m_open) {
        m_db.rollback();
    }
}

void RawPortDataAppender::finalize() {
    // sqlite3_finalize accepts null, so finalize() may run any number of times.
    sqlite3_finalize(m_insert);
    m_insert = nullptr;
}

bool RawPortDataAppender::begin() {
    // A handle exists only for an open connection with a driver; the type name "sqlite3*"
    // identifies the SQLite driver.
    const QVariant handle = m_db.isOpen() && m_db.driver() ? m_db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        m_error = QCoreApplication::translate("LocalDatabase",
                                              "The local database is not an open SQLite database.");
        return false;
    }
    // The handle is borrowed from the driver and is never closed here.
    sqlite3* db = *static_cast<sqlite3* const*>(handle.constData());
    if (!m_db.transaction()) {
        m_error = m_db.lastError().text();
        return false;
    }
    // Set right after the transaction starts, so a failed prepare below is still rolled back by
    // the destructor.
    m_open = true;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO RawPortData (Port, CallType, StartTime, "
                           "LinesAvailableToTakeCalls, LinesInUse, StartMinute, EndTime, Seconds, "
                           "EndMinute) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &m_insert, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(db));
        finalize();
        return false;
    }
    return true;
}

bool RawPortDataAppender::append(const RawPortRecord& r) {
    // Without a successful begin() there is no statement; an error left by begin() is kept, not
    // overwritten.
    if (!m_insert) {
        if (m_error.isEmpty()) {
            m_error = QCoreApplication::translate(
                "LocalDatabase", "No rows can be added: the append was not begun.");
        }
        return false;
    }
    // Bound as the QSQLITE driver binds them: int and qint64 as integers, times as text.
    char start[19];
    char end[19];
    formatWallClock(r.startTime, start);
    formatWallClock(r.endTime, end);
    sqlite3_stmt* s = m_insert;
    sqlite3_bind_int(s, 1, r.port);
    sqlite3_bind_int(s, 2, r.callType);
    // SQLITE_STATIC means SQLite does not copy the text; it reads the stack buffers during the
    // sqlite3_step below, while they still exist.
    sqlite3_bind_text(s, 3, start, 19, SQLITE_STATIC);
    sqlite3_bind_int(s, 4, r.linesAvailableToTakeCalls);
    sqlite3_bind_int(s, 5, r.linesInUse);
    sqlite3_bind_int(s, 6, r.startMinute);
    sqlite3_bind_text(s, 7, end, 19, SQLITE_STATIC);
    sqlite3_bind_int64(s, 8, r.seconds);
    sqlite3_bind_int(s, 9, r.endMinute);
    const int rc = sqlite3_step(s);
    // Reset after every step, failed or not, so the same statement serves the next record.
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) {
        // The error is read from the connection that owns the statement.
        m_error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(s)));
        return false;
    }
    return true;
}

bool RawPortDataAppender::commit() {
    // commit() without a begun transaction, or a second commit(), returns false and leaves the
    // error text unchanged.
    if (!m_open) {
        return false;
    }
    finalize();
    // Cleared before the commit, so a failed commit is not rolled back again by the destructor.
    m_open = false;
    if (!m_db.commit()) {
        m_error = m_db.lastError().text();
        return false;
    }
    return true;
}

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
        // A failed query returns an empty vector, with the reason in error when given.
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
