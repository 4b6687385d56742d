#include "core/support/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <signal.h>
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

namespace {

/** The stem of a named temporary file beside \a file: ".NAME.tarvelin-PID-". */
QByteArray temporaryStem(const QFileInfo& file, pid_t pid) {
    return QFile::encodeName(file.absolutePath() + QStringLiteral("/.") + file.fileName()) +
           ".tarvelin-" + QByteArray::number(qint64(pid)) + '-';
}

}  // namespace

void removeAbandonedTemporaries(const QString& path) {
    const QFileInfo file(path);
    const QString prefix = QStringLiteral(".") + file.fileName() + QStringLiteral(".tarvelin-");
    const QDir folder(file.absolutePath());
    const QStringList names =
        folder.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString rest = name.mid(prefix.size());
        bool ok = false;
        const qint64 pid = rest.section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
        if (ok && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) {
            QFile::remove(folder.filePath(name));
        }
    }
}

namespace {

/** A file being written beside the one it will replace, linked into the folder only when it
    is complete: an unnamed one where the file system has them, so a run killed meanwhile
    leaves nothing behind; else a named one that the next write of the same file removes. */
class TemporaryFile {
public:
    explicit TemporaryFile(const QFileInfo& target) : m_target(target) {
        removeAbandonedTemporaries(target.absoluteFilePath());
#ifdef O_TMPFILE
        m_fd = ::open(QFile::encodeName(target.absolutePath()).constData(),
                      O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (m_fd >= 0) {
            return;
        }
#endif
        m_name = temporaryStem(target, ::getpid()) + "XXXXXX";
        m_fd = ::mkostemp(m_name.data(), O_CLOEXEC);
    }
    ~TemporaryFile() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        if (!m_name.isEmpty()) {
            ::unlink(m_name.constData());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const {
        return m_fd;
    }

    /** Closes the file; errno set when the close failed. */
    bool close() {
        const int fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0 || errno == EINTR;
    }

    /** Gives an unnamed file a name beside the target, while it is still open (it cannot be
        reached once closed); errno set when it cannot. */
    bool name() {
        if (!m_name.isEmpty()) {
            return true;
        }
        // An unnamed file gets a name only now, and keeps it for the moment of the rename.
        const QByteArray stem = temporaryStem(m_target, ::getpid());
        const QByteArray proc = "/proc/self/fd/" + QByteArray::number(m_fd);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = stem + QByteArray::number(attempt);
            if (::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, name.constData(),
                         AT_SYMLINK_FOLLOW) == 0) {
                m_name = name;
                return true;
            }
            if (errno != EEXIST) {
                return false;
            }
        }
        return false;
    }

    /** Puts the complete, closed file in the place of the target; errno set when not. */
    bool replaceTarget() {
        const QByteArray target = QFile::encodeName(m_target.absoluteFilePath());
        if (::rename(m_name.constData(), target.constData()) != 0) {
            return false;
        }
        m_name.clear();
        return true;
    }

private:
    QFileInfo m_target;
    QByteArray m_name;  // empty while unnamed
    int m_fd = -1;
};

}  // namespace

bool writeWholeFile(const QString& path, const QByteArray& bytes, const ReplacedFile* replaced,
                    QString* error) {
    TemporaryFile temp{QFileInfo(path)};
    const int fd = temp.fd();
    if (fd < 0) {
        *error = systemErrorText(errno);
        return false;
    }
    const auto fail = [&](int code, const QString& prefix = {}) {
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
    if (!temp.name() || !temp.close() || !temp.replaceTarget()) {
        return fail(errno);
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
