/*
 * Copies a reporting server's port activity, call activity and port list into a local SQLite
 * backup, and reads back a backup's port numbering and stored time range. fetchRawServerData
 * checks the source and the template before creating any file. It then fills a ScratchCopy of the
 * template inside one transaction, commits, and only then renames the scratch file over the
 * target. A failure or cancel before that point leaves the old backup in place, and ScratchCopy's
 * destructor deletes the scratch file. Times are stored as the text formatWallClock produces, or
 * as NULL when they cannot be read.
 */
#include "core/acquire/RawDataBackup.h"

#include "core/data/PortDictionary.h"
#include "core/data/SqlHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <filesystem>

namespace tarvelin {

QString backupFilePath(const QString& dataDir) {
    return QDir(dataDir).absoluteFilePath(QStringLiteral("RawData/RawServerData.mdb"));
}

namespace {

// Names are compared without case, so a table spelled tbl_mediaport still counts.
bool hasTable(QSqlDatabase db, const QString& name) {
    for (const QString& t : db.tables(QSql::AllTables)) {
        if (t.compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// Numbers the names from 1 in the order the query returns them: three names get 1, 2 and 3, and
// the result is 3. No rows gives 0.
int fillDictionary(PortDictionary& dict, QSqlQuery& q) {
    int number = 1;
    while (q.next()) {
        dict.insert(q.value(0).toString(), number);
        ++number;
    }
    return number - 1;
}

}  // namespace

int buildPortDictionaryFromBackup(PortDictionary& dict, QSqlDatabase backup) {
    dict.clear();
    if (hasTable(backup, QStringLiteral("tbl_MediaPort"))) {
        QSqlQuery q(backup);
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT DISTINCT DisplayName FROM tbl_MediaPort "
                                  "WHERE DisplayName IS NOT NULL ORDER BY DisplayName"))) {
            // An empty or failing port list falls through to numbering from tbl_PortActivity, so a
            // dictionary is still built.
            if (const int n = fillDictionary(dict, q); n > 0) {
                return n;
            }
        }
    }
    // Copies made before the port list was kept: number the ports seen, in name order,
    // so numbers are the same at every run.
    QSqlQuery q(backup);
    q.setForwardOnly(true);
    // IDs that differ only by surrounding spaces become one port, and blank IDs get no number.
    if (!q.exec(QStringLiteral("SELECT DISTINCT trim(PortID) FROM tbl_PortActivity "
                               "WHERE trim(PortID) <> '' ORDER BY 1"))) {
        return 0;
    }
    return fillDictionary(dict, q);
}

StoredRange storedEventRange(QSqlDatabase source) {
    StoredRange range;
    QSqlQuery q(source);
    // Bounded, so that one unreadable value in a copy (text sorts after every date) cannot
    // hide the real range.
    if (!q.exec(QStringLiteral("SELECT MAX(CreatedDateTime) AS MAX_date, MIN(CreatedDateTime) "
                               "AS MIN_Date FROM tbl_PortActivity WHERE CreatedDateTime BETWEEN "
                               "'1900-01-01 00:00:00' AND '9999-12-31 23:59:59'")) ||
        !q.next()) {
        // A failed query, or one that returns no row, leaves valid false.
        return range;
    }
    const auto maxWall = wallClockFromSql(q.value(0));
    const auto minWall = wallClockFromSql(q.value(1));
    // If either bound cannot be read as a wall-clock time, the range stays invalid rather than
    // half filled.
    if (!maxWall || !minWall) {
        return range;
    }
    range.maxUtc = formatWallClock(*maxWall);
    range.minUtc = formatWallClock(*minWall);
    range.valid = true;
    return range;
}

namespace {

QString trimmedOrEmpty(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

// A time that cannot be read is bound as a typed null string rather than as the unreadable value.
QVariant timeText(const QVariant& v) {
    const auto wall = wallClockFromSql(v);
    return wall ? QVariant(formatWallClock(*wall)) : QVariant(QMetaType::fromType<QString>());
}

// Returns 0 when the count fails. The result only feeds progress, so a wrong count changes the
// reported share, not what is copied.
qint64 countRows(QSqlDatabase db, const QString& from) {
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + from) && q.next()
               ? q.value(0).toLongLong()
               : 0;
}

// Owns the scratch file targetPath.partial and its SQLite connection. Unless replace succeeds, the
// destructor closes the connection and deletes the file.
class ScratchCopy {
public:
    ScratchCopy(const QString& templatePath, const QString& targetPath)
        : m_path(targetPath + QStringLiteral(".partial")),
          m_connection(QStringLiteral("tarvelin.fetch.") +
                       QUuid::createUuid().toString(QUuid::WithoutBraces)) {
        QDir().mkpath(QFileInfo(targetPath).absolutePath());
        // QFile::copy does not overwrite, so a .partial left by a failed run is removed first.
        QFile::remove(m_path);
        if (!QFile::copy(templatePath, m_path)) {
            m_error = QCoreApplication::translate("RawDataBackup",
                                                  "The empty copy could not be made at %1.")
                          .arg(QDir::toNativeSeparators(m_path));
            return;
        }
        // Owner write is set so the copy can be filled whatever permissions the template file had.
        QFile(m_path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                     QFile::ReadOther);
        m_open = openSqliteFile(m_connection, m_path, &m_error);
        if (m_open) {
            // No journal and no syncing: the file is thrown away on any failure, and the target is
            // not touched until replace.
            execute(db(), QStringLiteral("PRAGMA journal_mode=OFF"));
            execute(db(), QStringLiteral("PRAGMA synchronous=OFF"));
        }
    }
    ~ScratchCopy() {
        closeConnection(m_connection);
        if (!m_kept) {
            QFile::remove(m_path);
        }
    }
    bool isOpen() const { return m_open; }
    QString error() const { return m_error; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_connection, false); }

