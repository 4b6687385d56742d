/*
 * Finds, checks and loads the shared module that holds the drawing functions. The candidate paths
 * come from the executable's folder. For each one that exists, drawingModuleFileProblem reads the
 * whole file without loading it. It checks that the file is a 64-bit ELF of type ET_DYN, no
 * shorter than its own headers say, and that it carries the mark text followed by this program's
 * version. Only a file that passes goes to QLibrary, whose entry function returns the
 * CommandDrawing table, and the table's own version is compared once more before the table is
 * returned.
 */
#include "cli/CommandDrawing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelin {

const char* commandDrawingVersion() {
// Two macro levels make the version macros expand before # turns them into text, so major 1, minor
// 0 and patch 34 give the literal "1.0.34" that a module is compared against.
#define TARVELIN_STRING(x) #x
#define TARVELIN_VERSION_TEXT(a, b, c) \
    TARVELIN_STRING(a) "." TARVELIN_STRING(b) "." TARVELIN_STRING(c)
    return TARVELIN_VERSION_TEXT(TARVELIN_VERSION_MAJOR, TARVELIN_VERSION_MINOR,
                                 TARVELIN_VERSION_PATCH);
#undef TARVELIN_VERSION_TEXT
#undef TARVELIN_STRING
}

QString commandDrawingModuleName() {
    return QStringLiteral("tarvelin-report-drawing.so");
}

std::vector<QString> commandDrawingCandidates(const QString& exeFolder) {
    const QDir bin(exeFolder);
    // The folder beside the executable comes first, then the install's folder relative to it.
    // cleanPath folds any .. segments, so were the relative folder ../lib, /opt/t/bin would give
    // /opt/t/lib/tarvelin-report-drawing.so.
    return {bin.filePath(commandDrawingModuleName()),
            QDir::cleanPath(bin.filePath(QStringLiteral(TARVELIN_DRAWING_MODULE_FROM_BIN) +
                                         QLatin1Char('/') + commandDrawingModuleName()))};
}

namespace {

/** The bytes of the regular file open at \a fd, or why not. */
bool readModule(int fd, QByteArray* bytes, QString* why) {
    // fstat on the open descriptor describes the very file that will be read, whatever replaces
    // the path meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *why = QStringLiteral("is not a regular file");
        return false;
    }
    // The buffer is sized once from fstat. A file that grows while it is read is read only to that
    // size. An empty file gives empty bytes, which elfExtent then rejects.
    bytes->resize(qsizetype(st.st_size));
    qsizetype done = 0;
    while (done < bytes->size()) {
        const ssize_t n = ::read(fd, bytes->data() + done, size_t(bytes->size() - done));
        // A read interrupted by a signal is retried. A read of zero bytes before the buffer is
        // full means the file shrank.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            *why = n < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                         : QStringLiteral("became shorter while it was read");
            return false;
        }
        done += n;
    }
    return true;
}

/** Where the ELF file in \a bytes ends by its own headers; 0 when it is not one of ours. */
quint64 elfExtent(const QByteArray& bytes) {
    Elf64_Ehdr header{};
    // A buffer too short for the 64-byte ELF header counts as not ours.
    if (bytes.size() < qsizetype(sizeof header)) {
        return 0;
    }
    std::memcpy(&header, bytes.constData(), sizeof header);
    // The entry size must equal sizeof(Elf64_Phdr), because the loop below steps through the table
    // by that size.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_type != ET_DYN ||
        header.e_phentsize != sizeof(Elf64_Phdr)) {
        return 0;
    }
    // The extent is the farthest end among the section header table, the program header table and
    // each segment's bytes in the file.
    quint64 extent = header.e_shoff + quint64(header.e_shnum) * header.e_shentsize;
    const quint64 tableEnd = header.e_phoff + quint64(header.e_phnum) * sizeof(Elf64_Phdr);
    // This returns before the loop reads any entry, so no segment is read past the buffer, and the
    // value above the size makes the caller report a cut file. With e_phoff 64 and nine 56-byte
    // entries, tableEnd is 568, and a 500-byte file is reported as 500 of its 568 bytes.
    if (tableEnd > quint64(bytes.size())) {
        return tableEnd;  // cut inside its own program headers
    }
    extent = std::max(extent, tableEnd);
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        std::memcpy(&segment, bytes.constData() + header.e_phoff + i * sizeof segment,
                    sizeof segment);
        extent = std::max(extent, quint64(segment.p_offset) + segment.p_filesz);
    }
    return extent;
}

}  // namespace

