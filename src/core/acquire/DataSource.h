#pragma once

#include "core/acquire/BackupSource.h"
#include "core/acquire/CallSource.h"
#include "core/acquire/OdbcConnection.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>

namespace tarvelin {

/** What the main window shows as the source of a local backup copy. */
inline QString localFileSourceText() {
    return QStringLiteral("[local MDB file]");
}

/**
 * The program's open source of call data: a raw-data backup file or the reporting server. A
 * source that opens replaces the open one only once it has opened; one that fails leaves the
 * open source as it was.
 */
class DataSource {
public:
    DataSource() = default;
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    /** Opens a backup file in place of the open source (see BackupSource::open). */
    bool openBackup(const QString& path, QString* error = nullptr);
    /** Logs in to the server of \a login with the connection-string template \a odbcTemplate
        (5-second time-outs) in place of the open source; the directory database is reached
        with the same login for the port list. A failed login leaves the open source as it
        was and fills \a failure with the driver's diagnostic. */
    bool openServer(const QString& odbcTemplate, const ServerLogin& login,
                    OdbcFailure* failure = nullptr);
    /** The same with a ready connection string of the reporting database alone: the port
        list cannot be read then. */
    bool openOdbc(const QString& connectionString, OdbcFailure* failure);
    bool openOdbc(const QString& connectionString, QString* error = nullptr,
                  std::optional<int>* nativeError = nullptr);
    /** Opens the source \a address names (as openCallSource) in place of the open one. */
    bool open(const SourceAddress& address, QString* error = nullptr);
    void close();

    /** For a backup followed while it is written: opens the file at the path again when
        another has taken its place. Unreadable (with \a why) when nothing readable is there:
        the open source stays, to be followed again once the file is back. */
    enum class FileFollowing { Same, Reopened, Unreadable };
    FileFollowing followBackupFile(QString* why);

    bool isOpen() const { return m_source != nullptr; }
    /** The open source; nullptr when none is open. */
    CallSource* calls() const { return m_source.get(); }
    SourceDialect dialect() const;
    QSqlDatabase database() const;
    /** The backup file, when the source is one. */
    QString filePath() const;
    /** The open source's span (see CallSource::dataSpan); nullopt with \a error when no
        source is open. */
    std::optional<DataSpan> dataSpan(std::optional<UtcWindow> within = std::nullopt,
                                     QString* error = nullptr) const;

    /** How reads go (kept across reopening), and how the last read went. */
    BackupAccess backupAccess() const { return m_tuning.backupAccess; }
    void setBackupAccess(BackupAccess access);
    ServerFetch serverFetch() const { return m_tuning.serverFetch; }
    void setServerFetch(ServerFetch fetch);
    BackupAccess lastBackupAccess() const;
    ServerFetch lastServerFetch() const;

private:
    bool replaceWith(std::unique_ptr<CallSource> opened);

    std::unique_ptr<CallSource> m_source;
    ReadTuning m_tuning;
};

/** The settings key of the folder the last backup was opened from. */
inline QString lastBackupFolderKey() {
    return QStringLiteral("Backup/LastFolder");
}
/** Where the backup dialog starts: \a lastFolder while it exists, else \a home. */
QString backupDialogFolder(const QString& lastFolder, const QString& home);

}  // namespace tarvelin
