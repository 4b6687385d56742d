#include "cli/OutputFile.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelin {

namespace {

QString systemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

bool writeInPlace(const QString& path, const QByteArray& bytes, QString* error) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *error = systemError(errno);
        return false;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            *error = n < 0 ? systemError(errno) : QStringLiteral("nothing could be written");
            ::close(fd);
            return false;
        }
        done += n;
    }
    if (::close(fd) != 0 && errno != EINTR) {
        *error = systemError(errno);
        return false;
    }
    return true;
}

}  // namespace

bool writeOutputFile(const QString& path, const QByteArray& bytes, QString* error) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    const bool exists = ::stat(name.constData(), &st) == 0;
    if (!exists && errno != ENOENT) {
        *error = systemError(errno);
        return false;
    }
    if (exists) {
        if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) {
            return writeInPlace(path, bytes, error);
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
    }

    // Replace the link's target, never the link itself.
    const QString target = exists ? QFileInfo(path).canonicalFilePath() : path;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    if (exists) {
        // The new file takes the place of the old one: it keeps what the old one had.
        if (::fchmod(file.handle(), st.st_mode & 07777) != 0) {
            *error = QStringLiteral("could not keep the file's mode: ") + systemError(errno);
            file.cancelWriting();
            return false;
        }
        // Only root may give a file away; anyone else keeps at least a group they are in.
        if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
            ::fchown(file.handle(), st.st_uid, st.st_gid) != 0) {
            [[maybe_unused]] const int ignored =
                ::fchown(file.handle(), static_cast<uid_t>(-1), st.st_gid);
        }
    }
    if (file.write(bytes) != bytes.size()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool flushStandardOutput(QIODevice* out, QString* error) {
    auto* device = qobject_cast<QFileDevice*>(out);
    if (device && !device->flush()) {
        *error = device->errorString();
        return false;
    }
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        *error = errno != 0 ? systemError(errno) : QStringLiteral("the write failed");
        return false;
    }
    return true;
}

}  // namespace tarvelin
