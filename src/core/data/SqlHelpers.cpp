/*
 * Wraps Qt SQL for the data layer: a scope-bound transaction, one-call statement execution,
 * opening SQLite files with a reason a person can act on, and conversion of loosely typed column
 * values into clock readings and ints. openSqliteFile() checks the path, opens the connection and
 * probes the schema. On failure it gathers SqliteFileFacts and lets sqliteOpenFailureText() choose
 * the message. Connections are named, and each failing path removes its name so a later attempt
 * can add it again.
 */
#include "core/data/SqlHelpers.h"

#include "core/support/SqliteSidecars.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace tarvelin {

TransactionGuard::TransactionGuard(QSqlDatabase db) : m_db(std::move(db)) {
    // When beginning the transaction fails, m_active stays false: commit() then returns false and
    // the destructor issues no rollback.
    m_active = m_db.transaction();
}

TransactionGuard::~TransactionGuard() {
    if (m_active) {
        m_db.rollback();
    }
}

bool TransactionGuard::commit() {
    if (!m_active) {
        return false;
    }
    // Cleared before committing, so after commit(), whether it succeeds or fails, the destructor
    // rolls nothing back.
    m_active = false;
    return m_db.commit();
}

bool execute(QSqlDatabase db, const QString& sql, std::initializer_list<QVariant> values,
             QString* error) {
    QSqlQuery q(db);
    bool ok = false;
    // Without values the text runs unprepared. With values it is prepared and each value is bound
    // positionally, in list order.
    if (values.size() == 0) {
        ok = q.exec(sql);
    } else if (q.prepare(sql)) {
        for (const QVariant& v : values) {
            q.addBindValue(v);
        }
        ok = q.exec();
    }
    // A failed prepare() also leaves ok false, and its error reaches error through the same query.
    if (!ok && error) {
        *error = q.lastError().text();
    }
    return ok;
}

SqliteFileFacts sqliteFileFacts(const QString& path) {
    SqliteFileFacts facts;
    facts.writerActive = writeLockHeldElsewhere(path);
    facts.journal = QFileInfo::exists(path + QStringLiteral("-journal"));
    facts.wal = QFileInfo::exists(path + QStringLiteral("-wal"));
    facts.folderWritable = QFileInfo(QFileInfo(path).absolutePath()).isWritable();
    QFile file(path);
    // Only a regular file is read. A short or foreign header leaves walMode false.
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly)) {
        // Bytes 18 and 19 of the header: the read and write versions, 2 for a WAL file.
        const QByteArray header = file.read(20);
        facts.walMode = header.size() == 20 && header.startsWith("SQLite format 3") &&
                        (header.at(18) == 2 || header.at(19) == 2);
    }
    return facts;
}

QString sqliteOpenFailureText(const QString& path, const QString& driverText, bool readOnly,
                              const SqliteFileFacts& facts) {
    const QString folder = QFileInfo(path).absolutePath();
    // The checks run in order: a held write lock or the driver's "locked" message first, then a
    // leftover journal, then a write-ahead log that cannot be read in place. Anything else returns
    // the driver's text unchanged.
    if (facts.writerActive || driverText.contains(QLatin1String("database is locked"))) {
        //: %1 is the file, %2 the driver's own error text
        return QCoreApplication::translate(
                   "SqlHelpers",
                   "%1 is busy: another program is writing to it and holds its write lock, and "
                   "it did not let go within 5 seconds. Wait until that program has finished "
                   "(a backup being copied, a server writing its data), then open it again. (%2)")
            .arg(path, driverText);
    }
    if (facts.journal) {
        QString text;
        if (readOnly) {
            //: %1 is the file, %2 the driver's own error text
            text = QCoreApplication::translate(
                "SqlHelpers",
                "%1 has an unfinished change (the journal file %1-journal left by a program that "
                "stopped while writing it). It is rolled back only when the file is opened with "
                "write access, and backups are opened read-only to keep them unchanged. Open it "
                "once with a SQLite tool that may write to it and its folder (for example: "
                "sqlite3 FILE \"PRAGMA quick_check\"), which rolls the change back, then open it "
                "here again. (%2)");
        } else {
            //: %1 is the file, %2 the driver's own error text
            text = QCoreApplication::translate(
                "SqlHelpers",
                "%1 has an unfinished change (the journal file %1-journal left by a program that "
                "stopped while writing it). It is rolled back only when the file is opened with "
                "write access. Open it once with a SQLite tool that may write to it and its "
                "folder (for example: sqlite3 FILE \"PRAGMA quick_check\"), which rolls the "
                "change back, then open it here again. (%2)");
        }
        // Every %1 in the text, including the one in "%1-journal", takes the path, and %2 takes
        // the driver's text.
        return text.arg(path, driverText);
    }
    // Either a -wal file beside it or the header's WAL mark counts. When the folder is writable,
    // the driver's own text is returned instead.
    if ((facts.wal || facts.walMode) && !facts.folderWritable) {
        //: %1 is the file, %2 its folder, %3 the driver's own error text
        return QCoreApplication::translate(
                   "SqlHelpers",
                   "%1 has a write-ahead log (%1-wal) and its folder %2 cannot be written, so "
                   "the log cannot be read with it. Copy the file together with its -wal and "
                   "-shm files to a folder you can write to and open the copy. (%3)")
            .arg(path, folder, driverText);
    }
    return driverText;
}

