#include "core/acquire/DataSource.h"

#include "core/data/SqlHelpers.h"
#include "core/support/SqliteSidecars.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace tarvelin {

DataSource::DataSource(QString connectionName) : m_connectionName(std::move(connectionName)) {}

DataSource::~DataSource() {
    close();
}

void DataSource::removeSidecarsWeMade() {
    if (const std::optional<OpenedBackup> opened = std::exchange(m_opened, std::nullopt)) {
        removeSidecarsOf(*opened);
    }
}

void DataSource::removeSidecarsOf(const OpenedBackup& opened) {
    if (opened.hadSidecars) {
        return;
    }
    const QString wal = opened.path + QStringLiteral("-wal");
    const QString shm = opened.path + QStringLiteral("-shm");
    // Only an empty log that nobody else reads: a connection of this process (a range's
    // thread) or of another program keeps them, and so does a log holding changes.
    const QFileInfo log(wal);
    if (log.exists() && log.size() != 0) {
        return;
    }
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (QSqlDatabase::database(name, false).databaseName() == opened.path) {
            return;
        }
    }
    if (walIndexInUseElsewhere(shm)) {
        return;
    }
    QFile::remove(wal);
    QFile::remove(shm);
}

void DataSource::close() {
    closeConnection(m_connectionName);
    removeSidecarsWeMade();
    m_filePath.clear();
}

bool DataSource::isOpen() const {
    return QSqlDatabase::contains(m_connectionName) &&
           QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase DataSource::database() const {
    return QSqlDatabase::database(m_connectionName, false);
}

namespace {

/** The read-only connection that proves a file before it replaces the open source. */
QString trialName(const QString& connectionName) {
    return connectionName + QStringLiteral(".trial");
}

/** Whether \a path starts as every SQLite database does; an empty file counts, SQLite takes
    it for an empty database. */
bool isSqliteFile(const QString& path) {
    // Nothing but a regular file is read: a FIFO would wait for a writer for ever.
    if (!QFileInfo(path).isFile()) {
        return true;  // the open's own reason says more
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return true;  // the open's own reason says more
    }
    const QByteArray head = file.read(16);
    return head.isEmpty() || head == QByteArray("SQLite format 3\0", 16);
}

}  // namespace

QStringList backupActivityColumns() {
    return {QStringLiteral("CallGUID"),
            QStringLiteral("CallType"),
            QStringLiteral("CreatedDateTime"),
            QStringLiteral("PortID"),
            QStringLiteral("PortsAvailableToTakeCalls"),
            QStringLiteral("PortsInUse")};
}

QString backupLayoutProblem(QSqlDatabase db, const QString& path) {
    const QString file = QDir::toNativeSeparators(path);
    QSqlQuery probe(db);
    if (!probe.exec(
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND "
                           "lower(name) = 'tbl_portactivity'")) ||
        !probe.next()) {
        return QCoreApplication::translate("DataSource",
                                           "The file %1 holds no port activity (tbl_PortActivity).")
            .arg(file);
    }
    QStringList present;
    if (probe.exec(QStringLiteral("PRAGMA table_info(tbl_PortActivity)"))) {
        while (probe.next()) {
            present << probe.value(1).toString().toLower();
        }
    }
    for (const QString& column : backupActivityColumns()) {
        if (!present.contains(column.toLower())) {
            //: %1 is the file, %2 a column name
            return QCoreApplication::translate(
                       "DataSource",
                       "The file %1 has a table tbl_PortActivity without the column %2.")
                .arg(file, column);
        }
    }
    return {};
}

QString backupOpenFailureMessage(const QString& reason) {
    const QString crlf = QStringLiteral("\r\n");
    return QCoreApplication::translate("DataSource",
                                       "Could not open MDB file of raw port output data") +
           crlf + crlf + reason + crlf + crlf +
           QCoreApplication::translate(
               "DataSource",
               "Choose a file made by Debug > Fetch raw server report data. The data source, "
               "the day and the report windows are unchanged.");
}

QString backupDialogFolder(const QString& lastFolder, const QString& home) {
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir()) {
        return lastFolder;
    }
    return home;
}

bool DataSource::openBackup(const QString& path, QString* error) {
    // Read-only: a backup is the user's file, kept and exchanged; the load never changes it.
    const bool hadSidecars = QFileInfo::exists(path + QStringLiteral("-wal")) ||
                             QFileInfo::exists(path + QStringLiteral("-shm"));
    // Proved on a connection of its own first: a file that is no backup must not cost the
    // user the source, day and windows they have.
    const QString trial = trialName(m_connectionName);
    QString why;
    if (!openSqliteFile(trial, path, &why, /*readOnly=*/true)) {
        const QString file = QDir::toNativeSeparators(path);
        if (!isSqliteFile(path)) {
            //: %1 is the file, %2 the driver's own error text
            why = QCoreApplication::translate(
                      "DataSource",
                      "The file %1 is not a SQLite database, so it is no raw data backup. (%2)")
                      .arg(file, why);
        } else if (!why.contains(file)) {
            //: %1 is the file, %2 the driver's own error text
            why = QCoreApplication::translate(
                      "DataSource",
                      "The file %1 is damaged: its database cannot be read. Use another copy of "
                      "it. (%2)")
                      .arg(file, why);
        }
        if (error) {
            *error = why;
        }
        return false;
    }
    why = backupLayoutProblem(QSqlDatabase::database(trial, false), path);
    closeConnection(trial);
    if (!why.isEmpty()) {
        // The trial may have made -wal and -shm files: not ours to leave behind.
        removeSidecarsOf(OpenedBackup{path, hadSidecars});
        if (error) {
            *error = why;
        }
        return false;
    }

    close();
    if (!openSqliteFile(m_connectionName, path, error, /*readOnly=*/true)) {
        return false;
    }
    m_opened = OpenedBackup{path, hadSidecars};
    {
        // No memory-mapped reads: a large day is read by one scan, which copies each page
        // once, while mapped pages would all count as the program's resident memory.
        // Failing this setting only costs speed.
        QSqlQuery tune(database());
        tune.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kBackupCacheKiB));
    }
    m_dialect = SourceDialect::LocalFile;
    m_filePath = path;
    return true;
}

