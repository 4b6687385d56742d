#pragma once

#include "data/DataSource.h"
#include "data/RawPortRecord.h"
#include "data/WallClock.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tarvelin {

class ProgressSink;
struct Session;

/** The program's call type for a server code: 1 -> 1, 3 -> 3, 4 -> 2, 5 -> 4; none for
    0 (hang-up), 2 and every other value. */
std::optional<int> mapServerCallType(int serverCode);

/** The load query for \a dialect over \a window (start inclusive, end exclusive). The
    local-file form has four positional values to bind (start, end, start, end as UTC text
    "yyyy-MM-dd HH:mm:ss"); the server form carries the two times as literals, which we
    format ourselves, in the shape the server's SQL dialect expects. */
QString loadQueryText(SourceDialect dialect, const UtcWindow& window);

/** "Inbound Calls= 5, MWI Dialouts= 0, Notification Dialouts= 2, TRAP Dialouts= 1" */
QString loadSummaryText(const CallCounters& counters);
QString noCallDataText(QDate day);
QString noPortUsageText(QDate day);
/** The one message about rows that could not be converted, or empty when there were none. */
QString skippedRowsText(qint64 skipped);
/** The one message about rows with an empty port name, or empty when there were none. */
QString emptyPortNamesText(qint64 count);

/** One source row of the load query, already read. */
struct SourceCallRow {
    WallSeconds startUtc = 0;
    int serverCallType = 0;
    QString portId;
    int portsInUse = 0;
    int portsAvailableToTakeCalls = 0;
    WallSeconds hangupUtc = 0;
};

enum class LoadStatus {
    Loaded,       // calls were accepted: the reports may run
    NoCallData,   // the query returned no rows
    NoPortUsage,  // rows came back, none was accepted
    Failed,       // the source could not be read; see LoadOutcome::error
};

struct LoadOutcome {
    LoadStatus status = LoadStatus::Failed;
    QString error;
};

/**
 * cmdParseLogs_Click without the window: empties the local database, reads the local day
 * \a day from the session's source, builds RawPortData (ParseLogFile) and fills
 * session.load and session.raw. Progress moves every 200 source rows.
 */
LoadOutcome loadDay(Session& session, QDate day, ProgressSink& progress);

}  // namespace tarvelin
