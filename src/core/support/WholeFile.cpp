#include "core/support/WholeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelin {

QString systemErrorText(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, const ReplacedFile* replaced,
                    QString* error) {
    const QFileInfo info(path);
    QByteArray temp =
        QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = systemErrorText(errno);
        return false;
    }
    const auto fail = [&](int code, const QString& prefix = {}) {
        ::close(fd);
        ::unlink(temp.constData());
        *error = prefix + systemErrorText(code);
        return false;
    };
    if (replaced != nullptr) {
        // The new file takes the place of the old one: it keeps what the old one had.
        if (::fchmod(fd, replaced->mode & 07777) != 0) {
            return fail(errno, QStringLiteral("could not keep the file's mode: "));
        }
        // Only root may give a file away; anyone else keeps at least a group they are in.
        if ((replaced->owner != ::geteuid() || replaced->group != ::getegid()) &&
            ::fchown(fd, replaced->owner, replaced->group) != 0) {
            [[maybe_unused]] const int ignored = ::fchown(fd, uid_t(-1), replaced->group);
        }
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, 0666 & ~mask) != 0) {
            return fail(errno);
        }
    }
    // Every step is checked: a full disk may show only at the flush or the close, and a
    // rename after it would put an empty or cut file in the place of a good one.
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        return fail(errno);
    }
    if (::close(fd) != 0 && errno != EINTR) {
        const int code = errno;
        ::unlink(temp.constData());
        *error = systemErrorText(code);
        return false;
    }
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        *error = systemErrorText(code);
        return false;
    }
    return true;
}

bool replaceWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return writeWholeFile(path, bytes, nullptr, error);
    }
    if (!S_ISREG(st.st_mode)) {
        *error = QCoreApplication::translate("WholeFile", "it is not a regular file");
        return false;
    }
    const ReplacedFile replaced{st.st_mode, st.st_uid, st.st_gid};
    return writeWholeFile(QFileInfo(path).canonicalFilePath(), bytes, &replaced, error);
}

}  // namespace tarvelin