QString drawingModuleFileProblem(const QString& path) {
    // Non-blocking, so that a FIFO in the module's place cannot hold the run.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    QByteArray bytes;
    QString why;
    const bool read = readModule(fd, &bytes, &why);
    ::close(fd);
    if (!read) {
        return why;
    }
    const quint64 extent = elfExtent(bytes);
    if (extent == 0) {
        return QStringLiteral("is not a library of this system's kind");
    }
    // Mapping a file cut inside its segments faults (SIGBUS) at the first touch.
    if (extent > quint64(bytes.size())) {
        return QStringLiteral("is cut short: %1 of its %2 bytes").arg(bytes.size()).arg(extent);
    }
    const QByteArray mark(TARVELIN_DRAWING_MARK);
    // The first occurrence of the mark anywhere in the file counts. The version is the
    // NUL-terminated text right after it.
    const qsizetype at = bytes.indexOf(mark);
    if (at < 0) {
        return QStringLiteral("is another library, not the drawing part of Tarvelin");
    }
    const QByteArray version(bytes.constData() + at + mark.size());  // up to its NUL
    // The comparison is of whole strings, so 1.0.3 does not pass for 1.0.34. At most 32 bytes of
    // the found version go into the message.
    if (version != commandDrawingVersion()) {
        return QStringLiteral("belongs to Tarvelin %1, not to this Tarvelin %2")
            .arg(QString::fromLatin1(version.left(32)),
                 QString::fromLatin1(commandDrawingVersion()));
    }
    return {};
}

const CommandDrawing* loadCommandDrawing(const std::vector<QString>& candidates, QString* why) {
    QStringList reasons;
    for (const QString& path : candidates) {
        // A missing path adds no reason. The not-found message below therefore appears only when
        // no candidate exists at all, since each existing path either returns or adds a reason.
        if (!QFileInfo::exists(path)) {
            continue;
        }
        if (const QString problem = drawingModuleFileProblem(path); !problem.isEmpty()) {
            reasons << QDir::toNativeSeparators(path) + QLatin1Char(' ') + problem;
            continue;
        }
        QLibrary module(path);
        using Entry = const CommandDrawing* (*)();
        // resolve loads the library when needed. A failed load or a missing symbol both leave
        // entry null and report QLibrary's error text.
        const auto entry = reinterpret_cast<Entry>(module.resolve("tarvelin_command_drawing"));
        if (entry == nullptr) {
            reasons << QDir::toNativeSeparators(path) + QStringLiteral(" could not be loaded: ") +
                           module.errorString();
            continue;
        }
        // The module stays loaded for the life of the process: QLibrary does not unload on
        // destruction.
        const CommandDrawing* drawing = entry();
        // The table's own version is checked again after loading, because the file check saw only
        // the text after the mark. A null table is reported with ? as its version.
        if (drawing != nullptr && qstrcmp(drawing->version, commandDrawingVersion()) == 0) {
            return drawing;
        }
        reasons << QStringLiteral("%1 belongs to Tarvelin %2, not to this Tarvelin %3")
                       .arg(QDir::toNativeSeparators(path),
                            QString::fromLatin1(drawing != nullptr ? drawing->version : "?"),
                            QString::fromLatin1(commandDrawingVersion()));
    }
    // When why is null, the collected reasons are dropped and only nullptr tells of the failure.
    if (why != nullptr) {
        *why = reasons.isEmpty() ? QStringLiteral("%1 was not found in %2")
                                       .arg(commandDrawingModuleName(),
                                            [&] {
                                                // Each candidate's folder is listed once, so two
                                                // candidates in one folder name it a single time.
                                                QStringList folders;
                                                for (const QString& path : candidates) {
                                                    folders << QDir::toNativeSeparators(
                                                        QFileInfo(path).absolutePath());
                                                }
                                                folders.removeDuplicates();
                                                return folders.join(QStringLiteral(" or "));
                                            }())
                                 : reasons.join(QStringLiteral("; "));
    }
    return nullptr;
}

}  // namespace tarvelin
