/*
 * Holds the table of tarvelin-report's options and the readers that check each option's value and
 * store it in ReportOptions. Each table entry gives the option's name, its argument, its --help
 * section, the command forms it belongs to as a bit mask, its shape in the usage lines, its help
 * text and its reader. A reader returns an empty string when the value is taken, and otherwise a
 * message that names the option. The same table builds the --help text: usageItems and wrapped
 * make the usage lines of each form, and sectionText and optionEntry make the option list, section
 * by section. commandOption finds an entry by its long name.
 */
#include "cli/CommandOptions.h"

#include "cli/CommandLine.h"
#include "core/acquire/ServerPortList.h"
#include "core/reports/Capacity.h"
#include "core/support/ProcessTimeZone.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <type_traits>

namespace tarvelin {

namespace {

/** Empty when \a text is a day of the form YYYY-MM-DD, put in \a day; else what is wrong. */
QString dayError(const QString& option, const QString& text, QDate* day) {
    // Anchored at both ends, so the shape must be exact: four, two and two digits. A month or day
    // written with one digit fails here.
    static const QRegularExpression shape(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch()) {
        return QStringLiteral("%1 '%2' is not a date of the form YYYY-MM-DD").arg(option, text);
    }
    *day = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!day->isValid()) {
        return QStringLiteral("%1 '%2' is not a real date").arg(option, text);
    }
    return {};
}

/** The minute of the day of \a option's "HH:MM" \a text, put in \a minute; else what is wrong. */
QString minuteError(const QString& option, const QString& text, int* minute) {
    // One or two hour digits and exactly two minute digits, so "7:05" passes the shape and "7:5"
    // does not.
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch m = shape.match(text);
    // Without a match, captured() gives an empty string and toInt() gives 0. The hasMatch() test
    // below rejects that case before the numbers matter.
    const int hour = m.captured(1).toInt();
    const int minutes = m.captured(2).toInt();
    // The shape allows 99:99, so the ranges are checked here: "24:00" and "12:60" are both
    // refused.
    if (!m.hasMatch() || hour > 23 || minutes > 59) {
        return QStringLiteral("%1 '%2' is not a time of the form HH:MM").arg(option, text);
    }
    *minute = hour * 60 + minutes;
    return {};
}

/** Empty when \a text is a whole number from \a least to \a most, put in \a to; else
    "OPTION 'TEXT' is not a number of \a what". */
template <typename Number>
QString numberError(const QString& option, const QString& text, std::type_identity_t<Number> least,
                    std::type_identity_t<Number> most, const char* what, Number* to) {
    // Number is deduced from \a to alone, because least and most use type_identity_t. That lets
    // int literals such as 1 serve as bounds for a long long target.
    bool ok = false;
    Number value = 0;
    // ok is false for text that is not a whole number and for a value the type cannot hold. Too
    // large a value is refused like any other bad text.
    if constexpr (std::is_same_v<Number, int>) {
        value = text.toInt(&ok);
    } else {
        value = text.toLongLong(&ok);
    }
    // least and most are both inclusive.
    if (!ok || value < least || value > most) {
        return QStringLiteral("%1 '%2' is not a number of %3")
            .arg(option, text, QLatin1String(what));
    }
    *to = value;
    return {};
}

// The same as numberError, but for a field that stays unset until given. A bad value leaves the
// optional unchanged, so an earlier good value of the same option survives.
template <typename Number>
QString optionalNumberError(const QString& option, const QString& text,
                            std::type_identity_t<Number> least, std::type_identity_t<Number> most,
                            const char* what, std::optional<Number>* to) {
    Number value{};
    QString error = numberError(option, text, least, most, what, &value);
    if (error.isEmpty()) {
        *to = value;
    }
    return error;
}

/** A percentage as a share (1 for 1%): above 0 (or from 0, with \a zero) and below 100. */
QString shareError(const QString& option, const QString& text, bool zero, double* share) {
    bool ok = false;
    const double percent = text.toDouble(&ok);
    // A share too small for a double to hold (1e-323 %) is 0, and would be taken as 0.
    const bool holds = percent == 0 || std::isnormal(percent / 100);
    // With zero, 0 is allowed; without it, 0 is refused. 100 and above are refused either way. For
    // example, "1" gives a share of 0.01 and "0.5" gives 0.005.
    if (!ok || !holds || !((zero ? percent >= 0 : percent > 0) && percent < 100)) {
        return QStringLiteral("%1 '%2' is not a percentage %3 (e.g. 1 for 1%)")
            .arg(
                option, text,
                zero ? QStringLiteral("from 0 to below 100") : QStringLiteral("between 0 and 100"));
    }
    *share = percent / 100;
    return {};
}

// The text is stored even when it is empty, and an empty value is then reported as "OPTION needs
// WHAT".
QString pathError(const QString& option, const QString& text, const char* what, QString* to) {
    *to = text;
    return text.isEmpty() ? QStringLiteral("%1 needs %2").arg(option, QLatin1String(what))
                          : QString();
}

QString readBackup(const QString& option, const QString& value, ReportOptions& o) {
    return pathError(option, value, "a file name", &o.backupPath);
}

// The name is trimmed, so a value of spaces only counts as empty.
QString readServer(const QString& option, const QString& value, ReportOptions& o) {
    o.server = value.trimmed();
    return o.server.isEmpty()
               ? QStringLiteral("%1 needs the name or IP address of the server").arg(option)
               : QString();
}

// The port is stored trimmed and checked in that form, but the error quotes the value as given.
QString readPort(const QString& option, const QString& value, ReportOptions& o) {
    o.port = value.trimmed();
    return isPortText(o.port)
               ? QString()
               : QStringLiteral("%1 '%2' is not a port number: only digits are allowed")
                     .arg(option, value);
}

QString readLogin(const QString&, const QString& value, ReportOptions& o) {
    o.login = value;
    return {};
}

QString readOdbcTemplate(const QString&, const QString& value, ReportOptions& o) {
    o.odbcTemplate = value;
    return {};
}

QString readPasswordStdin(const QString&, const QString&, ReportOptions& o) {
    o.passwordStdin = true;
    return {};
}

// "today" in any case sets live and leaves day unchanged. Any other value clears live, so a later
// --day replaces an earlier "today".
QString readDay(const QString& option, const QString& value, ReportOptions& o) {
    // Today is known once the zone is.
    o.live = value.compare(QStringLiteral("today"), Qt::CaseInsensitive) == 0;
    return o.live ? QString() : dayError(option, value, &o.day);
}

QString readReport(const QString& option, const QString& value, ReportOptions& o) {
    // "all" sets all without touching targets. A named report replaces targets with that one
    // report and leaves all as it is.
    if (value == QLatin1String("all")) {
        o.all = true;  // its reports depend on the form
        return {};
    }
    if (const std::optional<ReportTarget> target = reportTargetNamed(value)) {
        o.targets = {*target};
        return {};
    }
    return QStringLiteral("%1 '%2' is not a report: use %3 or all")
        .arg(option, value, reportTargetNames().join(QStringLiteral(", ")));
}

QString readFrom(const QString& option, const QString& value, ReportOptions& o) {
    // Only the bounds of each minute are checked here; whether the start comes before the end is
    // not checked in this reader.
    return minuteError(option, value, &o.window.startMinute);
}

QString readTo(const QString& option, const QString& value, ReportOptions& o) {
    return minuteError(option, value, &o.window.endMinute);
}

QString readTimeZone(const QString& option, const QString& value, ReportOptions& o) {
    // An unknown zone is an error and keeps the zone that is already set, which defaults to the
    // system's.
    const std::optional<QTimeZone> known = knownTimeZone(value.toUtf8());
    if (!known) {
        return QStringLiteral("%1 '%2' is not a known IANA time zone (e.g. Europe/Berlin)")
            .arg(option, value);
    }
    o.zone = *known;
    return {};
}

QString readSummary(const QString&, const QString&, ReportOptions& o) {
    // --summary and --table write the same field, so the last one given wins.
    o.form = OutputForm::Summary;
    return {};
}

QString readTable(const QString&, const QString&, ReportOptions& o) {
    o.form = OutputForm::Table;
    return {};
}

QString readOutput(const QString& option, const QString& value, ReportOptions& o) {
    return pathError(option, value, "a path", &o.output);
}

QString readChart(const QString& option, const QString& value, ReportOptions& o) {
    return pathError(option, value, "a path", &o.chart);
}

QString readFigures(const QString& option, const QString& value, ReportOptions& o) {
    return pathError(option, value, "a path", &o.figures);
}

QString readPortCount(const QString& option, const QString& value, ReportOptions& o) {
    // As many as the desktop's box takes: more makes no port list, only minutes of Erlang B.
    return numberError(option, value, 1, kMaxPortCount, "ports from 1 to 100000", &o.portCount);
}

QString readBlockingTarget(const QString& option, const QString& value, ReportOptions& o) {
    // A blocking target of 0 is refused: the share must be above 0 and below 1.
    return shareError(option, value, false, &o.blockingTarget);
}

QString readToDay(const QString& option, const QString& value, ReportOptions& o) {
    return dayError(option, value, &o.toDay);
}

QString readHeatmap(const QString& option, const QString& value, ReportOptions& o) {
    o.heatmap = value;
    // The value is stored before the check. The extension test is case-insensitive, through
    // hasChartExtension.
    return value.isEmpty() || !hasChartExtension(value)
               ? QStringLiteral("%1 '%2' must end in .png, .bmp or .pdf").arg(option, value)
               : QString();
}

QString readPdf(const QString& option, const QString& value, ReportOptions& o) {
    return pathError(option, value, "a file name", &o.pdf);
}

QString readPaper(const QString& option, const QString& value, ReportOptions& o) {
    // Lowered first, so "A4" and "LETTER" are accepted.
    const QString name = value.toLower();
    if (name != QLatin1String("a4") && name != QLatin1String("letter")) {
        return QStringLiteral("%1 '%2' is not a paper size: use a4 or letter").arg(option, value);
    }
    o.paper = name == QLatin1String("a4") ? Paper::A4 : Paper::Letter;
    return {};
}

QString readAlertPeakBusy(const QString& option, const QString& value, ReportOptions& o) {
    // Held as an optional, so an alert that is not given stays unset.
    return optionalNumberError(option, value, 1, INT_MAX, "ports (1 or more)", &o.alerts.peakBusy);
}

QString readAlertAllBusySeconds(const QString& option, const QString& value, ReportOptions& o) {
    // Read as long long to match allBusySeconds; 0 is allowed.
    return optionalNumberError(option, value, 0, LLONG_MAX, "seconds (0 or more)",
                               &o.alerts.allBusySeconds);
}

QString readAlertBlocking(const QString& option, const QString& value, ReportOptions& o) {
    double share = 0;
    // Unlike --blocking-target, 0 is accepted here. The share is stored only when it is valid.
    const QString error = shareError(option, value, true, &share);
    if (error.isEmpty()) {
        o.alerts.blocking = share;
    }
    return error;
}

QString readNormalDays(const QString& option, const QString& value, ReportOptions& o) {
    // At least one day; there is no upper bound beyond INT_MAX.
    return numberError(option, value, 1, INT_MAX, "days (1 or more)", &o.normalDays);
}

QString readHighDays(const QString& option, const QString& value, ReportOptions& o) {
    return numberError(option, value, 1, INT_MAX, "days (1 or more)", &o.highDays);
}

QString readAlertRunoutWeeks(const QString& option, const QString& value, ReportOptions& o) {
    // From 1 to 104 weeks, both inclusive.
    return optionalNumberError(option, value, 1, 104, "weeks from 1 to 104", &o.alertRunoutWeeks);
}

QString readFleetFile(const QString& option, const QString& value, ReportOptions& o) {
    return pathError(option, value, "a fleet file", &o.fleetPath);
}

QString readPasswordFile(const QString& option, const QString& value, ReportOptions& o) {
    return pathError(option, value, "a file name", &o.passwordFile);
}

QString readJobs(const QString& option, const QString& value, ReportOptions& o) {
    // From 1 to 64 sites at once. Left unset, the default for the sources applies.
    return optionalNumberError(option, value, 1, 64, "sites at once from 1 to 64", &o.jobs);
}

QString readNoCache(const QString&, const QString&, ReportOptions& o) {
    o.noCache = true;
    return {};
}

using enum HelpSection;
using enum UsageShape;

// The texts are broken where --help breaks them, so that it reads as it always has.
const CommandOption kOptions[] = {
    {"backup", "FILE", Source, AllForms, Required,
     "a raw server data backup file (e.g. SampleData.mdb)", readBackup},
    {"server", "HOST", Source, AllForms, OrPrevious, "the reporting server, over ODBC", readServer},
    {"port", "PORT", Source, AllForms, Optional, "the server's port (default 20532)", readPort},
    {"login", "NAME", Source, AllForms, Required,
     "the database login; the password comes from the\n"
     "environment variable TARVELIN_PASSWORD or, with\n"
     "--password-stdin, from the first line of standard input",
     readLogin},
    {"odbc-template", "TEXT", Source, AllForms | FleetForm, Optional,
     "connection-string template for this run, with the\n"
     "placeholders {server} {port} {database} {login} {password}\n"
     "(default: the template set in the program's settings)",
     readOdbcTemplate},
    {"password-stdin", nullptr, Source, AllForms, Optional,
     "read the password from the first line of standard input", readPasswordStdin},
    {"fleet", "FILE", Source, FleetForm, Required,
     "a fleet file: a CSV line per site (site, source,\n"
     "time_zone and, if wanted, ports, pool, login), with\n"
     "--report fleet",
     readFleetFile},
    {"password-file", "FILE", Source, FleetForm, Optional,
     "the fleet's server passwords as host:port:login:password\n"
     "lines (as PostgreSQL's password file, \"*\" for any);\n"
     "readable by its owner alone; else the saved logins",
     readPasswordFile},
    {"day", "YYYY-MM-DD", Report, AllForms | FleetForm, Required,
     "the local day to load; 'today' reads today up to now and\n"
     "counts each call without its hang-up yet as busy until\n"
     "now (--figures adds as_of and calls_in_progress)",
     readDay},
    {"report", "NAME", Report, AllForms | FleetForm, Optional,
     "port-availability, call-traffic, call-distribution,\n"
     "port-time-use, capacity, raw-port-data (with --table\n"
     "only), trends, coverage, sizing or all (all but trends,\n"
     "coverage and sizing); may be left out\n"
     "with --pdf, --figures or an alert",
     readReport},
    {"from", "HH:MM", Report, DayForm, Optional,
     "start of the time window of call-distribution and\n"
     "port-time-use (default 00:00 to 23:59; start before end)",
     readFrom},
    {"to", "HH:MM", Report, DayForm, Optional, nullptr, readTo},
    {"time-zone", "ZONE", Report, DayForm, Optional,
     "IANA time zone of the day and of all times\n"
     "(default: the system's zone)",
     readTimeZone},
    {"summary", nullptr, Output, DayForm, Optional,
     "the summary CSV, as the summary window saves it (default)", readSummary},
    {"table", nullptr, Output, DayForm, OrPrevious,
     "the result table as CSV: column names, then the rows\n"
     "(NULL empty, date-times yyyy-MM-dd HH:mm:ss, CR LF)",
     readTable},
    {"output", "PATH", Output, AllForms | FleetForm, Optional,
     "the CSV file (default: standard output); with --report all\n"
     "a folder (created if missing) that receives NAME.csv per\n"
     "report",
     readOutput},
    {"chart", "FILE", Output, DayForm | TrendsForm, Optional,
     "also draw the report's chart, unzoomed, as PNG, BMP or PDF\n"
     "(by extension); with --report all a folder that receives\n"
     "NAME.png per report",
     readChart},
    {"figures", "FILE", Output, DayForm, Optional,
     "also write the capacity figures as name,value lines:\n"
     "port_count, day_seconds, peak_busy_ports, peak_time,\n"
     "busy_hour_start, busy_hour_end, busy_hour_erlangs,\n"
     "all_busy_seconds, all_busy_share,\n"
     "server_zero_available_minutes, blocking_target,\n"
     "blocking_at_port_count, ports_needed, then data_first\n"
     "and data_last (local time of the source's first and last\n"
     "record), coverage (of the loaded day),\n"
     "port_count_source (port_list or set_by_hand) and\n"
     "port_list_size; with --day today also as_of (the\n"
     "local time read up to) and calls_in_progress",
     readFigures},
    {"port-count", "N", Report, DayForm | SizingForm, Optional,
     "capacity: the number of ports to measure against\n"
     "(default: the ports in the source's port list)",
     readPortCount},
    {"blocking-target", "PERCENT", Report, DayForm | SizingForm | FleetForm, Optional,
     "capacity: the Erlang-B blocking target in percent for the\n"
     "ports-needed figure (default 1)",
     readBlockingTarget},
    {"to-day", "YYYY-MM-DD", Report, RangeForms | FleetForm, Optional,
     "trends, coverage and sizing: the last day of the range\n"
     "that begins at --day (default: --day; at most 366\n"
     "days); the trends and coverage CSV has one row per day;\n"
     "for trends --chart draws the daily peaks and calls",
     readToDay},
    {"heatmap", "FILE", Report, TrendsForm, Optional,
     "trends: also draw the heat map of the highest busy ports\n"
     "by hour and day (by weekday beyond 35 days), PNG, BMP or\n"
     "PDF by extension",
     readHeatmap},
    {"pdf", "FILE", Output, DayForm | SizingForm | FleetForm, Optional,
     "also write the day report: one PDF with the day's source,\n"
     "time zone, port count and capacity figures, then every\n"
     "report's chart and summary table (call-distribution and\n"
     "port-time-use over --from/--to)",
     readPdf},
    {"paper", "a4|letter", Output, DayForm | SizingForm | FleetForm, InsidePrevious,
     "the day report's paper (default: the locale's, Letter\n"
     "where it measures in US units, A4 elsewhere)",
     readPaper},
    {"alert-peak-busy", "N", Alerts, DayForm, Optional,
     "the day's peak reached N or more busy ports", readAlertPeakBusy},
    {"alert-all-busy-seconds", "S", Alerts, DayForm, Optional,
     "every port was busy for more than S seconds", readAlertAllBusySeconds},
    {"alert-blocking", "PERCENT", Alerts, DayForm, Optional,
     "the Erlang-B blocking at the busy hour's traffic on the\n"
     "port count is above PERCENT percent",
     readAlertBlocking},
    {"normal-days", "N", Report, SizingForm | FleetForm, Optional,
     "sizing: normal load is the mean busy hour of the N busiest\n"
     "days (default 30)",
     readNormalDays},
    {"high-days", "N", Report, SizingForm | FleetForm, Optional,
     "sizing: high load is that of the N busiest days\n"
     "(default 5)",
     readHighDays},
    {"alert-runout-weeks", "W", Alerts, SizingForm | FleetForm, Optional,
     "sizing: the line of the weekly busy hours needs more\n"
     "ports than the port count W weeks or fewer after the\n"
     "last counted week",
     readAlertRunoutWeeks},
    {"jobs", "N", Report, FleetForm, Optional,
     "fleet: the sites read at once (default: the cores for\n"
     "backups, 8 where the fleet has servers)",
     readJobs},
    {"no-cache", nullptr, Report, RangeForms | FleetForm, Optional,
     "trends, coverage and sizing: count every day from the\n"
     "source, and neither read nor fill the kept results of\n"
     "earlier runs",
     readNoCache},
    {"help", nullptr, Other, 0, Optional, "this text", nullptr, "h"},
    {"version", nullptr, Other, 0, Optional, "the program's version", nullptr},
};

// A --help section's heading, printed on its own line unless null, and a note of lines printed
// after the section's options, each indented two spaces.
struct SectionText {
    HelpSection section;
    const char* heading;
    const char* note;
};

// The order of this array is the order of the sections in --help. Other has no heading.
constexpr SectionText kSections[] = {
    {Source, "Source (one of):", nullptr},
    {Report, "What to report:", nullptr},
    {Output, "Output:", nullptr},
    {Alerts, "Alerts (the capacity figures, with --port-count and the port list as above):",
     "A crossed alert is one line on standard error, such as\n"
     "'alert: peak 46 of 48 ports busy at 10:42:07 (limit 46)', after every output\n"
     "is written; the exit status is then 5."},
    {Other, nullptr, nullptr},
};

/** A range report's usage line begins with the report and its range. */
struct RangeUsage {
    // The form bit whose options follow the head in that report's usage line.
    CommandForm form;
    const char* report;
    const char* range;

