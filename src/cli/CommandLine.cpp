/*
 * Turns the report command's arguments into a ReportOptions and answers questions about the
 * result. parseReportCommandLine registers every option in the commandOptions table with
 * QCommandLineParser and settles help, version, stray arguments and repeated values. It then runs
 * a fixed chain of read steps, each of which fills part of the options and may refuse a
 * combination; the first refusal becomes the error, and later steps never run. The order matters
 * because steps use fields set by earlier ones: the form before the targets, the zone before
 * today's date, the targets before the range checks. A fleet file takes a shorter chain of its
 * own, and outputsThatCollide afterwards compares the files a run would write by inode or resolved
 * path.
 */
#include "cli/CommandLine.h"

#include "cli/CommandOptions.h"
#include "core/reports/DayResults.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace tarvelin {

namespace {

// Pairs each target with its command-line name. The table's order is also the order of
// reportTargetNames and of the targets that --report all appends.
struct TargetName {
    ReportTarget target;
    const char* name;
};

constexpr TargetName kTargetNames[] = {
    {ReportTarget::PortAvailability, "port-availability"},
    {ReportTarget::CallTraffic, "call-traffic"},
    {ReportTarget::CallDistribution, "call-distribution"},
    {ReportTarget::PortTimeUse, "port-time-use"},
    {ReportTarget::Capacity, "capacity"},
    {ReportTarget::RawPortData, "raw-port-data"},
    {ReportTarget::Trends, "trends"},
    {ReportTarget::Coverage, "coverage"},
    {ReportTarget::Sizing, "sizing"},
    {ReportTarget::Fleet, "fleet"},
};

}  // namespace

// A linear search of the table; a target not in it gives an empty string.
QString reportTargetName(ReportTarget target) {
    for (const TargetName& t : kTargetNames) {
        if (t.target == target) {
            return QString::fromLatin1(t.name);
        }
    }
    return {};
}

// An exact, case-sensitive match. "all" is not in the table, so it gives nullopt here.
std::optional<ReportTarget> reportTargetNamed(const QString& name) {
    for (const TargetName& t : kTargetNames) {
        if (name == QLatin1String(t.name)) {
            return t.target;
        }
    }
    return std::nullopt;
}

QStringList reportTargetNames() {
    QStringList names;
    for (const TargetName& t : kTargetNames) {
        names << QString::fromLatin1(t.name);
    }
    return names;
}

// Only the five one-day reports map to a ReportKind. outputFiles uses this to give only those
// targets a chart file under --report all.
std::optional<ReportKind> reportKindOf(ReportTarget target) {
    switch (target) {
        case ReportTarget::PortAvailability:
            return ReportKind::PortAvailability;
        case ReportTarget::CallTraffic:
            return ReportKind::CallTraffic;
        case ReportTarget::CallDistribution:
            return ReportKind::CallDistribution;
        case ReportTarget::PortTimeUse:
            return ReportKind::PortTimeUse;
        case ReportTarget::Capacity:
            return ReportKind::Capacity;
        case ReportTarget::RawPortData:
        case ReportTarget::Trends:
        case ReportTarget::Coverage:
        case ReportTarget::Sizing:
        case ReportTarget::Fleet:
            break;
    }
    return std::nullopt;
}

QString helpHint() {
    return QStringLiteral("Try 'tarvelin-report --help' for more information.");
}

// The message "x" becomes "tarvelin-report: x" followed by a line with the help hint.
QString usageErrorText(const QString& message) {
    return QStringLiteral("tarvelin-report: %1\n%2").arg(message, helpHint());
}

