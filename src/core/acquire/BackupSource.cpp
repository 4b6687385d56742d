#include "core/acquire/BackupSource.h"

#include "core/acquire/BackupCallReader.h"
#include "core/acquire/RawDataBackup.h"
#include "core/data/PortDictionary.h"
#include "core/data/SqlHelpers.h"
#include "core/support/SqliteSidecars.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <map>
#include <mutex>

namespace tarvelin {

namespace {

/** The page cache of a backup's connection: room for the index and table pages of a day
    read through the index. Reads set their own where another size serves them better. */
constexpr int kCacheKiB = 16 * 1024;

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

/** The backups open in this process, on any thread, with how many sources each. */
struct OpenBackups {
    std::mutex mutex;
    std::map<QString, int> paths;
};
OpenBackups& openBackups() {
    static OpenBackups open;
    return open;
}

/** Removes the -wal and -shm files of \a path that opening it made: SQLite cannot remove
    them from a connection that may not write. */
void removeSidecarsOf(const QString& path) {
    const QString wal = path + QStringLiteral("-wal");
    const QString shm = path + QStringLiteral("-shm");
    // Only an empty log that nobody else reads: another connection of this process (a
    // range's thread) or of another program keeps them, and so does a log holding changes.
    const QFileInfo log(wal);
    if (log.exists() && log.size() != 0) {
        return;
    }
    {
        OpenBackups& open = openBackups();
        std::lock_guard lock(open.mutex);
        if (open.paths.count(path) != 0) {
            return;
        }
    }
    if (walIndexInUseElsewhere(shm)) {
        return;
    }
    QFile::remove(wal);
    QFile::remove(shm);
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

std::unique_ptr<BackupSource> BackupSource::open(const QString& path, const QString& connectionName,
                                                 QString* error) {
    // Read-only: a backup is the user's file, kept and exchanged; the load never changes it.
    const bool hadSidecars = QFileInfo::exists(path + QStringLiteral("-wal")) ||
                             QFileInfo::exists(path + QStringLiteral("-shm"));
    QString why;
    if (!openSqliteFile(connectionName, path, &why, /*readOnly=*/true)) {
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
        return nullptr;
    }
    // Made before the layout is checked, so a file that is no backup is closed (and its
    // sidecars removed) like any other.
    std::unique_ptr<BackupSource> source(new BackupSource(path, connectionName, hadSidecars));
    why = backupLayoutProblem(source->database(), path);
    if (!why.isEmpty()) {
        if (error) {
            *error = why;
        }
        return nullptr;
    }
    {
        // No memory-mapped reads: a large day is read by one scan, which copies each page
        // once, while mapped pages would all count as the program's resident memory.
        // Failing this setting only costs speed.
        QSqlQuery tune(source->database());
        tune.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kCacheKiB));
    }
    return source;
}

BackupSource::BackupSource(const QString& path, QString connectionName, bool hadSidecars)
    : CallSource(SourceAddress{SourceDialect::LocalFile, path, {}, {}}),
      m_connectionName(std::move(connectionName)),
      m_hadSidecars(hadSidecars) {
    OpenBackups& open = openBackups();
    std::lock_guard lock(open.mutex);
    ++open.paths[path];
}

BackupSource::~BackupSource() {
    m_reader.reset();  // ends its read transaction before the connection goes
    closeConnection(m_connectionName);
    {
        OpenBackups& open = openBackups();
        std::lock_guard lock(open.mutex);
        if (--open.paths[address().backupPath] == 0) {
            open.paths.erase(address().backupPath);
        }
    }
    if (!m_hadSidecars) {
        removeSidecarsOf(address().backupPath);
    }
}

QSqlDatabase BackupSource::database() const {
    return QSqlDatabase::database(m_connectionName, false);
}

PortListOutcome BackupSource::readPortList(PortDictionary& ports, Prompt& /*prompt*/) {
    // A backup without a port list numbers the ports as the load meets them.
    buildPortDictionaryFromBackup(ports, database());
    return PortListOutcome::Built;
}

BackupCallReader& BackupSource::reader() {
    if (!m_reader) {
        m_reader = std::make_unique<BackupCallReader>(BackupCallReader::handleOf(database()));
        switch (m_tuning.backupAccess) {
            case BackupAccess::TimeIndex:
                m_reader->forceAccess(BackupCallReader::Access::TimeIndex);
                break;
            case BackupAccess::TableScan:
                m_reader->forceAccess(BackupCallReader::Access::TableScan);
                break;
            case BackupAccess::Choose:
                break;
        }
    }
    return *m_reader;
}

CallSource::Read BackupSource::result(bool ok, QString* error) {
    if (ok) {
        return Read::Ok;
    }
    if (error) {
        *error = m_reader->lastError();
    }
    return Read::Failed;
}

namespace {
BackupCallReader::Order readerOrder(RowOrder order) {
    switch (order) {
        case RowOrder::Ascending:
            return BackupCallReader::Order::Ascending;
        case RowOrder::Descending:
            return BackupCallReader::Order::Descending;
        case RowOrder::Stored:
            break;
    }
    return BackupCallReader::Order::Stored;
}
}  // namespace

CallSource::Read BackupSource::read(const UtcWindow& range, RowOrder order, const RowTaker& take,
                                    QString* error) {
    return result(
        reader().readEvents(range, readerOrder(order), take) == BackupCallReader::Result::Ok,
        error);
}

CallSource::Read BackupSource::readInTwo(const UtcWindow& range, const RowTaker& first,
                                         const RowTaker& second, QString* error) {
    return result(reader().readStoredInTwo(range, first, second) == BackupCallReader::Result::Ok,
                  error);
}

bool BackupSource::readsDaysApart() {
    return BackupCallReader(BackupCallReader::handleOf(database())).timeIndexed().value_or(false);
}

CallSource::Read BackupSource::readDay(const UtcWindow& day, const RowTaker& take, QString* error) {
    return result(reader().readDay(day, take) == BackupCallReader::Result::Ok, error);
}

void BackupSource::endRead() {
    if (m_reader) {
        m_lastRead.backupAccess = m_reader->lastAccess() == BackupCallReader::Access::TableScan
                                      ? BackupAccess::TableScan
                                      : BackupAccess::TimeIndex;
    }
    m_reader.reset();
}

}  // namespace tarvelin
