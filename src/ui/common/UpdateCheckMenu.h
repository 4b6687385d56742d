#pragma once

#include <QString>

namespace tarvelin {

class Prompt;

/** "Check for updated version": hourglass pointer, the check against the configured tools
    site (the user setting, else the built-in one), default pointer. OK on the update offer
    opens the home page in the default browser. */
void checkForUpdatedVersionFromMenu(Prompt& prompt);

/** The start-up hook: runs test.bat from \a installDir, when present, with the running
    version and the configured home page address. */
void runStartupBatch(const QString& installDir);

}  // namespace tarvelin
