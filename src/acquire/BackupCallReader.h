#pragma once

#include "acquire/CallPairing.h"
#include "data/SqlHelpers.h"
#include "data/WallClock.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

struct sqlite3;

namespace tarvelin {

/**
 * Reads the port activity rows of a SQLite backup through the sqlite3 interface of the
 * connection's own handle: keys as bytes, values whatever their storage class (a file whose
 * numbers are stored as text reads like any other). All reads of one reader see the same
 * rows: they run inside one read transaction, even if another program writes to the file.
 */
class BackupCallReader {
public:
    enum class Result { Ok, Failed };
    enum class Order { Stored, Ascending, Descending };

    /** The sqlite3 handle of \a db, or nullptr when it is not an open SQLite connection. */
    static sqlite3* handleOf(const QSqlDatabase& db);

    explicit BackupCallReader(sqlite3* db);
    ~BackupCallReader();
    BackupCallReader(const BackupCallReader&) = delete;
    BackupCallReader& operator=(const BackupCallReader&) = delete;

    /** Every row with a CreatedDateTime in [range.start, range.end), in \a order. \a take
        returning false stops the read; that is no failure. */
    Result readEvents(const UtcWindow& range, Order order,
                      const std::function<bool(const ActivityEvent&)>& take);

    QString lastError() const { return m_error; }

private:
    Result fail(const QString& context);

    sqlite3* m_db = nullptr;
    bool m_snapshot = false;
    QString m_error;
};

}  // namespace tarvelin
