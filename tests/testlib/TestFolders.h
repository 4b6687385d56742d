#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tarvelin::test {

/** The build's bin folder: executables, templates, sample data. */
QString binDir();
/** The source tree (for checked-in fixtures). */
QString sourceDir();

/**
 * A temporary install folder (holding copies of the templates unless told otherwise) and
 * a temporary data folder, removed with the object.
 */
class TestFolders {
public:
    explicit TestFolders(bool withTemplates = true);
    QString installDir() const { return m_root.filePath(QStringLiteral("install")); }
    QString dataDir() const { return m_root.filePath(QStringLiteral("data")); }
    QString path(const QString& name) const { return m_root.filePath(name); }

private:
    QTemporaryDir m_root;
};

}  // namespace tarvelin::test
