/*
 * Turns a report's result rows into a text grid with a caption, column headers and one row per
 * hour of the day or per port, and writes that grid as a CSV file. A constant layout per report
 * kind supplies the caption and columns; each condense function starts from emptySummaryTable and
 * fills rows in that column order. markSummaryCoverage then blanks or labels hours the data does
 * not cover. summaryTotals and summaryCsvBytes read the cell texts back, trimming them and parsing
 * them as numbers, so a cell's position in its row must match its column.
 */
#include "core/reports/Summaries.h"

#include "core/data/PortDictionary.h"
#include "core/support/CsvWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>

namespace tarvelin {

namespace {

constexpr int kHours = 24;

QString num(qint64 value) {
    return QString::number(value);
}
// The leading space is cosmetic: summaryTotals and summaryCsvBytes trim every cell before using
// it.
QString blankNum(qint64 value) {
    return QLatin1Char(' ') + QString::number(value);
}

// Whole finite values print without a decimal point and others with up to 15 significant digits:
// 12.0 gives "12" and 12.5 gives "12.5". The 1e15 bound keeps the cast to qint64 in range.
QString secondsText(double value) {
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 1e15) {
        return QString::number(static_cast<qint64>(value));
    }
    return QString::number(value, 'g', 15);
}

// Gives the label, then one blank cell for each remaining column, so every row is as wide as the
// columns even when values are missing.
QStringList emptyRow(const SummaryTable& table, const QString& label) {
    QStringList row;
    row.reserve(table.columns.size());
    row.append(label);
    for (qsizetype c = 1; c < table.columns.size(); ++c) {
        row.append(QString());
    }
    return row;
}

// Minute 125 gives hour 2. Minutes outside the day give -1, and callers skip those rows rather
// than index their 24-entry arrays with them.
int hourIndex(int minute) {
    return minute >= 0 && minute < kMinutesPerDay ? minute / 60 : -1;
}

/** A summary column as its report declares it: the grid's key, the header (marked for
    translation in the "Summaries" context) and the CSV's English name where it differs. */
struct ColumnText {
    const char* key;
    const char* header;
    // When null, the untranslated header text is also the CSV name.
    const char* csvName = nullptr;
};

constexpr ColumnText kHourColumn = {"Hour", QT_TRANSLATE_NOOP("Summaries", "Hour")};
constexpr ColumnText kPortColumn = {"Port", QT_TRANSLATE_NOOP("Summaries", "Port")};

constexpr ColumnText kPortAvailabilityColumns[] = {
    {"MaxPortsInUse", QT_TRANSLATE_NOOP("Summaries", "Maximum Ports In Use"), "Max ports in use"},
    {"minPortsAvailableToTakeCalls",
     QT_TRANSLATE_NOOP("Summaries", "Min Ports Available To Take Calls"),
     "Minimum ports available to take calls"},
};

constexpr ColumnText kCallCountColumns[] = {
    {"InboundCalls", QT_TRANSLATE_NOOP("Summaries", "Inbound Calls")},
    {"MWIDialouts", QT_TRANSLATE_NOOP("Summaries", "MWI Dialouts")},
    {"NotificationDialouts", QT_TRANSLATE_NOOP("Summaries", "Notification Dialouts")},
    {"TRAPDialouts", QT_TRANSLATE_NOOP("Summaries", "TRAP Dialouts")},
};

// These reuse the grid keys of the call counts, since a table holds either counts or seconds,
// never both.
constexpr ColumnText kCallSecondsColumns[] = {
    {"InboundCalls", QT_TRANSLATE_NOOP("Summaries", "Inbound Call Seconds")},
    {"MWIDialouts", QT_TRANSLATE_NOOP("Summaries", "MWI Dialout Seconds")},
    {"NotificationDialouts", QT_TRANSLATE_NOOP("Summaries", "Notification Dialout Seconds")},
    {"TRAPDialouts", QT_TRANSLATE_NOOP("Summaries", "TRAP Dialout Seconds")},
};

// Order matters. condenseCapacity fills cells in this order, and summaryTotals treats column 1 as
// a highest value and columns 2 to 4 as erlang means.
constexpr ColumnText kCapacityColumns[] = {
    {"HighestBusyPorts", QT_TRANSLATE_NOOP("Summaries", "Highest Busy Ports"),
     "Highest busy ports"},
    {"CarriedErlangs", QT_TRANSLATE_NOOP("Summaries", "Carried Erlangs"), "Carried erlangs"},
    {"InboundErlangs", QT_TRANSLATE_NOOP("Summaries", "Inbound Erlangs"), "Inbound erlangs"},
    {"DialoutErlangs", QT_TRANSLATE_NOOP("Summaries", "Dial-out Erlangs"), "Dial-out erlangs"},
    {"CallsStarted", QT_TRANSLATE_NOOP("Summaries", "Calls Started"), "Calls started"},
    {"AllBusySeconds", QT_TRANSLATE_NOOP("Summaries", "Seconds With Every Port Busy"),
     "Seconds with every port busy"},
};

/** A report's summary: its caption, the column that labels the rows, then its values. The
    grid, the day report and the CSV file all take their headers from here. */
struct SummaryLayout {
    ReportKind kind;
    const char* caption;
    ColumnText label;
    std::span<const ColumnText> values;
};

// emptySummaryTable finds its layout here by kind, so a kind without an entry gets no caption and
// no columns.
constexpr SummaryLayout kSummaryLayouts[] = {
    {ReportKind::PortAvailability,
     QT_TRANSLATE_NOOP("Summaries", "Port Availability Summary Information"), kHourColumn,
     kPortAvailabilityColumns},
    {ReportKind::CallTraffic, QT_TRANSLATE_NOOP("Summaries", "Call Traffic Summary"), kHourColumn,
     kCallCountColumns},
    {ReportKind::CallDistribution, QT_TRANSLATE_NOOP("Summaries", "Call Distribution Summary"),
     kPortColumn, kCallCountColumns},
    {ReportKind::PortTimeUse, QT_TRANSLATE_NOOP("Summaries", "Port Time Use Summary"),
     kPortColumn, kCallSecondsColumns},
    {ReportKind::Capacity, QT_TRANSLATE_NOOP("Summaries", "Capacity Summary"), kHourColumn,
     kCapacityColumns},
};

// Translates the header each time it is called, so it follows the current language. The CSV name
// falls back to the English source text of the header, so a CSV file does not change with the
// language.
SummaryColumn summaryColumn(const ColumnText& text) {
    return {QCoreApplication::translate("Summaries", text.header), QString::fromLatin1(text.key),
            QString::fromLatin1(text.csvName ? text.csvName : text.header)};
}

const char* fileStem(ReportKind kind) {
    switch (kind) {
        case ReportKind::PortAvailability:
            return "PortAvailabilitySummary_";
        case ReportKind::CallTraffic:
            return "CallTrafficSummary_";
        case ReportKind::CallDistribution:
            return "CallDistributionSummary_";
        case ReportKind::PortTimeUse:
            return "PortTimeUseSummary_";
        case ReportKind::Capacity:
            return "CapacitySummary_";
    }
    // Reached only for a value outside the named kinds.
    return "Summary_";
}

/** Rows of a per-port table by port, so each port is found in one look-up. */
template <typename Row>
QHash<int, const Row*> byPort(const std::vector<Row>& rows) {
    // When several rows share a port, the first one wins. The pointers point into rows and stay
    // valid only while that vector lives.
    QHash<int, const Row*> index;
    index.reserve(static_cast<qsizetype>(rows.size()));
    for (const Row& row : rows) {
        if (!index.contains(row.port)) {
            index.insert(row.port, &row);
        }
    }
    return index;
}

// Ports are numbered 1 through the number of rows. A number with no row keeps its blank cells and
// adds a missing-port message, and its row is still appended, so the table always has rows.size()
// rows.
template <typename Row, typename Values>
SummaryTable condensePerPort(ReportKind kind, const std::vector<Row>& rows,
                             const PortDictionary& ports, Values values) {
    SummaryTable table = emptySummaryTable(kind);
    const QHash<int, const Row*> index = byPort(rows);
    const int count = static_cast<int>(rows.size());
    for (int p = 1; p <= count; ++p) {
        QStringList cells = emptyRow(table, ports.portNameOf(p));
        if (const Row* row = index.value(p, nullptr)) {
            const QStringList v = values(*row);
            // Copies at most one value per value column: extra values are dropped and missing ones
            // leave blanks.
            for (qsizetype c = 0; c < v.size() && c + 1 < cells.size(); ++c) {
                cells[c + 1] = v[c];
            }
        } else {
            table.messages.append(missingPortMessage(kind, p));
        }
        table.rows.append(cells);
    }
    return table;
}

}  // namespace

