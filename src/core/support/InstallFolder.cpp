#include "core/support/InstallFolder.h"

#include <QDir>
#include <QFileInfo>

namespace tarvelin {

QString readOnlyFilesFolder(const QString& executableDir, const QString& relativeDataDir) {
    // The local database's template is the one file every start needs: where it is, the
    // rest is.
    const QString marker = QStringLiteral("PortData_clean.mdb");
    const QDir beside(executableDir);
    if (QFileInfo::exists(beside.filePath(marker))) {
        return executableDir;
    }
    const QString installed = QDir::cleanPath(beside.filePath(relativeDataDir));
    if (QFileInfo::exists(QDir(installed).filePath(marker))) {
        return installed;
    }
    return executableDir;
}

QString readOnlyFilesFolder(const QString& executableDir) {
    return readOnlyFilesFolder(executableDir, QStringLiteral(TARVELIN_DATA_FROM_BIN));
}

}  // namespace tarvelin
