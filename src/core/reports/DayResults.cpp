#include "core/reports/DayResults.h"

#include "core/acquire/CallSource.h"
#include "core/acquire/OdbcConnection.h"
#include "core/acquire/RangeReader.h"
#include "core/reports/BusySweep.h"
#include "core/reports/KeptResults.h"
#include "core/reports/ReportEngine.h"
#include "core/reports/ReportTables.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTimeZone>

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <set>

namespace tarvelin {

QString isoDayText(QDate day) {
    return day.toString(Qt::ISODate);
}

bool DayResult::operator==(const DayResult& o) const {
    return day == o.day && calls.inbound == o.calls.inbound && calls.mwi == o.calls.mwi &&
           calls.notification == o.calls.notification && calls.trap == o.calls.trap &&
           figures == o.figures && hours == o.hours && minuteHighestBusy == o.minuteHighestBusy &&
           minuteCallsOfType == o.minuteCallsOfType && minutePortsInUse == o.minutePortsInUse &&
           quarters == o.quarters && cover == o.cover && hasRecords == o.hasRecords;
}

int DayResult::callsAt(int minute, std::span<const int> types) const {
    int calls = 0;
    for (const int type : types) {
        const std::vector<int>& counts = minuteCallsOfType.at(type - 1);
        if (minute >= 0 && minute < int(counts.size())) {
            calls += counts[minute];
        }
    }
    return calls;
}

DayResult dayResultOf(std::span<const RawPortRecord> raw, const CallCounters& calls,
                      const LocalZone& zone, QDate day, int portCount, double blockingTarget) {
    DayResult r;
    r.day = day;
    r.calls = calls;
    r.hasRecords = !raw.empty();
    CapacityResult capacity = computeCapacity(raw, zone, day, portCount, blockingTarget);
    r.figures = capacity.figures;
    r.quarters = quarterTrafficOf(capacity);
    r.hours = std::move(capacity.hours);
    int maxLinesAvailable = 0;
    for (const RawPortRecord& rec : raw) {
        maxLinesAvailable = std::max(maxLinesAvailable, rec.linesAvailableToTakeCalls);
    }
    const std::vector<PortAvailabilityRow> availability =
        computePortAvailability(raw, maxLinesAvailable);
    const std::vector<CallTrafficRow> traffic = computeCallTraffic(raw);
    r.minuteHighestBusy.assign(kMinutesPerDay, -1);
    for (std::vector<int>& calls : r.minuteCallsOfType) {
        calls.assign(kMinutesPerDay, 0);
    }
    r.minutePortsInUse.assign(kMinutesPerDay, 0);
    for (const CapacityMinute& m : capacity.minutes) {
        r.minuteHighestBusy[m.minute] = m.highest.value_or(-1);
    }
    for (const CallTrafficRow& t : traffic) {
        r.minuteCallsOfType[CallTypeInbound - 1][t.minute] = t.inboundCalls;
        r.minuteCallsOfType[CallTypeNotification - 1][t.minute] = t.notificationDialouts;
        r.minuteCallsOfType[CallTypeMWI - 1][t.minute] = t.mwiDialouts;
        r.minuteCallsOfType[CallTypeTRAP - 1][t.minute] = t.trapDialouts;
    }
    for (const PortAvailabilityRow& a : availability) {
        r.minutePortsInUse[a.minute] = a.maxLinesInUse;
    }
    return r;
}

namespace {

constexpr quint32 kLayout = 0x54524436;  // changes with the fields written below

void writeOptional(QDataStream& s, const std::optional<WallSeconds>& v) {
    s << bool(v) << qint64(v.value_or(0));
}

std::optional<WallSeconds> readOptional(QDataStream& s) {
    bool has = false;
    qint64 v = 0;
    s >> has >> v;
    return has ? std::optional<WallSeconds>(v) : std::nullopt;
}

void writeInts(QDataStream& s, const std::vector<int>& v) {
    s << quint32(v.size());
    for (const int x : v) {
        s << qint32(x);
    }
}

bool readInts(QDataStream& s, std::vector<int>& v, quint32 expected) {
    quint32 n = 0;
    s >> n;
    if (n != expected) {
        return false;
    }
    v.resize(n);
    for (int& x : v) {
        qint32 y = 0;
        s >> y;
        x = y;
    }
    return s.status() == QDataStream::Ok;
}

}  // namespace

QByteArray dayResultBytes(const DayResult& r) {
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_0);
    s << kLayout;
    s << qint64(r.calls.inbound) << qint64(r.calls.mwi) << qint64(r.calls.notification)
      << qint64(r.calls.trap) << r.hasRecords;
    const CapacityFigures& f = r.figures;
    s << qint32(f.portCount) << qint64(f.daySeconds) << qint32(f.peakBusy);
    writeOptional(s, f.peakUtc);
    s << f.peakTime;
    writeOptional(s, f.busyHourStartUtc);
    s << f.busyHourStart << f.busyHourEnd << qint32(f.busyHourStartMinute) << f.busyHourErlangs
      << qint64(f.allBusySeconds) << f.allBusyShare << qint32(f.serverZeroMinutes)
      << f.blockingTarget << f.blockingAtPortCount << qint32(f.portsNeeded);
    s << quint32(r.hours.size());
    for (const CapacityHour& h : r.hours) {
        s << qint32(h.hour) << qint64(h.seconds) << qint32(h.highestBusy) << h.carried << h.inbound
          << h.dialout << qint32(h.callsStarted) << qint64(h.allBusySeconds);
    }
    writeInts(s, r.minuteHighestBusy);
    writeInts(s, r.minutePortsInUse);
    for (const std::vector<int>& calls : r.minuteCallsOfType) {
        writeInts(s, calls);
    }
    for (int q = 0; q < kQuarterHours; ++q) {
        s << qint64(r.quarters.busySeconds[q]) << qint64(r.quarters.seconds[q]);
    }
    s << qint32(r.cover.coverage) << qint32(r.cover.firstMinute) << qint32(r.cover.lastMinute)
      << qint64(r.cover.coveredSeconds);
    return bytes;
}

