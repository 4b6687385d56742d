#pragma once

#include "core/acquire/OdbcConnection.h"

#include <QString>

namespace tarvelin {

class PortDictionary;
class Prompt;

/** True when \a text is a port number: digits only, blanks around them allowed. */
bool isPortText(const QString& text);

/** How building the port dictionary from the server ended. */
enum class PortListOutcome {
    Built,    // the dictionary holds the server's ports
    NoPorts,  // the server has none: noPortsMessage() was shown; the program must end
    Failed    // the list could not be read (reported); the dictionary is empty
};

/**
 * The connect step's port list: opens the directory database with the same login on its own
 * ODBC connection, rebuilds \a ports from "SELECT DisplayName FROM vw_MediaPort ORDER BY
 * DisplayName" and closes that connection again.
 */
PortListOutcome loadServerPortDictionary(PortDictionary& ports, const QString& odbcTemplate,
                                         const ServerLogin& login, Prompt& prompt);

}  // namespace tarvelin
