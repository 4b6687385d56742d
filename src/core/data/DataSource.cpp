/*
 * Opens and closes the program's data source on one named Qt SQL connection, either a local SQLite
 * backup file opened read-only or an ODBC server. Every open closes the previous source first.
 * m_opened remembers the backup's path and whether it already had -wal/-shm sidecars, and closing
 * uses it to delete the sidecars the open produced once nothing else needs them. The free helpers
 * turn a failed ODBC open into a driver description and a native error number.
 */
#include "core/data/DataSource.h"

#include "core/data/SqlHelpers.h"
#include "core/support/SqliteSidecars.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <utility>

namespace tarvelin {

DataSource::DataSource(QString connectionName) : m_connectionName(std::move(connectionName)) {}

DataSource::~DataSource() {
    close();
}

void DataSource::removeSidecarsWeMade() {
    // std::exchange empties m_opened, so a later close, such as the destructor's after an explicit
    // close, does nothing here; a server source never sets it.
    const std::optional<OpenedBackup> opened = std::exchange(m_opened, std::nullopt);
    // Sidecars that existed before the open belong to someone else and are always kept.
    if (!opened || opened->hadSidecars) {
        return;
    }
    const QString wal = opened->path + QStringLiteral("-wal");
    const QString shm = opened->path + QStringLiteral("-shm");
    // Only an empty log that nobody else reads: a connection of this process (a range's
    // thread) or of another program keeps them, and so does a log holding changes.
    const QFileInfo log(wal);
    if (log.exists() && log.size() != 0) {
        return;
    }
    // Any connection of this process whose database name is the same path still uses the files.
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (QSqlDatabase::database(name, false).databaseName() == opened->path) {
            return;
        }
    }
    // Last check, on the -shm file; a true result leaves both files in place.
    if (walIndexInUseElsewhere(shm)) {
        return;
    }
    QFile::remove(wal);
    QFile::remove(shm);
}

void DataSource::close() {
    // The connection is closed before the sidecars are judged, so only other users of the file can
    // keep them.
    closeConnection(m_connectionName);
    removeSidecarsWeMade();
    // m_dialect is left as it was.
    m_filePath.clear();
}

bool DataSource::isOpen() const {
    return QSqlDatabase::contains(m_connectionName) &&
           QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase DataSource::database() const {
    return QSqlDatabase::database(m_connectionName, false);
}

bool DataSource::openBackup(const QString& path, QString* error) {
    // Any earlier source, backup or server, is dropped before the new one is tried.
    close();
    // Read-only: a backup is the user's file, kept and exchanged; the load never changes it.
    const bool hadSidecars = QFileInfo::exists(path + QStringLiteral("-wal")) ||
                             QFileInfo::exists(path + QStringLiteral("-shm"));
    // hadSidecars is taken before this open, which may itself produce -wal and -shm files, so
    // cleanup can tell its own files from existing ones.
    if (!openSqliteFile(m_connectionName, path, error, /*readOnly=*/true)) {
        return false;
    }
    // Set before the probe so that the close on a failed probe also cleans up the sidecars.
    m_opened = OpenedBackup{path, hadSidecars};
    {
        QSqlQuery probe(database());
        // The name is compared in lower case, so any spelling of tbl_PortActivity passes, whether
        // table or view; a query error and a missing row are both rejections.
        if (!probe.exec(
                QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND "
                               "lower(name) = 'tbl_portactivity'")) ||
            !probe.next()) {
            if (error) {
                *error = QCoreApplication::translate(
                             "DataSource", "The file %1 holds no port activity (tbl_PortActivity).")
                             .arg(path);
            }
            // The query is released before close so it no longer refers to the connection being
            // removed.
            probe = QSqlQuery();
            close();
            return false;
        }
    }
    {
        // No memory-mapped reads: a large day is read by one scan, which copies each page
        // once, while mapped pages would all count as the program's resident memory.
        // Failing this setting only costs speed.
        QSqlQuery tune(database());
        // A negative cache_size is read by SQLite as KiB rather than pages; the result is not
        // checked.
        tune.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kBackupCacheKiB));
    }
    // The dialect and path are set only once every check has passed.
    m_dialect = SourceDialect::LocalFile;
    m_filePath = path;
    return true;
}

bool DataSource::openOdbc(const QString& connectionString, QString* error,
                          std::optional<int>* nativeError) {
    close();
    if (!openOdbcDatabase(m_connectionName, connectionString, error, nativeError)) {
        return false;
    }
    // A server leaves m_filePath empty and m_opened unset.
    m_dialect = SourceDialect::Server;
    return true;
}

std::optional<int> nativeErrorNumber(const QSqlError& error) {
    // The first run of digits, with an optional minus, in the native code: "08001" gives 8001; no
    // digits give nullopt.
    static const QRegularExpression number(QStringLiteral("-?\\d+"));
    const QRegularExpressionMatch m = number.match(error.nativeErrorCode());
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const int value = m.captured().toInt(&ok);
    // toInt fails on a run too long for int, such as eleven digits, which also gives nullopt.
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString driverDescription(const QSqlError& error) {
    // The database's own text is preferred; the driver's text is the fallback, and both empty give
    // an empty string.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) {
        text = error.driverText().trimmed();
    }
    return text;
}

bool openOdbcDatabase(const QString& connectionName, const QString& connectionString,
                      QString* error, std::optional<int>* nativeError) {
    bool opened = false;
    {
        // An existing connection of this name is reused; otherwise a QODBC one is added.
        QSqlDatabase db = QSqlDatabase::contains(connectionName)
                              ? QSqlDatabase::database(connectionName, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName);
        if (db.isOpen()) {
            db.close();
        }
        db.setDatabaseName(connectionString);
        // Login and connection both time out after 5 seconds.
        db.setConnectOptions(
            QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=5;SQL_ATTR_CONNECTION_TIMEOUT=5"));
        opened = db.open();
        if (!opened) {
            const QSqlError e = db.lastError();
            if (error) {
                *error = driverDescription(e);
            }
            if (nativeError) {
                *nativeError = nativeErrorNumber(e);
            }
        }
    }
    // removeDatabase runs after the inner scope, once db has been destroyed and no handle to the
    // connection is left.
    if (!opened) {
        QSqlDatabase::removeDatabase(connectionName);
    }
    return opened;
}

}  // namespace tarvelin
