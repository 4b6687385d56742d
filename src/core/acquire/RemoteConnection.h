#pragma once

#include "core/acquire/OdbcConnection.h"
#include "core/acquire/SavedServers.h"
#include "core/acquire/ServerPortList.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

class QSettings;

namespace tarvelin {

class DataSource;
class PortDictionary;
class Prompt;

/** The server and port of the last login, kept in the settings for the next one. */
struct LastLogin {
    QString server;
    QString port;
};
/** The last login kept in \a settings; nullopt when none was ever kept. */
std::optional<LastLogin> readLastLogin(QSettings& settings);
/** Keeps \a last in \a settings; false when they cannot be written. */
bool writeLastLogin(QSettings& settings, const LastLogin& last);
/** The port the login dialog offers at first run. */
inline QString defaultServerPort() {
    return QStringLiteral("20532");
}
/** Shown when the port text is empty or not a number. */
inline QString portValidationMessage() {
    return QCoreApplication::translate("RemoteConnection", "Only digits allow for port number");
}
/**
 * The logic of the login dialog LoginDialog: the four fields, the saved servers,
 * the last server and port in the settings, and the connect itself. The dialog mirrors
 * the fields into its widgets and calls these steps from its handlers.
 */
class RemoteConnectionController {
public:
    enum class Field { Server, Port, Login, Password };
    enum class ConnectResult { Refused, Connected, Failed };

    RemoteConnectionController(DataSource& source, Prompt& prompt, QSettings& settings,
                               QString installDir, QString dataDir, QString userName);

    /** Prepares the saved server list and fills the fields (settings, then the newest saved
        server of this user, which wins). */
    void fillFields();
    /** Where the cursor goes when the dialog shows: the first empty of server, port and
        login, else the password. */
    Field focusField() const;
    /** A saved server chosen from the list: fills its login, port and password. */
    void serverChosen(const QString& server);
    /** False (message shown, port emptied) when the port typed is not a number. */
    bool validatePort();
    /** The Connect button: checks the fields, keeps the last server and port in the settings
        and opens the reporting database in place of the open source; a login that works is
        saved in the server list (password to the keyring). On failure the message (with the
        driver's diagnostic) is shown, the open source, the list and connected are left
        as they were. */
    ConnectResult connect();
    /** The Cancel button. */
    void cancel() { connected = false; }

    /** The fields as typed. */
    ServerLogin fields;
    /** The saved servers of this user, newest first (the server box's list). */
    QStringList serverList;
    /** True after a connection was opened; false after load and Cancel. */
    bool connected = false;
    /** Why the password was not remembered; empty when it was (or was not asked). */
    QString keyringNote;
    /** The field that should get the focus after a refused OK. */
    Field refusedField = Field::Login;

    QString odbcTemplate() const { return m_odbcTemplate; }
    SavedServers& savedServers() { return m_saved; }

private:
    void readKeptLogin();
    void keepLogin();
    void reportError(int number, const QString& description, const char* routine);

    DataSource& m_source;
    Prompt& m_prompt;
    QSettings& m_settings;
    SavedServers m_saved;
    QString m_odbcTemplate;
};

}  // namespace tarvelin
