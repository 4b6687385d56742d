/*
 * Keeps, per Windows user name, the servers that user logged in to, with login name, port and last
 * connect time. They are stored in a SQLite file created from a template in the install folder,
 * and the passwords are kept in a keyring. openServerList must run first: it creates or replaces
 * the file, opens it under a connection name unique to this object and sets m_ready. Without
 * m_ready, the read and write calls return nothing. Rows are found by user and server name, and
 * keyring entries by user, server and login, so saveLogin moves the password entry when the login
 * name changes.
 */
#include "core/acquire/SavedServers.h"

#include "core/support/Prompt.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tarvelin {

namespace {

// Each SavedServers gets its own Qt connection name, so several instances can hold the file open
// at once. The atomic counter keeps the names distinct even when they are made concurrently.
QString nextConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("tarvelin.ServerInfo.%1").arg(counter.fetchAndAddRelaxed(1));
}

// Fixed width with the most significant field first, so ORDER BY LastConnectTime on this text
// orders by time.
QString timeText(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

/** Copies the template beside the target first, so a failed copy never leaves a
    half-written ServerInfo.mdb behind. */
bool copyTemplate(const QString& from, const QString& to, QString* error) {
    // QFile::copy does not overwrite, so a leftover .part from a failed run is removed first.
    const QString part = to + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(from, part)) {
        *error =
            QCoreApplication::translate("SavedServers", "Could not copy %1 to %2.").arg(from, to);
        return false;
    }
    // Owner read and write are added so the new file can be opened for writing whatever
    // permissions the template had.
    QFile::setPermissions(
        part, QFile::permissions(part) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // QFile::rename does not overwrite; callers reach this only when the target file is missing.
    if (!QFile::rename(part, to)) {
        QFile::remove(part);
        *error = QCoreApplication::translate("SavedServers", "Could not create %1.").arg(to);
        return false;
    }
    return true;
}

}  // namespace

SavedServers::SavedServers(QString installDir, QString dataDir, Prompt& prompt, QString userName)
    : m_installDir(std::move(installDir)),
      m_dataDir(std::move(dataDir)),
      m_prompt(prompt),
      m_userName(std::move(userName)),
      m_connectionName(nextConnectionName()) {}

SavedServers::~SavedServers() {
    closeDatabase();
}

QString SavedServers::filePath() const {
    return QDir(m_dataDir).filePath(QString::fromLatin1(kFileName));
}

QString SavedServers::templatePath() const {
    return QDir(m_installDir).filePath(QString::fromLatin1(kTemplateName));
}

