/*
 * Reads the six-column port activity query through the ODBC API directly, binding every column to
 * an array so that one SQLFetch fills a whole block of rows. read() first sets up the statement,
 * then checks each result column against the kind kKinds expects and binds a buffer of that kind,
 * and only then fetches, turning each row into an ActivityEvent for the caller's callback. Any
 * ODBC step that fails, or a column of an unexpected type, ends the read as Refused with its step
 * and driver diagnostics kept in m_error. handleOf supplies the connection handle from an open
 * QODBC QSqlDatabase.
 */
#include "core/acquire/OdbcBlockReader.h"

#include "core/data/WallClock.h"

#include <QDate>
#include <QSqlDriver>
#include <QStringView>
#include <QTime>
#include <QVariant>

#include <sql.h>
#include <sqlext.h>

#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace tarvelin {

namespace {

// Key buffers are reinterpreted as char16_t arrays, so SQLWCHAR must be two bytes wide.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "keys are read as UTF-16");

constexpr SQLUSMALLINT kColumns = 6;
/** Key columns wider than this, or of unknown width, are still read; a value that does not
    fit refuses the block read. */
constexpr SQLULEN kMaxKeyChars = 256;

enum class Kind { Key, Number, Time };
// One kind per result column, in the query's order: call id, call type, time, port, ports
// available, ports in use.
constexpr std::array<Kind, kColumns> kKinds{Kind::Key, Kind::Number, Kind::Time,
                                            Kind::Key, Kind::Number, Kind::Number};

bool isKeyType(SQLSMALLINT t) {
    switch (t) {
        case SQL_CHAR:
        case SQL_VARCHAR:
        case SQL_LONGVARCHAR:
        case SQL_WCHAR:
        case SQL_WVARCHAR:
        case SQL_WLONGVARCHAR:
            return true;
        default:
            return false;
    }
}

bool isWholeNumberType(SQLSMALLINT t) {
    return t == SQL_TINYINT || t == SQL_SMALLINT || t == SQL_INTEGER || t == SQL_BIGINT;
}

bool isTimestampType(SQLSMALLINT t) {
    return t == SQL_TYPE_TIMESTAMP || t == SQL_TIMESTAMP;
}

/** Frees the statement on every way out. */
struct StatementHandle {
    SQLHSTMT h = SQL_NULL_HSTMT;
    // Closes any open cursor before freeing the handle, so an early return from read() leaves no
    // statement behind.
    ~StatementHandle() {
        if (h != SQL_NULL_HSTMT) {
            SQLFreeStmt(h, SQL_CLOSE);
            SQLFreeHandle(SQL_HANDLE_STMT, h);
        }
    }
};

// Only the first diagnostic record is read. If there is none, the result is empty; otherwise it is
// the five-character SQLSTATE, then the trimmed message.
QString diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR text[512] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(
            SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &length))) {
        return {};
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(state)) + QStringLiteral(" ") +
           QString::fromUtf8(reinterpret_cast<const char*>(text)).trimmed();
}

/** One bound column: an array of values and their length or NULL indicators. */
struct Column {
    Kind kind = Kind::Number;
    SQLLEN width = 0;  // bytes per value
    // Holds width bytes per row: row r starts at r * width.
    std::vector<unsigned char> values;
    std::vector<SQLLEN> indicators;
};

// A NULL value or one outside int range gives nullopt, so a BIGINT such as 3000000000 is dropped
// rather than wrapped.
std::optional<int> wholeNumber(const Column& c, SQLULEN row) {
    if (c.indicators[row] == SQL_NULL_DATA) {
        return std::nullopt;
    }
    SQLBIGINT n = 0;
    std::memcpy(&n, c.values.data() + row * sizeof n, sizeof n);
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(n);
}

std::optional<WallSeconds> timeOf(const Column& c, SQLULEN row) {
    if (c.indicators[row] == SQL_NULL_DATA) {
        return std::nullopt;
    }
    SQL_TIMESTAMP_STRUCT t;
    std::memcpy(&t, c.values.data() + row * sizeof t, sizeof t);
    const QDate date(t.year, t.month, t.day);
    // The fraction of a second is dropped, as it is for text times.
    if (!date.isValid() || !QTime::isValid(t.hour, t.minute, t.second)) {
        return std::nullopt;
    }
    return toWallSeconds(date, QTime(t.hour, t.minute, t.second));
}

