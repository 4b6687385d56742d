/*
 * Runs a save from dialog to notice. The dialog repeats until a path is accepted or cancelled,
 * then the writer makes the file. Only a success remembers the folder and shows the saved notice.
 * The writers build their content only when they are called with the chosen path.
 */
#include "ui/common/SaveFlow.h"

#include "chart/DayReport.h"
#include "core/support/FileSave.h"
#include "core/support/Prompt.h"
#include "core/support/WholeFile.h"
#include "ui/common/SavedNotice.h"

#include <QCoreApplication>
#include <QDir>

namespace tarvelin {

QString saveFromWindow(QWidget* window, Prompt& prompt, const SaveRequest& request,
                       const SaveWriter& write) {
    QString offered = QDir(saveFolder(request.kind)).filePath(request.fileName);
    QString path;
    for (;;) {
        const QString chosen =
            prompt.saveFile(request.title, offered, saveFileFilter(request.kind));
        if (chosen.isEmpty()) {
            return {};
        }
        path = completeSavePath(request.kind, chosen);
        // Declined: back to the dialog, as when the dialog asks itself.
        if (!asksBeforeReplacing(chosen, path) ||
            prompt.message(replaceFileQuestion(path), request.title, PromptButtons::YesNo) ==
                PromptAnswer::Yes) {
            break;
        }
        // When the dialog reopens, it offers the completed path, extension included.
        offered = path;
    }
    QString error;
    if (!write(path, &error)) {
        prompt.warning(saveFailedText(path, error));
        return {};
    }
    // This comes after the write, so a failed save leaves the remembered folder as it was.
    rememberSaveFolder(request.kind, path);
    showSavedNotice(window, prompt, path, request.kind);
    return path;
}

SaveWriter bytesWriter(std::function<QByteArray()> bytes) {
    return [bytes = std::move(bytes)](const QString& path, QString* error) {
        return replaceWholeFile(path, bytes(), error);
    };
}

SaveWriter dayReportWriter(std::function<DayReport()> report) {
    return [report = std::move(report)](const QString& path, QString* error) {
        const QByteArray pdf = dayReportPdf(report(), localePaperSize());
        // An empty PDF counts as a failure, with the reason set for the warning.
        if (pdf.isEmpty()) {
            *error = QCoreApplication::translate("SaveFlow", "the PDF could not be made");
            return false;
        }
        return replaceWholeFile(path, pdf, error);
    };
}

}  // namespace tarvelin
