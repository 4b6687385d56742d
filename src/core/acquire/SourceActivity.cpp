/*
 * Reads port activity for a load from either a backup file or a server, choosing the route in the
 * constructor. An SQLite handle gives a BackupCallReader, pinned to the source's saved access mode
 * unless that mode is Choose. A server set to Blocks gets an OdbcBlockReader when the driver
 * exposes a handle. read and readStoredInTwo hand a backup range to its reader in one call, while
 * a server range goes through readOnce window by window. finish reports the access and fetch modes
 * back to the source and drops the backup reader.
 */
#include "core/acquire/SourceActivity.h"

#include "core/acquire/DataSource.h"
#include "core/acquire/ServerEventReader.h"

#include <QCoreApplication>

namespace tarvelin {

SourceActivity::SourceActivity(DataSource& source) : m_source(source) {
    const QSqlDatabase db = source.database();
    // A non-null SQLite handle marks the source as a backup, and the server fetch setting is then
    // ignored.
    if (sqlite3* handle = BackupCallReader::handleOf(db)) {
        m_backup = std::make_unique<BackupCallReader>(handle);
        // Choose leaves the reader to pick its own access; the other two values force the mode the
        // source recorded.
        switch (source.backupAccess()) {
            case BackupAccess::TimeIndex:
                m_backup->forceAccess(BackupCallReader::Access::TimeIndex);
                break;
            case BackupAccess::TableScan:
                m_backup->forceAccess(BackupCallReader::Access::TableScan);
                break;
            case BackupAccess::Choose:
                break;
        }
    } else if (source.serverFetch() == ServerFetch::Blocks) {
        // Without a handle m_blocks stays empty, and readOnce falls through to the row-by-row
        // read.
        if (void* handle = OdbcBlockReader::handleOf(db)) {
            m_blocks.emplace(handle);
        }
    }
}

SourceActivity::~SourceActivity() = default;

// Runs one query over the whole of range, without splitting it into windows.
SourceActivity::Read SourceActivity::readOnce(const UtcWindow& range, BackupCallReader::Order order,
                                              const std::function<bool(const ActivityEvent&)>& take,
                                              QString* error) {
    if (m_backup) {
        if (m_backup->readEvents(range, order, take) == BackupCallReader::Result::Ok) {
            return Read::Ok;
        }
        *error = m_backup->lastError();
        return Read::Failed;
    }
    if (m_blocks) {
        // Refused leaves error untouched. The caller is expected to call fetchRowByRow and read
        // again; rows may already have been handed to take.
        return m_blocks->read(serverActivitySql(range, order).toLatin1(), take) ==
                       OdbcBlockReader::Result::Ok
                   ? Read::Ok
                   : Read::Refused;
    }
    return readServerActivity(m_source.database(), range, order, take, error) ? Read::Ok
                                                                              : Read::Failed;
}

SourceActivity::Read SourceActivity::read(const UtcWindow& range, BackupCallReader::Order order,
                                          const std::function<bool(const ActivityEvent&)>& take,
                                          QString* error) {
    // A backup range is read in one call, without the server's windows.
    if (m_backup) {
        return readOnce(range, order, take, error);
    }
    // A driver may hold a whole result in memory before the first row, and a search outside
    // the day usually ends early.
    bool stopped = false;
    const auto keepTaking = [&](const ActivityEvent& e) {
        stopped = !take(e);
        return !stopped;
    };
    for (const UtcWindow& part : serverReadParts(range, order)) {
        if (const Read r = readOnce(part, order, keepTaking, error); r != Read::Ok) {
            return r;
        }
        if (stopped) {
            break;
        }
    }
    return Read::Ok;
}

SourceActivity::Read SourceActivity::readStoredInTwo(
    const UtcWindow& range, const std::function<bool(const ActivityEvent&)>& first,
    const std::function<bool(const ActivityEvent&)>& second, QString* error) {
    if (m_backup) {
        if (m_backup->readStoredInTwo(range, first, second) == BackupCallReader::Result::Ok) {
            return Read::Ok;
        }
        *error = m_backup->lastError();
        return Read::Failed;
    }
    // A server has no two-part read, so every row goes to first in stored order and second is
    // never called.
    return read(range, BackupCallReader::Order::Stored, first, error);
}

void SourceActivity::finish() {
    // For a backup, TableScan is reported when the reader's last access was a table scan, and
    // TimeIndex otherwise; with no backup, Choose is reported. The fetch mode is Blocks only while
    // m_blocks still holds a reader, so it is RowByRow after fetchRowByRow or when no reader was
    // made.
    m_source.noteRead(!m_backup ? BackupAccess::Choose
                      : m_backup->lastAccess() == BackupCallReader::Access::TableScan
                          ? BackupAccess::TableScan
                          : BackupAccess::TimeIndex,
                      m_blocks ? ServerFetch::Blocks : ServerFetch::RowByRow);
    // After this, isBackup() returns false for the rest of the object's life.
    m_backup.reset();
}

QString dayReadFailedText(QDate day, const QString& why, bool backup) {
    // Driver texts come with doubled blanks and a closing full stop of their own.
    QString cause = why.simplified();
    // For example, a driver text of "Login  timeout expired." becomes "Login timeout expired", so
    // the "%2." in the message does not end in two full stops.
    while (cause.endsWith(QLatin1Char('.'))) {
        cause.chop(1);
    }
    return QCoreApplication::translate("CallDataLoad",
                                       "The call data of %1 could not be read from the source: "
                                       "%2. %3")
        .arg(day.toString(Qt::ISODate), cause,
             backup ? QCoreApplication::translate(
                          "CallDataLoad",
                          "Check that the backup file is still in place and readable, then load "
                          "the day again.")
                    : QCoreApplication::translate(
                          "CallDataLoad",
                          "Check that the server is running and can be reached, then load the "
                          "day again."));
}

}  // namespace tarvelin
