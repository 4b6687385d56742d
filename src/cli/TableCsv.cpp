/*
 * Turns the command's rows and figures into CSV bytes, each public function returning a whole file
 * as a QByteArray. Every file starts with a header line written by CsvWriter. Stored result tables
 * are written through their column descriptions, so header and fields come from one list. Raw port
 * records skip CsvWriter after the header and are formatted straight into a byte buffer for speed.
 * The figure files are "Name,Value" lines taken from a fixed array, so the order of that array is
 * the order of the lines; local times go through the LocalZone passed in.
 */
#include "cli/TableCsv.h"

#include "core/data/WallClock.h"
#include "core/support/CsvWriter.h"

#include <algorithm>
#include <charconv>
#include <type_traits>
#include <variant>

namespace tarvelin {

namespace {

QString num(qint64 value) {
    return QString::number(value);
}

/** The first or last record of \a span as a local "yyyy-MM-dd HH:mm:ss"; empty without. */
QString localRecordTime(const std::optional<DataSpan>& span, bool last, const LocalZone& zone) {
    // A missing span (no records at all) gives an empty field rather than some default time.
    if (!span) {
        return {};
    }
    // The span's ends are UTC seconds; they are shifted to local wall-clock time before
    // formatting.
    return formatWallClock(zone.utcToLocal(last ? span->last : span->first));
}

/** A table's CSV with its header line of column names written. */
CsvWriter withHeader(std::initializer_list<const char*> columns) {
    CsvWriter csv;
    for (const char* c : columns) {
        csv << QString::fromLatin1(c);
    }
    csv.endLine();
    return csv;
}

/** One stored value as a field: whole numbers as they are, NULL empty, reals by csvNumber()
    and text guarded by csvText(). */
void writeField(CsvWriter& csv, const ColumnValue& value) {
    std::visit(
        [&csv](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, double>) {
                csv << csvNumber(v);
            } else if constexpr (std::is_same_v<T, QStringView>) {
                csv << csvText(v.toString());
            } else {
                csv << v;
            }
        },
        value);
}

/** A stored result table's rows, under its column names, as the SQL stores them. */
template <typename Row>
QByteArray resultTableCsv(const ResultTable<Row>& table, const std::vector<Row>& rows) {
    // Header names and row fields both walk table.columns in the same order, so every field lands
    // under its own column name.
    CsvWriter csv;
    for (const ResultColumn<Row>& column : table.columns) {
        csv << QString::fromLatin1(column.name);
    }
    csv.endLine();
    for (const Row& row : rows) {
        for (const ResultColumn<Row>& column : table.columns) {
            writeField(csv, column.value(row));
        }
        csv.endLine();
    }
    return csv.bytes();
}

}  // namespace

// The header comes from CsvWriter, and the rest is appended by hand: each line is built in a stack
// buffer and copied once. The reserve guesses about 80 bytes a row, so 100,000 rows reserve
// roughly 8 MB up front.
QByteArray tableCsvBytes(std::span<const RawPortRecord> rows) {
    QByteArray out = withHeader({"Port", "CallType", "StartTime", "LinesAvailableToTakeCalls",
                                 "LinesInUse", "StartMinute", "EndTime", "Seconds", "EndMinute"})
                         .bytes();
    // A busy day has hundreds of thousands of rows of numbers and times, none of which ever
    // needs quoting: written straight as bytes, with no string per field.
    out.reserve(out.size() + static_cast<qsizetype>(rows.size()) * 80);
    // A full line is at most 188 bytes: 7 numbers of up to 20 characters plus a separator (147), 2
    // stamps of 19 characters plus a comma (40), and the final '\n'. That fits in 256.
    char line[256];
    for (const RawPortRecord& r : rows) {
        char* p = line;
        // to_chars is given 24 bytes of room, and a qint64 needs at most 20 (sign plus 19 digits),
        // so it cannot run out and ptr always points just past the digits.
        auto number = [&p](qint64 v, char after) {
            p = std::to_chars(p, p + 24, v).ptr;
            *p++ = after;
        };
        // The code assumes the two-argument formatWallClock writes exactly 19 characters
        // ("yyyy-MM-dd HH:mm:ss"); the record's time is written as stored, with no zone
        // conversion.
        auto time = [&p](qint64 t) {
            formatWallClock(t, p);
            p += 19;
            *p++ = ',';
        };
        // The call order must match the header's column order; the last field ends with "\r\n"
        // instead of a comma.
        number(r.port, ',');
        number(r.callType, ',');
        time(r.startTime);
        number(r.linesAvailableToTakeCalls, ',');
        number(r.linesInUse, ',');
        number(r.startMinute, ',');
        time(r.endTime);
        number(r.seconds, ',');
        number(r.endMinute, '\r');
        *p++ = '\n';
        out.append(line, p - line);
    }
    return out;
}

// Each overload pairs its rows with their table description, so the CSV columns are the same list
// the stored table uses.
QByteArray tableCsvBytes(const std::vector<PortAvailabilityRow>& rows) {
    return resultTableCsv(portAvailabilityTable(), rows);
}

