/*
 * Resolves the build and source folders from compile-time definitions and sets up a TestFolders.
 * Both subfolders are created inside the temporary root, then the three clean templates are copied
 * from the bin folder when asked.
 */
#include "testlib/TestFolders.h"

#include <QDir>
#include <QFile>

namespace tarvelin::test {

QString binDir() {
    return QStringLiteral(TARVELIN_BIN_DIR);
}
QString sourceDir() {
    return QStringLiteral(TARVELIN_SOURCE_DIR);
}

TestFolders::TestFolders(bool withTemplates) {
    QDir().mkpath(installDir());
    QDir().mkpath(dataDir());
    if (withTemplates) {
        for (const char* name :
             {"PortData_clean.mdb", "RawServerData_clean.mdb", "ServerInfo_clean.mdb"}) {
            const QString file = QString::fromLatin1(name);
            QFile::copy(QDir(binDir()).filePath(file), QDir(installDir()).filePath(file));
        }
    }
}

}  // namespace tarvelin::test
