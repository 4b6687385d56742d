#include "core/support/SaveFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace tarvelin {

namespace {

QString settingKey(SaveKind kind) {
    switch (kind) {
        case SaveKind::SummaryCsv:
            return QStringLiteral("SaveFolders/SummaryCsv");
        case SaveKind::ChartImage:
            // The key charts have always used, so a folder chosen before stays.
            return QStringLiteral("Charts/LastFolder");
        case SaveKind::TrendsCsv:
            return QStringLiteral("SaveFolders/TrendsCsv");
        case SaveKind::TrendsChart:
            return QStringLiteral("SaveFolders/TrendsChart");
        case SaveKind::DayReport:
            return QStringLiteral("SaveFolders/DayReport");
    }
    return {};
}

}  // namespace

QString saveFolder(SaveKind kind) {
    // A dialog given a folder that does not exist opens in the working folder, which is
    // often the program's own: only folders that exist are offered.
    QStringList candidates{QSettings().value(settingKey(kind)).toString()};
    if (kind == SaveKind::ChartImage || kind == SaveKind::TrendsChart) {
        candidates << QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    }
    candidates << QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return firstUsableFolder(candidates, QCoreApplication::applicationDirPath());
}

QString firstUsableFolder(const QStringList& candidates, const QString& ownFolder) {
    const QString own = QFileInfo(ownFolder).canonicalFilePath();
    for (const QString& folder : candidates) {
        const QFileInfo info(folder);
        if (!folder.isEmpty() && info.isDir() && info.canonicalFilePath() != own) {
            return folder;
        }
    }
    return QDir::homePath();
}

void rememberSaveFolder(SaveKind kind, const QString& savedPath) {
    QSettings().setValue(settingKey(kind), QFileInfo(savedPath).absolutePath());
}

}  // namespace tarvelin