std::optional<DayResult> dayResultFromBytes(const QByteArray& bytes, QDate day) {
    QDataStream s(bytes);
    s.setVersion(QDataStream::Qt_6_0);
    quint32 layout = 0;
    s >> layout;
    if (layout != kLayout) {
        return std::nullopt;
    }
    DayResult r;
    r.day = day;
    qint64 a = 0, b = 0, c = 0, d = 0;
    s >> a >> b >> c >> d >> r.hasRecords;
    r.calls = CallCounters{a, b, c, d};
    CapacityFigures& f = r.figures;
    qint32 portCount = 0, peak = 0, startMinute = 0, zeroMinutes = 0, needed = 0;
    qint64 daySeconds = 0, allBusy = 0;
    s >> portCount >> daySeconds >> peak;
    f.peakUtc = readOptional(s);
    s >> f.peakTime;
    f.busyHourStartUtc = readOptional(s);
    s >> f.busyHourStart >> f.busyHourEnd >> startMinute >> f.busyHourErlangs >> allBusy >>
        f.allBusyShare >> zeroMinutes >> f.blockingTarget >> f.blockingAtPortCount >> needed;
    f.portCount = portCount;
    f.daySeconds = daySeconds;
    f.peakBusy = peak;
    f.busyHourStartMinute = startMinute;
    f.allBusySeconds = allBusy;
    f.serverZeroMinutes = zeroMinutes;
    f.portsNeeded = needed;
    quint32 hours = 0;
    s >> hours;
    if (hours != 24) {
        return std::nullopt;
    }
    r.hours.resize(hours);
    for (CapacityHour& h : r.hours) {
        qint32 hour = 0, highest = 0, started = 0;
        qint64 seconds = 0, busy = 0;
        s >> hour >> seconds >> highest >> h.carried >> h.inbound >> h.dialout >> started >> busy;
        h.hour = hour;
        h.seconds = seconds;
        h.highestBusy = highest;
        h.callsStarted = started;
        h.allBusySeconds = busy;
    }
    if (!readInts(s, r.minuteHighestBusy, kMinutesPerDay) ||
        !readInts(s, r.minutePortsInUse, kMinutesPerDay)) {
        return std::nullopt;
    }
    for (std::vector<int>& calls : r.minuteCallsOfType) {
        if (!readInts(s, calls, kMinutesPerDay)) {
            return std::nullopt;
        }
    }
    for (int q = 0; q < kQuarterHours; ++q) {
        qint64 busy = 0;
        qint64 seconds = 0;
        s >> busy >> seconds;
        r.quarters.busySeconds[q] = busy;
        r.quarters.seconds[q] = seconds;
    }
    qint32 coverage = 0, firstMinute = 0, lastMinute = 0;
    qint64 coveredSeconds = 0;
    s >> coverage >> firstMinute >> lastMinute >> coveredSeconds;
    if (s.status() != QDataStream::Ok || coverage < 0 || coverage > int(DayCoverage::None)) {
        return std::nullopt;
    }
    r.cover = DayCover{DayCoverage(coverage), firstMinute, lastMinute, coveredSeconds};
    return r;
}