    // For example, coverage gives "SOURCE --report coverage --day FROM [--to-day TO]".
    QString head() const {
        return QStringLiteral("SOURCE --report %1 %2")
            .arg(QLatin1String(report), QLatin1String(range));
    }
};

// This order sets both the order of the range usage lines and the order of the names in
// rangeReportNames.
constexpr RangeUsage kRangeUsages[] = {
    {TrendsForm, "trends", "--day FROM --to-day TO"},
    {CoverageForm, "coverage", "--day FROM [--to-day TO]"},
    {SizingForm, "sizing", "--day FROM --to-day TO"},
};
/** The fleet's usage line begins with its file, report and range. */
constexpr const char* kFleetUsageHead = "--fleet FILE --report fleet --day FROM --to-day TO";

// The widest usage line, in characters, before wrapped breaks it.
constexpr int kUsageWidth = 83;
// The column where each option's help text starts. A lone label longer than kHelpColumn - 4 gets a
// line of its own.
constexpr int kHelpColumn = 24;

QString dashed(const char* name) {
    return QStringLiteral("--") + QLatin1String(name);
}

/** "--name ARG", as usage lines and the list name the option. */
QString optionWithArgument(const CommandOption& option) {
    // An option without an argument, such as --no-cache, is only its dashed name.
    QString text = dashed(option.name);
    if (option.argument) {
        text += QLatin1Char(' ') + QLatin1String(option.argument);
    }
    return text;
}

/** The options of \a form in usage-line form, leaving out those \a head already names;
    \a source: the source's options, else the others. */
QStringList usageItems(unsigned form, bool source, const QString& head) {
    // The class matches either bracket. Stripping them lets an option that the head shows in
    // brackets, such as "[--to-day", still count as named.
    static const QRegularExpression brackets(QStringLiteral("[][]"));
    const QStringList named = QString(head).remove(brackets).split(QLatin1Char(' '));
    QStringList items;
    for (const CommandOption& option : kOptions) {
        // An entry is kept only when its form bit is set, when it is in the Source section exactly
        // when \a source asks for that, and when the head does not already name it.
        if (!(option.forms & form) || (option.section == Source) != source ||
            named.contains(dashed(option.name))) {
            continue;
        }
        const QString item = optionWithArgument(option);
        // An option joined to the one before goes inside that one's brackets.
        const auto join = [&items](const QString& text) {
            QString& last = items.back();
            last.insert(last.endsWith(QLatin1Char(']')) ? last.size() - 1 : last.size(), text);
        };
        switch (option.shape) {
            // The shape refers to the item just before it among the items kept. An option left out
            // by the form filter does not take part in the join.
            case Optional:
                items << QLatin1Char('[') + item + QLatin1Char(']');
                break;
            case Required:
                items << item;
                break;
            case OrPrevious:
                join(QStringLiteral(" | ") + item);
                break;
            case InsidePrevious:
                join(QStringLiteral(" [") + item + QLatin1Char(']'));
                break;
        }
    }
    return items;
}

/** \a start followed by \a items, a space apart, broken into lines of at most kUsageWidth
    columns that continue at column \a indent. */
QString wrapped(const QString& start, const QStringList& items, int indent) {
    // \a start counts toward the first line's width. Later lines are measured from lineStart, the
    // character after the last break.
    QString text = start;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // A break comes when the space plus the next item would pass kUsageWidth. The first item
        // is never moved, so one item wider than the limit still goes on the first line.
        if (i > 0 && text.size() - lineStart + 1 + items[i].size() > kUsageWidth) {
            text += QLatin1Char('\n');
            lineStart = text.size();
            text += QString(indent, QLatin1Char(' '));
        } else if (i > 0) {
            text += QLatin1Char(' ');
        }
        text += items[i];
    }
    return text;
}