QByteArray tableCsvBytes(const std::vector<CallTrafficRow>& rows) {
    return resultTableCsv(callTrafficTable(), rows);
}

QByteArray tableCsvBytes(const std::vector<CallDistributionRow>& rows) {
    return resultTableCsv(callDistributionTable(), rows);
}

QByteArray tableCsvBytes(const std::vector<PortTimeUsageRow>& rows) {
    return resultTableCsv(portTimeUsageTable(), rows);
}

QByteArray tableCsvBytes(const std::vector<CapacityMinute>& rows) {
    CsvWriter csv = withHeader({"Minute", "HighestBusy", "LowestBusy", "MeanBusy", "CallsStarted"});
    for (const CapacityMinute& r : rows) {
        // A minute with no mean gives an empty field; otherwise four decimals, so 2.5 is written
        // "2.5000".
        csv << r.minute << r.highest << r.lowest
            << (r.mean ? QString::number(*r.mean, 'f', 4) : QString()) << r.callsStarted;
        csv.endLine();
    }
    return csv.bytes();
}

QByteArray capacityFiguresCsvBytes(const CapacityFigures& f, const std::optional<DataSpan>& span,
                                   const LocalZone& zone, DayCoverage coverage,
                                   const PortCountSource& portCount,
                                   std::optional<WallSeconds> asOfUtc, qint64 callsInProgress) {
    // An invalid QTime gives an empty field rather than Qt's empty or garbled text.
    const auto clock = [](const QTime& time) {
        return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
    };
    const auto real = [](double value, int decimals) {
        return QString::number(value, 'f', decimals);
    };
    CsvWriter csv = withHeader({"Name", "Value"});
    // Peak and busy-hour times are blank when the matching UTC value is absent; busy_hour_end is
    // also keyed on busyHourStartUtc, since the hour has no end without a start.
    const std::pair<const char*, QString> figures[] = {
        {"port_count", num(f.portCount)},
        {"day_seconds", num(f.daySeconds)},
        {"peak_busy_ports", num(f.peakBusy)},
        {"peak_time", f.peakUtc ? clock(f.peakTime) : QString()},
        {"busy_hour_start", f.busyHourStartUtc ? clock(f.busyHourStart) : QString()},
        {"busy_hour_end", f.busyHourStartUtc ? clock(f.busyHourEnd) : QString()},
        {"busy_hour_erlangs", real(f.busyHourErlangs, 4)},
        {"all_busy_seconds", num(f.allBusySeconds)},
        {"all_busy_share", real(f.allBusyShare, 6)},
        {"server_zero_available_minutes", num(f.serverZeroMinutes)},
        {"blocking_target", targetText(f.blockingTarget)},
        {"blocking_at_port_count", real(f.blockingAtPortCount, 8)},
        {"ports_needed", num(f.portsNeeded)},
        {"data_first", localRecordTime(span, false, zone)},
        {"data_last", localRecordTime(span, true, zone)},
        {"coverage", coverageName(coverage)},
        {"port_count_source",
         portCount.byHand ? QStringLiteral("set_by_hand") : QStringLiteral("port_list")},
        {"port_list_size", num(portCount.listSize)},
    };
    for (const auto& [name, value] : figures) {
        csv.line({QString::fromLatin1(name), value});
    }
    // The as-of lines come after the fixed figures and only for a run with a cut-off;
    // callsInProgress is not written otherwise.
    if (asOfUtc) {
        csv.line({QStringLiteral("as_of"), formatWallClock(zone.utcToLocal(*asOfUtc))});
        csv.line({QStringLiteral("calls_in_progress"), num(callsInProgress)});
    }
    return csv.bytes();
}

QByteArray coverageCsvBytes(const std::optional<DataSpan>& span, const LocalZone& zone,
                            const std::vector<CoverageDay>& days) {
    CsvWriter csv = withHeader({"day", "coverage", "first_record", "last_record", "calls"});
    // The first data line carries the whole span's first and last record, with day, coverage and
    // calls left blank; one line per day follows.
    csv.line({QString(), QString(), localRecordTime(span, false, zone),
              localRecordTime(span, true, zone), QString()});
    for (const CoverageDay& d : days) {
        csv.line({d.day.toString(Qt::ISODate), coverageName(d.coverage),
                  localRecordTime(d.records, false, zone), localRecordTime(d.records, true, zone),
                  num(d.calls)});
    }
    return csv.bytes();
}

namespace {

// Erlangs always carry four decimals, so 12.3 becomes "12.3000".
QString erlangsText(double value) {
    return QString::number(value, 'f', 4);
}

QString dayText(const std::optional<QDate>& day) {
    return day ? day->toString(Qt::ISODate) : QString();
}

// A value outside the listed enumerators falls through the switch and gets an empty name.
const char* offeredName(OfferedState state) {
    switch (state) {
        case OfferedState::SameAsCarried:
            return "same-as-carried";
        case OfferedState::Estimated:
            return "estimated";
        case OfferedState::Saturated:
            return "saturated";
    }
    return "";
}

const char* growthName(GrowthState state) {
    switch (state) {
        case GrowthState::NotEnoughWeeks:
            return "not-enough-weeks";
        case GrowthState::NotGrowing:
            return "not-growing";
        case GrowthState::RunsOut:
            return "runs-out";
        case GrowthState::NotWithinTwoYears:
            return "not-within-2-years";
    }
    return "";
}

}  // namespace

