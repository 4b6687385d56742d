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

#include <sys/stat.h>
#include <unistd.h>

namespace tarvelin {

namespace {

constexpr const char* kPrefix = "tarvelin-report-";

// The files a run may leave in its folder, removed by the signal handler, which may only use
// async-signal-safe calls: the paths are spelled out before any signal can come.
constexpr const char* kFiles[] = {"PortData.mdb",     "PortData.mdb.lock", "PortData.mdb-journal",
                                  "PortData.mdb-wal", "PortData.mdb-shm",  "chart.png",
                                  "chart.bmp",        "chart.pdf"};
constexpr size_t kMaxPath = 4096;
std::array<std::array<char, kMaxPath>, std::size(kFiles)> g_files{};
std::array<char, kMaxPath> g_folder{};
volatile std::sig_atomic_t g_armed = 0;
struct sigaction g_oldInt {};
struct sigaction g_oldTerm {};

extern "C" void removeScratchAndDie(int signal) {
    if (g_armed) {
        for (const auto& file : g_files) {
            ::unlink(file.data());
        }
        ::rmdir(g_folder.data());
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
    bool fits = copyPath(name, g_folder);
    for (size_t i = 0; i < std::size(kFiles); ++i) {
        fits = fits && copyPath(name + '/' + kFiles[i], g_files[i]);
    }
    if (fits) {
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
