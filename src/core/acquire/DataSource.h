#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

class QSqlError;

namespace tarvelin {

/** Which form of the load query a source takes. */
enum class SourceDialect { Server, LocalFile };

/** How a load reaches a backup day's rows: chosen by the day's share of the file, or fixed
    (for tests) to the index on the time or one scan of the table. */
enum class BackupAccess { Choose, TimeIndex, TableScan };
/** How a load fetches a server's rows: in blocks of bound rows, or row by row (what a
    driver that refuses blocks gets, and what tests compare blocks with). */
enum class ServerFetch { Blocks, RowByRow };

/** Why a connect to the server failed, in the driver's own words. */
struct OdbcFailure {
    /** The driver's diagnostic text, every record of it. */
    QString description;
    /** The SQLSTATE of the first record; empty when the driver gave none. */
    QString sqlState;
    /** The native error of the first record. */
    std::optional<int> nativeError;
};

/** What the main window shows as the source of a local backup copy. */
inline QString localFileSourceText() {
    return QStringLiteral("[local MDB file]");
}

/**
 * The one connection to the call data, either a raw-data backup file
 * (SQLite) or the reporting server over ODBC.
 */
class DataSource {
public:
    /** The page cache of a backup's read-only connection: room for the index and table
        pages of a day read through the index. */
    static constexpr int kBackupCacheKiB = 16 * 1024;

    explicit DataSource(QString connectionName = QStringLiteral("cnDataSource"));
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    /** Opens a backup file in place of the open source. Fails, and leaves the open source
        as it was, when the file is missing or unreadable, is not a SQLite database, or lacks
        tbl_PortActivity or one of the columns a load reads; \a error says which. */
    bool openBackup(const QString& path, QString* error = nullptr);
    /** Opens the server over ODBC with a ready connection string (5-second time-outs) in
        place of the open source. A failed login leaves the open source as it was and fills
        \a failure with the driver's diagnostic. */
    bool openOdbc(const QString& connectionString, OdbcFailure* failure);
    /** The same; \a error and \a nativeError receive the driver's description and native
        code. */
    bool openOdbc(const QString& connectionString, QString* error = nullptr,
                  std::optional<int>* nativeError = nullptr);
    void close();

    bool isOpen() const;
    SourceDialect dialect() const { return m_dialect; }
    QString connectionName() const { return m_connectionName; }
    QSqlDatabase database() const;
    /** The backup file, when the source is one. */
    QString filePath() const { return m_filePath; }

    /** How loads read this source; kept across reopening. */
    BackupAccess backupAccess() const { return m_backupAccess; }
    void setBackupAccess(BackupAccess access) { m_backupAccess = access; }
    ServerFetch serverFetch() const { return m_serverFetch; }
    void setServerFetch(ServerFetch fetch) { m_serverFetch = fetch; }
    /** How the last load's day read went: the access used on a backup (never Choose), the
        fetch used on a server (RowByRow as well when blocks were refused). */
    BackupAccess lastBackupAccess() const { return m_lastBackupAccess; }
    ServerFetch lastServerFetch() const { return m_lastServerFetch; }
    void noteRead(BackupAccess access, ServerFetch fetch) {
        m_lastBackupAccess = access;
        m_lastServerFetch = fetch;
    }

private:
    /** A backup whose -wal and -shm files the read-only connection made: SQLite cannot
        remove them from a connection that may not write, so close() does. */
    struct OpenedBackup {
        QString path;
        bool hadSidecars = false;
    };
    void removeSidecarsWeMade();
    static void removeSidecarsOf(const OpenedBackup& opened);

    QString m_connectionName;
    SourceDialect m_dialect = SourceDialect::Server;
    QString m_filePath;
    std::optional<OpenedBackup> m_opened;
    BackupAccess m_backupAccess = BackupAccess::Choose;
    ServerFetch m_serverFetch = ServerFetch::Blocks;
    BackupAccess m_lastBackupAccess = BackupAccess::Choose;
    ServerFetch m_lastServerFetch = ServerFetch::Blocks;
};

/** The columns of tbl_PortActivity that a load reads. */
QStringList backupActivityColumns();

/** Empty when \a db has the layout of a raw data backup; else which table or column of it is
    missing, naming the file \a path. */
QString backupLayoutProblem(QSqlDatabase db, const QString& path);

/** The message of a backup that could not be opened: the program's own line, \a reason, and
    what to do. */
QString backupOpenFailureMessage(const QString& reason);

/** The settings key of the folder the last backup was opened from. */
inline QString lastBackupFolderKey() {
    return QStringLiteral("Backup/LastFolder");
}
/** Where the backup dialog starts: \a lastFolder while it exists, else \a home. */
QString backupDialogFolder(const QString& lastFolder, const QString& home);

/**
 * Connects to \a connectionString with the ODBC driver manager directly (5-second login
 * time-out) and disconnects again: nullopt when the login works, else every diagnostic record
 * the driver gave, which a failed open through QtSql does not keep.
 */
std::optional<OdbcFailure> tryOdbcLogin(const QString& connectionString);

/** The driver's native error code of the first error record: the number in
    QSqlError::nativeErrorCode(), nullopt when there is none. psqlODBC reports 101 for
    every failed connect (wrong password, refused, unknown host) and puts the server's
    reason ("password authentication failed for user ...") in the description. */
std::optional<int> nativeErrorNumber(const QSqlError& error);

/** The driver's description of \a error, without trailing line breaks. */
QString driverDescription(const QSqlError& error);

/**
 * Opens a QODBC connection named \a connectionName on \a connectionString with 5-second
 * login and connection time-outs. On failure the connection is removed again and \a error
 * and \a nativeError receive the driver's description and native code.
 */
bool openOdbcDatabase(const QString& connectionName, const QString& connectionString,
                      QString* error = nullptr, std::optional<int>* nativeError = nullptr);

}  // namespace tarvelin
