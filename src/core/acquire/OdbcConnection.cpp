/*
 * Builds ODBC connection strings from a template with braced placeholders, escaping each value the
 * ODBC way, and opens connections with them. tryOdbcLogin attempts a login through the ODBC driver
 * manager on its own handles to collect full diagnostics, while openOdbcDatabase opens a named
 * QODBC connection through Qt and returns the driver's text and native error. helpTableNumber maps
 * a failure onto one of four error numbers that have fixed advice, and loginFailureMessage builds
 * the translated multi-line message from that number, the driver's description and its SQLSTATE.
 */
#include "core/acquire/OdbcConnection.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <utility>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace tarvelin {

QString defaultOdbcTemplate() {
    return QStringLiteral(
        "Driver=IBM INFORMIX ODBC DRIVER;Host={server};Server=brevandhalcyra;Service={port};"
        "Protocol=onsoctcp;Database={database};UID={login};PWD={password};"
        "DB_LOCALE=en_us.utf8");
}

QString odbcTemplateFrom(const QSettings& settings) {
    const QString stored = settings.value(odbcTemplateSettingKey()).toString();
    // A blank or whitespace-only stored template falls back to the default; any other stored value
    // is returned untrimmed.
    return stored.trimmed().isEmpty() ? defaultOdbcTemplate() : stored;
}

