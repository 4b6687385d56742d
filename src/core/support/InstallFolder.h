#pragma once

#include <QString>

namespace tarvelin {

/**
 * The folder of the read-only files that ship with the program (templates, help page,
 * sample data): \a executableDir itself when they sit beside the executable, as in a build
 * tree; else the folder that \a relativeDataDir names from there, as when installed
 * (/usr/bin/../share/tarvelin). Falls back to \a executableDir when neither holds them, so a
 * missing file is reported in the executable's own folder.
 */
QString readOnlyFilesFolder(const QString& executableDir, const QString& relativeDataDir);

/** The same, with the shared-data folder of this build's install layout. */
QString readOnlyFilesFolder(const QString& executableDir);

}  // namespace tarvelin
