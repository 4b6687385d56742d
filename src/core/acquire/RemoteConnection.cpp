#include "core/acquire/RemoteConnection.h"

#include "core/acquire/DataSource.h"
#include "core/data/PortDictionary.h"
#include "core/support/Prompt.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>

#include <limits>

namespace tarvelin {

namespace {

// The group spelling of earlier versions, which made "SOFTWARE/brevand" before ".../Brevand/VELDO"
// and kept the first spelling.
const QString kLastLoginGroup = QStringLiteral("SOFTWARE/brevand/VELDO");
const QString kServerKey = QStringLiteral("ServerName");
const QString kPortKey = QStringLiteral("Port");

}  // namespace

std::optional<LastLogin> readLastLogin(QSettings& settings) {
    settings.beginGroup(kLastLoginGroup);
    // Earlier versions also left "(key)" markers here: the group counts as kept even when the
    // values themselves are missing.
    const bool kept = !settings.childKeys().isEmpty();
    const LastLogin last{settings.value(kServerKey).toString(),
                         settings.value(kPortKey).toString()};
    settings.endGroup();
    if (!kept) {
        return std::nullopt;
    }
    return last;
}

bool writeLastLogin(QSettings& settings, const LastLogin& last) {
    if (!settings.isWritable()) {
        return false;
    }
    settings.beginGroup(kLastLoginGroup);
    settings.setValue(kServerKey, last.server);
    settings.setValue(kPortKey, last.port);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

RemoteConnectionController::RemoteConnectionController(DataSource& source, Prompt& prompt,
                                                       QSettings& settings, QString installDir,
                                                       QString dataDir, QString userName)
    : m_source(source),
      m_prompt(prompt),
      m_settings(settings),
      m_saved(std::move(installDir), std::move(dataDir), prompt, std::move(userName)),
      m_odbcTemplate(odbcTemplateFrom(settings)) {}

void RemoteConnectionController::reportError(int number, const QString& description,
                                             const char* routine) {
    //: %1 is an error number, %2 its description, %3 the name of a routine
    m_prompt.warning(
        QCoreApplication::translate("RemoteConnection",
                                    "Error %1 (%2) in procedure %3 of Form frmRemoteConnection")
            .arg(QString::number(number), description, QString::fromLatin1(routine)));
}

void RemoteConnectionController::fillFields() {
    m_saved.openServerList();
    connected = false;
    readKeptLogin();
}

void RemoteConnectionController::readKeptLogin() {
    if (const auto last = readLastLogin(m_settings)) {
        fields.server = last->server;
        fields.port = last->port;
    } else {
        fields = ServerLogin{};
        fields.port = defaultServerPort();
    }
    const QStringList saved = m_saved.savedServerNames();
    if (!saved.isEmpty()) {
        serverList = saved;
        serverChosen(saved.first());
    }
}

void RemoteConnectionController::serverChosen(const QString& server) {
    fields.server = server;
    KeyringResult keyring;
    if (const auto saved = m_saved.savedLogin(server, &keyring)) {
        fields.login = saved->login;
        fields.port = saved->port;
        fields.password = saved->password;
        keyringNote = keyring.status == KeyringStatus::Unavailable ? keyringNotStoredText(keyring)
                                                                   : QString();
    }
}

RemoteConnectionController::Field RemoteConnectionController::focusField() const {
    if (fields.server.isEmpty()) {
        return Field::Server;
    }
    if (fields.port.isEmpty()) {
        return Field::Port;
    }
    if (fields.login.isEmpty()) {
        return Field::Login;
    }
    return Field::Password;
}

bool RemoteConnectionController::validatePort() {
    if (isPortText(fields.port)) {
        return true;
    }
    m_prompt.info(portValidationMessage());
    fields.port.clear();
    return false;
}

void RemoteConnectionController::keepLogin() {
    const bool keptBefore = readLastLogin(m_settings).has_value();
    if (writeLastLogin(m_settings, {fields.server, fields.port}) || keptBefore) {
        return;
    }
    // Once for the vendor group and once for the login group below it, as before; a group that
    // exists already needed no creating, and a value that cannot be written goes unreported.
    const QString unable =
        QCoreApplication::translate("RemoteConnection", "Unable to create the registry key");
    for (int group = 0; group < 2; ++group) {
        reportError(1001, unable, "WriteRegistryData");
    }
}

RemoteConnectionController::ConnectResult RemoteConnectionController::connect() {
    const struct {
        const QString& text;
        Field field;
        const char* message;
    } required[] = {
        {fields.login, Field::Login,
         QT_TRANSLATE_NOOP("RemoteConnection",
                           "You must provide a login name to connect to the remote database")},
        {fields.password, Field::Password,
         QT_TRANSLATE_NOOP("RemoteConnection",
                           "You must provide a password to connect to the remote database")},
        {fields.port, Field::Port,
         QT_TRANSLATE_NOOP("RemoteConnection",
                           "You must supply a port to connect to the remote database")},
        {fields.server, Field::Server,
         QT_TRANSLATE_NOOP("RemoteConnection",
                           "You must provide the name or IP address of the remote server")},
    };
    for (const auto& r : required) {
        if (r.text.isEmpty()) {
            m_prompt.info(QCoreApplication::translate("RemoteConnection", r.message));
            refusedField = r.field;
            return ConnectResult::Refused;
        }
    }
    // The port box refuses such text when it loses the focus; OK by keyboard can skip that.
    if (!validatePort()) {
        refusedField = Field::Port;
        return ConnectResult::Refused;
    }

    keepLogin();
    // The open source stays until the new login has worked.
    OdbcFailure failure;
    if (m_source.openServer(m_odbcTemplate, fields, &failure) && m_source.isOpen()) {
        // Only a login that worked joins the list: a mistyped server or password would
        // otherwise be offered first next time.
        keyringNote = keyringNotStoredText(m_saved.saveLogin(fields));
        connected = true;
        return ConnectResult::Connected;
    }
    m_prompt.warning(loginFailureMessage(failure));
    return ConnectResult::Failed;
}

}  // namespace tarvelin
