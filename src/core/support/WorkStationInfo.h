#pragma once

#include <QString>

namespace tarvelin {

/**
 * Facts about the workstation and the logged-on user, read when the object is made and on
 * refresh(). The saved server list keys every saved login on userName.
 */
class WorkStationInfo {
public:
    WorkStationInfo();

    /** The program-wide instance, made at its first use. */
    static WorkStationInfo& instance();

    /** Host name of the workstation. */
    QString computerName() const { return m_computerName; }
    /** Account name of the effective user (or the test override). */
    QString userName() const;

    void refresh();

    /** Tests: report \a name as the user name of every instance; empty restores the real
        one. */
    static void setUserNameOverride(const QString& name);

private:
    QString m_computerName;
    QString m_userName;
};

}  // namespace tarvelin
