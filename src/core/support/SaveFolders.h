#pragma once

#include <QString>

namespace tarvelin {

/** The kinds of file the save dialogs write; each remembers its own last folder. */
enum class SaveKind {
    SummaryCsv,
    ChartImage,
    TrendsCsv,
    TrendsChart,
    DayReport,
};

/** The folder the last save of \a kind went to, while it exists; otherwise the user's
    documents folder (pictures for images), or the home folder where the desktop has none. */
QString saveFolder(SaveKind kind);

/** Remembers the folder of \a savedPath, a file just written, for the next save of \a kind. */
void rememberSaveFolder(SaveKind kind, const QString& savedPath);

}  // namespace tarvelin
