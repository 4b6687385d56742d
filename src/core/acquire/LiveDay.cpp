#include "core/acquire/LiveDay.h"

#include "core/acquire/CallPairing.h"
#include "core/acquire/SourceActivity.h"
#include "core/data/DataCoverage.h"
#include "core/data/LocalDatabase.h"
#include "core/data/Session.h"

#include <QCoreApplication>

#include <algorithm>

namespace tarvelin {

int liveMarginSeconds(const QSettings& settings) {
    bool ok = false;
    const int value = settings.value(kLiveMarginKey, kDefaultLiveMarginSeconds).toInt(&ok);
    return ok && value >= 0 ? value : kDefaultLiveMarginSeconds;
}

int liveRefreshSeconds(const QSettings& settings) {
    bool ok = false;
    const int value = settings.value(kLiveRefreshKey, kDefaultLiveRefreshSeconds).toInt(&ok);
    // Less than a few seconds would keep the server busy for nothing.
    return ok && value >= 5 ? value : kDefaultLiveRefreshSeconds;
}

LiveDay::LiveDay(Session& session, QDate day, int marginSeconds)
    : m_session(session),
      m_day(day),
      m_window(session.zone.dayWindow(day)),
      m_margin(std::max(marginSeconds, 0)) {}

LiveDay::Row LiveDay::hold(const ActivityEvent& e) {
    Row r;
    if (e.guid) {
        r.hasGuid = true;
        r.guid = static_cast<std::uint32_t>(m_bytes.size());
        r.guidLength = static_cast<std::uint32_t>(e.guid->size());
        m_bytes.append(*e.guid);
    }
    if (e.port) {
        r.hasPort = true;
        r.port = static_cast<std::uint32_t>(m_bytes.size());
        r.portLength = static_cast<std::uint32_t>(e.port->size());
        m_bytes.append(*e.port);
    }
    r.callType = e.callType;
    r.time = e.time;
    r.portsAvailable = e.portsAvailable;
    r.portsInUse = e.portsInUse;
    return r;
}

ActivityEvent LiveDay::eventOf(const Row& r) const {
    ActivityEvent e;
    if (r.hasGuid) {
        e.guid = std::string_view(m_bytes.data() + r.guid, r.guidLength);
    }
    if (r.hasPort) {
        e.port = std::string_view(m_bytes.data() + r.port, r.portLength);
    }
    e.callType = r.callType;
    e.time = r.time;
    e.portsAvailable = r.portsAvailable;
    e.portsInUse = r.portsInUse;
    return e;
}

LoadOutcome LiveDay::refresh(WallSeconds nowUtc) {
    LoadOutcome outcome;
    Session& session = m_session;
    if (!session.source.isOpen()) {
        outcome.error = QCoreApplication::translate(
            "CallDataLoad",
            "No call data source is open. Connect to a server (Connect...) or open a backup "
            "(Debug > Load raw server data from backup), then load the day again.");
        return outcome;
    }
    // Never past the day: a call still open at midnight is one that crosses it.
    const WallSeconds instant = std::clamp(nowUtc, m_window.start, m_window.end - 1);
    const bool first = !m_asOf;
    const WallSeconds cut =
        first ? m_window.start : std::max(m_window.start, std::min(*m_asOf, instant) - m_margin);

    // One range query: the rows from the cut to the end of the day. Rows stamped after the
    // instant (a server clock ahead of ours) are read again by the next refresh like the rest.
    using Read = SourceActivity::Read;
    SourceActivity source(session.source);
    const size_t bytesMark = m_bytes.size();
    std::vector<Row> fresh;
    auto readNew = [&](QString* error) {
        fresh.clear();
        m_bytes.resize(bytesMark);
        ++m_queries;
        return source.read(
            {cut, m_window.end}, BackupCallReader::Order::Stored,
            [&](const ActivityEvent& e) {
                fresh.push_back(hold(e));
                return true;
            },
            error);
    };
    QString why;
    Read result = readNew(&why);
    if (result == Read::Refused) {
        source.fetchRowByRow();
        result = readNew(&why);
    }
    if (result != Read::Ok) {
        m_bytes.resize(bytesMark);
        outcome.error = dayReadFailedText(m_day, why, source.isBackup());
        return outcome;
    }
    m_lastQuery = {cut, m_window.end};
    m_lastRows = qint64(fresh.size());

    // What was held from the cut on is replaced by what the source holds now. A row whose
    // time cannot be read has no place in time: it is kept once.
    std::erase_if(m_rows, [cut](const Row& r) { return r.time && *r.time >= cut; });
    for (Row& r : fresh) {
        if (!r.time) {
            const ActivityEvent e = eventOf(r);
            const bool known = std::any_of(m_rows.begin(), m_rows.end(), [&](const Row& h) {
                if (h.time) {
                    return false;
                }
                const ActivityEvent k = eventOf(h);
                return k.guid == e.guid && k.port == e.port && k.callType == e.callType &&
                       k.portsAvailable == e.portsAvailable && k.portsInUse == e.portsInUse;
            });
            if (known) {
                continue;
            }
        }
        m_rows.push_back(r);
    }

    CallPairer pairer(m_window);
    pairer.closeOpenCallsAt(instant);
    for (const Row& r : m_rows) {
        pairer.add(eventOf(r));
    }
    pairer.pair();
    if (first && pairer.wantsEventsBefore()) {
        // Calls that began yesterday: asked once, their count does not change.
        ++m_queries;
        source.read(
            {m_window.start - CallPairer::kMidnightMargin, m_window.start},
            BackupCallReader::Order::Descending,
            [&](const ActivityEvent& e) { return pairer.addBefore(e); }, &why);
        m_crossedBefore = pairer.setAside().crossedMidnight;
    }
    if (first) {
        QString spanError;
        if (const auto span = readDataSpan(session.source.database(), std::nullopt, &spanError)) {
            m_firstRecord = span->first;
        }
    }
    source.finish();

    session.localDb.ClearDatabases(session.prompt);
    LoadState& load = session.load;
    load = LoadState{};
    session.raw.clear();
    const SetAsideCounts& aside = pairer.setAside();
    load.skippedRows = aside.unreadable;
    load.endBeforeStart = aside.endBeforeStart;
    load.duplicateStarts = aside.duplicateStarts;
    load.crossedMidnight = first ? aside.crossedMidnight : m_crossedBefore;
    load.reportDay = m_day;
    load.asOfUtc = instant;
    m_asOf = instant;

    // The working database keeps RawPortData only where something reads it back.
    std::optional<RawPortDataAppender> appender;
    if (session.localDb.keepsRawPortData()) {
        appender.emplace(session.localDb.database());
        if (!appender->begin()) {
            outcome.error =
                QCoreApplication::translate("CallDataLoad",
                                            "The local analysis database could not be written: %1")
                    .arg(appender->lastError());
            appender.reset();
        }
    }
    UtcToLocalConverter toLocal(session.zone);
    PortNumbers portNumber(session.ports);
    const std::vector<PairedCall>& calls = pairer.calls();
    session.raw.reserve(calls.size());
    for (const PairedCall& call : calls) {
        CallRecord made = callRecordOf(call, toLocal);
        if (made.portsUnreadable) {
            ++load.skippedRows;
            continue;
        }
        if (!made.record) {
            continue;
        }
        RawPortRecord& r = *made.record;
        r.port = portNumber(pairer.portOf(call));
        if (r.port < 0) {
            ++load.emptyPortRows;
        }
        load.counters.count(r.callType);
        load.maxLinesAvailable = std::max(load.maxLinesAvailable, r.linesAvailableToTakeCalls);
        load.maxPortId = std::max(load.maxPortId, r.port);
        if (r.inProgress) {
            ++load.callsInProgress;
        }
        if (appender && !appender->append(r)) {
            outcome.error =
                QCoreApplication::translate("CallDataLoad",
                                            "The local analysis database could not be written: %1")
                    .arg(appender->lastError());
            appender.reset();
        }
        session.raw.push_back(r);
    }
    if (appender && !appender->commit()) {
        outcome.error = QCoreApplication::translate(
                            "CallDataLoad", "The local analysis database could not be written: %1")
                            .arg(appender->lastError());
    }

    // Covered from the source's first record (or the first row seen) up to the instant: the
    // rest of the day is not yet.
    if (!m_firstRecord) {
        for (const Row& r : m_rows) {
            if (r.time && (!m_firstRecord || *r.time < *m_firstRecord)) {
                m_firstRecord = *r.time;
            }
        }
    }
    load.cover = m_firstRecord && *m_firstRecord <= instant
                     ? dayCover(DataSpan{*m_firstRecord, instant}, session.zone, m_day)
                     : DayCover{};
    if (!outcome.error.isEmpty()) {
        outcome.status = LoadStatus::Failed;
    } else if (calls.empty() && aside.rows() == 0) {
        outcome.status = LoadStatus::NoCallData;
    } else {
        outcome.status = load.counters.total() == 0 ? LoadStatus::NoPortUsage : LoadStatus::Loaded;
    }
    return outcome;
}

}  // namespace tarvelin
