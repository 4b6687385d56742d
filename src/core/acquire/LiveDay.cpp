#include "core/acquire/LiveDay.h"

#include "core/acquire/CallPairing.h"
#include "core/acquire/SourceActivity.h"
#include "core/data/DataCoverage.h"
#include "core/data/LocalDatabase.h"
#include "core/data/Session.h"

#include <QCoreApplication>
#include <QElapsedTimer>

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
    if (e.guid && e.port) {
        // The length first, so ("ab", "c") and ("a", "bc") stay two keys.
        m_id.assign(std::to_string(e.guid->size()));
        m_id += ':';
        m_id.append(*e.guid);
        m_id.append(*e.port);
        if (const auto it = m_keyIds.find(m_id); it != m_keyIds.end()) {
            r.key = it->second;
        } else {
            r.key = std::uint32_t(m_keys.size());
            m_keyIds.emplace(m_id, r.key);
            m_keys.emplace_back(std::string(*e.guid), std::string(*e.port));
        }
    }
    return r;
}

bool LiveDay::earlier(const RawPortRecord& a, std::uint32_t keyA, const RawPortRecord& b,
                      std::uint32_t keyB) const {
    if (a.startUtc != b.startUtc) {
        return a.startUtc < b.startUtc;
    }
    const auto& [guidA, portA] = m_keys[keyA];
    const auto& [guidB, portB] = m_keys[keyB];
    if (portA != portB) {
        return portA < portB;
    }
    return guidA < guidB;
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

    // One range query along the time index: the rows from the cut up to the instant. Rows
    // stamped later (a server clock ahead of ours) wait for the refresh whose instant passed
    // them. The range ends at the instant, so a server read in parts makes one query of it.
    const UtcWindow range{cut, std::min(m_window.end, instant + 1)};
    using Read = SourceActivity::Read;
    SourceActivity source(session.source);
    const size_t bytesMark = m_bytes.size();
    std::vector<Row> fresh;
    auto readNew = [&](QString* error) {
        fresh.clear();
        m_bytes.resize(bytesMark);
        ++m_queries;
        return source.read(
            range, BackupCallReader::Order::Stored,
            [&](const ActivityEvent& e) {
                fresh.push_back(hold(e));
                return true;
            },
            error);
    };
    QString why;
    QElapsedTimer reading;
    reading.start();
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
    m_lastReadNs = reading.nsecsElapsed();
    m_lastQuery = range;
    m_lastRows = qint64(fresh.size());

    // Only the calls whose rows changed are paired again: those of the rows from the cut on,
    // before and after, and those still in progress, which now run to a later instant. Rows
    // without a call id or port belong to no call; they are counted again when any changed.
    std::vector<bool> touched(m_keys.size(), false);
    bool keylessTouched = first;
    const auto touch = [&](const Row& r) {
        if (r.key == kNoKey) {
            keylessTouched = true;
        } else {
            touched[r.key] = true;
        }
    };
    for (const Row& r : fresh) {
        touch(r);
    }
    for (const Row& r : m_rows) {
        if (r.time && *r.time >= cut) {
            touch(r);
        }
    }
    for (const std::uint32_t key : m_openKeys) {
        touched[key] = true;
    }
    if (first) {
        touched.assign(m_keys.size(), true);
    }
    const auto isTouched = [&](const Row& r) {
        return r.key == kNoKey ? keylessTouched : bool(touched[r.key]);
    };

    // What the touched calls set aside before, to be replaced by what they set aside now.
    CallPairer before(m_window);
    if (!first) {
        for (const Row& r : m_rows) {
            if (isTouched(r)) {
                before.add(eventOf(r));
            }
        }
        before.closeOpenCallsAt(*m_asOf);
        before.pair();
    }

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
        if (isTouched(r)) {
            pairer.add(eventOf(r));
        }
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

    UtcToLocalConverter toLocal(session.zone);
    // Our key of each of the pairer's keys, looked up once.
    std::vector<std::uint32_t> ourKeys;
    const auto keyOf = [&](const CallPairer& p, const PairedCall& call) {
        if (call.key >= ourKeys.size()) {
            ourKeys.resize(call.key + 1, kNoKey);
        }
        if (ourKeys[call.key] == kNoKey) {
            m_id.assign(std::to_string(p.guidOf(call).size()));
            m_id += ':';
            m_id.append(p.guidOf(call));
            m_id.append(p.portOf(call));
            ourKeys[call.key] = m_keyIds.at(m_id);
        }
        return ourKeys[call.key];
    };
    const SetAsideCounts& was = before.setAside();
    const SetAsideCounts& now = pairer.setAside();
    m_aside.unreadable += now.unreadable - was.unreadable;
    m_aside.endBeforeStart += now.endBeforeStart - was.endBeforeStart;
    m_aside.duplicateStarts += now.duplicateStarts - was.duplicateStarts;
    for (const PairedCall& call : before.calls()) {
        if (callRecordOf(call, toLocal).portsUnreadable) {
            --m_portsUnreadable;
        }
    }

    // The touched calls' new records, in a load's order, merged with the others'.
    PortNumbers portNumber(session.ports);
    std::vector<RawPortRecord> made;
    std::vector<std::uint32_t> madeKeys;
    for (const PairedCall& call : pairer.calls()) {
        CallRecord record = callRecordOf(call, toLocal);
        if (record.portsUnreadable) {
            ++m_portsUnreadable;
        } else if (record.record) {
            record.record->port = portNumber(pairer.portOf(call));
            made.push_back(*record.record);
            madeKeys.push_back(keyOf(pairer, call));
        }
    }
    std::vector<RawPortRecord> merged;
    std::vector<std::uint32_t> mergedKeys;
    merged.reserve(session.raw.size() + made.size());
    mergedKeys.reserve(merged.capacity());
    {
        size_t i = 0;
        size_t j = 0;
        const size_t n = first ? 0 : session.raw.size();
        while (true) {
            while (i < n && touched[m_recordKeys[i]]) {
                ++i;
            }
            if (i == n && j == made.size()) {
                break;
            }
            if (j == made.size() ||
                (i < n && !earlier(made[j], madeKeys[j], session.raw[i], m_recordKeys[i]))) {
                merged.push_back(session.raw[i]);
                mergedKeys.push_back(m_recordKeys[i]);
                ++i;
            } else {
                merged.push_back(made[j]);
                mergedKeys.push_back(madeKeys[j]);
                ++j;
            }
        }
    }

    session.localDb.clearTables(session.prompt);
    LoadState& load = session.load;
    load = LoadState{};
    session.raw = std::move(merged);
    m_recordKeys = std::move(mergedKeys);
    m_openKeys.clear();
    load.skippedRows = m_aside.unreadable + m_portsUnreadable;
    load.endBeforeStart = m_aside.endBeforeStart;
    load.duplicateStarts = m_aside.duplicateStarts;
    load.crossedMidnight = m_crossedBefore;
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
    for (size_t i = 0; i < session.raw.size(); ++i) {
        const RawPortRecord& r = session.raw[i];
        if (r.port < 0) {
            ++load.emptyPortRows;
        }
        load.counters.count(r.callType);
        load.maxLinesAvailable = std::max(load.maxLinesAvailable, r.linesAvailableToTakeCalls);
        load.maxPortId = std::max(load.maxPortId, r.port);
        if (r.inProgress) {
            ++load.callsInProgress;
            m_openKeys.push_back(m_recordKeys[i]);
        }
        if (appender && !appender->append(r)) {
            outcome.error =
                QCoreApplication::translate("CallDataLoad",
                                            "The local analysis database could not be written: %1")
                    .arg(appender->lastError());
            appender.reset();
        }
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
    } else if (session.raw.empty() && m_aside.rows() == 0 && m_portsUnreadable == 0) {
        outcome.status = LoadStatus::NoCallData;
    } else {
        outcome.status = load.counters.total() == 0 ? LoadStatus::NoPortUsage : LoadStatus::Loaded;
    }
    return outcome;
}

}  // namespace tarvelin
