/*
 * Saves, reads and deletes login passwords in the system keyring through QtKeychain jobs, each run
 * to its end before the call returns. runToEnd starts a job and waits for it in a local event loop
 * that leaves user input queued. resultOf turns the job's error into a KeyringStatus, and
 * keyringNotStoredText turns that status into the dialog's warning.
 */
#include "core/acquire/PasswordKeyring.h"

#include <qt6keychain/keychain.h>
#include <QCoreApplication>
#include <QEventLoop>

namespace tarvelin {

namespace {

// On NoError the message is cleared, and every error not listed here counts as Failed with the
// job's own text kept.
KeyringResult resultOf(const QKeychain::Job& job) {
    KeyringResult r;
    r.message = job.errorString();
    switch (job.error()) {
        case QKeychain::NoError:
            r.status = KeyringStatus::Ok;
            r.message.clear();
            break;
        case QKeychain::EntryNotFound:
            r.status = KeyringStatus::NotFound;
            break;
        case QKeychain::NoBackendAvailable:
        case QKeychain::NotImplemented:
            r.status = KeyringStatus::Unavailable;
            break;
        default:
            r.status = KeyringStatus::Failed;
            break;
    }
    return r;
}

/** Starts \a job and waits for its end. */
void runToEnd(QKeychain::Job& job) {
    // The job lives on the caller's stack, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    // Never fall back to a plain settings file: that would put the password on disk.
    job.setInsecureFallback(false);
    // If finished is emitted inside start(), quit() has already run before exec(), so the flag
    // keeps exec() from waiting forever.
    bool done = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    job.start();
    if (!done) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

}  // namespace

QString PasswordKeyring::entryKey(const QString& userName, const QString& server,
                                  const QString& login) {
    // Example: user "u", server "srv", login "sa" give the key "u@srv/sa".
    return userName + QLatin1Char('@') + server + QLatin1Char('/') + login;
}

KeyringResult PasswordKeyring::read(const QString& key) const {
    QKeychain::ReadPasswordJob job(serviceName());
    job.setKey(key);
    runToEnd(job);
    KeyringResult r = resultOf(job);
    // Only a successful read carries the password; on any other status it stays empty.
    if (r.status == KeyringStatus::Ok) {
        r.password = job.textData();
    }
    return r;
}

KeyringResult PasswordKeyring::write(const QString& key, const QString& password) {
    QKeychain::WritePasswordJob job(serviceName());
    job.setKey(key);
    job.setTextData(password);
    runToEnd(job);
    return resultOf(job);
}

KeyringResult PasswordKeyring::remove(const QString& key) {
    QKeychain::DeletePasswordJob job(serviceName());
    job.setKey(key);
    runToEnd(job);
    return resultOf(job);
}

QString keyringNotStoredText(const KeyringResult& result) {
    switch (result.status) {
        // These statuses mean nothing failed to be stored, so the dialog shows no line.
        case KeyringStatus::Ok:
        case KeyringStatus::NotFound:
        case KeyringStatus::Skipped:
            return {};
        case KeyringStatus::Unavailable:
            return QCoreApplication::translate(
                "PasswordKeyring",
                "The password was not saved: no keyring service is available on this "
                "computer. Type it again at the next login.");
        default:
            //: %1 is the keyring's own error text
            return QCoreApplication::translate(
                       "PasswordKeyring",
                       "The password was not saved in the keyring (%1). Type it "
                       "again at the next login.")
                .arg(result.message.isEmpty()
                         ? QCoreApplication::translate("PasswordKeyring", "unknown error")
                         : result.message);
    }
}

}  // namespace tarvelin
