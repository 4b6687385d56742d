/*
 * Manages one named Qt SQL connection that is either a read-only SQLite backup file or an ODBC
 * link to a server, and records which dialect is open. Each open call first closes whatever the
 * name held before, and the destructor closes it too. dialectFromSourceText maps the text that
 * names a source to a dialect.
 */
#include "data/DataSource.h"

#include "data/SqlHelpers.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tarvelin {

// The comparison ignores case, and any text other than localFileSourceText() counts as a server.
SourceDialect dialectFromSourceText(const QString& sourceText) {
    return sourceText.compare(localFileSourceText(), Qt::CaseInsensitive) == 0
               ? SourceDialect::LocalFile
               : SourceDialect::Server;
}

DataSource::DataSource(QString connectionName) : m_connectionName(std::move(connectionName)) {}

DataSource::~DataSource() {
    close();
}

void DataSource::close() {
    closeConnection(m_connectionName);
    m_filePath.clear();
}

bool DataSource::isOpen() const {
    // contains() is checked first, so a name that was never added gives false without a lookup.
    return QSqlDatabase::contains(m_connectionName) &&
           QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase DataSource::database() const {
    // Passing false never opens a closed connection, so the handle returned may be closed.
    return QSqlDatabase::database(m_connectionName, false);
}

bool DataSource::openBackup(const QString& path, QString* error) {
    close();
    // Read-only: a backup is the user's file, kept and exchanged; the load never changes it.
    if (!openSqliteFile(m_connectionName, path, error, /*readOnly=*/true)) {
        return false;
    }
    {
        QSqlQuery probe(database());
        // Succeeds only if a table or view named tbl_portactivity exists, in any case. A file
        // without one has no row and is refused.
        if (!probe.exec(
                QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND "
                               "lower(name) = 'tbl_portactivity'")) ||
            !probe.next()) {
            if (error) {
                *error = QStringLiteral("The file %1 holds no port activity (tbl_PortActivity).")
                             .arg(path);
            }
            // The query is released before close() removes the connection, so no active query
            // still holds it.
            probe = QSqlQuery();
            close();
            return false;
        }
    }
    m_dialect = SourceDialect::LocalFile;
    m_filePath = path;
    return true;
}

bool DataSource::openOdbc(const QString& connectionString, QString* error, int* nativeError) {
    close();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connectionName);
        db.setDatabaseName(connectionString);
        // Both timeouts are five seconds, so an unreachable server fails quickly rather than
        // hanging the open.
        db.setConnectOptions(
            QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=5;SQL_ATTR_CONNECTION_TIMEOUT=5"));
        ok = db.open();
        if (!ok) {
            const QSqlError e = db.lastError();
            if (error) {
                *error = e.text();
            }
            if (nativeError) {
                // QODBC joins the records' codes with ';': the first is the one reported.
                bool parsed = false;
                // For example, "18456;18456" gives 18456. Text whose first part is not a number
                // gives 0.
                const int code =
                    e.nativeErrorCode().section(QLatin1Char(';'), 0, 0).trimmed().toInt(&parsed);
                *nativeError = parsed ? code : 0;
            }
        }
    }
    if (!ok) {
        QSqlDatabase::removeDatabase(m_connectionName);
        return false;
    }
    m_dialect = SourceDialect::Server;
    return true;
}

}  // namespace tarvelin