bool DataSource::openOdbc(const QString& connectionString, OdbcFailure* failure) {
    // A trial login first: one that fails leaves the open source as it was.
    if (std::optional<OdbcFailure> failed = tryOdbcLogin(connectionString)) {
        if (failure) {
            *failure = std::move(*failed);
        }
        return false;
    }
    close();
    OdbcFailure failed;
    if (!openOdbcDatabase(m_connectionName, connectionString, &failed.description,
                          &failed.nativeError)) {
        if (failure) {
            *failure = std::move(failed);
        }
        return false;
    }
    m_dialect = SourceDialect::Server;
    return true;
}

bool DataSource::openOdbc(const QString& connectionString, QString* error,
                          std::optional<int>* nativeError) {
    OdbcFailure failure;
    if (openOdbc(connectionString, &failure)) {
        return true;
    }
    if (error) {
        *error = failure.description;
    }
    if (nativeError) {
        *nativeError = failure.nativeError;
    }
    return false;
}

std::optional<OdbcFailure> tryOdbcLogin(const QString& connectionString) {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    const auto release = [&] {
        if (dbc != SQL_NULL_HDBC) {
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        }
        if (env != SQL_NULL_HENV) {
            SQLFreeHandle(SQL_HANDLE_ENV, env);
        }
    };
    const auto diagnosis = [](SQLSMALLINT type, SQLHANDLE handle) {
        OdbcFailure failure;
        QStringList texts;
        for (SQLSMALLINT record = 1;; ++record) {
            SQLWCHAR state[6] = {};
            SQLINTEGER native = 0;
            SQLWCHAR text[1024] = {};
            SQLSMALLINT length = 0;
            const SQLRETURN r = SQLGetDiagRecW(type, handle, record, state, &native, text,
                                               SQLSMALLINT(std::size(text)), &length);
            if (!SQL_SUCCEEDED(r)) {
                break;
            }
            const QString said =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(text),
                                   std::min<qsizetype>(length, qsizetype(std::size(text)) - 1))
                    .trimmed();
            const QString stateText =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5);
            // A warning (class 01) may come first: the error after it says what failed.
            const bool warning = stateText.startsWith(QLatin1String("01"));
            if (failure.sqlState.isEmpty() ||
                (failure.sqlState.startsWith(QLatin1String("01")) && !warning)) {
                failure.sqlState = stateText;
                failure.nativeError = int(native);
            }
            if (!said.isEmpty() && !texts.contains(said)) {
                texts << said;
            }
        }
        failure.description = texts.join(QLatin1Char(' '));
        return failure;
    };
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        release();
        return OdbcFailure{
            QCoreApplication::translate("DataSource", "The ODBC driver manager cannot be used."),
            {},
            std::nullopt};
    }
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        OdbcFailure failure = diagnosis(SQL_HANDLE_ENV, env);
        release();
        return failure;
    }
    SQLSetConnectAttrW(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(5), 0);
    SQLSetConnectAttrW(dbc, SQL_ATTR_CONNECTION_TIMEOUT, reinterpret_cast<SQLPOINTER>(5), 0);
    std::u16string text = connectionString.toStdU16String();
    const SQLRETURN r =
        SQLDriverConnectW(dbc, nullptr, reinterpret_cast<SQLWCHAR*>(text.data()),
                          SQLSMALLINT(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (SQL_SUCCEEDED(r)) {
        SQLDisconnect(dbc);
        release();
        return std::nullopt;
    }
    OdbcFailure failure = diagnosis(SQL_HANDLE_DBC, dbc);
    release();
    return failure;
}

std::optional<int> nativeErrorNumber(const QSqlError& error) {
    static const QRegularExpression number(QStringLiteral("-?\\d+"));
    const QRegularExpressionMatch m = number.match(error.nativeErrorCode());
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const int value = m.captured().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString driverDescription(const QSqlError& error) {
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
        QSqlDatabase db = QSqlDatabase::contains(connectionName)
                              ? QSqlDatabase::database(connectionName, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName);
        if (db.isOpen()) {
            db.close();
        }
        db.setDatabaseName(connectionString);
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
    if (!opened) {
        QSqlDatabase::removeDatabase(connectionName);
    }
    return opened;
}

}  // namespace tarvelin