// The usage line and the options text come from the option table; the fixed paragraphs after them
// describe coverage, sizing and the exit statuses.
QString reportCommandHelp() {
    return commandUsageText() +
           QStringLiteral(
               "\n"
               "Loads one day of call data and writes the Tarvelin reports without a desktop.\n"
               "\n") +
           commandOptionsText() +
           QStringLiteral(
               "\n"
               "Coverage: a day is complete when the source's records reach its first and its\n"
               "last minute, partial when the data starts or ends inside it, none when no\n"
               "record falls in it. --report coverage writes the header\n"
               "day,coverage,first_record,last_record,calls, a first row with an empty day and\n"
               "coverage giving the source's first and last record, then one row per day:\n"
               "its first and last record (local yyyy-MM-dd HH:mm:ss, empty without records)\n"
               "and its calls, counted as trends counts them.\n"
               "\n"
               "Sizing: only days the source's records cover whole are counted. Standard output\n"
               "gets the figures as name,value lines after a Name,Value header: counted_days,\n"
               "port_count, blocking_target, busiest_day, busiest_day_erlangs, tcbh_start and\n"
               "tcbh_erlangs (the clock hour busiest on average), normal_load_days,\n"
               "normal_load_erlangs, high_load_days, high_load_erlangs, ports_needed_busiest_day,\n"
               "ports_needed_tcbh, ports_needed_normal_load, ports_needed_high_load,\n"
               "offered_erlangs and offered_state (same-as-carried, estimated or saturated),\n"
               "growth_weeks, growth_erlangs_per_week, growth_low and growth_high (its 90%\n"
               "interval), growth_state (runs-out, not-within-2-years, not-growing or\n"
               "not-enough-weeks), runout_week, runout_earliest and runout_latest (Mondays).\n"
               "Counted days without any record count as quiet but may be outages: when there\n"
               "are any, stretches_without_records, days_without_records and without_records\n"
               "(each stretch as FIRST/LAST, separated by spaces) follow.\n"
               "--output writes the weeks: week,counted_days,week_high_erlangs,line_erlangs,\n"
               "band_low_erlangs,band_high_erlangs. --pdf writes the range report: the sizing\n"
               "in words, the sizing chart with its figures, the daily peaks, the calls per day,\n"
               "the heat map and the days.\n"
               "\n"
               "Exit status: 0 done, 1 no call data for the day, 2 bad command line,\n"
               "3 the source could not be opened or read, 4 an output file could not be written,\n"
               "5 every output written and an alert crossed.\n"
               "\n"
               "Example: tarvelin-report --backup SampleData.mdb --day 2026-03-07 --report all "
               "--output reports/\n");
}

namespace {

/** The options of a parsed command line, read into the request through the table of
    options. */
class GivenOptions {
public:
    // Keeps a reference only, so it must not outlive the parser; parseReportCommandLine uses it
    // inside the parser's own scope.
    explicit GivenOptions(const QCommandLineParser& parser) : m_parser(parser) {}

    bool isSet(const char* name) const { return m_parser.isSet(QLatin1String(name)); }

    /** Reads option \a name into \a o when it is given: what is wrong, or empty. */
    QString read(const char* name, ReportOptions& o) const {
        // An option that is not given leaves o untouched, so ReportOptions' defaults stand.
        // Otherwise the table's reader gets the option as "--name", for its messages, and the
        // given value.
        if (!isSet(name)) {
            return {};
        }
        return commandOption(QLatin1String(name))
            .read(QStringLiteral("--") + QLatin1String(name), m_parser.value(QLatin1String(name)),
                  o);
    }

    /** Reads each of \a names in turn; the first thing wrong, or empty. */
    QString read(std::initializer_list<const char*> names, ReportOptions& o) const {
        // Reading stops at the first error, so the options after it in the list stay unread.
        for (const char* name : names) {
            if (QString error = read(name, o); !error.isEmpty()) {
                return error;
            }
        }
        return {};
    }

