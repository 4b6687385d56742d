#include "acquire/CallDataLoad.h"

#include "acquire/BackupCallReader.h"
#include "data/LocalDatabase.h"
#include "data/Session.h"
#include "data/SqlHelpers.h"
#include "support/ProgressSink.h"

#include <QSqlError>
#include <QSqlQuery>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tarvelin {

std::optional<int> mapServerCallType(int serverCode) {
    switch (serverCode) {
        case 1:
            return CallTypeInbound;
        case 3:
            return CallTypeMWI;
        case 4:
            return CallTypeNotification;
        case 5:
            return CallTypeTRAP;
        default:
            return std::nullopt;
    }
}

QString loadQueryText(SourceDialect dialect, const UtcWindow& window) {
    // Both events of a call must lie in [start, end): a call that starts exactly at
    // midnight belongs to the day it begins, and to no other. The order makes the
    // stored order, and so the "last call of a minute", the same for every source.
    static const QString head = QStringLiteral(
        "SELECT c.callguid, c.calltype, c.createddatetime, c.portid, "
        "c.portsavailabletotakecalls, c.portsinuse, h.createddatetime AS HangupTime "
        "FROM tbl_portactivity AS c INNER JOIN tbl_portactivity AS h ON c.callguid = h.callguid "
        "WHERE ");
    static const QString tail = QStringLiteral(
        " AND c.CallType <> 0 AND h.calltype = 0 AND c.PortID = h.PortID "
        "ORDER BY c.createddatetime, c.portid, c.callguid");
    if (dialect == SourceDialect::LocalFile) {
        return head +
               QStringLiteral(
                   "c.createddatetime >= ? AND c.createddatetime < ? AND "
                   "h.createddatetime >= ? AND h.createddatetime < ?") +
               tail;
    }
    const QString start = formatWallClock(window.start);
    const QString end = formatWallClock(window.end);
    return head +
           QStringLiteral(
               "c.createddatetime >= '%1' AND c.createddatetime < '%2' AND "
               "h.createddatetime >= '%1' AND h.createddatetime < '%2'")
               .arg(start, end) +
           tail;
}

QString loadSummaryText(const CallCounters& c) {
    auto n = [](qint64 v) {
        return (v >= 0 ? QStringLiteral(" ") : QString()) + QString::number(v);
    };
    return QStringLiteral("Inbound Calls=") + n(c.inbound) + QStringLiteral(", MWI Dialouts=") +
           n(c.mwi) + QStringLiteral(", Notification Dialouts=") + n(c.notification) +
           QStringLiteral(", TRAP Dialouts=") + n(c.trap);
}

namespace {
QString dayText(QDate day) {
    return day.toString(Qt::ISODate);
}
}  // namespace

QString noCallDataText(QDate day) {
    return QStringLiteral("No call data found for ") + dayText(day);
}

QString noPortUsageText(QDate day) {
    return QStringLiteral("No port usage data found in the logs parsed for ") + dayText(day) +
           QStringLiteral(
               "\r\nThis could mean simply that there was no call activity for the time(s) "
               "selected or that the logs you are pointing at were generated with a version of "
               "Halcyra Ostrelle earlier than 1.1.");
}

QString skippedRowsText(qint64 skipped) {
    if (skipped <= 0) {
        return {};
    }
    return QStringLiteral(
               "%1 row(s) of call data could not be read (a time, call type or port count was "
               "missing or not valid) and were left out of this load. The other calls were "
               "loaded; check the source if the counts look low.")
        .arg(skipped);
}

QString emptyPortNamesText(qint64 count) {
    if (count <= 0) {
        return {};
    }
    return QStringLiteral(
               "Invalid empty PortName value passed into iGetPortIDFromName function: %1 "
               "call(s) had an empty port name. They are counted, and stored with port number "
               "-1, so they appear in no per-port report.")
        .arg(count);
}

