/*
 * Routes a loaded or refreshed day from the open data source into the report engine, and builds
 * range requests from the session's zone, capacity settings and source identity. A failed load, or
 * an engine that cannot take the day, clears the engine's day. A failed live refresh leaves the
 * engine unchanged.
 */
#include "core/reports/Session.h"

#include "core/acquire/OdbcConnection.h"

namespace tarvelin {

LoadOutcome Session::loadDay(QDate day, ProgressSink& progress) {
    // The day is cleared so that no earlier day's reports remain after a failed load.
    if (!source.isOpen()) {
        engine.clearDay();
        return {LoadStatus::Failed, noSourceOpenText()};
    }
    DayLoad load = tarvelin::loadDay(*source.calls(), zone, ports, day, progress);
    if (load.outcome.status == LoadStatus::Failed) {
        engine.clearDay();
        return load.outcome;
    }
    return setDay(std::make_shared<const LoadedDay>(std::move(load.day)), load.outcome);
}

LoadOutcome Session::setDay(const std::shared_ptr<const LoadedDay>& day, LoadOutcome outcome) {
    // Even after a successful load, an error from the engine turns the outcome into a failure and
    // leaves no day.
    if (const QString error = engine.setDay(day); !error.isEmpty()) {
        engine.clearDay();
        return {LoadStatus::Failed, error};
    }
    return outcome;
}

LoadOutcome Session::refreshLive(LiveDay& live, WallSeconds nowUtc) {
    if (!source.isOpen()) {
        return {LoadStatus::Failed, noSourceOpenText()};
    }
    const LoadOutcome outcome = live.refresh(*source.calls(), ports, nowUtc);
    // A failed refresh returns before setDay, so the engine keeps the previous day.
    return outcome.status == LoadStatus::Failed ? outcome : setDay(live.loaded(), outcome);
}

SourceIdentity Session::sourceIdentity() const {
    // A local file source, or any source that has a file path, is identified by that path.
    // Otherwise the server text and the reporting database name identify it.
    if (source.dialect() == SourceDialect::LocalFile || !source.filePath().isEmpty()) {
        return backupIdentity(source.filePath());
    }
    return serverIdentity(sourceText, reportingDatabaseName());
}

RangeRequest Session::rangeRequest(QDate first, QDate last) const {
    RangeRequest request;
    request.first = first;
    request.last = last;
    request.zone = zone;
    request.portCount = engine.portCount();
    request.blockingTarget = engine.blockingTarget();
    request.source = sourceIdentity();
    request.dataDir = dataDir;
    return request;
}

std::optional<DayResult> Session::dayResult(QDate day, const LocalZone& dayZone, QString* error) {
    RangeRequest request = rangeRequest(day, day);
    // rangeRequest fills in the session's zone; this replaces it with the caller's zone.
    request.zone = dayZone;
    RangeOutcome outcome = runRange(source.calls(), request);
    // An empty day list counts as a failure even when the error text is empty.
    if (!outcome.error.isEmpty() || outcome.days.empty()) {
        if (error) {
            *error = outcome.error;
        }
        return std::nullopt;
    }
    return std::move(outcome.days.front());
}

}  // namespace tarvelin
