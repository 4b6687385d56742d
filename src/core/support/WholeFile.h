#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace tarvelin {

/** What the system says of the error \a code ("No space left on device"). */
QString systemErrorText(int code);

/** The file a new one replaces: its mode, and the owner and group it keeps where the
    system lets us. */
struct ReplacedFile {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

/**
 * Writes \a bytes to a new file beside \a path and renames it over \a path only when every
 * write, the flush to disk and the close succeeded. On a failure (a full disk, a quota) the
 * earlier file stays as it was, no temporary file is left behind, and \a error says why in
 * the system's words. \a replaced: what the new file keeps of the one it replaces; null for
 * a new file, which gets the usual mode (0666 less the umask).
 */
bool writeWholeFile(const QString& path, const QByteArray& bytes, const ReplacedFile* replaced,
                    QString* error);

/** Removes the named temporary files beside \a path that writers killed half-way left (where
    the file system has no unnamed files): those of processes that no longer run. */
void removeAbandonedTemporaries(const QString& path);

/**
 * Writes \a bytes whole in place of \a path (writeWholeFile): a file it replaces keeps its
 * mode and owner, a link is followed to the file it names, and a path that names no regular
 * file (a folder, a device) is refused.
 */
bool replaceWholeFile(const QString& path, const QByteArray& bytes, QString* error);

/** Writes all of \a bytes to the open descriptor \a fd, again after an interrupted call;
    false with errno set when a write fails. */
bool writeAll(int fd, const QByteArray& bytes);

}  // namespace tarvelin