SummaryTable emptySummaryTable(ReportKind kind) {
    SummaryTable table;
    table.kind = kind;
    for (const SummaryLayout& layout : kSummaryLayouts) {
        if (layout.kind != kind) {
            continue;
        }
        table.caption = QCoreApplication::translate("Summaries", layout.caption);
        table.columns.append(summaryColumn(layout.label));
        for (const ColumnText& value : layout.values) {
            table.columns.append(summaryColumn(value));
        }
    }
    return table;
}

bool isHourlySummary(ReportKind kind) {
    return kind == ReportKind::PortAvailability || kind == ReportKind::CallTraffic ||
           kind == ReportKind::Capacity;
}

// Row numbers are clamped to 1 .. 24 and shifted to a zero-based hour: 11 gives "10:00–10:59", and
// 0 or less gives "00:00–00:59". arg fills both %1 markers with the same padded hour.
QString clockHourText(int hour) {
    const int h = std::clamp(hour, 1, kHours) - 1;
    return QStringLiteral("%1:00\u2013%1:59").arg(h, 2, 10, QLatin1Char('0'));
}

QString clockHourLabel(const SummaryTable& table, int row) {
    const QString hour = clockHourText(row + 1);
    // value() returns false past the end of partialRows, so a table that was never marked gets
    // plain labels.
    return table.partialRows.value(row)
               ? QCoreApplication::translate("Summaries", "%1 (partial)").arg(hour)
               : hour;
}

