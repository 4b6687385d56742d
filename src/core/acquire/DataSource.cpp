/*
 * Holds the program's one open call source and swaps it for a newly opened backup or server
 * source, passing reads of its address, connection and span through to it. Every open goes through
 * replaceWith, which hands the kept read tuning to the new source before it takes the old one's
 * place, so a failed open leaves the old source in place and settings outlive reopening.
 * followBackupFile asks a backup whether its file changed and reopens the same path through that
 * same path.
 */
#include "core/acquire/DataSource.h"

#include "core/acquire/ServerSource.h"

#include <QFileInfo>

namespace tarvelin {

DataSource::~DataSource() {
    close();
}

void DataSource::close() {
    m_source.reset();
}

bool DataSource::replaceWith(std::unique_ptr<CallSource> opened) {
    if (!opened) {
        return false;
    }
    // Tuned before it takes over, so accesses set while another source was open carry over to this
    // one; the assignment then destroys the old source.
    opened->tune(m_tuning);
    m_source = std::move(opened);
    return true;
}

bool DataSource::openBackup(const QString& path, QString* error) {
    return replaceWith(
        BackupSource::open(path, uniqueConnectionName(QStringLiteral("cnDataSource")), error));
}

bool DataSource::open(const SourceAddress& address, QString* error) {
    return replaceWith(openCallSource(address, error));
}

bool DataSource::openServer(const QString& odbcTemplate, const ServerLogin& login,
                            OdbcFailure* failure) {
    SourceAddress address;
    address.dialect = SourceDialect::Server;
    // Both strings come from the same template and login and differ only in the database name.
    address.reportingConnection =
        buildOdbcConnectionString(odbcTemplate, login, reportingDatabaseName());
    address.directoryConnection =
        buildOdbcConnectionString(odbcTemplate, login, directoryDatabaseName());
    return replaceWith(
        ServerSource::open(address, uniqueConnectionName(QStringLiteral("cnDataSource")), failure));
}

bool DataSource::openOdbc(const QString& connectionString, OdbcFailure* failure) {
    SourceAddress address;
    address.dialect = SourceDialect::Server;
    // Only the reporting connection is set; directoryConnection stays empty.
    address.reportingConnection = connectionString;
    return replaceWith(
        ServerSource::open(address, uniqueConnectionName(QStringLiteral("cnDataSource")), failure));
}

bool DataSource::openOdbc(const QString& connectionString, QString* error,
                          std::optional<int>* nativeError) {
    // Flattens OdbcFailure for callers that want plain outputs; on success neither output is
    // written, so each keeps what the caller put there.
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

DataSource::FileFollowing DataSource::followBackupFile(QString* why) {
    auto* backup = dynamic_cast<BackupSource*>(m_source.get());
    // A server source, or no source at all, has no file to follow and reports Same.
    if (!backup) {
        return FileFollowing::Same;
    }
    switch (backup->fileState(why)) {
        case BackupSource::FileState::Same:
            return FileFollowing::Same;
        case BackupSource::FileState::Unreadable:
            return FileFollowing::Unreadable;
        case BackupSource::FileState::Replaced:
            // Replaced falls through to reopen; a failed openBackup keeps the old source and fills
            // why, so the caller gets Unreadable and can follow again later.
            break;
    }
    // A file half-way through its copy is no backup yet: the open one stays until it is.
    return openBackup(backup->address().backupPath, why) ? FileFollowing::Reopened
                                                         : FileFollowing::Unreadable;
}

SourceDialect DataSource::dialect() const {
    // With nothing open this reports Server, not LocalFile.
    return m_source ? m_source->dialect() : SourceDialect::Server;
}

QSqlDatabase DataSource::database() const {
    // A default-constructed QSqlDatabase, which is invalid, when nothing is open.
    return m_source ? m_source->database() : QSqlDatabase();
}

QString DataSource::filePath() const {
    return m_source ? m_source->address().backupPath : QString();
}

std::optional<DataSpan> DataSource::dataSpan(std::optional<UtcWindow> within,
                                             QString* error) const {
    if (!m_source) {
        if (error) {
            *error = noSourceOpenText();
        }
        return std::nullopt;
    }
    return m_source->dataSpan(within, error);
}

void DataSource::setBackupAccess(BackupAccess access) {
    // Kept in m_tuning for sources opened later and pushed to the open one at once; tune replaces
    // the source's whole tuning, so the other field is sent too.
    m_tuning.backupAccess = access;
    if (m_source) {
        m_source->tune(m_tuning);
    }
}

void DataSource::setServerFetch(ServerFetch fetch) {
    m_tuning.serverFetch = fetch;
    if (m_source) {
        m_source->tune(m_tuning);
    }
}

BackupAccess DataSource::lastBackupAccess() const {
    // With nothing open these report the defaults, Choose and Blocks, as if no read had happened.
    return m_source ? m_source->lastRead().backupAccess : BackupAccess::Choose;
}

ServerFetch DataSource::lastServerFetch() const {
    return m_source ? m_source->lastRead().serverFetch : ServerFetch::Blocks;
}

QString backupDialogFolder(const QString& lastFolder, const QString& home) {
    // An empty last folder, or one that no longer exists or is now a file, falls back to home.
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir()) {
        return lastFolder;
    }
    return home;
}

}  // namespace tarvelin
