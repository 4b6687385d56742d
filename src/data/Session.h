#pragma once

#include "data/DataSource.h"
#include "data/PortDictionary.h"
#include "data/RawPortRecord.h"
#include "data/WallClock.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace tarvelin {

class LocalDatabase;
class Prompt;

/** What the last load left for the reports. Reset at the start of every load. */
struct LoadState {
    CallCounters counters;
    int iMaxLinesAvailable = 0;
    int iMaxPortID = 0;
    QDate dtReportDay;
    /** Rows read from the source, rows skipped as unconvertible, rows with an empty port. */
    qint64 rowsRead = 0;
    qint64 skippedRows = 0;
    qint64 emptyPortRows = 0;
    /** Calls left out because their hang-up lies before their start, second start rows of a
        call, and calls left out because they crossed midnight. */
    qint64 endBeforeStart = 0;
    qint64 duplicateStarts = 0;
    qint64 crossedMidnight = 0;
    /** Raised by every load, so windows can tell that their data is stale. */
    std::uint64_t generation = 0;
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
    /** RawPortData as the last load stored it, kept so reports need not read it back. */
    std::vector<RawPortRecord> raw;
};

}  // namespace tarvelin