    /** The first of \a names that is given, or null. */
    const char* firstSet(std::initializer_list<const char*> names) const {
        // The first name in the list's order wins, not the first on the command line.
        for (const char* name : names) {
            if (isSet(name)) {
                return name;
            }
        }
        return nullptr;
    }

private:
    const QCommandLineParser& m_parser;
};

// --fleet excludes the other two sources, options meant only for a fleet need --fleet, and exactly
// one of --backup or --server must be given. Each source then reads just its own options.
QString readSource(const GivenOptions& given, ReportOptions& o) {
    if (given.isSet("fleet")) {
        if (const char* other = given.firstSet({"backup", "server"})) {
            return QStringLiteral("give exactly one source: --%1 or --fleet FILE")
                .arg(QLatin1String(other));
        }
        return given.read("fleet", o);
    }
    // A fleet's own options name no site of their own.
    for (const CommandOption& option : commandOptions()) {
        // The test is for forms exactly equal to FleetForm, so options that a fleet shares with
        // other reports pass.
        if (option.forms == FleetForm && given.isSet(option.name)) {
            return QStringLiteral("--%1 goes with --fleet FILE").arg(QLatin1String(option.name));
        }
    }
    // The two are equal when both are given or when neither is.
    if (given.isSet("backup") == given.isSet("server")) {
        return QStringLiteral("give exactly one source: --backup FILE or --server HOST");
    }
    if (!given.isSet("backup")) {
        if (QString error = given.read({"server", "port", "login"}, o); !error.isEmpty()) {
            return error;
        }
        // This is checked on the value after reading, not on whether --login was given.
        if (o.login.isEmpty()) {
            return QStringLiteral("--server needs --login NAME");
        }
        return given.read({"odbc-template", "password-stdin"}, o);
    }
    if (QString error = given.read("backup", o); !error.isEmpty()) {
        return error;
    }
    // The source's other options are the server's.
    for (const CommandOption& option : commandOptions()) {
        // backup and server themselves are left out, and server is already known to be unset here,
        // so any other Source option given belongs to a server.
        if (option.section == HelpSection::Source && qstrcmp(option.name, "backup") != 0 &&
            qstrcmp(option.name, "server") != 0 && given.isSet(option.name)) {
            return QStringLiteral("--%1 goes with --server, not with --backup")
                .arg(QLatin1String(option.name));
        }
    }
    return {};
}

QString readDay(const GivenOptions& given, ReportOptions& o) {
    if (!given.isSet("day")) {
        return QStringLiteral("--day YYYY-MM-DD is required");
    }
    return given.read("day", o);
}

// The two are refused together first, so the order of reading them below cannot decide the form.
QString readForm(const GivenOptions& given, ReportOptions& o) {
    if (given.isSet("table") && given.isSet("summary")) {
        return QStringLiteral("--table and --summary exclude each other");
    }
    return given.read({"summary", "table"}, o);
}

// Needs o.form from readForm, because --report all adds raw-port-data only in table form.
QString readTargets(const GivenOptions& given, ReportOptions& o) {
    // The day report, the figures and the alerts need no report of their own.
    if (!given.isSet("report")) {
        // Without --report, the run must ask for at least one of these, and the options that only
        // shape a report's file are refused.
        if (!given.firstSet({"pdf", "figures", "alert-peak-busy", "alert-all-busy-seconds",
                             "alert-blocking"})) {
            return QStringLiteral("--report NAME is required");
        }
        if (const char* name = given.firstSet({"output", "chart", "table", "summary"})) {
            return QStringLiteral("--%1 goes with --report NAME").arg(QLatin1String(name));
        }
        return {};
    }
    if (QString error = given.read("report", o); !error.isEmpty()) {
        return error;
    }
    // This relies on the read having put the named target first whenever all is not set.
    if (!o.all && o.targets.front() == ReportTarget::Fleet) {
        return QStringLiteral(
            "--report fleet reads the sites of a fleet file: give --fleet FILE "
            "instead of one source");
    }
    // This appends the one-day targets in table order. Of the ten, the four range and fleet
    // targets are skipped, which leaves six with --table and five without, since raw-port-data
    // needs the table form.
    if (o.all) {
        for (const TargetName& t : kTargetNames) {
            if (t.target == ReportTarget::Trends || t.target == ReportTarget::Coverage ||
                t.target == ReportTarget::Sizing || t.target == ReportTarget::Fleet) {
                continue;  // a range of days, not the loaded day
            }
            if (t.target != ReportTarget::RawPortData || o.form == OutputForm::Table) {
                o.targets.push_back(t.target);
            }
        }
    } else if (o.targets.front() == ReportTarget::RawPortData && o.form == OutputForm::Summary) {
        return QStringLiteral("--report raw-port-data has no summary: add --table");
    }
    return {};
}

// --from 08:00 --to 08:00 makes startMinute equal endMinute and is refused, as is an end before
// the start.
QString readWindowAndZone(const GivenOptions& given, ReportOptions& o) {
    if (QString error = given.read({"from", "to"}, o); !error.isEmpty()) {
        return error;
    }
    if (o.window.startMinute >= o.window.endMinute) {
        return QStringLiteral(
            "--from/--to: The end time must be greater than the start time for a report to be "
            "generated!");
    }
    if (QString error = given.read("time-zone", o); !error.isEmpty()) {
        return error;
    }
    // The zone is read first because today's date depends on it: at 23:30 UTC, a zone one hour
    // ahead already has the next date.
    if (o.live) {
        o.day = QDateTime::currentDateTimeUtc().toTimeZone(o.zone).date();
    }
    return {};
}

// Under --report all, --output and --chart name folders, and outputFiles puts one file per report
// in each.
QString readFiles(const GivenOptions& given, ReportOptions& o) {
    if (!given.isSet("output") && o.all) {
        return QStringLiteral("--report all writes one file per report: add --output FOLDER");
    }
    if (QString error = given.read({"output", "chart"}, o); !error.isEmpty()) {
        return error;
    }
    if (given.isSet("chart") && !o.all) {
        // The extension check applies to a single report only, because under all the value is a
        // folder.
        if (!o.targets.empty() && o.targets.front() == ReportTarget::RawPortData) {
            return QStringLiteral("--chart: raw-port-data has no chart");
        }
        if (!hasChartExtension(o.chart)) {
            return QStringLiteral("--chart '%1' must end in .png, .bmp or .pdf").arg(o.chart);
        }
    }
    if (QString error = given.read({"figures", "port-count", "blocking-target", "pdf"}, o);
        !error.isEmpty()) {
        return error;
    }
    // --pdf was read just above, so o.pdf holds its value here.
    if (given.isSet("paper") && o.pdf.isEmpty()) {
        return QStringLiteral("--paper goes with --pdf FILE");
    }
    return given.read({"paper", "alert-peak-busy", "alert-all-busy-seconds", "alert-blocking"}, o);
}

/** The options of range reports only, refused with a report they do not belong to: the
    sizing's own first, then, with a one-day report, the others. */
QString refuseRangeOptions(const GivenOptions& given, const ReportOptions& o) {
    const bool range = isRangeReport(o);
    const bool sizing = range && o.targets.front() == ReportTarget::Sizing;
    const auto belongs = [](const CommandOption& option) {
        return QStringLiteral("--%1 belongs to --report %2")
            .arg(QLatin1String(option.name), rangeReportNames(option.forms));
    };
    // What a fleet shares does not matter here: it never gets this far.
    const auto forms = [](const CommandOption& option) { return option.forms & ~FleetForm; };
    for (const CommandOption& option : commandOptions()) {
        if (forms(option) == SizingForm && !sizing && given.isSet(option.name)) {
            return belongs(option);
        }
    }
    for (const CommandOption& option : commandOptions()) {
        // Sizing-only options were handled by the first loop, so they are left out here to avoid a
        // second, different message.
        if ((forms(option) & RangeForms) && !(forms(option) & DayForm) &&
            forms(option) != SizingForm && !range && given.isSet(option.name)) {
            return belongs(option);
        }
    }
    return {};
}

/** What a range report refuses of the one-day reports' options; the sizing's own options read. */
QString refuseDayOptions(const GivenOptions& given, ReportOptions& o) {
    const ReportTarget target = o.targets.front();
    const QString name = reportTargetName(target);
    const bool sizing = target == ReportTarget::Sizing;
    const unsigned form = target == ReportTarget::Trends     ? TrendsForm
                          : target == ReportTarget::Coverage ? CoverageForm
                                                             : SizingForm;
    if (const char* shape = given.firstSet({"table", "summary"})) {
        return QStringLiteral("--report %1 has one form, %2: leave out --%3")
            .arg(name,
                 sizing ? QStringLiteral("its figures and a row per week")
                        : QStringLiteral("a row per day"),
                 QLatin1String(shape));
    }
    // drawing stays in scope in the else branch. Trends may take --chart and --heatmap; coverage
    // and sizing may not.
    if (const char* drawing = given.firstSet({"chart", "heatmap"});
        drawing && target == ReportTarget::Coverage) {
        return QStringLiteral("--report coverage draws nothing: leave out --%1")
            .arg(QLatin1String(drawing));
    } else if (drawing && sizing) {
        return QStringLiteral(
                   "--report sizing draws its charts in the range report: use --pdf FILE "
                   "instead of --%1")
            .arg(QLatin1String(drawing));
    }
    // The sizing's own options are read before the refusals below, so an error in their values is
    // reported first.
    if (sizing) {
        if (QString error = given.read({"normal-days", "high-days", "alert-runout-weeks"}, o);
            !error.isEmpty()) {
            return error;
        }
    }
    // Range reports count whole days.
    if (const char* window = given.firstSet({"from", "to"})) {
        return QStringLiteral(
                   "--%1 goes with a one-day report, not with --report %2, which counts whole "
                   "days")
            .arg(QLatin1String(window), name);
    }
    // The figures and the alerts speak of one loaded day; so does the PDF, but for the
    // range report of a sizing.
    for (const char* option : {"pdf", "paper", "figures", "alert-peak-busy",
                               "alert-all-busy-seconds", "alert-blocking"}) {
        // An option passes only when the table lists this report's form among its forms, which is
        // how --pdf and --paper pass for sizing alone.
        if (given.isSet(option) && !(commandOption(QLatin1String(option)).forms & form)) {
            return QStringLiteral("--%1 goes with a one-day report, not with --report %2")
                .arg(QLatin1String(option), name);
        }
    }
    return {};
}

QString readRange(const GivenOptions& given, ReportOptions& o) {
    // The combined condition also returns, with an empty error, for one-day reports, which have no
    // range to read.
    if (QString error = refuseRangeOptions(given, o); !error.isEmpty() || !isRangeReport(o)) {
        return error;
    }
    if (QString error = refuseDayOptions(given, o); !error.isEmpty()) {
        return error;
    }
    // --to-day defaults to --day, so a range report without it covers that one day.
    o.toDay = o.day;
    if (QString error = given.read("to-day", o); !error.isEmpty()) {
        return error;
    }
    if (o.toDay < o.day) {
        return QStringLiteral("--to-day %1 lies before --day %2")
            .arg(o.toDay.toString(Qt::ISODate), o.day.toString(Qt::ISODate));
    }
    // The count is inclusive: 2026-03-01 to 2026-03-31 gives daysTo 30, plus 1, which is 31 days.
    if (o.day.daysTo(o.toDay) + 1 > kMaxRangeDays) {
        return QStringLiteral("--day to --to-day is %1 days; at most %2 can be asked for at once")
            .arg(o.day.daysTo(o.toDay) + 1)
            .arg(kMaxRangeDays);
    }
    return given.read({"heatmap", "no-cache"}, o);
}

/** A fleet's report: each site's local days --day .. --to-day, and what a fleet reads and
    writes; the options of one site's report are refused. */
QString readFleet(const GivenOptions& given, ReportOptions& o) {
    if (!given.isSet("report")) {
        return QStringLiteral("--fleet FILE needs --report fleet");
    }
    if (QString error = given.read("report", o); !error.isEmpty()) {
        return error;
    }
    if (o.all || o.targets.front() != ReportTarget::Fleet) {
        return QStringLiteral("--fleet FILE goes with --report fleet, not --report %1")
            .arg(o.all ? QStringLiteral("all") : reportTargetName(o.targets.front()));
    }
    for (const CommandOption& option : commandOptions()) {
        if (!(option.forms & FleetForm) && option.section != HelpSection::Other &&
            given.isSet(option.name)) {
            return QStringLiteral("--%1 goes with one site's report, not with --fleet")
                .arg(QLatin1String(option.name));
        }
    }
    if (!given.isSet("day")) {
        return QStringLiteral("--day YYYY-MM-DD is required");
    }
    if (QString error = given.read("day", o); !error.isEmpty()) {
        return error;
    }
    // A day that is live cannot be a fleet's range, since the live date would depend on each
    // site's zone.
    if (o.live) {
        return QStringLiteral("--report fleet counts whole days: give --day as a date, not today");
    }
    o.toDay = o.day;
    if (QString error = given.read({"to-day", "output", "pdf"}, o); !error.isEmpty()) {
        return error;
    }
    if (o.toDay < o.day) {
        return QStringLiteral("--to-day %1 lies before --day %2")
            .arg(o.toDay.toString(Qt::ISODate), o.day.toString(Qt::ISODate));
    }
    if (o.day.daysTo(o.toDay) + 1 > kMaxRangeDays) {
        return QStringLiteral("--day to --to-day is %1 days; at most %2 can be asked for at once")
            .arg(o.day.daysTo(o.toDay) + 1)
            .arg(kMaxRangeDays);
    }
    if (given.isSet("paper") && o.pdf.isEmpty()) {
        return QStringLiteral("--paper goes with --pdf FILE");
    }
    return given.read({"paper", "blocking-target", "normal-days", "high-days", "alert-runout-weeks",
                       "jobs", "no-cache", "password-file", "odbc-template"},
                      o);
}

// The short name, if any, is added before the long name. An option without an argument name
// becomes a flag. No description is given, because the help text is built from the table
// elsewhere.
QCommandLineOption qtOption(const CommandOption& option) {
    QStringList names{QLatin1String(option.name)};
    if (option.shortName) {
        names.prepend(QLatin1String(option.shortName));
    }
    return QCommandLineOption(names, QString(),
                              option.argument ? QLatin1String(option.argument) : QString());
}

}  // namespace

