#pragma once

#include "core/acquire/CallSource.h"

#include <QString>

namespace tarvelin {

class PortDictionary;
class Prompt;

/** True when \a text is a port number: digits only, blanks around them allowed. */
bool isPortText(const QString& text);

/**
 * The connect step's port list: opens the directory database (\a directoryConnection, the
 * same login as the reporting database) on an ODBC connection of its own named
 * \a connectionName, rebuilds \a ports from "SELECT DisplayName FROM vw_MediaPort ORDER BY
 * DisplayName" and closes that connection again.
 */
PortListOutcome loadServerPortDictionary(PortDictionary& ports, const QString& directoryConnection,
                                         const QString& connectionName, Prompt& prompt);

}  // namespace tarvelin
