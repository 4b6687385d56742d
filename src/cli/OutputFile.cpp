#include "cli/OutputFile.h"

#include "core/support/WholeFile.h"

#include <QFile>
#include <QFileDevice>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelin {

namespace {

bool writeInPlace(const QString& path, const QByteArray& bytes, int flags, QString* error) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | flags);
    if (fd < 0) {
        *error = systemErrorText(errno);
        return false;
    }
    if (!writeAll(fd, bytes)) {
        *error = systemErrorText(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0 && errno != EINTR) {
        *error = systemErrorText(errno);
        return false;
    }
    return true;
}

/** True when \a st is the file our standard output or error goes to (a log the command's
    output is redirected to, named as /dev/stdout or /proc/self/fd/1). */
bool isOwnStandardStream(const struct stat& st) {
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat stream {};
        if (::fstat(fd, &stream) == 0 && stream.st_dev == st.st_dev && stream.st_ino == st.st_ino) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool writeOutputFile(const QString& path, const QByteArray& bytes, QString* error) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    const bool exists = ::stat(name.constData(), &st) == 0;
    if (!exists && errno != ENOENT) {
        *error = systemErrorText(errno);
        return false;
    }
    if (exists) {
        if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) {
            return writeInPlace(path, bytes, 0, error);
        }
        if (S_ISDIR(st.st_mode)) {
            *error = QStringLiteral("it is a folder; give a file name");
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            *error = QStringLiteral(
                "it is neither a regular file nor a character device or FIFO; give a file name");
            return false;
        }
        // Replacing the file would take away what was written there before.
        if (isOwnStandardStream(st)) {
            return writeInPlace(path, bytes, O_APPEND, error);
        }
        // A file made read-only is one someone keeps: replacing it through its folder would
        // get round that. The owner's write bit says it for our own files (root included).
        const bool ownFile = st.st_uid == ::geteuid();
        if (ownFile ? (st.st_mode & S_IWUSR) == 0 : ::access(name.constData(), W_OK) != 0) {
            *error = QStringLiteral(
                "it is read-only; make it writable (chmod u+w) or give another file name");
            return false;
        }
    }

    // A regular file, or none yet: replaced whole, its mode and owner kept, a link's target
    // and never the link itself.
    return replaceWholeFile(path, bytes, error);
}

bool flushStandardOutput(QIODevice* out, QString* error) {
    auto* device = qobject_cast<QFileDevice*>(out);
    if (device && !device->flush()) {
        *error = device->errorString();
        return false;
    }
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        *error = errno != 0 ? systemErrorText(errno) : QStringLiteral("the write failed");
        return false;
    }
    return true;
}

}  // namespace tarvelin
