#include "cli/ScratchFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tarvelin {

namespace {

constexpr const char* kPrefix = "tarvelin-report-";

// The signal handler may only use async-signal-safe calls: the folder's path is spelled out
// before any signal can come, and its entries are read with the bare system call.
constexpr size_t kMaxPath = 4096;
std::array<char, kMaxPath> g_folder{};
volatile std::sig_atomic_t g_armed = 0;
struct sigaction g_oldInt {};
struct sigaction g_oldTerm {};

struct LinuxDirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

/** Removes every file in \a folder (the database, its journals, a chart or drawing being
    made, whatever their names), then the folder. */
void removeFolderNow(const char* folder) {
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        alignas(8) char entries[4096];
        // Removing entries while reading them may skip some: read again until none is left.
        for (int pass = 0; pass < 4; ++pass) {
            ::lseek(fd, 0, SEEK_SET);
            bool removed = false;
            long n = 0;
            while ((n = ::syscall(SYS_getdents64, fd, entries, sizeof entries)) > 0) {
                for (long at = 0; at < n;) {
                    const auto* entry = reinterpret_cast<const LinuxDirent64*>(entries + at);
                    const char* name = entry->d_name;
                    const bool dots =
                        name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
                    if (!dots && ::unlinkat(fd, name, 0) == 0) {
                        removed = true;
                    }
                    at += entry->d_reclen;
                }
            }
            if (!removed) {
                break;
            }
        }
        ::close(fd);
    }
    ::rmdir(folder);
}

extern "C" void removeScratchAndDie(int signal) {
    if (g_armed) {
        removeFolderNow(g_folder.data());
    }
    // End as the signal would have ended us, so the caller sees why.
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}

bool copyPath(const QByteArray& path, std::array<char, kMaxPath>& out) {
    if (path.size() + 1 > qsizetype(out.size())) {
        return false;
    }
    std::memcpy(out.data(), path.constData(), size_t(path.size()) + 1);
    return true;
}

}  // namespace

ScratchFolder::ScratchFolder() {
    const QString base = QDir::tempPath() + QLatin1Char('/') + QLatin1String(kPrefix) +
                         QString::number(::getpid()) + QStringLiteral("-XXXXXX");
    QByteArray name = QFile::encodeName(base);
    if (::mkdtemp(name.data()) == nullptr) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_path = QFile::decodeName(name);
    if (copyPath(name, g_folder)) {
        struct sigaction action {};
        action.sa_handler = removeScratchAndDie;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &g_oldInt);
        sigaction(SIGTERM, &action, &g_oldTerm);
        g_armed = 1;
    }
}

ScratchFolder::~ScratchFolder() {
    if (g_armed) {
        g_armed = 0;
        sigaction(SIGINT, &g_oldInt, nullptr);
        sigaction(SIGTERM, &g_oldTerm, nullptr);
    }
    if (!m_path.isEmpty()) {
        QDir(m_path).removeRecursively();
    }
}

int removeAbandonedScratchFolders(const QString& tempDir) {
    static const QRegularExpression shape(
        QStringLiteral("^tarvelin-report-(\\d+)-[A-Za-z0-9]{6}$"));
    int removed = 0;
    const QFileInfoList folders =
        QDir(tempDir).entryInfoList({QLatin1String(kPrefix) + QLatin1Char('*')},
                                    QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& folder : folders) {
        const QRegularExpressionMatch m = shape.match(folder.fileName());
        if (!m.hasMatch() || folder.isSymLink() || folder.ownerId() != ::geteuid()) {
            continue;
        }
        bool ok = false;
        const qint64 pid = m.captured(1).toLongLong(&ok);
        if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) {
            continue;
        }
        // A process that still runs (or that we may not signal) keeps its folder.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) {
            continue;
        }
        if (QDir(folder.absoluteFilePath()).removeRecursively()) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace tarvelin