void markSummaryCoverage(SummaryTable& table, int coveredFrom, int coveredTo) {
    // Nothing to do for per-port tables or when the coverage spans the whole day, 0 .. 1439.
    if (!isHourlySummary(table.kind) || (coveredFrom <= 0 && coveredTo >= kHours * 60 - 1)) {
        return;
    }
    for (int h = 0; h < table.rows.size() && h < kHours; ++h) {
        QStringList& row = table.rows[h];
        const int first = h * 60;
        const int last = first + 59;
        // With coverage 605 .. 1090 (10:05 to 18:10), hour 9 (540 .. 599) ends before 605 and
        // loses its values. Hour 10 (600 .. 659) starts before 605 and is marked partial, as is
        // hour 18 (1080 .. 1139). Hour 19 starts at 1140 and is blanked.
        if (last < coveredFrom || first > coveredTo) {
            for (int c = 1; c < row.size(); ++c) {
                row[c].clear();
            }
        } else if (first < coveredFrom || last > coveredTo) {
            //: an hour of a summary that the day's records cover only in part
            row[0] = QCoreApplication::translate("Summaries", "%1 (partial)").arg(row.value(0));
            // partialRows grows only when some hour is partial. resize keeps earlier flags and
            // sets the new ones to false.
            table.partialRows.resize(table.rows.size(), false);
            table.partialRows[h] = true;
        }
    }
}

