#pragma once

#include "core/acquire/CallSource.h"

#include <QStringList>

#include <memory>

namespace tarvelin {

class BackupCallReader;

/**
 * A raw data backup file as a source: opened read-only and left as it was. Rows are read
 * through the sqlite3 interface of the connection's own handle, by the index on the time or
 * by one pass over the table, whichever reaches the rows asked for more cheaply.
 */
class BackupSource final : public CallSource {
public:
    /** Opens \a path on a connection named \a connectionName. Fails when the file is
        missing or unreadable, is not a SQLite database, or lacks tbl_PortActivity or one of
        the columns a load reads; \a error says which. */
    static std::unique_ptr<BackupSource> open(const QString& path, const QString& connectionName,
                                              QString* error);
    ~BackupSource() override;

    QSqlDatabase database() const override;
    PortListOutcome readPortList(PortDictionary& ports, Prompt& prompt) override;
    Read read(const UtcWindow& range, RowOrder order, const RowTaker& take,
              QString* error) override;
    Read readInTwo(const UtcWindow& range, const RowTaker& first, const RowTaker& second,
                   QString* error) override;
    bool readsDaysApart() override;
    Read readDay(const UtcWindow& day, const RowTaker& take, QString* error) override;
    void endRead() override;

private:
    BackupSource(const QString& path, QString connectionName, bool hadSidecars);
    /** The reader of this snapshot, made at its first read. */
    BackupCallReader& reader();
    Read result(bool ok, QString* error);

    QString m_connectionName;
    /** The -wal and -shm files were there before we opened the file: not ours to remove. */
    bool m_hadSidecars = false;
    std::unique_ptr<BackupCallReader> m_reader;
};

/** The columns of tbl_PortActivity that a load reads. */
QStringList backupActivityColumns();

/** Empty when \a db has the layout of a raw data backup; else which table or column of it is
    missing, naming the file \a path. */
QString backupLayoutProblem(QSqlDatabase db, const QString& path);

/** The message of a backup that could not be opened: the program's own line, \a reason, and
    what to do. */
QString backupOpenFailureMessage(const QString& reason);

}  // namespace tarvelin
