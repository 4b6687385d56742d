#pragma once

#include <QString>

namespace tarvelin {

/** How a keyring operation ended. */
enum class KeyringStatus {
    Ok,
    NotFound,     // nothing stored under the key
    Unavailable,  // no keyring service reachable on this computer
    Failed,       // the service refused or failed; see the message
    Skipped       // not asked (the saved server list is not usable)
};

struct KeyringResult {
    KeyringStatus status = KeyringStatus::Failed;
    QString password;  // read results only
    QString message;   // the service's own description when not Ok
};

/**
 * Saved login passwords in the system keyring (service "Tarvelin"), never in a file.
 * Every call waits for the keyring in a local event loop, so it needs a running
 * QCoreApplication and may process events while it waits.
 */
class PasswordKeyring {
public:
    static QString serviceName() { return QStringLiteral("Tarvelin"); }
    /** The key of one saved login: user + "@" + server + "/" + login. */
    static QString entryKey(const QString& userName, const QString& server, const QString& login);

    KeyringResult read(const QString& key) const;
    KeyringResult write(const QString& key, const QString& password);
    KeyringResult remove(const QString& key);
};

/** The line the login dialog shows when a password could not be put into the keyring;
    empty when \a result is Ok. */
QString keyringNotStoredText(const KeyringResult& result);

}  // namespace tarvelin
