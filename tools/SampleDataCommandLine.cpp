/*
 * Declares the sample-data generator's options on a QCommandLineParser and turns a parsed command
 * line into a CommandLine plus one error message. Reader wraps the parser and keeps only the first
 * failure, so later reads become no-ops and the user sees the earliest problem. readCommandLine
 * reads the outputs and the numbers, then the time zone and the dates, and stops early on syntax
 * errors. It then works out the first day and the day count from whichever of start, end, days,
 * busy day or "yesterday" was given, and finally calls validateOptions for the range checks.
 */
#include "SampleDataCommandLine.h"

#include <limits>
#include <optional>
#include <type_traits>

namespace tarvelin::sampledata {

namespace {

// Every option name and help text here is plain ASCII, so Latin-1 conversion is enough.
QString s(const char* text) {
    return QString::fromLatin1(text);
}

/** Collects the first error; later reads become no-ops. */
class Reader {
public:
    // Only a reference is kept: the parser must outlive the Reader.
    explicit Reader(const QCommandLineParser& parser) : m_parser(parser) {}

    bool isSet(const char* name) const { return m_parser.isSet(s(name)); }
    QString text(const char* name) const { return m_parser.value(s(name)); }

    // Leaves target untouched when the option is absent or an earlier error exists, so the
    // caller's default stays in place.
    template <typename T>
    void number(const char* name, T& target) {
        if (!m_error.isEmpty() || !isSet(name)) {
            return;
        }
        bool ok = false;
        const QString value = text(name).trimmed();
        // quint64 is parsed unsigned, because parsing it as qint64 would reject values above the
        // signed maximum.
        if constexpr (std::is_same_v<T, quint64>) {
            target = value.toULongLong(&ok);
        } else {
            const qint64 n = value.toLongLong(&ok);
            // A narrower T fails the same way as a non-number when out of range: for a quint8
            // target, "300" parses but exceeds 255 and is reported.
            ok = ok && n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max();
            if (ok) {
                target = T(n);
            }
        }
        if (!ok) {
            fail(QStringLiteral("The value of --%1 must be a whole number; \"%2\" was given.")
                     .arg(s(name), value));
        }
    }

    // Returns nullopt both when the option is absent and when it is malformed; the caller tells
    // the two apart through error(). The format must match exactly: a single-digit month such as
    // "2024-3-01" is invalid.
    std::optional<QDate> date(const char* name) {
        if (!m_error.isEmpty() || !isSet(name)) {
            return std::nullopt;
        }
        const QDate d = QDate::fromString(text(name).trimmed(), QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid()) {
            fail(QStringLiteral(
                     "The value of --%1 must be a date written YYYY-MM-DD; \"%2\" was given.")
                     .arg(s(name), text(name)));
            return std::nullopt;
        }
        return d;
    }