// Help and version win over everything but a parse error, even over stray arguments and
// conflicting options.
ParsedCommandLine parseReportCommandLine(const QStringList& arguments) {
    ParsedCommandLine parsed;
    // Returns a copy marked as an error; fields that earlier steps filled stay in the copy's
    // options.
    auto fail = [&parsed](const QString& message) {
        parsed.action = ParsedCommandLine::Action::Error;
        parsed.error = message;
        return parsed;
    };

    QCommandLineParser parser;
    // A single dash before a word is read as a long option, so -day means --day rather than the
    // flags -d, -a and -y.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const CommandOption& option : commandOptions()) {
        parser.addOption(qtOption(option));
    }
    if (!parser.parse(arguments)) {
        return fail(parser.errorText());
    }
    if (parser.isSet(QStringLiteral("help"))) {
        parsed.action = ParsedCommandLine::Action::Help;
        return parsed;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        parsed.action = ParsedCommandLine::Action::Version;
        return parsed;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return fail(QStringLiteral("unexpected argument '%1'")
                        .arg(parser.positionalArguments().constFirst()));
    }
    // A value option given twice would silently take one of them.
    for (const CommandOption& option : commandOptions()) {
        // Only options that take a value are checked; a flag given twice means the same as once.
        if (option.argument && parser.values(QLatin1String(option.name)).size() > 1) {
            return fail(
                QStringLiteral("--%1 is given more than once").arg(QLatin1String(option.name)));
        }
    }

    const GivenOptions given(parser);
    if (given.isSet("fleet")) {
        for (const auto step : {readSource, readFleet}) {
            if (const QString error = step(given, parsed.options); !error.isEmpty()) {
                return fail(error);
            }
        }
        parsed.action = ParsedCommandLine::Action::Run;
        return parsed;
    }
    for (const auto step :
         {readSource, readDay, readForm, readTargets, readWindowAndZone, readFiles, readRange}) {
        if (const QString error = step(given, parsed.options); !error.isEmpty()) {
            return fail(error);
        }
    }
    parsed.action = ParsedCommandLine::Action::Run;
    return parsed;
}

