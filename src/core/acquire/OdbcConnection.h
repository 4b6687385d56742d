#pragma once

#include <QString>

#include <optional>

class QSettings;
class QSqlError;

namespace tarvelin {

/** Why a connect to the server failed, in the driver's own words. */
struct OdbcFailure {
    /** The driver's diagnostic text, every record of it. */
    QString description;
    /** The SQLSTATE of the first record; empty when the driver gave none. */
    QString sqlState;
    /** The native error of the first record. */
    std::optional<int> nativeError;
};

/** What the login dialog collects, as typed. */
struct ServerLogin {
    QString server;
    QString port;
    QString login;
    QString password;
};

/** The server's reporting database (login, load, backup) and directory database (ports). */
inline QString reportingDatabaseName() {
    return QStringLiteral("HalcyraRptDB");
}
inline QString directoryDatabaseName() {
    return QStringLiteral("HalcyraDirDB");
}

/** The settings key of the connection-string template. */
inline QString odbcTemplateSettingKey() {
    return QStringLiteral("Server/OdbcTemplate");
}
/** The template for the server's own ODBC driver. */
QString defaultOdbcTemplate();
/** The template from \a settings, or the default when none is set. */
QString odbcTemplateFrom(const QSettings& settings);

/** One value made safe for an ODBC connection string: wrapped in braces, with every "}"
    doubled, when it holds ; { } = or blanks at either end; otherwise unchanged. */
QString odbcValue(const QString& value);

/**
 * The connection string: \a tmpl with the placeholders {server} {port} {database} {login}
 * and {password} replaced by the quoted values (odbcValue). Every other brace stays as
 * written (e.g. "Driver={PostgreSQL Unicode}"), and replaced text is never scanned again.
 */
QString buildOdbcConnectionString(const QString& tmpl, const ServerLogin& login,
                                  const QString& database);

/**
 * The message shown when the login fails: the failure line, the error number line, then,
 * when the driver reported a native error, its explanation (-908, -930, -11048, -27001) or
 * "System error " + code + " " + \a description; each line ends with CR LF, and the help
 * hint follows.
 */
QString loginFailureMessage(int errorNumber, std::optional<int> nativeError,
                            const QString& description);

/**
 * The native error of the help table (-908, -930, -11048, -27001) that stands for \a failure:
 * the driver's own number when the table lists it; else the one its SQLSTATE means (a missing
 * driver, refused credentials, a server not found or not answering); nullopt when none fits.
 */
std::optional<int> helpTableNumber(const OdbcFailure& failure);

/**
 * The message of a failed login from the driver's diagnostic: the lines above with the help
 * table's number when one fits (else the driver's native code), then the driver's own text
 * and SQLSTATE.
 */
QString loginFailureMessage(const OdbcFailure& failure);

/** A number as the messages write it: a leading blank when not negative. */
QString signedNumberText(qint64 number);

/**
 * Connects to \a connectionString with the ODBC driver manager directly (5-second login
 * time-out) and disconnects again: nullopt when the login works, else every diagnostic record
 * the driver gave, which a failed open through QtSql does not keep.
 */
std::optional<OdbcFailure> tryOdbcLogin(const QString& connectionString);

/** The driver's native error code of the first error record: the number in
    QSqlError::nativeErrorCode(), nullopt when there is none. psqlODBC reports 101 for
    every failed connect (wrong password, refused, unknown host) and puts the server's
    reason ("password authentication failed for user ...") in the description. */
std::optional<int> nativeErrorNumber(const QSqlError& error);

/** The driver's description of \a error, without trailing line breaks. */
QString driverDescription(const QSqlError& error);

/**
 * Opens a QODBC connection named \a connectionName on \a connectionString with 5-second
 * login and connection time-outs. On failure the connection is removed again and \a error
 * and \a nativeError receive the driver's description and native code.
 */
bool openOdbcDatabase(const QString& connectionName, const QString& connectionString,
                      QString* error = nullptr, std::optional<int>* nativeError = nullptr);

}  // namespace tarvelin