// Growth-line figures are blank when there are too few weeks to fit a line, and the load and port
// figures are blank when no day was counted, so zeros never pose as results.
QByteArray sizingFiguresCsvBytes(const SizingResult& z, const SizingOptions& options) {
    const bool line = z.growth != GrowthState::NotEnoughWeeks;
    const auto lineValue = [line](double value) { return line ? erlangsText(value) : QString(); };
    const auto whenDays = [&z](const QString& text) {
        return z.countedDays > 0 ? text : QString();
    };
    CsvWriter csv = withHeader({"Name", "Value"});
    const std::pair<const char*, QString> figures[] = {
        {"counted_days", num(z.countedDays)},
        {"port_count", num(options.portCount)},
        {"blocking_target", targetText(options.blockingTarget)},
        {"busiest_day", dayText(z.busiestDay)},
        {"busiest_day_erlangs", whenDays(erlangsText(z.busiestDayErlangs))},
        {"tcbh_start",
         z.tcbhStartMinute
             ? QTime(*z.tcbhStartMinute / 60, *z.tcbhStartMinute % 60).toString(u"HH:mm")
             : QString()},
        {"tcbh_erlangs", whenDays(erlangsText(z.tcbhErlangs))},
        {"normal_load_days", num(std::min(options.normalDays, z.countedDays))},
        {"normal_load_erlangs", whenDays(erlangsText(z.normalLoadErlangs))},
        {"high_load_days", num(std::min(options.highDays, z.countedDays))},
        {"high_load_erlangs", whenDays(erlangsText(z.highLoadErlangs))},
        {"ports_needed_busiest_day", whenDays(num(z.portsNeededBusiestDay))},
        {"ports_needed_tcbh", whenDays(num(z.portsNeededTcbh))},
        {"ports_needed_normal_load", whenDays(num(z.portsNeededNormal))},
        {"ports_needed_high_load", whenDays(num(z.portsNeededHigh))},
        {"offered_erlangs", z.offeredState == OfferedState::Saturated
                                ? QString()
                                : whenDays(erlangsText(z.offeredErlangs))},
        {"offered_state", QString::fromLatin1(offeredName(z.offeredState))},
        {"growth_weeks", num(qint64(z.weeks.size()))},
        {"growth_erlangs_per_week", lineValue(z.slope)},
        {"growth_low", lineValue(z.slopeLow)},
        {"growth_high", lineValue(z.slopeHigh)},
        {"growth_state", QString::fromLatin1(growthName(z.growth))},
        {"runout_week", dayText(z.runoutWeek)},
        {"runout_earliest", dayText(z.runoutEarliest)},
        {"runout_latest", dayText(z.runoutLatest)},
    };
    for (const auto& [name, value] : figures) {
        csv.line({QString::fromLatin1(name), value});
    }
    // Added after the figures, and only when there are any, so that the lines of a range
    // with a record every day stay as they were.
    if (!z.withoutRecords.empty()) {
        // Each stretch is written as "first/last" in ISO dates, and the stretches are joined by
        // single spaces. days sums each stretch's own length, so two stretches of 3 and 1 days
        // give 4.
        int days = 0;
        QStringList stretches;
        for (const DayStretch& s : z.withoutRecords) {
            days += s.days();
            stretches << s.first.toString(Qt::ISODate) + QLatin1Char('/') +
                             s.last.toString(Qt::ISODate);
        }
        csv.line({QStringLiteral("stretches_without_records"), num(qint64(stretches.size()))});
        csv.line({QStringLiteral("days_without_records"), num(days)});
        csv.line({QStringLiteral("without_records"), stretches.join(QLatin1Char(' '))});
    }
    return csv.bytes();
}

QByteArray sizingWeeksCsvBytes(const SizingResult& z) {
    CsvWriter csv = withHeader({"week", "counted_days", "week_high_erlangs", "line_erlangs",
                                "band_low_erlangs", "band_high_erlangs"});
    // Without enough weeks the line and band columns stay blank, but each week's own high value is
    // still written.
    const bool line = z.growth != GrowthState::NotEnoughWeeks;
    for (const SizingWeek& w : z.weeks) {
        // The band is looked up for every week, even when the line columns end up blank.
        const auto [low, high] = growthBandAt(z, w.monday);
        csv.line({w.monday.toString(Qt::ISODate), num(w.countedDays), erlangsText(w.value),
                  line ? erlangsText(growthLineAt(z, w.monday)) : QString(),
                  line ? erlangsText(low) : QString(), line ? erlangsText(high) : QString()});
    }
    return csv.bytes();
}

}  // namespace tarvelin
