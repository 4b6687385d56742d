#pragma once

#include <QString>

#include <optional>

class QSettings;
class QSqlError;

#include "core/data/DataSource.h"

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

/** A number as the messages write it: a leading blank when not negative. */
QString signedNumberText(qint64 number);

}  // namespace tarvelin
