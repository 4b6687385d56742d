#include "cli/CommandDrawing.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace tarvelin {

const char* commandDrawingVersion() {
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
    return {bin.filePath(commandDrawingModuleName()),
            QDir::cleanPath(bin.filePath(QStringLiteral(TARVELIN_DRAWING_MODULE_FROM_BIN) +
                                         QLatin1Char('/') + commandDrawingModuleName()))};
}

const CommandDrawing* loadCommandDrawing(const std::vector<QString>& candidates, QString* why) {
    QStringList reasons;
    for (const QString& path : candidates) {
        if (!QFileInfo::exists(path)) {
            continue;
        }
        QLibrary module(path);
        using Entry = const CommandDrawing* (*)();
        const auto entry = reinterpret_cast<Entry>(module.resolve("tarvelin_command_drawing"));
        if (entry == nullptr) {
            reasons << module.errorString();
            continue;
        }
        // The module stays loaded for the life of the process: QLibrary does not unload on
        // destruction.
        const CommandDrawing* drawing = entry();
        if (drawing != nullptr && qstrcmp(drawing->version, commandDrawingVersion()) == 0) {
            return drawing;
        }
        reasons << QStringLiteral("%1 belongs to Tarvelin %2, not to this Tarvelin %3")
                       .arg(QDir::toNativeSeparators(path),
                            QString::fromLatin1(drawing != nullptr ? drawing->version : "?"),
                            QString::fromLatin1(commandDrawingVersion()));
    }
    if (why != nullptr) {
        *why = reasons.isEmpty() ? QStringLiteral("%1 was not found in %2")
                                       .arg(commandDrawingModuleName(),
                                            [&] {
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