QStringList summaryTotals(const SummaryTable& table) {
    QStringList totals;
    // Port availability is the one kind whose columns take a maximum and a minimum over the day
    // instead of a sum.
    const bool extremes = table.kind == ReportKind::PortAvailability;
    const bool capacity = table.kind == ReportKind::Capacity;
    //: first cell of the line under a summary grid
    totals << (extremes || capacity ? QCoreApplication::translate("Summaries", "Day")
                                    : QCoreApplication::translate("Summaries", "Total"));
    for (int c = 1; c < table.columns.size(); ++c) {
        // Port availability: column 1 is the most ports in use, column 2 the fewest free.
        std::optional<double> value;
        // Capacity: the day's highest busy count, and erlangs as the mean over the hours
        // (the day's carried traffic); counts and seconds add up.
        const bool highest = capacity && c == 1;
        const bool mean = capacity && c >= 2 && c <= 4;
        // Counts only the cells that parse as numbers in this column, so blanked hours neither add
        // to the sum nor to the divisor of a mean.
        int measured = 0;
        for (const QStringList& row : table.rows) {
            bool ok = false;
            // Blank and cleared cells fail to parse and are skipped, so a column with no numbers
            // gets an empty total.
            const double v = row.value(c).trimmed().toDouble(&ok);
            if (!ok) {
                continue;
            }
            ++measured;
            if (!value) {
                value = v;
            } else if (highest) {
                value = std::max(*value, v);
            } else if (!extremes) {
                *value += v;
            } else {
                value = c == 1 ? std::max(*value, v) : std::min(*value, v);
            }
        }
        if (value && mean) {
            // With carried erlangs of 1.000 and 2.000 and one blank hour, the sum is 3 over 2
            // measured hours, which prints as "1.500".
            totals << QString::number(*value / measured, 'f', 3);
            continue;
        }
        // Sums go through secondsText, so whole totals show no decimals.
        totals << (value ? secondsText(*value) : QString());
    }
    return totals;
}

SummaryTable condensePortAvailability(const std::vector<PortAvailabilityRow>& rows) {
    SummaryTable table = emptySummaryTable(ReportKind::PortAvailability);
    std::array<int, kHours> minimum;
    std::array<int, kHours> maximum;
    std::array<bool, kHours> seen{};
    minimum.fill(1000);
    maximum.fill(0);
    for (const PortAvailabilityRow& row : rows) {
        const int h = hourIndex(row.minute);
        if (h < 0) {
            continue;
        }
        // The first row of an hour sets its minimum: a fixed start of 1000 would cap every
        // larger count at 1000.
        minimum[h] = seen[h] ? std::min(minimum[h], row.minLinesAvailableToTakeCalls)
                             : row.minLinesAvailableToTakeCalls;
        seen[h] = true;
        // Counts are assumed to be zero or more, so 0 is a safe start for the maximum.
        maximum[h] = std::max(maximum[h], row.maxLinesInUse);
    }
    for (int h = 0; h < kHours; ++h) {
        // Column order is the label, the most in use, then the fewest available, matching
        // kPortAvailabilityColumns.
        table.rows.append({blankNum(h + 1), blankNum(maximum[h]), blankNum(minimum[h])});
    }
    return table;
}

SummaryTable condenseCallTraffic(const std::vector<CallTrafficRow>& rows) {
    SummaryTable table = emptySummaryTable(ReportKind::CallTraffic);
    struct Sums {
        qint64 inbound = 0, mwi = 0, notification = 0, trap = 0;
    };
    std::array<Sums, kHours> sums{};
    // Sums use qint64 so a busy day's counts cannot overflow int. Rows whose minute lies outside
    // the day are ignored.
    for (const CallTrafficRow& row : rows) {
        const int h = hourIndex(row.minute);
        if (h < 0) {
            continue;
        }
        sums[h].inbound += row.inboundCalls;
        sums[h].mwi += row.mwiDialouts;
        sums[h].notification += row.notificationDialouts;
        sums[h].trap += row.trapDialouts;
    }
    for (int h = 0; h < kHours; ++h) {
        const Sums& s = sums[h];
        table.rows.append(
            {blankNum(h + 1), num(s.inbound), num(s.mwi), num(s.notification), num(s.trap)});
    }
    return table;
}

SummaryTable condenseCallDistribution(const std::vector<CallDistributionRow>& rows,
                                      const PortDictionary& ports) {
    // The lambda's cells follow kCallCountColumns' order.
    return condensePerPort(ReportKind::CallDistribution, rows, ports,
                           [](const CallDistributionRow& r) {
                               return QStringList{num(r.inboundCalls), num(r.mwiDialouts),
                                                  num(r.notificationDialouts), num(r.trapDialouts)};
                           });
}

SummaryTable condensePortTimeUse(const std::vector<PortTimeUsageRow>& rows,
                                 const PortDictionary& ports) {
    return condensePerPort(ReportKind::PortTimeUse, rows, ports, [](const PortTimeUsageRow& r) {
        return QStringList{secondsText(r.inboundCallSeconds), secondsText(r.mwiDialoutSeconds),
                           secondsText(r.notificationDialoutSeconds),
                           secondsText(r.trapDialoutSeconds)};
    });
}

