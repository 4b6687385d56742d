/*
 * Keeps one local day of port activity loaded while it is still being written, and brings it up to
 * a given instant on each refresh. Each row read is held with its call id and port bytes copied
 * into one buffer and a key number per call. refresh reads only the rows from a cut just before
 * the last instant, works out which calls those rows and the still-open calls touch, pairs just
 * those calls again, and merges their new records into the untouched ones in a load's order.
 * Set-aside and unreadable-port counts are running totals: the touched calls' old share comes off
 * before their new one is added.
 */
#include "core/acquire/LiveDay.h"

#include "core/acquire/CallPairing.h"
#include "core/acquire/CallSource.h"
#include "core/data/DataCoverage.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>

namespace tarvelin {

int liveMarginSeconds(const QSettings& settings) {
    bool ok = false;
    // A value that is not an integer, or is negative, falls back to the default; zero is kept, and
    // then a refresh rereads only from the last instant on.
    const int value = settings.value(kLiveMarginKey, kDefaultLiveMarginSeconds).toInt(&ok);
    return ok && value >= 0 ? value : kDefaultLiveMarginSeconds;
}

int liveRefreshSeconds(const QSettings& settings) {
    bool ok = false;
    // For example 4 gives the default and 5 is kept.
    const int value = settings.value(kLiveRefreshKey, kDefaultLiveRefreshSeconds).toInt(&ok);
    // Less than a few seconds would keep the server busy for nothing.
    return ok && value >= 5 ? value : kDefaultLiveRefreshSeconds;
}

// The margin is clamped at zero, so a negative one cannot push the cut past the last instant.
LiveDay::LiveDay(const LocalZone& zone, QDate day, int marginSeconds)
    : m_zone(zone),
      m_day(day),
      m_window(zone.dayWindow(day)),
      m_margin(std::max(marginSeconds, 0)) {}

// Offsets into m_bytes are stored rather than views, because the buffer grows and may move;
// eventOf turns them back into views. Only a row with both a call id and a port gets a key; a row
// lacking either keeps r.key as Row sets it.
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
        // For example, id "ab" on port "c" gives "2:abc" and id "a" on port "bc" gives "1:abc". A
        // known id reuses its key; a new one is numbered by m_keys' size, so keys run 0, 1, 2 in
        // the order first seen.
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

// Orders records as a load does: by start, then port, then call id; equal in all three gives false
// both ways, which mergeRecords reads as a tie.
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

// The views point into m_bytes, so they last only until it is next appended to or cut back.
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

CallSource::Read LiveDay::readFresh(CallSource& source, const UtcWindow& range,
                                    std::vector<Row>& fresh, QString* why) {
    // Each attempt, including the row-by-row retry that readWholly may run, starts from the same
    // mark. The rows and bytes of a refused attempt are dropped so they are not held twice.
    // m_queries counts every attempt.
    const size_t bytesMark = m_bytes.size();
    const CallSource::Read read = readWholly(source, [&] {
        fresh.clear();
        m_bytes.resize(bytesMark);
        ++m_queries;
        return source.readSince(
            range.start, range.end,
            [&](const ActivityEvent& e) {
                fresh.push_back(hold(e));
                return true;
            },
            why);
    });
    // A failed read gives its bytes back, so the held rows stay as they were before this refresh.
    if (read != CallSource::Read::Ok) {
        m_bytes.resize(bytesMark);
    }
    return read;
}

LiveDay::Touched LiveDay::touchedBy(const std::vector<Row>& fresh, WallSeconds cut,
                                    bool first) const {
    // Only the calls whose rows changed are paired again: those of the rows from the cut on,
    // before and after, and those still in progress, which now run to a later instant. Rows
    // without a call id or port belong to no call; they are counted again when any changed.
    Touched touched;
    // On the first refresh every call and the keyless rows are touched, because nothing was paired
    // before. The flags are sized after hold() has numbered the fresh rows' keys, so new keys fit.
    touched.keys.assign(m_keys.size(), first);
    touched.keyless = first;
    const auto touch = [&](const Row& r) {
        if (r.key == kNoKey) {
            touched.keyless = true;
        } else {
            touched.keys[r.key] = true;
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
        touched.keys[key] = true;
    }
    return touched;
}

void LiveDay::replaceRows(std::vector<Row>& fresh, WallSeconds cut) {
    // A row whose time cannot be read has no place in time: it is kept once.
    std::erase_if(m_rows, [cut](const Row& r) { return r.time && *r.time >= cut; });
    // A timeless fresh row that matches a held timeless row field by field is skipped, because
    // timeless rows are never erased.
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
}

// Pairs the touched calls from the rows held before this refresh, closed at the last instant as
// they were then, to find their old share. Each of their records with unreadable ports comes off
// m_portsUnreadable here, and their set-aside counts go back to refresh to subtract. Needs m_asOf
// set, and must run before replaceRows drops those rows.
SetAsideCounts LiveDay::asideBefore(const Touched& touched) {
    CallPairer before(m_window);
    for (const Row& r : m_rows) {
        if (touched(r)) {
            before.add(eventOf(r));
        }
    }
    before.closeOpenCallsAt(*m_asOf);
    before.pair();
    UtcToLocalConverter toLocal(m_zone);
    for (const PairedCall& call : before.calls()) {
        if (callRecordOf(call, toLocal).portsUnreadable) {
            --m_portsUnreadable;
        }
    }
    return before.setAside();
}

CallPairer LiveDay::pairTouched(CallSource& source, const Touched& touched, WallSeconds instant,
                                bool first) {
    CallPairer pairer(m_window);
    pairer.closeOpenCallsAt(instant);
    for (const Row& r : m_rows) {
        if (touched(r)) {
            pairer.add(eventOf(r));
        }
    }
    pairer.pair();
    if (first && pairer.wantsEventsBefore()) {
        // Calls that began yesterday: asked once, their count does not change.
        ++m_queries;
        QString why;
        // Reads back one midnight margin, newest first, and stops when addBefore returns false.
        // The crossed-midnight count is taken only here and is kept for all later refreshes.
        source.read(
            {m_window.start - CallPairer::kMidnightMargin, m_window.start}, RowOrder::Descending,
            [&](const ActivityEvent& e) { return pairer.addBefore(e); }, &why);
        m_crossedBefore = pairer.setAside().crossedMidnight;
    }
    return pairer;
}

// Turns the pairer's own call key into this day's key through the same length-prefixed id that
// hold() built. ours caches each answer, and kNoKey marks one not yet looked up; at() throws if
// the id was never held.
std::uint32_t LiveDay::ourKey(const CallPairer& p, const PairedCall& call,
                              std::vector<std::uint32_t>& ours) {
    if (call.key >= ours.size()) {
        ours.resize(call.key + 1, kNoKey);
    }
    if (ours[call.key] == kNoKey) {
        m_id.assign(std::to_string(p.guidOf(call).size()));
        m_id += ':';
        m_id.append(p.guidOf(call));
        m_id.append(p.portOf(call));
        ours[call.key] = m_keyIds.at(m_id);
    }
    return ours[call.key];
}

// Merges two lists that are expected in a load's order: the held records of untouched calls and
// the touched calls' new records. Held records of touched calls are skipped, because made holds
// their replacements; on a tie the held record goes first. For example, held A at 10, B at 20 and
// C at 30, with B touched and made B' at 15, gives A, B', C. m_recordKeys is rebuilt to match the
// records index for index.
void LiveDay::mergeRecords(const Touched& touched, bool first, std::vector<RawPortRecord>& made,
                           std::vector<std::uint32_t>& madeKeys, LoadedDay& day) {
    static const std::vector<RawPortRecord> none;
    // On the first refresh, or with nothing loaded yet, only the new records count.
    const std::vector<RawPortRecord>& held = first || !m_loaded ? none : m_loaded->records;
    std::vector<std::uint32_t> mergedKeys;
    day.records.reserve(held.size() + made.size());
    mergedKeys.reserve(day.records.capacity());
    size_t i = 0;
    size_t j = 0;
    const size_t n = held.size();
    while (true) {
        while (i < n && touched.keys[m_recordKeys[i]]) {
            ++i;
        }
        if (i == n && j == made.size()) {
            break;
        }
        if (j == made.size() ||
            (i < n && !earlier(made[j], madeKeys[j], held[i], m_recordKeys[i]))) {
            day.records.push_back(held[i]);
            mergedKeys.push_back(m_recordKeys[i]);
            ++i;
        } else {
            day.records.push_back(made[j]);
            mergedKeys.push_back(madeKeys[j]);
            ++j;
        }
    }
    m_recordKeys = std::move(mergedKeys);
}

LoadOutcome LiveDay::refresh(CallSource& source, PortDictionary& ports, WallSeconds nowUtc) {
    LoadOutcome outcome;
    // Never past the day: a call still open at midnight is one that crosses it.
    const WallSeconds instant = std::clamp(nowUtc, m_window.start, m_window.end - 1);
    // With no instant yet nothing has been read, so the whole day is read from its start and
    // paired.
    const bool first = !m_asOf;
    // For example, last instant 1000, this one 1060 and margin 60 give a cut of 940, so rows
    // stamped late within the margin are read again. The min stops a clock that went back from
    // moving the cut forward; the max keeps the cut inside the day.
    const WallSeconds cut =
        first ? m_window.start : std::max(m_window.start, std::min(*m_asOf, instant) - m_margin);

    // One range query along the time index: the rows from the cut up to the instant. Rows
    // stamped later (a server clock ahead of ours) wait for the refresh whose instant passed
    // them. The range ends at the instant, so a server read in parts makes one query of it.
    const UtcWindow range{cut, std::min(m_window.end, instant + 1)};
    std::vector<Row> fresh;
    QString why;
    QElapsedTimer reading;
    reading.start();
    // A failed read ends the snapshot and returns the error; held rows, records and the last
    // instant are left untouched.
    if (readFresh(source, range, fresh, &why) != CallSource::Read::Ok) {
        source.endRead();
        outcome.error = dayReadFailedText(m_day, why, source.isBackup());
        return outcome;
    }
    // Timing, range and row count are noted only for a read that worked.
    m_lastReadNs = reading.nsecsElapsed();
    m_lastQuery = range;
    m_lastRows = qint64(fresh.size());

    const Touched touched = touchedBy(fresh, cut, first);
    // Taken before replaceRows, which drops the rows it is built from.
    const SetAsideCounts was = first ? SetAsideCounts{} : asideBefore(touched);
    // What was held from the cut on is replaced by what the source holds now.
    replaceRows(fresh, cut);
    const CallPairer pairer = pairTouched(source, touched, instant, first);
    if (first) {
        QString spanError;
        if (const auto span = source.dataSpan(std::nullopt, &spanError)) {
            m_firstRecord = span->first;
        }
    }
    // Ended only after the midnight read and the span query, so where the source keeps a snapshot,
    // all of them see the same one.
    source.endRead();

    const SetAsideCounts& now = pairer.setAside();
    // For example, a running 3 with was 1 and now 2 becomes 4.
    m_aside.unreadable += now.unreadable - was.unreadable;
    m_aside.endBeforeStart += now.endBeforeStart - was.endBeforeStart;
    m_aside.duplicateStarts += now.duplicateStarts - was.duplicateStarts;

    // The touched calls' new records, in a load's order, merged with the others'.
    RecordMaker make(m_zone, &ports);
    std::vector<RawPortRecord> made;
    std::vector<std::uint32_t> madeKeys;
    std::vector<std::uint32_t> ours;
    for (const PairedCall& call : pairer.calls()) {
        if (std::optional<RawPortRecord> record = make(pairer, call)) {
            made.push_back(*record);
            madeKeys.push_back(ourKey(pairer, call, ours));
        }
    }
    // Counts only the touched calls' records; asideBefore already took off their old share.
    m_portsUnreadable += make.unreadable();
    auto day = std::make_shared<LoadedDay>();
    // Runs while m_loaded still holds the last records, and before publish, which reads
    // m_recordKeys.
    mergeRecords(touched, first, made, madeKeys, *day);
    m_asOf = instant;
    publish(*day, instant);
    m_loaded = std::move(day);

    // NoCallData only when nothing is held at all: no record, no set-aside row and no unreadable
    // port.
    if (m_loaded->records.empty() && m_aside.rows() == 0 && m_portsUnreadable == 0) {
        outcome.status = LoadStatus::NoCallData;
    } else {
        outcome.status =
            m_loaded->counters.total() == 0 ? LoadStatus::NoPortUsage : LoadStatus::Loaded;
    }
    return outcome;
}

// Fills the warnings from the running totals and tallies the day. It also lists the keys of
// records still in progress, so the next refresh touches their calls; m_recordKeys must already
// match day.records index for index.
void LiveDay::publish(LoadedDay& day, WallSeconds instant) {
    day.day = m_day;
    day.zone = m_zone;
    day.warnings.skippedRows = m_aside.unreadable + m_portsUnreadable;
    day.warnings.endBeforeStart = m_aside.endBeforeStart;
    day.warnings.duplicateStarts = m_aside.duplicateStarts;
    day.warnings.crossedMidnight = m_crossedBefore;
    day.asOfUtc = instant;
    day.tally();
    m_openKeys.clear();
    for (size_t i = 0; i < day.records.size(); ++i) {
        if (day.records[i].inProgress) {
            m_openKeys.push_back(m_recordKeys[i]);
        }
    }
    // Covered from the source's first record (or the first row seen) up to the instant: the
    // rest of the day is not yet.
    if (!m_firstRecord) {
        // Used only while the source gave no span; once set it stays, and with no timed row it is
        // tried again next time.
        for (const Row& r : m_rows) {
            if (r.time && (!m_firstRecord || *r.time < *m_firstRecord)) {
                m_firstRecord = *r.time;
            }
        }
    }
    // With no first record, or one after the instant, the cover is empty.
    day.cover = m_firstRecord && *m_firstRecord <= instant
                    ? dayCover(DataSpan{*m_firstRecord, instant}, m_zone, m_day)
                    : DayCover{};
}

}  // namespace tarvelin