    // Keeps only the first message, so the order of checks in readCommandLine decides which
    // problem is reported.
    void fail(const QString& message) {
        if (m_error.isEmpty()) {
            m_error = message;
        }
    }
    const QString& error() const { return m_error; }

private:
    const QCommandLineParser& m_parser;
    QString m_error;
};

}  // namespace

// The fourth element of an entry is the default value that the parser shows in --help.
void addCommandLineOptions(QCommandLineParser& parser) {
    parser.addOptions({
        {s("out"), s("Write the backup file FILE (built in FILE.tmp, then renamed)."), s("FILE")},
        {s("template"),
         s("Empty backup template to copy (default: RawServerData_clean.mdb beside this "
           "program). When missing, the tables are created from the built-in layout."),
         s("FILE")},
        {s("pg-sql"),
         s("Also write DIR/rpt.sql and DIR/dir.sql: PostgreSQL COPY data for the stand-in "
           "server."),
         s("DIR")},
        {s("seed"), s("Random seed; the same seed and options give the same rows (default 1)."),
         s("N"), s("1")},
        {s("ports"), s("Number of ports, named \"Port 1\" to \"Port N\" (default 48)."), s("N"),
         s("48")},
        {s("dialout-ports"), s("How many of the last ports only dial out (default 4)."), s("K"),
         s("4")},
        {s("start-date"), s("First local day to simulate."), s("YYYY-MM-DD")},
        {s("end-date"), s("Last local day to simulate."), s("YYYY-MM-DD")},
        {s("days"), s("Number of local days (default 1)."), s("N")},
        {s("days-ending-yesterday"),
         s("Simulate the N local days that end yesterday (in the chosen time zone)."), s("N")},
        {s("calls-per-day"),
         s("Calls offered on a weekday; days vary by a few percent, Saturdays get 30% and "
           "Sundays 20% (default 6000)."),
         s("N"), s("6000")},
        {s("busy-day"),
         s("One day that gets exactly --busy-calls calls offered (alone, unless other days are "
           "chosen that include it)."),
         s("YYYY-MM-DD")},
        {s("busy-calls"), s("Calls offered on the busy day."), s("N")},
        {s("time-zone"),
         s("IANA time zone of the server's users, e.g. Europe/Berlin (default: this system's "
           "zone)."),
         s("ZONE")},
        {s("oddities"),
         s("Leave out a few hang-up rows and put a call across every local midnight.")},
    });
}

ParsedCommandLine readCommandLine(const QCommandLineParser& parser, const QDateTime& nowUtc,
                                  const QString& defaultTemplate) {
    // Fills result.commandLine and result.error; on any error the rest of the command line may be
    // partly filled and must not be used.
    ParsedCommandLine result;
    CommandLine& cl = result.commandLine;
    GeneratorOptions& o = cl.options;
    Reader r(parser);

    cl.outFile = r.text("out");
    cl.pgSqlDir = r.text("pg-sql");
    // The default template is always stored; whether the file exists is decided later.
    cl.templateFile = r.isSet("template") ? r.text("template") : defaultTemplate;
    if (cl.outFile.isEmpty() && cl.pgSqlDir.isEmpty()) {
        r.fail(s("Nothing to write: give --out FILE, --pg-sql DIR or both."));
    }

    r.number("seed", o.seed);
    r.number("ports", o.ports);
    r.number("dialout-ports", o.dialoutPorts);
    r.number("calls-per-day", o.callsPerDay);
    o.oddities = r.isSet("oddities");

    if (r.isSet("time-zone")) {
        // QTimeZone takes the IANA id as a byte array; an unknown id yields an invalid zone, which
        // is caught just below.
        o.timeZone = QTimeZone(r.text("time-zone").trimmed().toLatin1());
        if (!o.timeZone.isValid()) {
            r.fail(QStringLiteral("Unknown time zone \"%1\": give an IANA name such as "
                                  "Europe/Berlin or America/New_York.")
                       .arg(r.text("time-zone")));
        }
    }

    const std::optional<QDate> start = r.date("start-date");
    const std::optional<QDate> end = r.date("end-date");
    const std::optional<QDate> busy = r.date("busy-day");
    // Kept optional so that a given --days can be told apart from the default of 1 when checking
    // for conflicts.
    std::optional<int> days;
    if (r.isSet("days")) {
        int n = 0;
        r.number("days", n);
        days = n;
    }
    if (r.isSet("days-ending-yesterday")) {
        // The conflict is recorded, but the count is still read; with the first-error rule, only
        // the conflict message is shown.
        if (start || end || days) {
            r.fail(
                s("--days-ending-yesterday cannot be combined with --start-date, --end-date "
                  "or --days."));
        }
        int n = 0;
        r.number("days-ending-yesterday", n);
        days = n;
    }
    if (busy) {
        o.busyDay = *busy;
        // A missing --busy-calls is reported first; the following number() call is then a no-op.
        if (!r.isSet("busy-calls")) {
            r.fail(s("--busy-day needs --busy-calls N, the number of calls on that day."));
        }
        r.number("busy-calls", o.busyCalls);
    } else if (r.isSet("busy-calls")) {
        r.fail(s("--busy-calls needs --busy-day YYYY-MM-DD, the day that gets those calls."));
    }
    // Stops before the date arithmetic, which would otherwise run on values that failed to parse.
    if (!r.error().isEmpty()) {
        result.error = r.error();
        return result;
    }

    o.days = days.value_or(1);
    if (start && end) {
        // Both ends count: a start one day before the end gives a span of 2.
        const qint64 span = start->daysTo(*end) + 1;
        if (span < 1) {
            r.fail(s("--end-date lies before --start-date."));
        } else if (days && *days != span) {
            r.fail(QStringLiteral("--start-date to --end-date is %1 days, but --days says %2: "
                                  "give only two of the three.")
                       .arg(span)
                       .arg(*days));
        }
        o.firstDay = *start;
        // Capping at kMaxDays + 1 keeps a huge span from overflowing int while still failing the
        // later days check in validateOptions.
        o.days = int(std::min<qint64>(span, kMaxDays + 1));
    } else if (start) {
        o.firstDay = *start;
    } else if (end) {
        // Ends the run on the given end date: with --days 3, the first day is two days before it.
        o.firstDay = end->addDays(1 - o.days);
    } else if (busy && !r.isSet("days-ending-yesterday")) {
        o.firstDay = *busy;
    } else {
        // "Yesterday" is the local date in the chosen zone, one day before the date of nowUtc
        // there, so the result does not depend on the machine's clock.
        const QDate yesterday = nowUtc.toTimeZone(o.timeZone).date().addDays(-1);
        o.firstDay = yesterday.addDays(1 - o.days);
    }

    // Range checks run only when reading succeeded, so a parse error is not masked by a derived
    // range error.
    if (r.error().isEmpty()) {
        r.fail(validateOptions(o));
    }
    result.error = r.error();
    return result;
}

}  // namespace tarvelin::sampledata