    /** Closes the copy and moves it over \a target in one step. */
    bool replace(const QString& target) {
        // The connection is closed before the rename, so no open handle remains on the file being
        // moved.
        closeConnection(m_connection);
        m_open = false;
        std::error_code ec;
        // std::filesystem::rename replaces an existing target, so the old backup is swapped in one
        // step. On error the scratch file stays where it is, and the destructor deletes it.
        std::filesystem::rename(m_path.toStdString(), target.toStdString(), ec);
        if (ec) {
            m_error = QString::fromStdString(ec.message());
            return false;
        }
        // Marks the file as moved, so the destructor no longer deletes its old path.
        m_kept = true;
        return true;
    }

private:
    QString m_path;
    QString m_connection;
    QString m_error;
    bool m_open = false;
    bool m_kept = false;
};

}  // namespace

FetchOutcome fetchRawServerData(QSqlDatabase source, QSqlDatabase portListSource,
                                const QString& templatePath, const QString& targetPath,
                                const std::function<bool(qint64, qint64)>& progress) {
    FetchOutcome out;
    if (!source.isOpen()) {
        out.message = QCoreApplication::translate(
            "RawDataBackup", "Connection to remote server not active - exiting");
        return out;
    }
    if (!QFileInfo::exists(templatePath)) {
        out.message = QCoreApplication::translate(
            "RawDataBackup",
            "Empty server data MDB file not found in local install folder - try reinstalling the "
            "application into a new directory and trying again.");
        return out;
    }
    // total is port rows plus call rows. For example, 3000 and 1500 give 4500, and progress is
    // then called at 2000, 4000 and finally (4500, 4500).
    const qint64 portRows = countRows(source, QStringLiteral("vw_PortActivity"));
    const qint64 callRows = countRows(source, QStringLiteral("vw_CallActivity"));
    const qint64 total = portRows + callRows;

    QSqlQuery src(source);
    src.setForwardOnly(true);
    if (!src.exec(QStringLiteral("SELECT * FROM vw_PortActivity"))) {
        //: %1 is the database's own error text
        out.message = QCoreApplication::translate("RawDataBackup", "Error in mnuFetchRawData:%1")
                          .arg(src.lastError().text());
        return out;
    }
    // The first row is fetched here both to refuse an empty server and to feed the do-while below,
    // which starts on that row.
    if (!src.next()) {
        out.message = QCoreApplication::translate(
            "RawDataBackup",
            "No port activity data found on the remote server - make sure the data harvester "
            "service is running and that call activity has taken place on this server.");
        return out;
    }

    ScratchCopy copy(templatePath, targetPath);
    if (!copy.isOpen()) {
        //: %1 is the reason
        out.message = QCoreApplication::translate(
                          "RawDataBackup",
                          "Could not open local MDB file for writing.  Exiting function (%1)")
                          .arg(copy.error());
        return out;
    }
    QSqlDatabase dst = copy.db();
    TransactionGuard tx(dst);
    // fail returns a copy of out with ok false and the reason. Returning early also destroys copy,
    // which removes the scratch file.
    auto fail = [&](const QString& why) {
        out.ok = false;
        //: %1 is the reason
        out.message = QCoreApplication::translate(
                          "RawDataBackup",
                          "Error in mnuFetchRawData:%1\r\nThe previous backup was left unchanged.")
                          .arg(why);
        return out;
    };

    QSqlQuery ins(dst);
    ins.prepare(QStringLiteral(
        "INSERT INTO tbl_PortActivity (CallGUID, CallType, CreatedDateTime, PhoneNumber, PortID, "
        "PortsAvailableToTakeCalls, PortsInUse) VALUES (?, ?, ?, coalesce(?, ''), coalesce(?, ''), "
        "?, ?)"));
    const QSqlRecord rec = src.record();
    const int guidAt = rec.indexOf(QStringLiteral("CallGUID"));
    const int typeAt = rec.indexOf(QStringLiteral("CallType"));
    const int timeAt = rec.indexOf(QStringLiteral("CreatedDateTime"));
    const int phoneAt = rec.indexOf(QStringLiteral("PhoneNumber"));
    const int portAt = rec.indexOf(QStringLiteral("PortID"));
    const int availableAt = rec.indexOf(QStringLiteral("PortsAvailableToTakeCalls"));
    const int inUseAt = rec.indexOf(QStringLiteral("PortsInUse"));
    // PhoneNumber is the only column allowed to be absent.
    if (guidAt < 0 || typeAt < 0 || timeAt < 0 || portAt < 0 || availableAt < 0 || inUseAt < 0) {
        return fail(QCoreApplication::translate(
            "RawDataBackup",
            "vw_PortActivity lacks one of the columns CallGUID, CallType, "
            "CreatedDateTime, PortID, PortsAvailableToTakeCalls, PortsInUse."));
    }
    qint64 done = 0;
    do {
        ins.bindValue(0, src.value(guidAt));
        ins.bindValue(1, src.value(typeAt));
        ins.bindValue(2, timeText(src.value(timeAt)));
        // A missing PhoneNumber column binds like a null value, and coalesce in the insert stores
        // it as ''.
        ins.bindValue(3, trimmedOrEmpty(phoneAt >= 0 ? src.value(phoneAt) : QVariant()));
        ins.bindValue(4, trimmedOrEmpty(src.value(portAt)));
        ins.bindValue(5, src.value(availableAt));
        ins.bindValue(6, src.value(inUseAt));
        if (!ins.exec()) {
            return fail(ins.lastError().text());
        }
        // done counts rows of both tables, so progress is asked every 2000 rows overall. A false
        // answer returns with ok false and an empty message.
        if (++done % 2000 == 0 && progress && !progress(done, total)) {
            out.message.clear();
            return out;  // cancelled: the scratch copy goes, the old backup stays
        }
    } while (src.next());
    out.portActivityRows = done;

    QSqlQuery calls(source);
    calls.setForwardOnly(true);
    // If vw_CallActivity cannot be read, the call table stays empty and the fetch still succeeds,
    // with the message below saying only port activity was copied.
    if (calls.exec(QStringLiteral(
            "SELECT CallDuration, CallGUID, CreatedDateTime FROM vw_CallActivity"))) {
        QSqlQuery cins(dst);
        cins.prepare(
            QStringLiteral("INSERT INTO tbl_CallActivity (CallGUID, CallDuration, CreatedDateTime) "
                           "VALUES (?, ?, ?)"));
        while (calls.next()) {
            cins.bindValue(0, calls.value(1));
            cins.bindValue(1, calls.value(0));
            cins.bindValue(2, timeText(calls.value(2)));
            if (!cins.exec()) {
                return fail(cins.lastError().text());
            }
            ++out.callActivityRows;
            if (++done % 2000 == 0 && progress && !progress(done, total)) {
                out.message.clear();
                return out;
            }
        }
    }

    QSqlQuery ports(portListSource);
    ports.setForwardOnly(true);
    // A failed port-list query leaves tbl_MediaPort empty, and buildPortDictionaryFromBackup then
    // numbers the PortID values instead.
    if (ports.exec(QStringLiteral("SELECT DisplayName FROM vw_MediaPort"))) {
        QSqlQuery pins(dst);
        pins.prepare(QStringLiteral("INSERT INTO tbl_MediaPort (DisplayName) VALUES (?)"));
        while (ports.next()) {
            pins.bindValue(0, ports.value(0).toString());
            if (!pins.exec()) {
                return fail(pins.lastError().text());
            }
        }
    }

    // The commit must succeed before the rename, so the target is only replaced by a fully
    // committed file.
    if (!tx.commit()) {
        return fail(dst.lastError().text());
    }
    // Drops the prepared insert, the last query on the copy still alive in this scope, before
    // replace closes its connection.
    ins = QSqlQuery();
    if (!copy.replace(targetPath)) {
        return fail(copy.error());
    }
    out.ok = true;
    out.message =
        out.callActivityRows > 0
            ? QCoreApplication::translate("RawDataBackup", "Data collection done")
            : QCoreApplication::translate("RawDataBackup",
                                          "Data collection done. The server holds no call activity "
                                          "rows: only the port activity was copied.");
    // A last report at the full total; its answer is ignored because nothing is left to cancel.
    if (progress) {
        progress(total, total);
    }
    return out;
}

}  // namespace tarvelin