namespace {

/** A file's state as the file system gives it, and whether it changed in the last moments
    before \a nowMs (file times may be whole seconds, and a clock tick can hold many writes). */
struct FileState {
    QString text;
    bool recent = false;
};

FileState fileState(const QString& path, qint64 nowMs, bool withChangeTime) {
    FileState state;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        state.text = QStringLiteral("absent");
        return state;
    }
    const qint64 ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    const qint64 mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    state.recent =
        mtimeNs / 1000000 > nowMs - 2000 || (withChangeTime && ctimeNs / 1000000 > nowMs - 2000);
    state.text = QStringLiteral("%1:%2 %3 bytes, modified %4")
                     .arg(quint64(st.st_dev))
                     .arg(quint64(st.st_ino))
                     .arg(qint64(st.st_size))
                     .arg(mtimeNs);
    if (withChangeTime) {
        state.text += QStringLiteral(", changed %1").arg(ctimeNs);
    }
    return state;
}

/** \a length bytes of \a path from \a offset, as hex ("" if the file is shorter). */
QString headerBytes(const QString& path, qint64 offset, qint64 length) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset)) {
        return QString();
    }
    const QByteArray bytes = file.read(length);
    return bytes.size() == length ? QString::fromLatin1(bytes.toHex()) : QString();
}

void addContent(QCryptographicHash& hash, const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        hash.addData(&file);
    }
}

}  // namespace

SourceIdentity backupIdentity(const QString& path, qint64 nowMs) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    const QString file = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    if (nowMs == 0) {
        nowMs = QDateTime::currentMSecsSinceEpoch();
    }
    SourceIdentity id;
    id.origin = QStringLiteral("backup:") + file;
    // The inode and status-change time catch a file replaced or rewritten with its old
    // modification time restored; SQLite's change counter (header offset 24) a write; a WAL
    // file's size, modification time, checkpoint sequence and salts (offset 12) rows not yet
    // checkpointed: every commit appends to it, and a restart draws new salts. (A reader
    // running as root changes the WAL file's owner, so its status-change time, on every
    // open.) An empty WAL file, as a reader's own open leaves, holds nothing.
    const FileState main = fileState(file, nowMs, true);
    id.version = main.text + QStringLiteral(", counter ") + headerBytes(file, 24, 4);
    const QString walPath = file + QStringLiteral("-wal");
    const bool hasWal = QFileInfo(walPath).size() > 0;
    FileState wal;
    if (hasWal) {
        wal = fileState(walPath, nowMs, false);
        id.version += QStringLiteral("; wal ") + wal.text + QStringLiteral(", header ") +
                      headerBytes(walPath, 12, 12);
    }
    // A change within the same tick as the one seen leaves every time as it was: for a file
    // that changed just now the content itself is part of the identity.
    if (main.recent || wal.recent) {
        QCryptographicHash hash(QCryptographicHash::Blake2b_160);
        addContent(hash, file);
        if (hasWal) {
            addContent(hash, walPath);
        }
        id.version += QStringLiteral("; content ") + QString::fromLatin1(hash.result().toHex());
    }
    return id;
}

