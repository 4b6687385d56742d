#pragma once

#include "core/acquire/BackupCallReader.h"
#include "core/acquire/OdbcBlockReader.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tarvelin {

class DataSource;

/**
 * Reads port activity rows from an open source as a load does: a backup through its own
 * reader (one read transaction for the reader's life), a server in blocks where the driver
 * allows, else row by row; a server in parts (see serverReadParts).
 */
class SourceActivity {
public:
    enum class Read { Ok, Failed, Refused };

    explicit SourceActivity(DataSource& source);
    ~SourceActivity();
    SourceActivity(const SourceActivity&) = delete;
    SourceActivity& operator=(const SourceActivity&) = delete;

    /** Rows of \a range in \a order; \a take returning false stops the read. Refused: the
        driver would not fetch in blocks, and rows may have been handed over already; the
        caller starts again after fetchRowByRow(). */
    Read read(const UtcWindow& range, BackupCallReader::Order order,
              const std::function<bool(const ActivityEvent&)>& take, QString* error);
    /** The rows read() gives in stored order, read in two parts at once where the source
        and the size of the read allow (see BackupCallReader::readStoredInTwo): the first
        part's to \a first, the rest's to \a second on a thread of its own. Otherwise all go
        to \a first. */
    Read readStoredInTwo(const UtcWindow& range,
                         const std::function<bool(const ActivityEvent&)>& first,
                         const std::function<bool(const ActivityEvent&)>& second,
                         QString* error);
    void fetchRowByRow() { m_blocks.reset(); }
    bool isBackup() const { return m_backup != nullptr; }
    /** Tells the source how it was read, and ends a backup's read transaction. */
    void finish();

private:
    Read readOnce(const UtcWindow& range, BackupCallReader::Order order,
                  const std::function<bool(const ActivityEvent&)>& take, QString* error);

    DataSource& m_source;
    std::unique_ptr<BackupCallReader> m_backup;
    std::optional<OdbcBlockReader> m_blocks;
};

/** The message for a day whose rows could not be read, with what to do about it. */
QString dayReadFailedText(QDate day, const QString& why, bool backup);

}  // namespace tarvelin
