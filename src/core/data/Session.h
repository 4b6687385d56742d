#pragma once

#include "core/acquire/DataSource.h"
#include "core/data/DataCoverage.h"
#include "core/data/PortDictionary.h"
#include "core/data/RawPortRecord.h"
#include "core/data/WallClock.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tarvelin {

class LocalDatabase;
class Prompt;

struct CapacityResult;
enum class ReportKind;

/** A per-port result table stored in the working database, and the minutes it covers. */
struct StoredReport {
    ReportKind kind{};  // the first kind, as the enum is only declared here
    int startMinute = 0;
    int endMinute = 0;
};

/** What the last load left for the reports. Reset at the start of every load. */
struct LoadState {
    CallCounters counters;
    int maxLinesAvailable = 0;
    int maxPortId = 0;
    QDate reportDay;
    /** Rows skipped as unreadable, rows with an empty port. */
    qint64 skippedRows = 0;
    qint64 emptyPortRows = 0;
    /** Calls left out because their hang-up lies before their start, second start rows of a
        call, and calls left out because they crossed midnight. */
    qint64 endBeforeStart = 0;
    qint64 duplicateStarts = 0;
    qint64 crossedMidnight = 0;
    /** Per-port tables stored since the load, so an unchanged request reads them back. */
    std::vector<StoredReport> storedReports;
    /** The capacity of the day, kept with the port count and target it was computed for. */
    std::shared_ptr<const CapacityResult> capacity;
    int capacityPortCount = 0;
    double capacityTarget = 0;
    /** How the source's records cover the loaded day: minutes outside are no data, not
        minutes without calls. A day put together without a load is taken as whole. */
    DayCover cover = DayCover::wholeDay();
    /** A day still being written (live): the instant it was read up to, and how many of its
        calls had no hang-up by then. Unset for a day loaded once. */
    std::optional<WallSeconds> asOfUtc;
    qint64 callsInProgress = 0;
};

/**
 * The program-wide state that the windows and modules share: folders, the local database, the
 * data source, the port dictionary, the captured time zone and the last load. One per run,
 * owned by main(); windows and the headless command receive a reference.
 */
struct Session {
    Session(QString installDir, QString dataDir, LocalDatabase& localDb, Prompt& prompt,
            LocalZone zone = LocalZone())
        : installDir(std::move(installDir)),
          dataDir(std::move(dataDir)),
          localDb(localDb),
          prompt(prompt),
          zone(std::move(zone)) {}

    QString installDir;  // read-only files: templates, help page, language files
    QString dataDir;     // files the program writes: PortData.mdb, ServerInfo.mdb, RawData/
    LocalDatabase& localDb;
    Prompt& prompt;
    LocalZone zone;
    DataSource source;
    /** Text that names the source: a server name or "[local MDB file]". */
    QString sourceText;
    PortDictionary ports;
    LoadState load;
    /** The capacity report's port count (0: the port list's size) and blocking target. */
    int capacityPortCount = 0;
    double blockingTarget = 0.01;
    /** false: reports hand back their result tables without storing them in the working
        database, for a run in which nothing reads a stored table back. */
    bool storeResultTables = true;
    /** RawPortData as the last load stored it, kept so reports need not read it back. */
    std::vector<RawPortRecord> raw;
};

}  // namespace tarvelin