namespace {

// Pairs an output path with the option name used in the messages about collisions.
struct NamedFile {
    QString option;
    QString path;
};

/** Every file the run may write, with the option that names it. */
std::vector<NamedFile> outputFiles(const ReportOptions& o) {
    std::vector<NamedFile> files;
    if (o.all) {
        for (const ReportTarget target : o.targets) {
            const QString name = reportTargetName(target);
            if (!o.output.isEmpty()) {
                files.push_back({QStringLiteral("output"),
                                 QDir(o.output).filePath(name + QStringLiteral(".csv"))});
            }
            if (!o.chart.isEmpty() && reportKindOf(target)) {
                files.push_back({QStringLiteral("chart"),
                                 QDir(o.chart).filePath(name + QStringLiteral(".png"))});
            }
        }
    } else {
        files.push_back({QStringLiteral("output"), o.output});
        files.push_back({QStringLiteral("chart"), o.chart});
    }
    files.push_back({QStringLiteral("figures"), o.figures});
    files.push_back({QStringLiteral("heatmap"), o.heatmap});
    files.push_back({QStringLiteral("pdf"), o.pdf});
    std::erase_if(files, [](const NamedFile& f) { return f.path.isEmpty(); });
    return files;
}

/** One key per file however it is named: its inode when it exists, else the path with its
    folder's links followed. Empty for a device or FIFO, which may take several outputs. */
QString fileKey(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) {
            return {};
        }
        return QStringLiteral("inode %1:%2").arg(st.st_dev).arg(st.st_ino);
    }
    const QFileInfo info(path);
    // canonicalFilePath is empty when the folder does not exist; then the cleaned absolute path is
    // used instead.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return QStringLiteral("path ") + (folder.isEmpty()
                                          ? QDir::cleanPath(info.absoluteFilePath())
                                          : folder + QLatin1Char('/') + info.fileName());
}

}  // namespace

