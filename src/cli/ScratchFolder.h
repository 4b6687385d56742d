#pragma once

#include <QString>

namespace tarvelin {

/**
 * The headless command's working folder, in the system's temporary folder and named after
 * the process ("tarvelin-report-<pid>-XXXXXX"), so that a later run can tell one whose
 * process is gone. While it exists, SIGINT and SIGTERM remove it before the process ends.
 * One at a time per process.
 */
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }

private:
    QString m_path;
    QString m_error;
};

/** Removes the working folders in \a tempDir that belong to this user and whose process has
    ended (a run that was killed); returns how many it removed. */
int removeAbandonedScratchFolders(const QString& tempDir);

}  // namespace tarvelin
