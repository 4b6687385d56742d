#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace tarvelin {

/**
 * Writes \a bytes to \a path the way its kind allows:
 * - a regular file, or a name that does not exist yet: written to a temporary file beside
 *   it and renamed over it only when complete; a file that is replaced keeps its mode and,
 *   where the system lets us, its owner and group. A symbolic link is followed. A read-only
 *   file is refused.
 * - a character device or a FIFO (a terminal, /dev/null, a pipe such as /dev/stdout):
 *   written in place, since replacing it with a file would break it.
 * - anything else (a folder, a socket, a block device) is refused.
 * False with a sentence in \a error when nothing complete was written.
 */
bool writeOutputFile(const QString& path, const QByteArray& bytes, QString* error);

/** Flushes standard output (written through \a out); false with a reason when what was
    written did not reach its destination (a full disk, a closed pipe). */
bool flushStandardOutput(QIODevice* out, QString* error);

}  // namespace tarvelin