SourceIdentity serverIdentity(const QString& server, const QString& database) {
    // Past days of a server are taken as final: rows corrected later are not seen until the
    // kept days are cleared.
    return SourceIdentity{
        QStringLiteral("server:") + server.trimmed().toLower() + QLatin1Char('/') + database,
        QStringLiteral("as first read")};
}

namespace {

/** How the source's records cover each day of \a request, with what the source holds now:
    two look-ups along its time index. A source that cannot tell is taken to cover every
    day, as a day's load takes it: nothing is called missing on a guess, and kept days are
    used as they were kept. */
std::map<QDate, DayCover> coversOf(CallSource* source, const RangeRequest& request,
                                   bool* spanKnown) {
    QString spanError;
    const std::optional<DataSpan> span =
        source ? source->dataSpan(std::nullopt, &spanError) : std::nullopt;
    if (!source) {
        spanError = noSourceOpenText();
    }
    *spanKnown = spanError.isEmpty();
    std::map<QDate, DayCover> covers;
    for (QDate d = request.first; d <= request.last; d = d.addDays(1)) {
        const UtcWindow window = request.zone.dayWindow(d);
        covers[d] = *spanKnown ? dayCover(span, request.zone, d)
                               : DayCover{DayCoverage::Complete, 0, kMinutesPerDay - 1,
                                          window.end - window.start};
    }
    return covers;
}

/** A day without calls, as a blank kept day is made again. */
DayResult blankDayOf(const RangeRequest& request, QDate day) {
    DayResult r = dayResultOf({}, CallCounters{}, request.zone, day, request.portCount,
                              request.blockingTarget);
    const UtcWindow window = request.zone.dayWindow(day);
    r.cover = DayCover{DayCoverage::Complete, 0, kMinutesPerDay - 1, window.end - window.start};
    return r;
}

}  // namespace

