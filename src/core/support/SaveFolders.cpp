#include "core/support/SaveFolders.h"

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
    const QString last = QSettings().value(settingKey(kind)).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir()) {
        return last;
    }
    const bool image = kind == SaveKind::ChartImage || kind == SaveKind::TrendsChart;
    const QString standard = QStandardPaths::writableLocation(
        image ? QStandardPaths::PicturesLocation : QStandardPaths::DocumentsLocation);
    return standard.isEmpty() ? QDir::homePath() : standard;
}

void rememberSaveFolder(SaveKind kind, const QString& savedPath) {
    QSettings().setValue(settingKey(kind), QFileInfo(savedPath).absolutePath());
}

}  // namespace tarvelin