namespace {

int countStartEvents(QSqlDatabase db, SourceDialect dialect, const UtcWindow& w) {
    QSqlQuery q(db);
    bool ok = false;
    if (dialect == SourceDialect::LocalFile) {
        ok = q.prepare(
            QStringLiteral("SELECT COUNT(*) FROM tbl_PortActivity WHERE "
                           "CreatedDateTime >= ? AND CreatedDateTime < ? AND CallType <> 0"));
        q.addBindValue(formatWallClock(w.start));
        q.addBindValue(formatWallClock(w.end));
        ok = ok && q.exec();
    } else {
        ok = q.exec(QStringLiteral("SELECT COUNT(*) FROM tbl_PortActivity WHERE "
                                   "CreatedDateTime >= '%1' AND CreatedDateTime < '%2' AND "
                                   "CallType <> 0")
                        .arg(formatWallClock(w.start), formatWallClock(w.end)));
    }
    return ok && q.next() ? q.value(0).toInt() : 0;
}

/** The values of one source row that the record builder reads. */
struct RowValues {
    std::optional<WallSeconds> hangup;
    std::optional<int> serverType;
    std::optional<WallSeconds> start;
    std::optional<int> inUse;
    std::optional<int> available;
};

/** Port numbers by the source's UTF-8 text: one dictionary look-up per distinct name. A
    name's number never changes once given, so remembering it is safe. */
class PortNumbers {
public:
    explicit PortNumbers(PortDictionary& ports) : m_ports(ports) {}
    int operator()(std::string_view name) {
        const auto it = m_known.find(name);
        if (it != m_known.end()) {
            return it->second;
        }
        const int number = m_ports.iGetPortIDFromName(
            QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        m_known.emplace(std::string(name), number);
        return number;
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    PortDictionary& m_ports;
    std::unordered_map<std::string, int, Hash, std::equal_to<>> m_known;
};

}  // namespace

LoadOutcome loadDay(Session& session, QDate day, ProgressSink& progress) {
    LoadState& load = session.load;
    // Each load starts from nothing: maxima carried over from an earlier, busier day
    // would change this day's reports.
    const std::uint64_t generation = load.generation + 1;
    load = LoadState{};
    load.generation = generation;
    session.raw.clear();

    LoadOutcome outcome;
    if (!session.source.isOpen()) {
        outcome.error = QStringLiteral(
            "No call data source is open. Connect to a server (Connect...) or open a backup "
            "(Debug > Load raw server data from backup), then load the day again.");
        return outcome;
    }
    session.localDb.ClearDatabases(session.prompt);

    const UtcWindow window = session.zone.dayWindow(day);
    const SourceDialect dialect = session.sourceText.isEmpty()
                                      ? session.source.dialect()
                                      : dialectFromSourceText(session.sourceText);
    QSqlDatabase source = session.source.database();
    auto readFailed = [&](const QString& why) {
        outcome.error = QStringLiteral("The call data of %1 could not be read from the source: %2")
                            .arg(dayText(day), why);
    };

    // A backup is read with two range scans paired in memory; a server runs the query.
    std::unique_ptr<BackupCallReader> reader;
    if (sqlite3* handle =
            dialect == SourceDialect::LocalFile ? BackupCallReader::handleOf(source) : nullptr) {
        reader = std::make_unique<BackupCallReader>(handle);
        const BackupCallReader::Result r = reader->collectHangups(window);
        if (r == BackupCallReader::Result::Failed) {
            readFailed(reader->lastError());
            return outcome;
        }
        if (r == BackupCallReader::Result::NeedsQuery) {
            reader.reset();
        }
    }

    QSqlQuery q(source);
    int expected = 0;
    if (reader) {
        expected = reader->startEvents();
    } else {
        expected = countStartEvents(source, dialect, window);
        q.setForwardOnly(true);
        bool ok = false;
        if (dialect == SourceDialect::LocalFile) {
            ok = q.prepare(loadQueryText(dialect, window));
            for (const WallSeconds t : {window.start, window.end, window.start, window.end}) {
                q.addBindValue(formatWallClock(t));
            }
            ok = ok && q.exec();
        } else {
            ok = q.exec(loadQueryText(dialect, window));
        }
        if (!ok) {
            readFailed(q.lastError().text());
            return outcome;
        }
    }

    RawPortDataAppender appender(session.localDb.database());
    UtcToLocalConverter toLocal(session.zone);
    PortDictionary& ports = session.ports;
    bool started = false;
    int sinceYield = 0;
    auto writeFailed = [&] {
        outcome.error = QStringLiteral("The local analysis database could not be written: ") +
                        appender.lastError();
    };
    // Begun at the first row: a day without rows touches neither the bar nor the table.
    auto begin = [&] {
        started = true;
        progress.begin(QStringLiteral("Reading report database..."), expected);
        if (!appender.begin()) {
            writeFailed();
            return false;
        }
        session.raw.reserve(static_cast<size_t>(expected));
        return true;
    };
    // One row of the query; false stops the load (the table could not be written).
    auto build = [&](const RowValues& v, auto&& portNumber) {
        ++load.rowsRead;
        if (v.serverType && !mapServerCallType(*v.serverType)) {
            // hang-ups and codes the program does not report: not an error
        } else if (!v.hangup || !v.serverType || !v.start || !v.inUse || !v.available) {
            ++load.skippedRows;  // never stored with fields left over from another row
        } else {
            const int callType = *mapServerCallType(*v.serverType);
            RawPortRecord r;
            r.port = portNumber();
            if (r.port < 0) {
                ++load.emptyPortRows;
            }
            r.callType = callType;
            r.startTime = toLocal(*v.start);
            r.endTime = toLocal(*v.hangup);
            r.startUtc = *v.start;
            r.linesAvailableToTakeCalls = *v.available;
            r.linesInUse = *v.inUse;
            r.startMinute = minuteOfDay(r.startTime);
            r.endMinute = minuteOfDay(r.endTime);
            r.seconds = r.endTime - r.startTime;
            if (!appender.append(r)) {
                writeFailed();
                return false;
            }
            switch (callType) {
                case CallTypeInbound:
                    ++load.counters.inbound;
                    break;
                case CallTypeMWI:
                    ++load.counters.mwi;
                    break;
                case CallTypeNotification:
                    ++load.counters.notification;
                    break;
                case CallTypeTRAP:
                    ++load.counters.trap;
                    break;
            }
            load.dtReportDay = day;
            load.iMaxLinesAvailable = qMax(load.iMaxLinesAvailable, r.linesAvailableToTakeCalls);
            load.iMaxPortID = qMax(load.iMaxPortID, r.port);
            session.raw.push_back(r);
        }
        if (++sinceYield == 200) {
            sinceYield = 0;
            const int value = progress.value();
            progress.setValue(value + 200 < expected ? value + 200 : expected);
            progress.yield();
        }
        return true;
    };

    if (reader) {
        PortNumbers portNumbers(ports);
        const auto r = reader->readRows([&](const BackupCallRow& row) {
            if (!started && !begin()) {
                return false;
            }
            return build(RowValues{row.hangupUtc, row.serverCallType, row.startUtc, row.portsInUse,
                                   row.portsAvailableToTakeCalls},
                         [&] { return portNumbers(row.portId); });
        });
        if (r == BackupCallReader::Result::Failed) {
            readFailed(reader->lastError());
        }
    } else {
        while (q.next()) {
            if (!started && !begin()) {
                break;
            }
            const RowValues v{wallClockFromSql(q.value(6)), intFromSql(q.value(1)),
                              wallClockFromSql(q.value(2)), intFromSql(q.value(5)),
                              intFromSql(q.value(4))};
            if (!build(v, [&] { return ports.iGetPortIDFromName(q.value(3).toString()); })) {
                break;
            }
        }
        if (outcome.error.isEmpty() && q.lastError().isValid()) {
            readFailed(q.lastError().text());  // a read that broke off is no complete day
        }
    }
    if (!started) {
        if (outcome.error.isEmpty()) {
            outcome.status = LoadStatus::NoCallData;
        }
        return outcome;
    }
    if (outcome.error.isEmpty() && !appender.commit()) {
        writeFailed();
    }
    progress.end();
    if (!outcome.error.isEmpty()) {
        session.raw.clear();
        load = LoadState{};
        load.generation = generation;
        return outcome;
    }
    outcome.status = load.counters.total() == 0 ? LoadStatus::NoPortUsage : LoadStatus::Loaded;
    return outcome;
}

}  // namespace tarvelin
