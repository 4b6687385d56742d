#pragma once

#include "core/acquire/PasswordKeyring.h"

#include <QUuid>

namespace tarvelin::test {

/** True when a keyring service takes and gives back a password here. */
inline bool keyringReachable() {
    PasswordKeyring keyring;
    const QString key =
        QStringLiteral("probe@") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (keyring.write(key, QStringLiteral("probe")).status != KeyringStatus::Ok) {
        return false;
    }
    const bool ok = keyring.read(key).password == QStringLiteral("probe");
    keyring.remove(key);
    return ok;
}

/** A user name no other test run uses, so keyring entries never collide. */
inline QString uniqueUser(const QString& base) {
    return base + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128).left(8);
}

}  // namespace tarvelin::test
