/*
 * Reads a reporting server's connection details from TARVELIN_STANDIN_* environment variables and
 * hands them to the ODBC code as a ServerLogin.
 */
#pragma once

#include "core/acquire/OdbcConnection.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tarvelin::test {

/** The stand-in reporting server, as scripts/with-services.sh announces it. */
struct StandinServer {
    QString host;
    QString port;
    QString login;
    QString password;
    QString odbcTemplate;

    ServerLogin serverLogin() const { return {host, port, login, password}; }

    static std::optional<StandinServer> fromEnvironment() {
        const QString port = qEnvironmentVariable("TARVELIN_STANDIN_PORT");
        // The port alone decides whether a server is present. When it is set, the host falls back
        // to the loopback address, while an unset login, password or template stays empty.
        if (port.isEmpty()) {
            return std::nullopt;
        }
        return StandinServer{
            qEnvironmentVariable("TARVELIN_STANDIN_HOST", QStringLiteral("127.0.0.1")), port,
            qEnvironmentVariable("TARVELIN_STANDIN_LOGIN"),
            qEnvironmentVariable("TARVELIN_STANDIN_PASSWORD"),
            qEnvironmentVariable("TARVELIN_STANDIN_ODBC_TEMPLATE")};
    }
};

inline constexpr const char* kNoStandin =
    "no stand-in server: run through scripts/with-services.sh (TARVELIN_STANDIN_PORT unset)";

}  // namespace tarvelin::test
