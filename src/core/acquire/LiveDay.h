#pragma once

#include "core/acquire/CallDataLoad.h"
#include "core/acquire/CallPairing.h"
#include "core/data/LoadedDay.h"
#include "core/data/WallClock.h"

#include <QDate>
#include <QSettings>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarvelin {

class CallSource;
class PortDictionary;

/** Settings of a day followed while it is written: how far back each refresh reads again,
    for rows the server writes late, and how often the desktop refreshes. */
inline const QString kLiveMarginKey = QStringLiteral("LiveMarginSeconds");
inline const QString kLiveRefreshKey = QStringLiteral("LiveRefreshSeconds");
constexpr int kDefaultLiveMarginSeconds = 120;
constexpr int kDefaultLiveRefreshSeconds = 60;
int liveMarginSeconds(const QSettings& settings);
int liveRefreshSeconds(const QSettings& settings);

/**
 * A local day that is still being written (today), brought up to an instant by each
 * refresh. The first refresh reads the day so far; every later one reads only
 * the rows from the last instant read less the margin, in one range query through the same
 * reader as a load, and puts them in place of the rows it held from that instant on, so a row
 * read twice counts once. Pairing then runs again over the rows held in memory, never over the
 * source: a start without its hang-up is a call in progress, busy up to the refresh instant,
 * and once the hang-up arrives the call counts as any other. The day's coverage ends at the
 * refresh instant.
 */
class LiveDay {
public:
    LiveDay(const LocalZone& zone, QDate day, int marginSeconds = kDefaultLiveMarginSeconds);

    /** Reads the rows up to \a nowUtc from \a source and makes the day as a load does (ports
        numbered through \a ports), with asOfUtc and callsInProgress set. A refresh that fails
        leaves the day as it was. */
    LoadOutcome refresh(CallSource& source, PortDictionary& ports, WallSeconds nowUtc);
    /** The day as the last refresh that read the source made it; null before the first. */
    std::shared_ptr<const LoadedDay> loaded() const { return m_loaded; }

    QDate day() const { return m_day; }
    /** The instant the last refresh read up to; unset before the first. */
    std::optional<WallSeconds> asOfUtc() const { return m_asOf; }
    /** The range the last refresh asked the source for (half-open, up to the second after
        its instant), and the rows it returned. */
    UtcWindow lastQuery() const { return m_lastQuery; }
    qint64 lastRowCount() const { return m_lastRows; }
    /** Queries made on the source so far (a refresh makes one; the first may make two). */
    int queries() const { return m_queries; }
    qint64 heldRows() const { return qint64(m_rows.size()); }
    /** How long the last refresh waited for the source's rows, in nanoseconds: the server's
        (or the backup's) share of it. */
    qint64 lastReadNanoseconds() const { return m_lastReadNs; }

private:
    /** A row as read, its text keys in m_bytes. */
    static constexpr std::uint32_t kNoKey = 0xFFFFFFFFu;
    struct Row {
        std::uint32_t key = kNoKey;  // the call id and port, when the row has both
        std::uint32_t guid = 0, guidLength = 0, port = 0, portLength = 0;
        bool hasGuid = false, hasPort = false;
        std::optional<int> callType;
        std::optional<WallSeconds> time;
        std::optional<int> portsAvailable, portsInUse;
    };
    /** Which calls a refresh pairs again: the keys touched, and rows without a key. */
    struct Touched {
        std::vector<bool> keys;
        bool keyless = false;
        bool operator()(const Row& r) const {
            return r.key == kNoKey ? keyless : bool(keys[r.key]);
        }
    };
    Row hold(const ActivityEvent& e);
    CallSource::Read readFresh(CallSource& source, const UtcWindow& range, std::vector<Row>& fresh,
                               QString* why);
    Touched touchedBy(const std::vector<Row>& fresh, WallSeconds cut, bool first) const;
    /** Puts \a fresh in place of the rows held from \a cut on. */
    void replaceRows(std::vector<Row>& fresh, WallSeconds cut);
    /** What the touched calls set aside as the last refresh paired them: what they set aside
        now replaces it. */
    SetAsideCounts asideBefore(const Touched& touched);
    /** Pairs the touched calls' rows up to \a instant; on the first refresh also asks the
        source once for the calls that began the day before. */
    CallPairer pairTouched(CallSource& source, const Touched& touched, WallSeconds instant,
                           bool first);
    /** The records of the untouched calls merged with \a made, in a load's order. */
    void mergeRecords(const Touched& touched, bool first, std::vector<RawPortRecord>& made,
                      std::vector<std::uint32_t>& madeKeys, LoadedDay& day);
    std::uint32_t ourKey(const CallPairer& p, const PairedCall& call,
                         std::vector<std::uint32_t>& ours);
    /** Fills in what the day counts to, its warnings and its coverage. */
    void publish(LoadedDay& day, WallSeconds instant);
    ActivityEvent eventOf(const Row& r) const;
    /** (start, port bytes, call id bytes): the order of a load's calls. */
    bool earlier(const RawPortRecord& a, std::uint32_t keyA, const RawPortRecord& b,
                 std::uint32_t keyB) const;

    LocalZone m_zone;
    QDate m_day;
    UtcWindow m_window;
    WallSeconds m_margin;
    std::string m_bytes;
    std::vector<Row> m_rows;
    /** Call id and port of each key, and keys by their bytes. */
    std::vector<std::pair<std::string, std::string>> m_keys;
    std::unordered_map<std::string, std::uint32_t> m_keyIds;
    std::string m_id;  // a key's bytes while it is looked up
    std::shared_ptr<const LoadedDay> m_loaded;
    /** The key of each of m_loaded's records; keys with a call in progress. */
    std::vector<std::uint32_t> m_recordKeys;
    std::vector<std::uint32_t> m_openKeys;
    /** What pairing set aside, over every key; the calls left out for unreadable counts. */
    SetAsideCounts m_aside;
    qint64 m_portsUnreadable = 0;
    std::optional<WallSeconds> m_asOf;
    std::optional<WallSeconds> m_firstRecord;
    qint64 m_crossedBefore = 0;
    UtcWindow m_lastQuery;
    qint64 m_lastRows = 0;
    int m_queries = 0;
    qint64 m_lastReadNs = 0;
};

}  // namespace tarvelin
