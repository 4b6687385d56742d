#pragma once

#include "core/acquire/OdbcConnection.h"
#include "core/acquire/PasswordKeyring.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvelin {

class Prompt;

/**
 * The saved server list: ServerInfo.mdb in the data folder, made from the template
 * ServerInfo_clean.mdb of the install folder, one row per (workstation user, server) in
 * table Servers. Passwords go to the system keyring; PWHash stays empty. Every query binds
 * its values, so names with quotes are stored and found exactly as typed.
 *
 * Errors are shown through the prompt as "Error in <routine>:" + description and the
 * routine goes on where that is sound. Until openServerList has succeeded the other
 * routines do nothing.
 */
class SavedServers {
public:
    static constexpr const char* kFileName = "ServerInfo.mdb";
    static constexpr const char* kTemplateName = "ServerInfo_clean.mdb";

    SavedServers(QString installDir, QString dataDir, Prompt& prompt, QString userName);
    ~SavedServers();
    SavedServers(const SavedServers&) = delete;
    SavedServers& operator=(const SavedServers&) = delete;

    /** Finds or makes ServerInfo.mdb; a file without WindowsLoginName (an older layout, or
        not a database at all) is replaced from the template, at most three times. True
        when the file is open and current. */
    bool openServerList();
    /** True when table Servers has the column \a name (ignoring case). Shows nothing. */
    bool serversFieldExists(const QString& name);
    bool isReady() const { return m_ready; }

    /** The servers of this user, most recently used first. */
    QStringList savedServerNames();
    /** Login, port and (from the keyring) password saved for \a server; nullopt when this
        user has no row for it. \a keyring receives how the keyring read went. */
    std::optional<ServerLogin> savedLogin(const QString& server, KeyringResult* keyring = nullptr);
    /** Stores login and port with the time \a now for this user and server, and the
        password in the keyring. Returns how the keyring write went (Skipped when the list
        is not usable, which was reported already). */
    KeyringResult saveLogin(const ServerLogin& login,
                            const QDateTime& now = QDateTime::currentDateTime());

    QString filePath() const;
    QString templatePath() const;
    QString userName() const { return m_userName; }

private:
    void closeDatabase();
    void report(const char* routine, const QString& description);

    QString m_installDir;
    QString m_dataDir;
    Prompt& m_prompt;
    QString m_userName;
    QString m_connectionName;
    bool m_ready = false;
    PasswordKeyring m_keyring;
};

}  // namespace tarvelin
