#pragma once

#include <QString>

#include <optional>

class QSettings;
class QSqlError;

#include "core/acquire/DataSource.h"

namespace tarvelin {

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

}  // namespace tarvelin
