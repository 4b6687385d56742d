#pragma once

#include "core/support/SaveFolders.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

namespace tarvelin {

class Prompt;
struct DayReport;

/** What a window saves: the kind of file, the dialog's title, the file name it offers. */
struct SaveRequest {
    SaveKind kind;
    QString title;
    QString fileName;
};

/** Writes the file at \a path whole or not at all; false with the reason in \a error. */
using SaveWriter = std::function<bool(const QString& path, QString* error)>;

/**
 * The one way a window saves a file: the dialog starts in the folder this kind of file went
 * to last and offers its file types; the name gets its extension, with a question before
 * that replaces a file the dialog did not ask about; \a write writes it; a failure is said
 * with the file, the reason and what to do, a success by a notice in \a window. Returns the
 * path written, or an empty string when nothing was.
 */
QString saveFromWindow(QWidget* window, Prompt& prompt, const SaveRequest& request,
                       const SaveWriter& write);

/** A writer of what \a bytes makes once a file is chosen, written whole in its place. */
SaveWriter bytesWriter(std::function<QByteArray()> bytes);

/** A writer of the PDF of what \a report makes, on the locale's paper. */
SaveWriter dayReportWriter(std::function<DayReport()> report);

}  // namespace tarvelin