/** \a count UTF-16 units as UTF-8 into \a out, whose room is kept from row to row. Ids and
    port names are nearly always ASCII, which needs no encoder and no allocation. */
void toUtf8(const char16_t* chars, size_t count, std::string& out) {
    // Fast path: each ASCII unit is copied as one byte. At the first unit of 0x80 or above, the
    // whole run is encoded again through Qt, replacing what was written so far.
    out.resize(count);
    for (size_t i = 0; i < count; ++i) {
        if (chars[i] >= 0x80) {
            const QByteArray bytes = QStringView(chars, qsizetype(count)).toUtf8();
            out.assign(bytes.constData(), size_t(bytes.size()));
            return;
        }
        out[i] = char(chars[i]);
    }
}

}  // namespace

// Reads the handle only when the variant's type name and size match an ODBC handle. A null result
// makes read() refuse at statement allocation.
void* OdbcBlockReader::handleOf(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver() || db.driverName() != QLatin1String("QODBC")) {
        return nullptr;
    }
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || v.metaType().sizeOf() != sizeof(SQLHDBC) ||
        (qstrcmp(v.typeName(), "SQLHANDLE") != 0 && qstrcmp(v.typeName(), "void*") != 0)) {
        return nullptr;
    }
    return *static_cast<SQLHDBC const*>(v.constData());
}

OdbcBlockReader::OdbcBlockReader(void* connection, int rowsPerFetch)
    : m_connection(connection), m_rowsPerFetch(rowsPerFetch > 0 ? rowsPerFetch : 1) {}