RangeOutcome runRange(CallSource* source, const RangeRequest& request,
                      const std::function<bool(double done)>& progress) {
    RangeOutcome outcome;
    const QDate first = request.first;
    const QDate last = request.last;
    if (!first.isValid() || !last.isValid() || last < first) {
        return outcome;
    }
    const WallSeconds now =
        request.nowUtc != 0 ? request.nowUtc : QDateTime::currentSecsSinceEpoch();
    const KeptKey key{request.source, QString::fromUtf8(request.zone.zone().id()),
                      request.portCount, request.blockingTarget};

    bool spanKnown = false;
    std::map<QDate, DayCover> covers = coversOf(source, request, &spanKnown);
    const auto blankDay = [&request](QDate day) { return blankDayOf(request, day); };
    std::unique_ptr<KeptResults> kept;
    std::map<QDate, DayResult> found;
    if (request.useKept && !request.dataDir.isEmpty()) {
        kept = std::make_unique<KeptResults>(request.dataDir);
        if (!kept->isOpen()) {
            outcome.keepError = kept->lastError();
            kept.reset();
        } else {
            // Never the days of this range, however old.
            kept->prune(std::min(QDateTime::fromSecsSinceEpoch(now).date(),
                                 first.addDays(request.keepDays)),
                        request.keepDays);
            found = kept->read(key, first, last, blankDay);
            outcome.keepError = kept->lastError();
        }
        outcome.keepNotice = kept ? kept->notice() : QString();
    }
    // A day kept while the data reached less (or more) of it is counted afresh.
    if (spanKnown) {
        std::erase_if(
            found, [&](const auto& entry) { return !(entry.second.cover == covers[entry.first]); });
    }
    if (request.callSpans) {
        // A day kept without its calls' spans (by trends) is counted again for them.
        const std::set<QDate> withSpans =
            kept ? kept->daysWithSpans(key, first, last) : std::set<QDate>{};
        std::erase_if(found, [&](const auto& entry) { return !withSpans.count(entry.first); });
    }
    outcome.keptDays = int(found.size());
    // Days the data does not reach hold no record: nothing to read or keep.
    for (const auto& [day, cover] : covers) {
        if (cover.coverage == DayCoverage::None) {
            DayResult r = blankDay(day);
            r.cover = cover;
            found.emplace(day, std::move(r));
        }
    }

    // One scan over the stretch that holds every day still to count.
    QDate scanFirst;
    QDate scanLast;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        if (!found.count(d)) {
            if (!scanFirst.isValid()) {
                scanFirst = d;
            }
            scanLast = d;
        }
    }
    const qint64 totalDays = first.daysTo(last) + 1;
    auto takeKept = [&](QDate upTo) {
        // Kept days before \a upTo go out in order with the counted ones.
        while (!found.empty() && found.begin()->first < upTo) {
            outcome.days.push_back(std::move(found.begin()->second));
            found.erase(found.begin());
        }
    };
    if (scanFirst.isValid()) {
        // The days the scan passes over, fixed before it starts: the helper thread reads it.
        std::set<QDate> passedOver;
        for (const auto& entry : found) {
            passedOver.insert(entry.first);
        }
        // Each day's result, made beside the scan on a helper thread: a slot per day, written
        // there before the day is handed out here.
        std::vector<std::optional<DayResult>> prepared(size_t(scanFirst.daysTo(scanLast) + 1));
        std::vector<QByteArray> preparedSpans(request.callSpans ? prepared.size() : 0);
        const double before = double(first.daysTo(scanFirst)) / double(totalDays);
        const double share = double(scanFirst.daysTo(scanLast) + 1) / double(totalDays);
        if (!source) {
            outcome.error = noSourceOpenText();
            return outcome;
        }
        const RangeReadOutcome read = readCallRange(
            *source, request.zone, scanFirst, scanLast,
            [&](RangeDay&& day) {
                takeKept(day.day);
                if (found.count(day.day)) {
                    return true;  // kept already; passed over by the scan
                }
                // Made by the prepare step below, beside the scan.
                const size_t slot = size_t(scanFirst.daysTo(day.day));
                DayResult r = std::move(*prepared[slot]);
                r.cover = covers[day.day];
                r.hasRecords = day.rowsRead > 0;
                bool keptNow = false;
                if (kept && request.zone.dayWindow(day.day).end <= now) {
                    keptNow =
                        kept->keep(key, r, r.calls.total() == 0 && r == blankDay(day.day)) &&
                        (!request.callSpans || kept->keepSpans(key, day.day, preparedSpans[slot]));
                    if (!keptNow) {
                        outcome.keepError = kept->lastError();
                        kept.reset();  // counted days are still right; only keeping stops
                    }
                }
                if (request.callSpans && !keptNow) {
                    outcome.unkeptSpans.emplace(day.day, std::move(preparedSpans[slot]));
                }
                outcome.days.push_back(std::move(r));
                return !progress || progress(double(outcome.days.size()) / double(totalDays));
            },
            [&](double done) { return !progress || progress(before + share * done); },
            // Counted beside the scan; kept days are passed over there as well.
            [&](RangeDay& day) {
                if (!passedOver.count(day.day)) {
                    const size_t slot = size_t(scanFirst.daysTo(day.day));
                    prepared[slot] = dayResultOf(day.raw, day.counters, request.zone, day.day,
                                                 request.portCount, request.blockingTarget);
                    if (request.callSpans) {
                        preparedSpans[slot] = callSpansBytes(day.raw);
                    }
                }
            },
            request.threads);
        outcome.rowsRead = read.rowsRead;
        outcome.cancelled = read.cancelled;
        outcome.error = read.error;
        if (read.cancelled || !read.error.isEmpty()) {
            return outcome;
        }
    }
    takeKept(last.addDays(1));
    if (progress) {
        progress(1.0);
    }
    return outcome;
}

}  // namespace tarvelin