// Clears m_ready first, so every reader sees the list as unavailable from here on. The handle is
// scoped so it is destroyed before removeDatabase, as Qt expects of a connection being removed.
void SavedServers::closeDatabase() {
    m_ready = false;
    if (QSqlDatabase::contains(m_connectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

void SavedServers::report(const char* routine, const QString& description) {
    //: %1 is the name of a routine, %2 what went wrong
    m_prompt.warning(QCoreApplication::translate("SavedServers", "Error in %1:%2")
                         .arg(QString::fromLatin1(routine), description));
}

bool SavedServers::openServerList() {
    closeDatabase();
    bool result = false;
    int attempts = 0;
    // Each pass makes sure the file exists, opens it and checks its layout. Only a stale layout
    // loops again, after deleting the file so the next pass recopies the template.
    for (;;) {
        if (!QFileInfo::exists(filePath())) {
            if (!QFileInfo::exists(templatePath())) {
                m_prompt.warning(QCoreApplication::translate(
                    "SavedServers",
                    "ServerInfo_Clean.MDB file not found in the install folder - try "
                    "reinstalling TREVIK."));
                break;
            }
            QString error;
            // An empty error means mkpath failed, since copyTemplate fills error whenever it
            // returns false.
            if (!QDir().mkpath(m_dataDir) || !copyTemplate(templatePath(), filePath(), &error)) {
                report("InitServerInfoDB",
                       error.isEmpty() ? QCoreApplication::translate(
                                             "SavedServers", "Could not create the folder %1.")
                                             .arg(m_dataDir)
                                       : error);
                break;
            }
        }
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
            db.setDatabaseName(filePath());
            if (!db.open()) {
                report("InitServerInfoDB", db.lastError().text());
                result = false;
                break;
            }
        }
        result = true;
        // WindowsLoginName marks the expected layout; every query below filters on it.
        if (serversFieldExists(QStringLiteral("WindowsLoginName"))) {
            break;
        }
        // An older layout (or not a database at all): replace it from the template.
        closeDatabase();
        // Owner write is added first so a read-only file can still be deleted.
        QFile::setPermissions(filePath(), QFile::permissions(filePath()) | QFileDevice::WriteOwner);
        if (!QFile::remove(filePath())) {
            report("InitServerInfoDB", QCoreApplication::translate(
                                           "SavedServers", "Could not delete the outdated file %1.")
                                           .arg(filePath()));
            result = false;
            break;
        }
        // Counts deletions. For example, an old file is deleted (1), then two copies of a template
        // without the column are deleted (2, 3), and the third deletion stops the loop with the
        // report below.
        ++attempts;
        if (attempts > 2) {
            report("InitServerInfoDB",
                   QCoreApplication::translate("SavedServers",
                                               "The template %1 has an outdated layout - try "
                                               "reinstalling the program.")
                       .arg(templatePath()));
            result = false;
            break;
        }
    }
    // Any failure also removes the connection, so m_ready false and a closed connection always go
    // together.
    if (!result) {
        closeDatabase();
    }
    m_ready = result;
    return result;
}

bool SavedServers::serversFieldExists(const QString& name) {
    if (!QSqlDatabase::contains(m_connectionName)) {
        return false;
    }
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    if (!q.exec(QStringLiteral("PRAGMA table_info(Servers)"))) {
        return false;
    }
    while (q.next()) {
        if (q.value(1).toString().compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// Only this user's rows, newest connection first. The result is empty when the list is not ready
// or the query fails; a failure is reported.
QStringList SavedServers::savedServerNames() {
    QStringList servers;
    if (!m_ready) {
        return servers;
    }
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.prepare(
        QStringLiteral("SELECT ServerName FROM Servers WHERE WindowsLoginName = ? "
                       "AND ServerName IS NOT NULL ORDER BY LastConnectTime DESC"));
    q.addBindValue(m_userName);
    if (!q.exec()) {
        report("PopulateLoginInfo", q.lastError().text());
        return servers;
    }
    while (q.next()) {
        servers.append(q.value(0).toString());
    }
    return servers;
}

std::optional<ServerLogin> SavedServers::savedLogin(const QString& server, KeyringResult* keyring) {
    if (!m_ready) {
        return std::nullopt;
    }
    ServerLogin found;
    {
        QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
        q.prepare(
            QStringLiteral("SELECT LoginName, Port FROM Servers WHERE WindowsLoginName = ? "
                           "AND ServerName = ? LIMIT 1"));
        q.addBindValue(m_userName);
        q.addBindValue(server);
        if (!q.exec()) {
            report("FillServerLoginInfo", q.lastError().text());
            return std::nullopt;
        }
        if (!q.next()) {
            return std::nullopt;
        }
        found.server = server;
        found.login = q.value(0).toString();
        found.port = q.value(1).toString();
    }
    // The password comes only from the keyring. Any other status still returns the login and port
    // with an empty password, and the status is passed out so the caller can say why.
    const KeyringResult r =
        m_keyring.read(PasswordKeyring::entryKey(m_userName, server, found.login));
    if (r.status == KeyringStatus::Ok) {
        found.password = r.password;
    }
    if (keyring) {
        *keyring = r;
    }
    return found;
}

KeyringResult SavedServers::saveLogin(const ServerLogin& login, const QDateTime& now) {
    // Skipped is returned without touching the keyring when the list is not open or the row could
    // not be written, so no password is stored for a login the list does not hold.
    KeyringResult notStored{KeyringStatus::Skipped, {}, {}};
    if (!m_ready) {
        return notStored;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    std::optional<QString> previousLogin;
    {
        if (!db.transaction()) {
            report("UpdateServerInformation", db.lastError().text());
            return notStored;
        }
        QSqlQuery find(db);
        find.prepare(
            QStringLiteral("SELECT rowid, LoginName FROM Servers WHERE "
                           "WindowsLoginName = ? AND ServerName = ? LIMIT 1"));
        find.addBindValue(m_userName);
        find.addBindValue(login.server);
        QSqlQuery write(db);
        bool ok = find.exec();
        // An existing row for this user and server is updated in place, clearing PWHash and taking
        // the new time; otherwise one is inserted. Saving the same server twice therefore adds no
        // second row.
        if (ok && find.next()) {
            previousLogin = find.value(1).toString();
            write.prepare(
                QStringLiteral("UPDATE Servers SET LoginName = ?, Port = ?, PWHash = '', "
                               "LastConnectTime = ? WHERE rowid = ?"));
            write.addBindValue(login.login);
            write.addBindValue(login.port);
            write.addBindValue(timeText(now));
            write.addBindValue(find.value(0));
        } else if (ok) {
            write.prepare(QStringLiteral(
                "INSERT INTO Servers (ServerName, WindowsLoginName, LoginName, Port, PWHash, "
                "LastConnectTime) VALUES (?, ?, ?, ?, '', ?)"));
            write.addBindValue(login.server);
            write.addBindValue(m_userName);
            write.addBindValue(login.login);
            write.addBindValue(login.port);
            write.addBindValue(timeText(now));
        }
        // Ends the select before the write runs on the same connection.
        find.finish();
        // If the select failed, write is never executed, and the first error found is the one
        // reported.
        const QString error = !ok             ? find.lastError().text()
                              : !write.exec() ? write.lastError().text()
                                              : QString();
        // A failed commit reports the database's own error, and either failure rolls the
        // transaction back.
        if (!error.isEmpty() || !db.commit()) {
            report("UpdateServerInformation", error.isEmpty() ? db.lastError().text() : error);
            db.rollback();
            return notStored;
        }
    }
    // After a login-name change, the old keyring entry is removed, since its key names the old
    // login and would no longer be read.
    if (previousLogin && *previousLogin != login.login) {
        m_keyring.remove(PasswordKeyring::entryKey(m_userName, login.server, *previousLogin));
    }
    const QString key = PasswordKeyring::entryKey(m_userName, login.server, login.login);
    // An empty password clears any stored one and is returned as Ok.
    if (login.password.isEmpty()) {
        m_keyring.remove(key);
        return KeyringResult{KeyringStatus::Ok, {}, {}};
    }
    return m_keyring.write(key, login.password);
}

}  // namespace tarvelin
