#pragma once

#include "core/acquire/CallDataLoad.h"
#include "core/acquire/DataSource.h"
#include "core/acquire/LiveDay.h"
#include "core/data/LoadedDay.h"
#include "core/data/PortDictionary.h"
#include "core/data/WallClock.h"
#include "core/reports/DayResults.h"
#include "core/reports/ReportEngine.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tarvelin {

class LocalDatabase;
class ProgressSink;
class Prompt;

/**
 * What the windows and the headless command share for one run: the folders, the working
 * database, the message seam, the site's zone, the open source with its port list, and the
 * reports of the loaded day. One per run, owned by main(). Core code takes the parts it needs;
 * the methods here only hand the parts to one another.
 */
struct Session {
    Session(QString installDir, QString dataDir, LocalDatabase& localDb, Prompt& prompt,
            LocalZone zone = LocalZone())
        : installDir(std::move(installDir)),
          dataDir(std::move(dataDir)),
          localDb(localDb),
          prompt(prompt),
          zone(std::move(zone)),
          engine(localDb, prompt, ports) {}

    QString installDir;  // read-only files: templates, help page, language files
    QString dataDir;     // files the program writes: PortData.mdb, ServerInfo.mdb, RawData/
    LocalDatabase& localDb;
    Prompt& prompt;
    LocalZone zone;
    DataSource source;
    /** Text that names the source: a server name or "[local MDB file]". */
    QString sourceText;
    PortDictionary ports;
    /** The loaded day's reports; the day itself is day(). */
    ReportEngine engine;

    const LoadedDay& day() const { return engine.day(); }

    /** Loads the local \a day of the open source in the session's zone and hands it to the
        engine; a failed load leaves no day. */
    LoadOutcome loadDay(QDate day, ProgressSink& progress);
    /** Brings \a live up to \a nowUtc from the open source and hands the day to the engine;
        a refresh that fails leaves the reports as they were. */
    LoadOutcome refreshLive(LiveDay& live, WallSeconds nowUtc);

private:
    LoadOutcome setDay(const std::shared_ptr<const LoadedDay>& day, LoadOutcome outcome);

public:
    /** The open source as the kept results know it. */
    SourceIdentity sourceIdentity() const;
    /** \a first to \a last of the open source, with the session's zone, capacity settings and
        kept results. */
    RangeRequest rangeRequest(QDate first, QDate last) const;
    /** One local day of \a zone of the open source, kept results first; nullopt with
        \a error when the source cannot be read. */
    std::optional<DayResult> dayResult(QDate day, const LocalZone& zone, QString* error);
};

}  // namespace tarvelin