/** The lines of one option, or of a group that shares one text, in the list of --help. */
QString optionEntry(const QStringList& labels, const char* help) {
    // Each help line is paired with the label of the same index. In a group such as --from and
    // --to, the second label sits beside the second help line, and a line with no label is only
    // indented.
    const QStringList lines = QString::fromLatin1(help).split(QLatin1Char('\n'));
    QString text;
    const QString indent(kHelpColumn, QLatin1Char(' '));
    // For example, "--alert-all-busy-seconds S" is 26 characters, more than 20. It is printed
    // alone, and every help line below it starts at the help column.
    const bool ownLine = labels.size() == 1 && labels.front().size() > kHelpColumn - 4;
    if (ownLine) {
        text += QStringLiteral("  ") + labels.front() + QLatin1Char('\n');
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString label = ownLine ? QString() : labels.value(i);
        text +=
            (label.isEmpty() ? indent : (QStringLiteral("  ") + label).leftJustified(kHelpColumn)) +
            lines[i] + QLatin1Char('\n');
    }
    return text;
}

QString optionLabel(const CommandOption& option) {
    const QString label = optionWithArgument(option);
    // With a short name, the label reads "-h, --help".
    return option.shortName
               ? QLatin1Char('-') + QLatin1String(option.shortName) + QStringLiteral(", ") + label
               : label;
}