SummaryTable condenseCapacity(const CapacityResult& capacity) {
    SummaryTable table = emptySummaryTable(ReportKind::Capacity);
    const auto erlangs = [](double value) { return QString::number(value, 'f', 3); };
    // Rows follow capacity.hours in order, each labelled with its own hour plus one.
    for (const CapacityHour& h : capacity.hours) {
        if (h.seconds == 0) {
            // An hour the clock skipped: no seconds, nothing to measure.
            table.rows.append({blankNum(h.hour + 1), QString(), QString(), QString(), QString(),
                               num(h.callsStarted), QString()});
            continue;
        }
        table.rows.append({blankNum(h.hour + 1), num(h.highestBusy), erlangs(h.carried),
                           erlangs(h.inbound), erlangs(h.dialout), num(h.callsStarted),
                           num(h.allBusySeconds)});
    }
    return table;
}

SummaryTable loadSummary(ReportKind kind, QSqlDatabase db, const PortDictionary& ports,
                         QString* error) {
    QString readError;
    SummaryTable table;
    switch (kind) {
        case ReportKind::PortAvailability:
            table = condensePortAvailability(readPortAvailability(db, &readError));
            break;
        case ReportKind::CallTraffic:
            table = condenseCallTraffic(readCallTraffic(db, &readError));
            break;
        case ReportKind::CallDistribution:
            table = condenseCallDistribution(readCallDistribution(db, &readError), ports);
            break;
        case ReportKind::PortTimeUse:
            table = condensePortTimeUse(readPortTimeUsage(db, &readError), ports);
            break;
        case ReportKind::Capacity:
            // Computed from the loaded calls, not stored: see condenseCapacity().
            table = emptySummaryTable(kind);
            break;
    }
    if (!readError.isEmpty()) {
        // On any read error the rows are dropped, even if some were condensed, so the caller never
        // shows a partial table.
        table = emptySummaryTable(kind);
    }
    // The error is always written, so an earlier message is cleared on success.
    if (error) {
        *error = readError;
    }
    return table;
}

QString missingPortMessage(ReportKind kind, int port) {
    // The table's name stays as it is: it names the stored table.
    const QString where = kind == ReportKind::PortTimeUse ? QStringLiteral("PortTimeUsage")
                                                          : QStringLiteral("Call Distribution");
    //: %1 is a port number, %2 the name of a result table
    return QCoreApplication::translate("Summaries",
                                       "Error, could not find port #%1 in the %2 database.")
        .arg(QString::number(port), where);
}

QByteArray summaryCsvBytes(const SummaryTable& table) {
    CsvWriter csv(CsvWriter::Quoting::Never);
    QStringList header;
    for (const SummaryColumn& column : table.columns) {
        header << column.csvName;
    }
    // The joined header goes out as a single cell. With quoting set to Never, its commas pass
    // through as separators.
    csv << header.join(QStringLiteral(", "));
    csv.endLine();
    for (qsizetype i = 0; i < table.rows.size(); ++i) {
        // The first field of each data line is the row number 1 .. n, not the row's label text, so
        // port names never appear in the file.
        csv << qint64(i + 1);
        const QStringList& cells = table.rows[i];
        for (qsizetype c = 1; c < table.columns.size(); ++c) {
            // Cells are trimmed to drop blankNum's space. A short row is padded with empty fields
            // so each line has as many fields as there are columns.
            csv.cell(c < cells.size() ? cells[c].trimmed() : QString());
        }
        csv.endLine();
    }
    return csv.bytes();
}

QString defaultCsvFileName(ReportKind kind, const QDate& day, const QString& documentsDir) {
    const QDate date = day.isValid() ? day : QDate::currentDate();
    const QString name = QString::fromLatin1(fileStem(kind)) + date.toString(Qt::ISODate) +
                         QStringLiteral(".csv");
    // QDir::filePath joins the directory and the name with a separator. A relative documentsDir
    // gives a relative path.
    return QDir(documentsDir).filePath(name);
}

}  // namespace tarvelin