bool openSqliteFile(const QString& connectionName, const QString& path, QString* error,
                    bool readOnly) {
    // Every failure goes through fail(), which sets error and removes the named connection, so the
    // same name can be added again.
    auto fail = [&](const QString& why) {
        if (error) {
            *error = why;
        }
        if (QSqlDatabase::contains(connectionName)) {
            QSqlDatabase::removeDatabase(connectionName);
        }
        return false;
    };
    const QFileInfo info(path);
    // Each of these checks gives its own message before the driver is involved: missing, folder,
    // special file, unreadable.
    if (!info.exists()) {
        return fail(
            QCoreApplication::translate("SqlHelpers", "The file %1 does not exist.").arg(path));
    }
    if (info.isDir()) {
        return fail(QCoreApplication::translate(
                        "SqlHelpers", "%1 is a folder, not a database file: choose a file.")
                        .arg(path));
    }
    if (!info.isFile()) {
        return fail(QCoreApplication::translate(
                        "SqlHelpers",
                        "%1 is not a regular file (it is a FIFO, device or socket), so it cannot "
                        "be read as a database: choose a database file.")
                        .arg(path));
    }
    if (!info.isReadable()) {
        return fail(QCoreApplication::translate(
                        "SqlHelpers",
                        "The file %1 cannot be read: you have no permission to read it. Ask its "
                        "owner for read access, or use a copy.")
                        .arg(path));
    }
    {
        // This block scopes db and probe so both handles are gone before any later
        // removeDatabase() on this name. Qt warns when a connection is removed while handles to it
        // remain.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        if (readOnly) {
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        }
        if (!db.open()) {
            const QString why =
                sqliteOpenFailureText(path, db.lastError().text(), readOnly, sqliteFileFacts(path));
            // The handle is released before fail() removes the connection.
            db = QSqlDatabase();
            return fail(why);
        }
        // SQLite opens anything lazily; reading the schema proves it is a database.
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            const QString why = sqliteOpenFailureText(path, probe.lastError().text(), readOnly,
                                                      sqliteFileFacts(path));
            // The query, the connection and the handle are released in that order before the
            // connection is removed.
            probe = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            return fail(why);
        }
    }
    return true;
}

std::optional<WallSeconds> wallClockFromSql(const QVariant& v) {
    if (v.isNull()) {
        return std::nullopt;
    }
    if (v.metaType().id() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        // An invalid QDateTime gives nullopt rather than a reading.
        if (!dt.isValid()) {
            return std::nullopt;
        }
        return toWallSeconds(dt.date(), dt.time());
    }
    // Any other type, a number included, is turned into text and must then match the yyyy-MM-dd
    // HH:mm:ss layout.
    return parseWallClock(v.toString());
}

std::optional<int> wholeNumberFromDouble(double d) {
    // Compared as doubles before any conversion: casting an out-of-range double is undefined.
    if (!std::isfinite(d) || d != std::trunc(d) ||
        d < static_cast<double>(std::numeric_limits<int>::min()) ||
        d > static_cast<double>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return static_cast<int>(d);
}

std::optional<int> wholeNumberFromText(QStringView text) {
    const QStringView t = text.trimmed();
    bool ok = false;
    // Integer text is tried first so large values keep full precision: "3000000000" parses but
    // does not fit an int, so it gives nullopt without reaching the double path.
    const qlonglong n = t.toLongLong(&ok);
    if (ok) {
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(n);
    }
    // Only text that is not an integer, such as "7.0" or "1e3", reaches the double path.
    const double d = t.toDouble(&ok);
    return ok ? wholeNumberFromDouble(d) : std::nullopt;
}

std::optional<int> intFromSql(const QVariant& v) {
    if (v.isNull()) {
        return std::nullopt;
    }
    // Unsigned types need only an upper bound and signed types need both. Bool, dates and every
    // other kind give nullopt.
    switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return v.toInt();
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const qulonglong n = v.toULongLong();
            return n <= static_cast<qulonglong>(std::numeric_limits<int>::max())
                       ? std::optional<int>(static_cast<int>(n))
                       : std::nullopt;
        }
        case QMetaType::Long:
        case QMetaType::LongLong: {
            const qlonglong n = v.toLongLong();
            return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()
                       ? std::optional<int>(static_cast<int>(n))
                       : std::nullopt;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            return wholeNumberFromDouble(v.toDouble());
        case QMetaType::QString:
            return wholeNumberFromText(v.toString());
        case QMetaType::QByteArray:
            return wholeNumberFromText(QString::fromUtf8(v.toByteArray()));
        default:
            return std::nullopt;
    }
}

QString sqlTimeBound(WallSeconds instant) {
    // Both bounds are computed once, on the first call.
    static const WallSeconds first = toWallSeconds(QDate(1, 1, 1), QTime(0, 0));
    static const WallSeconds last = toWallSeconds(QDate(9999, 12, 31), QTime(23, 59, 59));
    // Clamped so the text keeps a four-digit year and sorts as stored times do; formatWallClock
    // would write a fifth digit or a minus sign here. ":60" sorts after any ":59" second.
    if (instant > last) {
        return QStringLiteral("9999-12-31 23:59:60");
    }
    if (instant < first) {
        return QStringLiteral("0000-01-01 00:00:00");
    }
    return formatWallClock(instant);
}

void closeConnection(const QString& connectionName) {
    if (!QSqlDatabase::contains(connectionName)) {
        return;
    }
    {
        // false fetches the handle without opening it. The block releases it before
        // removeDatabase().
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

}  // namespace tarvelin