QString sectionText(const SectionText& section) {
    QString text;
    if (section.heading) {
        text += QLatin1String(section.heading) + QLatin1Char('\n');
    }
    // A span is used so that the loop below can look one entry ahead and step over the entries it
    // groups.
    const std::span<const CommandOption> options(kOptions);
    for (auto it = options.begin(); it != options.end(); ++it) {
        if (it->section != section.section) {
            continue;
        }
        QStringList labels{optionLabel(*it)};
        const char* help = it->help;
        // Entries that follow one another with a null help join the entry before them and share
        // its text. This is how --to is shown with --from.
        while (std::next(it) != options.end() && std::next(it)->help == nullptr) {
            labels << optionLabel(*++it);
        }
        text += optionEntry(labels, help);
    }
    if (section.note) {
        // Each note line is indented two spaces, like the option labels.
        for (const QString& line : QString::fromLatin1(section.note).split(QLatin1Char('\n'))) {
            text += QStringLiteral("  ") + line + QLatin1Char('\n');
        }
    }
    return text;
}

}  // namespace

std::span<const CommandOption> commandOptions() {
    // The whole table, in the order it is declared.
    return kOptions;
}

const CommandOption& commandOption(QAnyStringView name) {
    // A linear search over the long names. The name must be in the table: Q_ASSERT checks that
    // only in debug builds.
    const auto it =
        std::find_if(std::begin(kOptions), std::end(kOptions), [name](const CommandOption& o) {
            return QAnyStringView::equal(name, QLatin1String(o.name));
        });
    Q_ASSERT(it != std::end(kOptions));
    return *it;
}

