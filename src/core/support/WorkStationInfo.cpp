/*
 * Reads the host name and the effective user's account name into a WorkStationInfo when it is
 * built and again on refresh(). userName() returns a process-wide override instead whenever that
 * override is non-empty.
 */
#include "core/support/WorkStationInfo.h"

#include <QSysInfo>
#include <QtGlobal>

#ifndef Q_OS_WIN
#include <pwd.h>
#include <unistd.h>
#endif

namespace tarvelin {

namespace {

// A function-local static, so one override string is shared by every instance, including the one
// instance() returns.
QString& userNameOverride() {
    static QString name;
    return name;
}

QString accountName() {
#ifdef Q_OS_WIN
    return qEnvironmentVariable("USERNAME");
#else
    // The account database, not $USER: the environment can claim anything.
    if (const passwd* pw = getpwuid(geteuid()); pw != nullptr && pw->pw_name != nullptr) {
        return QString::fromLocal8Bit(pw->pw_name);
    }
    // When the account database has no entry for the effective user, the numeric user id is
    // returned as text.
    return QString::number(geteuid());
#endif
}

}  // namespace

WorkStationInfo::WorkStationInfo() {
    refresh();
}

WorkStationInfo& WorkStationInfo::instance() {
    static WorkStationInfo info;
    return info;
}

QString WorkStationInfo::userName() const {
    return userNameOverride().isEmpty() ? m_userName : userNameOverride();
}

void WorkStationInfo::refresh() {
    m_computerName = QSysInfo::machineHostName();
    m_userName = accountName();
}

void WorkStationInfo::setUserNameOverride(const QString& name) {
    userNameOverride() = name;
}

}  // namespace tarvelin
