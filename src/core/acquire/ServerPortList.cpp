/*
 * Tests whether text is a port number, and rebuilds the port dictionary from the directory
 * database over an ODBC connection that exists only for the length of one call. Every outcome
 * except a failed open ends with that connection removed.
 */
#include "core/acquire/ServerPortList.h"

#include "core/acquire/OdbcConnection.h"
#include "core/data/PortDictionary.h"
#include "core/support/Prompt.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlDatabase>

// Kept apart from the login dialog's logic, so the command, which needs only this, does not
// link the password keyring.
namespace tarvelin {

bool isPortText(const QString& text) {
    // Static, so the pattern is compiled once. " 12 " matches; "", "1a" and "-3" do not.
    static const QRegularExpression digits(QStringLiteral("^\\s*\\d+\\s*$"));
    return digits.match(text).hasMatch();
}

PortListOutcome loadServerPortDictionary(PortDictionary& ports, const QString& directoryConnection,
                                         const QString& connectionName, Prompt& prompt) {
    ports.clear();
    QString description;
    std::optional<int> native;
    if (!openOdbcDatabase(connectionName, directoryConnection, &description, &native)) {
        //: %1 is an error number, %2 its description
        prompt.warning(QCoreApplication::translate(
                           "RemoteConnection",
                           "Error %1 (%2) in procedure ConstructPortDictionary of Module modMain")
                           .arg(QString::number(native.value_or(-1)), description));
        return PortListOutcome::Failed;
    }
    int rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        rows = buildPortDictionary(ports, db, prompt);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    // A negative count means the build failed. The dictionary is cleared again so that no partial
    // list is left.
    if (rows < 0) {
        ports.clear();
        return PortListOutcome::Failed;
    }
    // Zero rows is not a failure, but the user is warned and NoPorts is returned.
    if (rows == 0) {
        prompt.warning(noPortsMessage());
        return PortListOutcome::NoPorts;
    }
    return PortListOutcome::Built;
}

}  // namespace tarvelin