// Each file is compared with the backup and then with every earlier file. The first clash found is
// reported, with the earlier option named first.
QString outputsThatCollide(const ReportOptions& options) {
    const std::vector<NamedFile> files = outputFiles(options);
    const QString backup = options.backupPath.isEmpty() ? QString() : fileKey(options.backupPath);
    for (size_t i = 0; i < files.size(); ++i) {
        const QString key = fileKey(files[i].path);
        // Skipping empty keys before the backup comparison means a device, a FIFO or a missing
        // backup path never counts as a clash.
        if (key.isEmpty()) {
            continue;
        }
        if (key == backup) {
            return QStringLiteral(
                       "--%1 %2 is the backup file itself: give the output another "
                       "name")
                .arg(files[i].option, QDir::toNativeSeparators(files[i].path));
        }
        for (size_t j = 0; j < i; ++j) {
            if (fileKey(files[j].path) == key) {
                return QStringLiteral(
                           "--%1 and --%2 name the same file %3: give each output a "
                           "file of its own")
                    .arg(files[j].option, files[i].option, QDir::toNativeSeparators(files[i].path));
            }
        }
    }
    return {};
}

bool isFleetReport(const ReportOptions& options) {
    return !options.fleetPath.isEmpty();
}

// --report all and a run without --report are never range reports.
bool isRangeReport(const ReportOptions& options) {
    return !options.all && !options.targets.empty() &&
           (options.targets.front() == ReportTarget::Trends ||
            options.targets.front() == ReportTarget::Coverage ||
            options.targets.front() == ReportTarget::Sizing);
}

// Chart, heat map and PDF output are the parts of a run that need the drawing functions.
bool needsDrawing(const ReportOptions& options) {
    return !options.chart.isEmpty() || !options.heatmap.isEmpty() || !options.pdf.isEmpty();
}

}  // namespace tarvelin
