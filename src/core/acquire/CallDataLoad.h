#pragma once

#include "core/acquire/CallSource.h"
#include "core/data/LoadedDay.h"
#include "core/data/RawPortRecord.h"
#include "core/data/WallClock.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tarvelin {

class CallPairer;
class CallSource;
class ProgressSink;
struct PairedCall;

/** The program's call type for a server code: 1 -> 1, 3 -> 3, 4 -> 2, 5 -> 4; none for
    0 (hang-up), 2 and every other value. */
std::optional<int> mapServerCallType(int serverCode);

/** What a load makes of one paired call. */
struct CallRecord {
    /** The record kept for the call; its port number is left 0 (numbering needs the
        session's port list). None when the call is left out. */
    std::optional<RawPortRecord> record;
    /** The call was left out for port counts that cannot be read: a skipped row. A hang-up
        or a code the program does not report is left out without being one. */
    bool portsUnreadable = false;
};
/** The one place a day's load and a range turn a paired call into the record they keep. */
CallRecord callRecordOf(const PairedCall& call, UtcToLocalConverter& toLocal);

/** "Inbound Calls= 5, MWI Dialouts= 0, Notification Dialouts= 2, TRAP Dialouts= 1" */
QString loadSummaryText(const CallCounters& counters);
QString noCallDataText(QDate day);
QString noPortUsageText(QDate day);
/** The one message about what the load left out, rule by rule: unreadable rows, calls that
    end before they start, duplicate start rows, calls that crossed midnight. Empty when the
    load left nothing out. */
QString setAsideText(const LoadWarnings& load);
/** The same message for unreadable rows alone. */
QString skippedRowsText(qint64 skipped);
/** The one message about rows with an empty port name, or empty when there were none. */
QString emptyPortNamesText(qint64 count);

class PortDictionary;

/** Port numbers by the source's bytes: one dictionary look-up per distinct name. A name's
    number never changes once given, so remembering it is safe. */
class PortNumbers {
public:
    explicit PortNumbers(PortDictionary& ports);
    int operator()(std::string_view name);

private:
    struct BytesHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    PortDictionary& m_ports;
    std::unordered_map<std::string, int, BytesHash, std::equal_to<>> m_known;
};

/**
 * Makes the records of paired calls, as a day's load, a live refresh and a range all make
 * them, and counts the calls left out because their port counts cannot be read.
 */
class RecordMaker {
public:
    /** Numbers ports through \a ports; without, port numbers stay 0 (a range needs none). */
    RecordMaker(const LocalZone& zone, PortDictionary* ports);
    std::optional<RawPortRecord> operator()(const CallPairer& pairer, const PairedCall& call);
    qint64 unreadable() const { return m_unreadable; }

private:
    UtcToLocalConverter m_toLocal;
    std::optional<PortNumbers> m_portNumber;
    qint64 m_unreadable = 0;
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

/** A load's outcome, and the day it made (nothing unless it read the day). */
struct DayLoad {
    LoadOutcome outcome;
    LoadedDay day;
};

/**
 * Loads the local \a day in \a zone: reads the day's port activity from \a source, pairs
 * each start with its hang-up and makes one record per call the program reports, numbering
 * the ports through \a ports (a name not in it yet joins it). Progress moves every 200 calls.
 */
DayLoad loadDay(CallSource& source, const LocalZone& zone, PortDictionary& ports, QDate day,
                ProgressSink& progress);

/**
 * Reads and pairs the rows of \a window from \a source as a day's load does: every row of the
 * day (in two parts at once where the source allows), then the rows just outside it that tell
 * how many calls crossed midnight. \a pairer is made anew for each attempt.
 */
CallSource::Read readPairedDay(CallSource& source, const UtcWindow& window,
                               std::optional<CallPairer>& pairer, QString* error);

}  // namespace tarvelin