// A value that has ';', '{', '}' or '=', or that begins or ends with whitespace, is wrapped in
// braces with each '}' doubled. For example, "a;b}" becomes "{a;b}}}". An empty value is returned
// as it is.
QString odbcValue(const QString& value) {
    if (value.isEmpty()) {
        return value;
    }
    static const QRegularExpression special(QStringLiteral("[;{}=]"));
    const bool outerBlank = value.front().isSpace() || value.back().isSpace();
    if (!outerBlank && !value.contains(special)) {
        return value;
    }
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

// Scans the template once from left to right, so substituted values are never scanned again: a
// password containing "{login}" stays literal. A brace that starts no known placeholder is copied
// through. For example, "UID={login}" with login "x=y" gives "UID={x=y}".
QString buildOdbcConnectionString(const QString& tmpl, const ServerLogin& login,
                                  const QString& database) {
    const std::array<std::pair<QString, QString>, 5> fields{{
        {QStringLiteral("{server}"), login.server},
        {QStringLiteral("{port}"), login.port},
        {QStringLiteral("{database}"), database},
        {QStringLiteral("{login}"), login.login},
        {QStringLiteral("{password}"), login.password},
    }};
    QString out;
    out.reserve(tmpl.size() + 64);
    qsizetype i = 0;
    while (i < tmpl.size()) {
        bool replaced = false;
        if (tmpl.at(i) == QLatin1Char('{')) {
            for (const auto& [placeholder, value] : fields) {
                if (QStringView(tmpl).mid(i).startsWith(placeholder)) {
                    out += odbcValue(value);
                    i += placeholder.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) {
            out += tmpl.at(i);
            ++i;
        }
    }
    return out;
}

// For example, 5 gives " 5" and -908 gives "-908".
QString signedNumberText(qint64 number) {
    return number < 0 ? QString::number(number) : QLatin1Char(' ') + QString::number(number);
}

namespace {

// Lines are joined with CRLF. The four listed native numbers get fixed advice, and any other
// number shows itself with the driver's description. The optional driver line follows, and the
// text ends with a blank and a pointer to the help file.
QString loginFailureText(int errorNumber, std::optional<int> nativeError,
                         const QString& description, const QString& driverLine) {
    const QString crlf = QStringLiteral("\r\n");
    QString text = QCoreApplication::translate("OdbcConnection",
                                               "Login to remote Ostrelle server via ODBC failed") +
                   crlf;
    //: %1 is a number, with a blank before it when not negative
    text += QCoreApplication::translate("OdbcConnection", "Error number=%1")
                .arg(signedNumberText(errorNumber)) +
            crlf;
    if (nativeError) {
        switch (*nativeError) {
            case -908:
                text += QCoreApplication::translate(
                    "OdbcConnection",
                    "System error -908 This usually means the server is not found or that the "
                    "ODBC Proxy is not enabled or cannot be reached on port 20532.  Make sure "
                    "that port is not being blocked, that the database proxy service is "
                    "currently active and running and that the server name can be resolved "
                    "properly from this Windows machine.");
                break;
            case -930:
                text += QCoreApplication::translate(
                    "OdbcConnection",
                    "System error -930 This usually means the server is not found.  Make sure "
                    "that the server name can be resolved properly from this Windows machine.");
                break;
            case -11048:
                text += QCoreApplication::translate(
                    "OdbcConnection",
                    "System error -11048 This usually means the ODBC driver is not installed "
                    "properly or it can sometimes mean the PATH environment variable is too "
                    "long - try moving the INFORMIXDIR/bin reference to the beginning of the "
                    "PATH.");
                break;
            case -27001:
                text += QCoreApplication::translate(
                    "OdbcConnection",
                    "System error -27001 This usually means the user name or password are "
                    "wrong or that they correspond to a user that does not have the Remote "
                    "Database Access role assigned to them or that the user's password has "
                    "expired or is set to require a reset at next login or the account has "
                    "been locked.");
                break;
            default:
                //: %1 is the driver's error number, with a blank before it when not
                //: negative; %2 is the driver's own description
                text += QCoreApplication::translate("OdbcConnection", "System error %1 %2")
                            .arg(signedNumberText(*nativeError), description);
                break;
        }
        text += crlf;
    }
    if (!driverLine.isEmpty()) {
        text += driverLine + crlf;
    }
    return text + QLatin1Char(' ') +
           QCoreApplication::translate(
               "OdbcConnection",
               "Please review the help file for configuration and troubleshooting assistance.");
}

}  // namespace

QString loginFailureMessage(int errorNumber, std::optional<int> nativeError,
                            const QString& description) {
    return loginFailureText(errorNumber, nativeError, description, {});
}

// The checks run in order and the first match wins. A native number already in the table is
// returned as it is; otherwise the SQLSTATE and the driver's text choose the number. Because the
// text checks come before the 08001 check, an 08001 failure whose text says "password
// authentication failed" maps to -27001, not -908.
std::optional<int> helpTableNumber(const OdbcFailure& failure) {
    constexpr std::array<int, 4> listed{-908, -930, -11048, -27001};
    if (failure.nativeError &&
        std::find(listed.begin(), listed.end(), *failure.nativeError) != listed.end()) {
        return failure.nativeError;
    }
    const QString state = failure.sqlState.toUpper();
    const QString said = failure.description;
    const auto says = [&said](const char* words) {
        return said.contains(QLatin1String(words), Qt::CaseInsensitive);
    };
    // IM002: no such data source or driver; IM003: the driver could not be loaded, which
    // unixODBC reports as a warning naming the library.
    if (state == QLatin1String("IM002") || state == QLatin1String("IM003") ||
        says("Can't open lib")) {
        return -11048;
    }
    // SQLSTATE class 28 is invalid authorization.
    if (state.startsWith(QLatin1String("28"))) {
        return -27001;
    }
    // Drivers that report every failed connect as 08001 tell the reason in their text only.
    if (says("password authentication failed") || says("authentication failed")) {
        return -27001;
    }
    if (says("could not translate host name") || says("Name or service not known") ||
        says("Unknown host")) {
        return -930;
    }
    // Connection failures, a broken communication link, and timeouts.
    if (state == QLatin1String("08001") || state == QLatin1String("08S01") ||
        state == QLatin1String("HYT00") || state == QLatin1String("HYT01")) {
        return -908;
    }
    return std::nullopt;
}

// A native number that the table does not list goes on the "System error" line together with the
// description. In that case the driver line carries only the SQLSTATE, so the text is not shown
// twice.
QString loginFailureMessage(const OdbcFailure& failure) {
    const QString description = failure.description.simplified();
    const std::optional<int> listed = helpTableNumber(failure);
    const std::optional<int> shown = listed ? listed : failure.nativeError;
    // The line "System error" of a number the table does not list holds the text already.
    const bool textShown = !listed && shown.has_value();
    QString driverLine;
    if (!textShown && !description.isEmpty()) {
        driverLine =
            failure.sqlState.isEmpty()
                //: %1 is the ODBC driver's own error text
                ? QCoreApplication::translate("OdbcConnection", "The driver said: %1")
                      .arg(description)
                //: %1 is the ODBC driver's own error text, %2 its five-character SQLSTATE code
                : QCoreApplication::translate("OdbcConnection", "The driver said: %1 (SQLSTATE %2)")
                      .arg(description, failure.sqlState);
    } else if (!failure.sqlState.isEmpty()) {
        driverLine = QStringLiteral("SQLSTATE %1").arg(failure.sqlState);
    }
    // With neither a listed nor a native number, the error number shown is -1 and there is no
    // "System error" line.
    return loginFailureText(shown.value_or(-1), shown, description, driverLine);
}

// Uses its own environment and connection handles, separate from Qt's, and collects every
// diagnostic record. Returns nullopt after disconnecting from a successful login.
std::optional<OdbcFailure> tryOdbcLogin(const QString& connectionString) {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    // Frees the connection before the environment, as ODBC requires child handles to be freed
    // first.
    const auto release = [&] {
        if (dbc != SQL_NULL_HDBC) {
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        }
        if (env != SQL_NULL_HENV) {
            SQLFreeHandle(SQL_HANDLE_ENV, env);
        }
    };
    // Walks the records until SQLGetDiagRecW fails. It keeps the SQLSTATE and native number of the
    // first record, replacing them once with the first non-warning record when the first was a
    // class 01 warning. Distinct texts are joined with spaces.
    const auto diagnosis = [](SQLSMALLINT type, SQLHANDLE handle) {
        OdbcFailure failure;
        QStringList texts;
        for (SQLSMALLINT record = 1;; ++record) {
            SQLWCHAR state[6] = {};
            SQLINTEGER native = 0;
            SQLWCHAR text[1024] = {};
            SQLSMALLINT length = 0;
            const SQLRETURN r = SQLGetDiagRecW(type, handle, record, state, &native, text,
                                               SQLSMALLINT(std::size(text)), &length);
            if (!SQL_SUCCEEDED(r)) {
                break;
            }
            // A truncated message reports its full length, so the length is clamped to the buffer
            // less its terminator (1023 units).
            const QString said =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(text),
                                   std::min<qsizetype>(length, qsizetype(std::size(text)) - 1))
                    .trimmed();
            const QString stateText =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5);
            // A warning (class 01) may come first: the error after it says what failed.
            const bool warning = stateText.startsWith(QLatin1String("01"));
            if (failure.sqlState.isEmpty() ||
                (failure.sqlState.startsWith(QLatin1String("01")) && !warning)) {
                failure.sqlState = stateText;
                failure.nativeError = int(native);
            }
            if (!said.isEmpty() && !texts.contains(said)) {
                texts << said;
            }
        }
        failure.description = texts.join(QLatin1Char(' '));
        return failure;
    };
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        release();
        return OdbcFailure{
            QCoreApplication::translate("DataSource", "The ODBC driver manager cannot be used."),
            {},
            std::nullopt};
    }
    // ODBC requires the version to be set on the environment before a connection handle is
    // allocated from it.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        OdbcFailure failure = diagnosis(SQL_HANDLE_ENV, env);
        release();
        return failure;
    }
    // The same five-second limits that openOdbcDatabase passes as connect options.
    SQLSetConnectAttrW(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(5), 0);
    SQLSetConnectAttrW(dbc, SQL_ATTR_CONNECTION_TIMEOUT, reinterpret_cast<SQLPOINTER>(5), 0);
    // Copied because SQLDriverConnectW takes a non-const buffer whose length is in UTF-16 units.
    std::u16string text = connectionString.toStdU16String();
    const SQLRETURN r =
        SQLDriverConnectW(dbc, nullptr, reinterpret_cast<SQLWCHAR*>(text.data()),
                          SQLSMALLINT(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (SQL_SUCCEEDED(r)) {
        SQLDisconnect(dbc);
        release();
        return std::nullopt;
    }
    OdbcFailure failure = diagnosis(SQL_HANDLE_DBC, dbc);
    release();
    return failure;
}

// Takes the first run of an optional minus sign and digits. For example, "-27001" gives -27001.
// Text with no digits, or a number too large for int, gives nullopt.
std::optional<int> nativeErrorNumber(const QSqlError& error) {
    static const QRegularExpression number(QStringLiteral("-?\\d+"));
    const QRegularExpressionMatch m = number.match(error.nativeErrorCode());
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const int value = m.captured().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The database's own text is preferred; the driver's text is used only when the database's is
// blank.
QString driverDescription(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) {
        text = error.driverText().trimmed();
    }
    return text;
}

// Reuses the named connection if it exists, closing it before its connection string changes. The
// QSqlDatabase object lives in an inner scope so that it is destroyed before removeDatabase runs.
// A connection that failed to open is removed, so the next call adds it fresh.
bool openOdbcDatabase(const QString& connectionName, const QString& connectionString,
                      QString* error, std::optional<int>* nativeError) {
    bool opened = false;
    {
        QSqlDatabase db = QSqlDatabase::contains(connectionName)
                              ? QSqlDatabase::database(connectionName, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName);
        if (db.isOpen()) {
            db.close();
        }
        db.setDatabaseName(connectionString);
        db.setConnectOptions(
            QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=5;SQL_ATTR_CONNECTION_TIMEOUT=5"));
        opened = db.open();
        if (!opened) {
            const QSqlError e = db.lastError();
            if (error) {
                *error = driverDescription(e);
            }
            if (nativeError) {
                *nativeError = nativeErrorNumber(e);
            }
        }
    }
    if (!opened) {
        QSqlDatabase::removeDatabase(connectionName);
    }
    return opened;
}

}  // namespace tarvelin