QString rangeReportNames(unsigned forms) {
    // \a forms must select at least one range report. For example, all three give "trends,
    // coverage or sizing", and one gives just its name.
    QStringList names;
    for (const RangeUsage& usage : kRangeUsages) {
        if (forms & usage.form) {
            names << QLatin1String(usage.report);
        }
    }
    const QString last = names.takeLast();
    return names.isEmpty() ? last
                           : names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

QString commandUsageText() {
    // The first usage line lists the source options of the one-day form, wrapped in parentheses as
    // a single choice.
    QStringList source = usageItems(DayForm, true, QString());
    source.front().prepend(QLatin1Char('('));
    source.back().append(QLatin1Char(')'));
    // "Usage: tarvelin-report " is 23 characters. The source continues at 24 to sit past the "(",
    // and the day form's other options follow on a new line at 23.
    QString text =
        wrapped(QStringLiteral("Usage: tarvelin-report "), source, 24) + QLatin1Char('\n') +
        wrapped(QString(23, QLatin1Char(' ')), usageItems(DayForm, false, QString()), 23) +
        QLatin1Char('\n');
    for (const RangeUsage& usage : kRangeUsages) {
        // The head holds the report and its range, so usageItems leaves out the options that the
        // head already names.
        const QString head = usage.head();
        text += wrapped(QStringLiteral("       tarvelin-report "),
                        QStringList{head} + usageItems(usage.form, false, head), 23) +
                QLatin1Char('\n');
    }
    const QString fleet = QLatin1String(kFleetUsageHead);
    // Unlike the range lines, the fleet line also lists the fleet's source options, after its
    // head.
    text += wrapped(QStringLiteral("       tarvelin-report "),
                    QStringList{fleet} + usageItems(FleetForm, true, fleet) +
                        usageItems(FleetForm, false, fleet),
                    23) +
            QLatin1Char('\n');
    return text;
}

QString commandOptionsText() {
    QStringList sections;
    for (const SectionText& section : kSections) {
        sections << sectionText(section);
    }
    // Each section already ends in a newline, so joining with one more leaves a blank line between
    // sections.
    return sections.join(QLatin1Char('\n'));
}

bool hasChartExtension(const QString& path) {
    // QFileInfo::suffix is the text after the last dot, lowered here. "chart.PNG" passes, while
    // "chart" with no suffix does not.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("png") || suffix == QLatin1String("bmp") ||
           suffix == QLatin1String("pdf");
}

}  // namespace tarvelin
