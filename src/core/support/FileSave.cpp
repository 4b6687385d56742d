#include "core/support/FileSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace tarvelin {

namespace {

bool isTable(SaveKind kind) {
    return kind == SaveKind::SummaryCsv || kind == SaveKind::TrendsCsv;
}

/** The extensions a kind writes, its usual one first. */
QStringList extensionsOf(SaveKind kind) {
    switch (kind) {
        case SaveKind::SummaryCsv:
        case SaveKind::TrendsCsv:
            return {QStringLiteral("csv")};
        case SaveKind::ChartImage:
        case SaveKind::TrendsChart:
            return {QStringLiteral("png"), QStringLiteral("bmp"), QStringLiteral("pdf")};
        case SaveKind::DayReport:
            return {QStringLiteral("pdf")};
    }
    return {};
}

}  // namespace

QString saveFileFilter(SaveKind kind) {
    switch (kind) {
        case SaveKind::SummaryCsv:
        case SaveKind::TrendsCsv:
            return QCoreApplication::translate("FileSave", "CSV files (*.csv)") +
                   QStringLiteral(";;") + QCoreApplication::translate("FileSave", "All files (*)");
        case SaveKind::ChartImage:
        case SaveKind::TrendsChart:
            return QCoreApplication::translate("FileSave", "PNG images (*.png)") +
                   QStringLiteral(";;") +
                   QCoreApplication::translate("FileSave", "BMP images (*.bmp)") +
                   QStringLiteral(";;") +
                   QCoreApplication::translate("FileSave", "PDF documents (*.pdf)");
        case SaveKind::DayReport:
            return QCoreApplication::translate("FileSave", "PDF documents (*.pdf)");
    }
    return {};
}

QString completeSavePath(SaveKind kind, const QString& chosen) {
    const QStringList extensions = extensionsOf(kind);
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    // A table may go to any name the user gives; a drawing is written by its extension.
    const bool keep = isTable(kind) ? !suffix.isEmpty() : extensions.contains(suffix);
    return keep ? chosen : chosen + QLatin1Char('.') + extensions.value(0);
}

bool asksBeforeReplacing(const QString& chosen, const QString& completed) {
    return completed != chosen && QFileInfo::exists(completed);
}

QString replaceFileQuestion(const QString& path) {
    //: %1 is a file path
    return QCoreApplication::translate("FileSave", "%1 already exists. Do you want to replace it?")
        .arg(QDir::toNativeSeparators(path));
}

QString savedText(SaveKind kind, const QString& fileName) {
    if (kind == SaveKind::SummaryCsv) {
        //: a brief notice after a summary's CSV file was saved
        return QCoreApplication::translate("FileSave", "Summary information saved");
    }
    //: a brief notice after a save; %1 is the file's name
    return QCoreApplication::translate("FileSave", "Saved %1").arg(fileName);
}

QString saveFailedText(const QString& path, const QString& reason) {
    //: %1 is a file path, %2 what went wrong
    return QCoreApplication::translate(
               "FileSave",
               "The file %1 could not be saved: %2. Any earlier file of that name was left "
               "unchanged. Choose another folder or file name and save again.")
        .arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace tarvelin
