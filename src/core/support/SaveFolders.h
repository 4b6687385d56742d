#pragma once

#include <QString>
#include <QStringList>

namespace tarvelin {

/** The kinds of file the save dialogs write; each remembers its own last folder. */
enum class SaveKind {
    SummaryCsv,
    ChartImage,
    TrendsCsv,
    TrendsChart,
    DayReport,
};

/** The folder a save dialog of \a kind starts in: the folder the last save of that kind went
    to, while it exists; else the user's documents folder (pictures first for images), else
    the home folder. Always a folder that exists, and never the program's own. */
QString saveFolder(SaveKind kind);

/** The first of \a candidates that is an existing folder other than \a ownFolder; the home
    folder when none is. */
QString firstUsableFolder(const QStringList& candidates, const QString& ownFolder);

/** Remembers the folder of \a savedPath, a file just written, for the next save of \a kind. */
void rememberSaveFolder(SaveKind kind, const QString& savedPath);

}  // namespace tarvelin
