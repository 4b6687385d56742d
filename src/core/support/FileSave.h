#pragma once

#include "core/support/SaveFolders.h"

#include <QString>

namespace tarvelin {

/** The file types a save dialog of \a kind offers, its own type first: CSV, then any file,
    for the tables; PNG, BMP and PDF for the charts; PDF for the reports. */
QString saveFileFilter(SaveKind kind);

/** The file a save of \a kind writes for the name \a chosen in the dialog: with the kind's
    usual extension added when it has none, or, for the kinds written by their extension
    (charts, reports), when it has one they cannot write. */
QString completeSavePath(SaveKind kind, const QString& chosen);

/** Whether the save must ask before it writes \a completed: the dialog asked only about the
    name \a chosen, and the file the extension made of it is already there. */
bool asksBeforeReplacing(const QString& chosen, const QString& completed);

/** The question before a save replaces \a path. */
QString replaceFileQuestion(const QString& path);

/** What the notice after a save of \a kind says: the file's name, and for a summary the
    words its save has always said (its name is in the notice's tooltip). */
QString savedText(SaveKind kind, const QString& fileName);

/** What a failed save of \a path says: the file, \a reason, and what to do. */
QString saveFailedText(const QString& path, const QString& reason);

}  // namespace tarvelin
