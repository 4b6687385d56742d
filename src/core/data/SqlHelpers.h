#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include "core/data/WallClock.h"

#include <optional>

#include <initializer_list>

namespace tarvelin {

/**
 * A scope-bound transaction: commit() makes the work permanent; leaving the scope without
 * it rolls back.
 */
class TransactionGuard {
public:
    explicit TransactionGuard(QSqlDatabase db);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    QSqlError lastError() const { return m_db.lastError(); }

private:
    QSqlDatabase m_db;
    bool m_active = false;
};

/** Runs \a sql with \a values bound in order; false on failure (see \a error). */
bool execute(QSqlDatabase db, const QString& sql, std::initializer_list<QVariant> values = {},
             QString* error = nullptr);

/** Opens a SQLite file on a new connection named \a connectionName; false with \a error
    when the file cannot be opened or is not a SQLite database. */
bool openSqliteFile(const QString& connectionName, const QString& path, QString* error = nullptr,
                    bool readOnly = false);

/** What is known of a SQLite file that would not open: what tells why. */
struct SqliteFileFacts {
    bool writerActive = false;  // another program holds the write lock, writing to it
    bool journal = false;       // a -journal file beside it
    bool walMode = false;       // its header says write-ahead log
    bool wal = false;           // a -wal file beside it
    bool folderWritable = true;
};
SqliteFileFacts sqliteFileFacts(const QString& path);

/** Why the SQLite file \a path did not open, as said to the user: a writer busy with it, an
    unfinished change, a write-ahead log that cannot be read where it is; otherwise the
    driver's own text \a driverText. */
QString sqliteOpenFailureText(const QString& path, const QString& driverText, bool readOnly,
                              const SqliteFileFacts& facts);

/** A date-time read from a source as a clock reading: a QDateTime is rebuilt from its date
    and time fields (the server's digits, never passed through a zone), text is parsed as
    "yyyy-MM-dd HH:mm:ss". nullopt for NULL or anything else. */
std::optional<WallSeconds> wallClockFromSql(const QVariant& value);

/** A whole number that fits an int, from a value of any kind: a double or text must hold
    a whole, finite value in range ("7", "7.0", 7.0); NULL, a fraction (2.5, "2.5"), an
    overflow (3e9, 1e300, inf) or text that is no number give nullopt. */
std::optional<int> intFromSql(const QVariant& value);
std::optional<int> wholeNumberFromDouble(double value);
std::optional<int> wholeNumberFromText(QStringView text);

/** A UTC instant as the text that stored "yyyy-MM-dd HH:mm:ss" times are compared with.
    Instants after the last second of year 9999 give "9999-12-31 23:59:60", which sorts
    after every such time, and instants before year 1 give "0000-01-01 00:00:00". */
QString sqlTimeBound(WallSeconds instant);

/** Closes and removes a named connection once no query on it is left. */
void closeConnection(const QString& connectionName);

}  // namespace tarvelin