OdbcBlockReader::Result OdbcBlockReader::read(
    const QByteArray& sql, const std::function<bool(const ActivityEvent&)>& take) {
    m_error.clear();
    StatementHandle stmt;
    // Reports the statement's diagnostics once it exists, and the connection's before that.
    auto refuse = [&](const char* step) {
        m_error = QLatin1String(step) + QStringLiteral(": ") +
                  (stmt.h != SQL_NULL_HSTMT ? diagnostics(SQL_HANDLE_STMT, stmt.h)
                                            : diagnostics(SQL_HANDLE_DBC, m_connection));
        return Result::Refused;
    };
    if (!m_connection || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &stmt.h))) {
        // Resets the handle after a failed allocation so the destructor never frees a handle that
        // was not allocated.
        stmt.h = SQL_NULL_HSTMT;
        return refuse("allocating a statement");
    }
    // Column-wise binding is the default; asked for anyway, as some drivers keep an old one.
    if (!SQL_SUCCEEDED(SQLSetStmtAttr(stmt.h, SQL_ATTR_ROW_BIND_TYPE,
                                      reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0))) {
        return refuse("column-wise binding");
    }
    // A driver may lower the row count (01S02): the count it keeps is read back.
    if (!SQL_SUCCEEDED(SQLSetStmtAttr(stmt.h, SQL_ATTR_ROW_ARRAY_SIZE,
                                      reinterpret_cast<SQLPOINTER>(SQLULEN(m_rowsPerFetch)), 0))) {
        return refuse("rows per fetch");
    }
    // The row count read back sizes every buffer below. For example, asking for 1000 when the
    // driver keeps 500 gives 500-row arrays.
    SQLULEN rows = 0;
    if (!SQL_SUCCEEDED(SQLGetStmtAttr(stmt.h, SQL_ATTR_ROW_ARRAY_SIZE, &rows, 0, nullptr)) ||
        rows == 0) {
        return refuse("rows per fetch");
    }
    SQLULEN fetched = 0;
    // The driver writes one status per row of a block, and the number of rows it filled into
    // fetched.
    std::vector<SQLUSMALLINT> status(rows);
    if (!SQL_SUCCEEDED(SQLSetStmtAttr(stmt.h, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0)) ||
        !SQL_SUCCEEDED(SQLSetStmtAttr(stmt.h, SQL_ATTR_ROW_STATUS_PTR, status.data(), 0))) {
        return refuse("row status");
    }
    // Copied because SQLExecDirect takes a non-const buffer.
    QByteArray text = sql;
    if (!SQL_SUCCEEDED(SQLExecDirect(stmt.h, reinterpret_cast<SQLCHAR*>(text.data()),
                                     static_cast<SQLINTEGER>(text.size())))) {
        return refuse("running the query");
    }
    SQLSMALLINT count = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(stmt.h, &count)) || count != kColumns) {
        return refuse("the query's columns");
    }
    std::array<Column, kColumns> columns;
    for (SQLUSMALLINT i = 0; i < kColumns; ++i) {
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        SQLCHAR name[256];  // not needed, but some drivers fail without room for it
        SQLSMALLINT nameLength = 0;
        if (!SQL_SUCCEEDED(SQLDescribeCol(stmt.h, SQLUSMALLINT(i + 1), name, sizeof name,
                                          &nameLength, &type, &size, &digits, &nullable))) {
            return refuse("describing a column");
        }
        Column& c = columns[i];
        c.kind = kKinds[i];
        SQLSMALLINT target = 0;
        // Only kinds whose values read the same as the row-by-row path reads them.
        switch (c.kind) {
            case Kind::Key:
                if (!isKeyType(type)) {
                    return refuse("a key column of another type");
                }
                // Room for the declared characters, capped at kMaxKeyChars, plus a terminator, in
                // UTF-16 units. For example, VARCHAR(36) gives 37 * 2 = 74 bytes, and an unknown
                // size (0) gives 257 * 2 = 514.
                c.width = SQLLEN((size > 0 && size < kMaxKeyChars ? size : kMaxKeyChars) + 1) *
                          SQLLEN(sizeof(SQLWCHAR));
                target = SQL_C_WCHAR;
                break;
            case Kind::Number:
                if (!isWholeNumberType(type)) {
                    return refuse("a number column of another type");
                }
                c.width = sizeof(SQLBIGINT);
                target = SQL_C_SBIGINT;
                break;
            case Kind::Time:
                if (!isTimestampType(type)) {
                    return refuse("a time column of another type");
                }
                c.width = sizeof(SQL_TIMESTAMP_STRUCT);
                target = SQL_C_TYPE_TIMESTAMP;
                break;
        }
        c.values.resize(size_t(c.width) * rows);
        c.indicators.resize(rows);
        if (!SQL_SUCCEEDED(SQLBindCol(stmt.h, SQLUSMALLINT(i + 1), target, c.values.data(), c.width,
                                      c.indicators.data()))) {
            return refuse("binding a column");
        }
    }

    ActivityEvent e;
    // The event and both key strings are reused for every row. The string_views in e point into
    // keys, so take must copy them before it returns.
    std::string keys[2];
    for (;;) {
        const SQLRETURN rc = SQLFetch(stmt.h);
        if (rc == SQL_NO_DATA) {
            return Result::Ok;
        }
        if (!SQL_SUCCEEDED(rc)) {
            return refuse("fetching rows");
        }
        // fetched may be smaller than the array size on the last block.
        for (SQLULEN row = 0; row < fetched; ++row) {
            if (status[row] != SQL_ROW_SUCCESS && status[row] != SQL_ROW_SUCCESS_WITH_INFO) {
                return refuse("fetching a row");
            }
            std::optional<std::string_view>* keyFields[2] = {&e.guid, &e.port};
            for (int k = 0; k < 2; ++k) {
                const Column& c = columns[k == 0 ? 0 : 3];
                const SQLLEN length = c.indicators[row];
                if (length == SQL_NULL_DATA) {
                    *keyFields[k] = std::nullopt;
                    continue;
                }
                // A length over the buffer's room, less the terminator, means the driver truncated
                // the value. With a 74-byte buffer, anything over 72 bytes (36 characters) is
                // refused.
                if (length < 0 || length > c.width - SQLLEN(sizeof(SQLWCHAR))) {
                    return refuse("a key longer than its buffer");
                }
                const auto* chars =
                    reinterpret_cast<const char16_t*>(c.values.data() + row * size_t(c.width));
                toUtf8(chars, size_t(length) / sizeof(SQLWCHAR), keys[k]);
                *keyFields[k] = keys[k];
            }
            e.callType = wholeNumber(columns[1], row);
            e.time = timeOf(columns[2], row);
            e.portsAvailable = wholeNumber(columns[4], row);
            e.portsInUse = wholeNumber(columns[5], row);
            // Stopping early is not an error; the statement's destructor closes the cursor.
            if (!take(e)) {
                return Result::Ok;
            }
        }
    }
}

}  // namespace tarvelin
