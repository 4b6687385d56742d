#include "cli/TableCsv.h"

#include "core/data/WallClock.h"

#include <charconv>
#include <cmath>

namespace tarvelin {

namespace {

/**
 * A CSV text built straight as UTF-8 bytes: the result tables are mostly numbers, written
 * without a string per field.
 */
class CsvBuilder {
public:
    explicit CsvBuilder(const QStringList& header) { line(header); }
    void line(const QStringList& fields) {
        for (const QString& field : fields) {
            *this << field;
        }
        endLine();
    }
    CsvBuilder& operator<<(qint64 value) {
        separate();
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        m_bytes.append(digits, end - digits);
        return *this;
    }
    CsvBuilder& operator<<(std::optional<int> value) {
        if (value) {
            return *this << qint64(*value);
        }
        separate();
        return *this;
    }
    CsvBuilder& operator<<(const QString& field) {
        separate();
        m_bytes += csvField(field).toUtf8();
        return *this;
    }
    CsvBuilder& operator<<(int value) { return *this << qint64(value); }
    CsvBuilder& operator<<(double) = delete;  // a real goes through csvNumber()
    void endLine() {
        m_bytes.append("\r\n", 2);
        m_lineStart = true;
    }
    QByteArray bytes() const { return m_bytes; }

private:
    void separate() {
        if (!m_lineStart) {
            m_bytes += ',';
        }
        m_lineStart = false;
    }
    QByteArray m_bytes;
    bool m_lineStart = true;
};

QString num(qint64 value) {
    return QString::number(value);
}

QStringList names(std::initializer_list<const char*> columns) {
    QStringList list;
    for (const char* c : columns) {
        list << QString::fromLatin1(c);
    }
    return list;
}

}  // namespace

QString csvText(const QString& text) {
    // A spreadsheet reads a cell that begins with one of these as a formula.
    static const QString formulaStart = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formulaStart.contains(text.front())) {
        return QLatin1Char('\'') + text;
    }
    return text;
}

QString csvField(const QString& input) {
    bool quote = false;
    bool nul = false;
    for (const QChar c : input) {
        switch (c.unicode()) {
            case 0:
                nul = true;
                break;
            case ',':
            case '"':
            case '\r':
            case '\n':
                quote = true;
                break;
            default:
                break;
        }
    }
    if (!quote && !nul) {
        return input;
    }
    QString text = input;
    text.remove(QChar(0));  // a NUL ends the text for many readers of CSV files
    if (!quote) {
        return text;
    }
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString csvNumber(double value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15) {
        return QString::number(static_cast<qint64>(value));
    }
    return QString::number(value, 'g', 17);
}

QString csvNumber(std::optional<int> value) {
    return value ? QString::number(*value) : QString();
}

QByteArray tableCsvBytes(std::span<const RawPortRecord> rows) {
    QByteArray out =
        CsvBuilder(names({"Port", "CallType", "StartTime", "LinesAvailableToTakeCalls",
                          "LinesInUse", "StartMinute", "EndTime", "Seconds", "EndMinute"}))
            .bytes();
    // A busy day has hundreds of thousands of rows of numbers and times, none of which ever
    // needs quoting: written straight as bytes, with no string per field.
    out.reserve(out.size() + static_cast<qsizetype>(rows.size()) * 80);
    char line[256];
    for (const RawPortRecord& r : rows) {
        char* p = line;
        auto number = [&p](qint64 v, char after) {
            p = std::to_chars(p, p + 24, v).ptr;
            *p++ = after;
        };
        auto time = [&p](qint64 t) {
            formatWallClock(t, p);
            p += 19;
            *p++ = ',';
        };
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

QByteArray tableCsvBytes(const std::vector<PortAvailabilityRow>& rows) {
    CsvBuilder csv(names({"Minute", "MinLinesAvailableToTakeCalls", "MaxLinesInUse",
                          "LastMinLinesAvailableToTakeCalls", "LastMaxLinesInUse"}));
    for (const PortAvailabilityRow& r : rows) {
        csv << r.minute << r.minLinesAvailableToTakeCalls << r.maxLinesInUse
            << r.lastMinLinesAvailableToTakeCalls << r.lastMaxLinesInUse;
        csv.endLine();
    }
    return csv.bytes();
}

QByteArray tableCsvBytes(const std::vector<CallTrafficRow>& rows) {
    CsvBuilder csv(
        names({"Minute", "InboundCalls", "MWIDialouts", "NotificationDialouts", "TRAPDialouts"}));
    for (const CallTrafficRow& r : rows) {
        csv << r.minute << r.inboundCalls << r.mwiDialouts << r.notificationDialouts
            << r.trapDialouts;
        csv.endLine();
    }
    return csv.bytes();
}

QByteArray tableCsvBytes(const std::vector<CallDistributionRow>& rows) {
    CsvBuilder csv(names({"Port", "PortName", "InboundCalls", "MWIDialouts", "NotificationDialouts",
                          "TRAPDialouts"}));
    for (const CallDistributionRow& r : rows) {
        csv << r.port << csvText(r.portName) << r.inboundCalls << r.mwiDialouts
            << r.notificationDialouts << r.trapDialouts;
        csv.endLine();
    }
    return csv.bytes();
}

QByteArray tableCsvBytes(const std::vector<PortTimeUsageRow>& rows) {
    CsvBuilder csv(names({"Port", "PortName", "InboundCalls", "InboundCallSeconds", "MWIDialouts",
                          "MWIDialoutSeconds", "NotificationDialouts", "NotificationDialoutSeconds",
                          "TRAPDialouts", "TRAPDialoutSeconds"}));
    for (const PortTimeUsageRow& r : rows) {
        csv.line({num(r.port), csvText(r.portName), num(r.inboundCalls),
                  csvNumber(r.inboundCallSeconds), num(r.mwiDialouts),
                  csvNumber(r.mwiDialoutSeconds), num(r.notificationDialouts),
                  csvNumber(r.notificationDialoutSeconds), num(r.trapDialouts),
                  csvNumber(r.trapDialoutSeconds)});
    }
    return csv.bytes();
}

QByteArray tableCsvBytes(const std::vector<CapacityMinute>& rows) {
    CsvBuilder csv(names({"Minute", "HighestBusy", "LowestBusy", "MeanBusy", "CallsStarted"}));
    for (const CapacityMinute& r : rows) {
        csv << r.minute << r.highest << r.lowest
            << (r.mean ? QString::number(*r.mean, 'f', 4) : QString()) << r.callsStarted;
        csv.endLine();
    }
    return csv.bytes();
}

QByteArray capacityFiguresCsvBytes(const CapacityFigures& f) {
    const auto clock = [](const QTime& time) {
        return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
    };
    const auto real = [](double value, int decimals) {
        return QString::number(value, 'f', decimals);
    };
    CsvBuilder csv(names({"Name", "Value"}));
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
    };
    for (const auto& [name, value] : figures) {
        csv.line({QString::fromLatin1(name), value});
    }
    return csv.bytes();
}

}  // namespace tarvelin
