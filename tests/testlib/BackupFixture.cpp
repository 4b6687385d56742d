/*
 * Builds SQLite backup files for tests. `call` turns one call into a start row and a hang-up row,
 * `append` and `operator+` join row lists, and `bindActivityRow` feeds one row to the
 * `tbl_PortActivity` insert that `writeBackup` and `appendToBackup` both prepare. `writeBackup`
 * replaces the file, creates the schema and inserts the rows. `appendToBackup` adds rows to a file
 * that already exists. Each opens a connection under a fresh UUID name, drops its query before
 * closing and removes the connection afterwards, so repeated calls never reuse a connection name.
 */
#include "testlib/BackupFixture.h"

#include "testlib/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

namespace tarvelin::test {

std::vector<ActivityRow> call(const QString& guid, int serverType, const QString& startUtc,
                              const QString& hangupUtc, const QString& port, int available,
                              int inUse) {
    // The hang-up row has CallType 0 and the port counts after release: with the defaults 10 and
    // 1, the start row holds 10 available and 1 in use, the hang-up row 11 and 0.
    return {{guid, serverType, startUtc, port, available, inUse},
            {guid, 0, hangupUtc, port, available + 1, inUse - 1}};
}

void append(std::vector<ActivityRow>& rows, const std::vector<ActivityRow>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
}

// Values are bound by position, so this order must match the six placeholders of the insert;
// PhoneNumber is not bound because the statement fills it with an empty string literal.
void bindActivityRow(QSqlQuery& query, const ActivityRow& row) {
    query.addBindValue(row.guid);
    query.addBindValue(row.callType);
    query.addBindValue(row.createdUtc);
    query.addBindValue(row.portId);
    query.addBindValue(row.portsAvailable);
    query.addBindValue(row.portsInUse);
}

bool writeBackup(const QString& path, const std::vector<ActivityRow>& rows,
                 const QStringList& mediaPorts, bool withMediaPortTable) {
    // Removing the old file first lets the CREATE TABLE statements run on an empty database
    // instead of failing on tables that already exist.
    QFile::remove(path);
    const QString name = QUuid::createUuid().toString();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            qWarning("cannot create %s", qPrintable(path));
            return false;
        }
        QSqlQuery q(db);
        const QStringList schema =
            withMediaPortTable
                ? QStringList{QStringLiteral(
                                  "CREATE TABLE tbl_PortActivity (CallGUID TEXT, CallType INTEGER, "
                                  "CreatedDateTime TEXT, PhoneNumber TEXT, PortID TEXT, "
                                  "PortsAvailableToTakeCalls INTEGER, PortsInUse INTEGER)"),
                              QStringLiteral("CREATE INDEX ix1 ON tbl_PortActivity (CallGUID)"),
                              QStringLiteral(
                                  "CREATE INDEX ix2 ON tbl_PortActivity (CreatedDateTime)"),
                              QStringLiteral("CREATE TABLE tbl_CallActivity (CallGUID TEXT, "
                                             "CallDuration INTEGER, CreatedDateTime TEXT)"),
                              QStringLiteral("CREATE TABLE tbl_MediaPort (DisplayName TEXT)")}
                : QStringList{QStringLiteral(
                                  "CREATE TABLE tbl_PortActivity (CallGUID TEXT, CallType INTEGER, "
                                  "CreatedDateTime TEXT, PhoneNumber TEXT, PortID TEXT, "
                                  "PortsAvailableToTakeCalls INTEGER, PortsInUse INTEGER)"),
                              QStringLiteral("CREATE TABLE tbl_CallActivity (CallGUID TEXT, "
                                             "CallDuration INTEGER, CreatedDateTime TEXT)")};
        // Once ok is false, the && skips every later exec, so q keeps the error of the first
        // failure for the warning below.
        for (const QString& s : schema) {
            ok = ok && q.exec(s);
        }
        // Commit runs even when an insert failed, so rows inserted before the failure stay in the
        // file while the function returns false.
        db.transaction();
        q.prepare(QStringLiteral(
            "INSERT INTO tbl_PortActivity (CallGUID, CallType, CreatedDateTime, PhoneNumber, "
            "PortID, PortsAvailableToTakeCalls, PortsInUse) VALUES (?, ?, ?, '', ?, ?, ?)"));
        for (const ActivityRow& r : rows) {
            bindActivityRow(q, r);
            ok = ok && q.exec();
        }
        if (withMediaPortTable) {
            q.prepare(QStringLiteral("INSERT INTO tbl_MediaPort (DisplayName) VALUES (?)"));
            for (const QString& p : mediaPorts) {
                q.addBindValue(p);
                ok = ok && q.exec();
            }
        }
        db.commit();
        if (!ok) {
            qWarning("fixture backup failed: %s", qPrintable(q.lastError().text()));
        }
        // The query is reset and the block ends before removeDatabase, so no QSqlQuery or
        // QSqlDatabase still refers to the connection when it is removed.
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool appendToBackup(const QString& path, const std::vector<ActivityRow>& rows) {
    const QString name = QUuid::createUuid().toString();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // Checking existence before open keeps ok false for a missing path, and the short-circuit
        // then skips open, so no new empty database is created there.
        ok = QFileInfo::exists(path) && db.open() && db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "INSERT INTO tbl_PortActivity (CallGUID, CallType, CreatedDateTime, PhoneNumber, "
            "PortID, PortsAvailableToTakeCalls, PortsInUse) VALUES (?, ?, ?, '', ?, ?, ?)"));
        for (const ActivityRow& r : rows) {
            bindActivityRow(q, r);
            ok = ok && q.exec();
        }
        // A failed commit also counts here, and both the query's and the connection's error texts
        // go into the warning, since either may hold the cause.
        ok = ok && db.commit();
        if (!ok) {
            qWarning("appending to the fixture backup failed: %s",
                     qPrintable(q.lastError().text() + db.lastError().text()));
        }
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

}  // namespace tarvelin::test
