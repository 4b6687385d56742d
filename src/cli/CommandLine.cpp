#include "cli/CommandLine.h"

#include "core/acquire/ServerPortList.h"
#include "core/reports/DayResults.h"
#include "core/support/ProcessTimeZone.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

namespace tarvelin {

namespace {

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
};

std::optional<int> parseMinute(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    if (hour > 23 || minute > 59) {
        return std::nullopt;
    }
    return hour * 60 + minute;
}

/** Empty when \a text is a day of the form YYYY-MM-DD, put in \a day; else what is wrong. */
QString dayError(const QString& option, const QString& text, QDate* day) {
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

bool hasChartExtension(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("png") || suffix == QLatin1String("bmp") ||
           suffix == QLatin1String("pdf");
}

}  // namespace

QString reportTargetName(ReportTarget target) {
    for (const TargetName& t : kTargetNames) {
        if (t.target == target) {
            return QString::fromLatin1(t.name);
        }
    }
    return {};
}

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
            break;
    }
    return std::nullopt;
}

QString helpHint() {
    return QStringLiteral("Try 'tarvelin-report --help' for more information.");
}

QString usageErrorText(const QString& message) {
    return QStringLiteral("tarvelin-report: %1\n%2").arg(message, helpHint());
}

QString reportCommandHelp() {
    return QStringLiteral(
        "Usage: tarvelin-report (--backup FILE | --server HOST [--port PORT] --login NAME\n"
        "                        [--odbc-template TEXT] [--password-stdin])\n"
        "                       --day YYYY-MM-DD [--report NAME] [--from HH:MM] [--to HH:MM]\n"
        "                       [--time-zone ZONE] [--table | --summary] [--output PATH]\n"
        "                       [--chart FILE] [--figures FILE] [--port-count N]\n"
        "                       [--blocking-target PERCENT] [--pdf FILE [--paper a4|letter]]\n"
        "                       [--alert-peak-busy N] [--alert-all-busy-seconds S]\n"
        "                       [--alert-blocking PERCENT]\n"
        "       tarvelin-report SOURCE --report trends --day FROM --to-day TO\n"
        "                       [--output PATH] [--chart FILE] [--heatmap FILE] [--no-cache]\n"
        "       tarvelin-report SOURCE --report coverage --day FROM [--to-day TO]\n"
        "                       [--output PATH] [--no-cache]\n"
        "       tarvelin-report SOURCE --report sizing --day FROM --to-day TO\n"
        "                       [--port-count N] [--blocking-target PERCENT]\n"
        "                       [--normal-days N] [--high-days N] [--output PATH]\n"
        "                       [--pdf FILE [--paper a4|letter]] [--alert-runout-weeks W]\n"
        "                       [--no-cache]\n"
        "\n"
        "Loads one day of call data and writes the Tarvelin reports without a desktop.\n"
        "\n"
        "Source (one of):\n"
        "  --backup FILE         a raw server data backup file (e.g. SampleData.mdb)\n"
        "  --server HOST         the reporting server, over ODBC\n"
        "  --port PORT           the server's port (default 20532)\n"
        "  --login NAME          the database login; the password comes from the\n"
        "                        environment variable TARVELIN_PASSWORD or, with\n"
        "                        --password-stdin, from the first line of standard input\n"
        "  --odbc-template TEXT  connection-string template for this run, with the\n"
        "                        placeholders {server} {port} {database} {login} {password}\n"
        "                        (default: the template set in the program's settings)\n"
        "\n"
        "What to report:\n"
        "  --day YYYY-MM-DD      the local day to load; 'today' reads today up to now and\n"
        "                        counts each call without its hang-up yet as busy until\n"
        "                        now (--figures adds as_of and calls_in_progress)\n"
        "  --report NAME         port-availability, call-traffic, call-distribution,\n"
        "                        port-time-use, capacity, raw-port-data (with --table\n"
        "                        only), trends, coverage, sizing or all (all but trends,\n"
        "                        coverage and sizing); may be left out\n"
        "                        with --pdf, --figures or an alert\n"
        "  --from HH:MM          start of the time window of call-distribution and\n"
        "  --to HH:MM            port-time-use (default 00:00 to 23:59; start before end)\n"
        "  --time-zone ZONE      IANA time zone of the day and of all times\n"
        "                        (default: the system's zone)\n"
        "  --port-count N        capacity: the number of ports to measure against\n"
        "                        (default: the ports in the source's port list)\n"
        "  --blocking-target P   capacity: the Erlang-B blocking target in percent for the\n"
        "                        ports-needed figure (default 1)\n"
        "  --to-day YYYY-MM-DD   trends, coverage and sizing: the last day of the range\n"
        "                        that begins at --day (default: --day; at most 366\n"
        "                        days); the trends and coverage CSV has one row per day;\n"
        "                        for trends --chart draws the daily peaks and calls\n"
        "  --heatmap FILE        trends: also draw the heat map of the highest busy ports\n"
        "                        by hour and day (by weekday beyond 35 days), PNG, BMP or\n"
        "                        PDF by extension\n"
        "  --normal-days N       sizing: normal load is the mean busy hour of the N busiest\n"
        "                        days (default 30)\n"
        "  --high-days N         sizing: high load is that of the N busiest days\n"
        "                        (default 5)\n"
        "  --no-cache            trends, coverage and sizing: count every day from the\n"
        "                        source, and neither read nor fill the kept results of\n"
        "                        earlier runs\n"
        "\n"
        "Output:\n"
        "  --summary             the summary CSV, as the summary window saves it (default)\n"
        "  --table               the result table as CSV: column names, then the rows\n"
        "                        (NULL empty, date-times yyyy-MM-dd HH:mm:ss, CR LF)\n"
        "  --output PATH         the CSV file (default: standard output); with --report all\n"
        "                        a folder (created if missing) that receives NAME.csv per\n"
        "                        report\n"
        "  --chart FILE          also draw the report's chart, unzoomed, as PNG, BMP or PDF\n"
        "                        (by extension); with --report all a folder that receives\n"
        "                        NAME.png per report\n"
        "  --figures FILE        also write the capacity figures as name,value lines:\n"
        "                        port_count, day_seconds, peak_busy_ports, peak_time,\n"
        "                        busy_hour_start, busy_hour_end, busy_hour_erlangs,\n"
        "                        all_busy_seconds, all_busy_share,\n"
        "                        server_zero_available_minutes, blocking_target,\n"
        "                        blocking_at_port_count, ports_needed, then data_first\n"
        "                        and data_last (local time of the source's first and last\n"
        "                        record), coverage (of the loaded day),\n"
        "                        port_count_source (port_list or set_by_hand) and\n"
        "                        port_list_size; with --day today also as_of (the\n"
        "                        local time read up to) and calls_in_progress\n"
        "  --pdf FILE            also write the day report: one PDF with the day's source,\n"
        "                        time zone, port count and capacity figures, then every\n"
        "                        report's chart and summary table (call-distribution and\n"
        "                        port-time-use over --from/--to)\n"
        "  --paper a4|letter     the day report's paper (default: the locale's, Letter\n"
        "                        where it measures in US units, A4 elsewhere)\n"
        "\n"
        "Alerts (the capacity figures, with --port-count and the port list as above):\n"
        "  --alert-peak-busy N   the day's peak reached N or more busy ports\n"
        "  --alert-all-busy-seconds S\n"
        "                        every port was busy for more than S seconds\n"
        "  --alert-blocking P    the Erlang-B blocking at the busy hour's traffic on the\n"
        "                        port count is above P percent\n"
        "  --alert-runout-weeks W\n"
        "                        sizing: the line of the weekly busy hours needs more\n"
        "                        ports than the port count W weeks or fewer after the\n"
        "                        last counted week\n"
        "  A crossed alert is one line on standard error, such as\n"
        "  'alert: peak 46 of 48 ports busy at 10:42:07 (limit 46)', after every output\n"
        "  is written; the exit status is then 5.\n"
        "\n"
        "  -h, --help            this text\n"
        "  --version             the program's version\n"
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

ParsedCommandLine parseReportCommandLine(const QStringList& arguments) {
    ParsedCommandLine parsed;
    auto fail = [&parsed](const QString& message) {
        parsed.action = ParsedCommandLine::Action::Error;
        parsed.error = message;
        return parsed;
    };

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const auto valueOption = [](const char* name, const char* valueName) {
        return QCommandLineOption(QString::fromLatin1(name), QString(),
                                  QString::fromLatin1(valueName));
    };
    const QCommandLineOption backup = valueOption("backup", "FILE");
    const QCommandLineOption server = valueOption("server", "HOST");
    const QCommandLineOption port = valueOption("port", "PORT");
    const QCommandLineOption login = valueOption("login", "NAME");
    const QCommandLineOption odbcTemplate = valueOption("odbc-template", "TEXT");
    const QCommandLineOption passwordStdin(QStringLiteral("password-stdin"));
    const QCommandLineOption day = valueOption("day", "YYYY-MM-DD");
    const QCommandLineOption report = valueOption("report", "NAME");
    const QCommandLineOption from = valueOption("from", "HH:MM");
    const QCommandLineOption to = valueOption("to", "HH:MM");
    const QCommandLineOption zone = valueOption("time-zone", "ZONE");
    const QCommandLineOption table(QStringLiteral("table"));
    const QCommandLineOption summary(QStringLiteral("summary"));
    const QCommandLineOption output = valueOption("output", "PATH");
    const QCommandLineOption chart = valueOption("chart", "FILE");
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption figures = valueOption("figures", "FILE");
    const QCommandLineOption portCount = valueOption("port-count", "N");
    const QCommandLineOption blockingTarget = valueOption("blocking-target", "PERCENT");
    const QCommandLineOption toDay = valueOption("to-day", "YYYY-MM-DD");
    const QCommandLineOption heatmap = valueOption("heatmap", "FILE");
    const QCommandLineOption noCache(QStringLiteral("no-cache"));
    const QCommandLineOption pdf = valueOption("pdf", "FILE");
    const QCommandLineOption paper = valueOption("paper", "a4|letter");
    const QCommandLineOption alertPeak = valueOption("alert-peak-busy", "N");
    const QCommandLineOption alertAllBusy = valueOption("alert-all-busy-seconds", "S");
    const QCommandLineOption alertBlocking = valueOption("alert-blocking", "PERCENT");
    const QCommandLineOption normalDays = valueOption("normal-days", "N");
    const QCommandLineOption highDays = valueOption("high-days", "N");
    const QCommandLineOption alertRunout = valueOption("alert-runout-weeks", "W");
    parser.addOptions({normalDays, highDays, alertRunout});
    parser.addOptions(
        {backup,  server,  port,    login,   odbcTemplate, passwordStdin,  day,
         report,  from,    to,      zone,    table,        summary,        output,
         chart,   help,    version, figures, portCount,    blockingTarget, toDay,
         heatmap, noCache, pdf,     paper,   alertPeak,    alertAllBusy,   alertBlocking});

    if (!parser.parse(arguments)) {
        return fail(parser.errorText());
    }
    if (parser.isSet(help)) {
        parsed.action = ParsedCommandLine::Action::Help;
        return parsed;
    }
    if (parser.isSet(version)) {
        parsed.action = ParsedCommandLine::Action::Version;
        return parsed;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return fail(QStringLiteral("unexpected argument '%1'")
                        .arg(parser.positionalArguments().constFirst()));
    }
    // A value option given twice would silently take one of them.
    for (const QCommandLineOption* o :
         {&backup,       &server,        &port,       &login,     &odbcTemplate,
          &day,          &report,        &from,       &to,        &zone,
          &output,       &chart,         &figures,    &portCount, &blockingTarget,
          &toDay,        &heatmap,       &pdf,        &paper,     &alertPeak,
          &alertAllBusy, &alertBlocking, &normalDays, &highDays,  &alertRunout}) {
        if (parser.values(*o).size() > 1) {
            return fail(
                QStringLiteral("--%1 is given more than once").arg(o->names().constFirst()));
        }
    }

    ReportOptions& o = parsed.options;

    // Source.
    if (parser.isSet(backup) == parser.isSet(server)) {
        return fail(QStringLiteral("give exactly one source: --backup FILE or --server HOST"));
    }
    if (parser.isSet(backup)) {
        o.backupPath = parser.value(backup);
        if (o.backupPath.isEmpty()) {
            return fail(QStringLiteral("--backup needs a file name"));
        }
        for (const QCommandLineOption* serverOnly : {&port, &login, &odbcTemplate}) {
            if (parser.isSet(*serverOnly)) {
                return fail(QStringLiteral("--%1 goes with --server, not with --backup")
                                .arg(serverOnly->names().constFirst()));
            }
        }
        if (parser.isSet(passwordStdin)) {
            return fail(QStringLiteral("--password-stdin goes with --server, not with --backup"));
        }
    } else {
        o.server = parser.value(server).trimmed();
        if (o.server.isEmpty()) {
            return fail(QStringLiteral("--server needs the name or IP address of the server"));
        }
        if (parser.isSet(port)) {
            o.port = parser.value(port).trimmed();
            if (!isPortText(o.port)) {
                return fail(QStringLiteral("--port '%1' is not a port number: only digits are "
                                           "allowed")
                                .arg(parser.value(port)));
            }
        }
        o.login = parser.value(login);
        if (o.login.isEmpty()) {
            return fail(QStringLiteral("--server needs --login NAME"));
        }
        if (parser.isSet(odbcTemplate)) {
            o.odbcTemplate = parser.value(odbcTemplate);
        }
        o.passwordStdin = parser.isSet(passwordStdin);
    }

    // Day.
    if (!parser.isSet(day)) {
        return fail(QStringLiteral("--day YYYY-MM-DD is required"));
    }
    // Today is known once the zone is: below.
    o.live = parser.value(day).compare(QStringLiteral("today"), Qt::CaseInsensitive) == 0;
    if (!o.live) {
        if (const QString why = dayError(QStringLiteral("--day"), parser.value(day), &o.day);
            !why.isEmpty()) {
            return fail(why);
        }
    }

    // Output form.
    if (parser.isSet(table) && parser.isSet(summary)) {
        return fail(QStringLiteral("--table and --summary exclude each other"));
    }
    o.form = parser.isSet(table) ? OutputForm::Table : OutputForm::Summary;

    // Report.
    // The day report, the figures and the alerts need no report of their own.
    const bool reportOptional = parser.isSet(pdf) || parser.isSet(figures) ||
                                parser.isSet(alertPeak) || parser.isSet(alertAllBusy) ||
                                parser.isSet(alertBlocking);
    if (!parser.isSet(report) && !reportOptional) {
        return fail(QStringLiteral("--report NAME is required"));
    }
    const QString name = parser.value(report);
    if (!parser.isSet(report)) {
        for (const QCommandLineOption* o : {&output, &chart, &table, &summary}) {
            if (parser.isSet(*o)) {
                return fail(
                    QStringLiteral("--%1 goes with --report NAME").arg(o->names().constFirst()));
            }
        }
    } else if (name == QLatin1String("all")) {
        o.all = true;
        for (const TargetName& t : kTargetNames) {
            if (t.target == ReportTarget::Trends || t.target == ReportTarget::Coverage ||
                t.target == ReportTarget::Sizing) {
                continue;  // a range of days, not the loaded day
            }
            if (t.target != ReportTarget::RawPortData || o.form == OutputForm::Table) {
                o.targets.push_back(t.target);
            }
        }
    } else {
        for (const TargetName& t : kTargetNames) {
            if (name == QLatin1String(t.name)) {
                o.targets.push_back(t.target);
            }
        }
        if (o.targets.empty()) {
            return fail(QStringLiteral("--report '%1' is not a report: use port-availability, "
                                       "call-traffic, call-distribution, port-time-use, "
                                       "capacity, raw-port-data, trends, coverage, "
                                       "sizing or all")
                            .arg(name));
        }
        if (o.targets.front() == ReportTarget::RawPortData && o.form == OutputForm::Summary) {
            return fail(QStringLiteral("--report raw-port-data has no summary: add --table"));
        }
    }

    // Time window.
    const QString fromText = parser.isSet(from) ? parser.value(from) : QStringLiteral("00:00");
    const QString toText = parser.isSet(to) ? parser.value(to) : QStringLiteral("23:59");
    const std::optional<int> start = parseMinute(fromText);
    if (!start) {
        return fail(QStringLiteral("--from '%1' is not a time of the form HH:MM").arg(fromText));
    }
    const std::optional<int> end = parseMinute(toText);
    if (!end) {
        return fail(QStringLiteral("--to '%1' is not a time of the form HH:MM").arg(toText));
    }
    if (*start >= *end) {
        return fail(QStringLiteral(
            "--from/--to: The end time must be greater than the start time for a report to be "
            "generated!"));
    }
    o.window = MinuteWindow{*start, *end};

    // Time zone.
    if (parser.isSet(zone)) {
        const std::optional<QTimeZone> known = knownTimeZone(parser.value(zone).toUtf8());
        if (!known) {
            return fail(QStringLiteral("--time-zone '%1' is not a known IANA time zone (e.g. "
                                       "Europe/Berlin)")
                            .arg(parser.value(zone)));
        }
        o.zone = *known;
    }
    if (o.live) {
        o.day = QDateTime::currentDateTimeUtc().toTimeZone(o.zone).date();
    }

    // Files.
    if (parser.isSet(output)) {
        o.output = parser.value(output);
        if (o.output.isEmpty()) {
            return fail(QStringLiteral("--output needs a path"));
        }
    } else if (o.all) {
        return fail(
            QStringLiteral("--report all writes one file per report: add --output "
                           "FOLDER"));
    }
    if (parser.isSet(chart)) {
        o.chart = parser.value(chart);
        if (o.chart.isEmpty()) {
            return fail(QStringLiteral("--chart needs a path"));
        }
        if (!o.all && !o.targets.empty() && o.targets.front() == ReportTarget::RawPortData) {
            return fail(QStringLiteral("--chart: raw-port-data has no chart"));
        }
        if (!o.all && !hasChartExtension(o.chart)) {
            return fail(QStringLiteral("--chart '%1' must end in .png, .bmp or .pdf").arg(o.chart));
        }
    }

    if (parser.isSet(figures)) {
        o.figures = parser.value(figures);
        if (o.figures.isEmpty()) {
            return fail(QStringLiteral("--figures needs a path"));
        }
    }
    if (parser.isSet(portCount)) {
        bool ok = false;
        o.portCount = parser.value(portCount).toInt(&ok);
        if (!ok || o.portCount < 1) {
            return fail(QStringLiteral("--port-count '%1' is not a number of ports (1 or more)")
                            .arg(parser.value(portCount)));
        }
    }
    if (parser.isSet(blockingTarget)) {
        bool ok = false;
        const double percent = parser.value(blockingTarget).toDouble(&ok);
        if (!ok || !(percent > 0 && percent < 100)) {
            return fail(QStringLiteral("--blocking-target '%1' is not a percentage between 0 "
                                       "and 100 (e.g. 1 for 1%)")
                            .arg(parser.value(blockingTarget)));
        }
        o.blockingTarget = percent / 100;
    }
    if (parser.isSet(pdf)) {
        o.pdf = parser.value(pdf);
        if (o.pdf.isEmpty()) {
            return fail(QStringLiteral("--pdf needs a file name"));
        }
    }
    if (parser.isSet(paper)) {
        const QString name = parser.value(paper).toLower();
        if (o.pdf.isEmpty()) {
            return fail(QStringLiteral("--paper goes with --pdf FILE"));
        }
        if (name != QLatin1String("a4") && name != QLatin1String("letter")) {
            return fail(QStringLiteral("--paper '%1' is not a paper size: use a4 or letter")
                            .arg(parser.value(paper)));
        }
        o.paper = name == QLatin1String("a4") ? Paper::A4 : Paper::Letter;
    }
    if (parser.isSet(alertPeak)) {
        bool ok = false;
        o.alerts.peakBusy = parser.value(alertPeak).toInt(&ok);
        if (!ok || *o.alerts.peakBusy < 1) {
            return fail(QStringLiteral("--alert-peak-busy '%1' is not a number of ports (1 or "
                                       "more)")
                            .arg(parser.value(alertPeak)));
        }
    }
    if (parser.isSet(alertAllBusy)) {
        bool ok = false;
        o.alerts.allBusySeconds = parser.value(alertAllBusy).toLongLong(&ok);
        if (!ok || *o.alerts.allBusySeconds < 0) {
            return fail(QStringLiteral("--alert-all-busy-seconds '%1' is not a number of "
                                       "seconds (0 or more)")
                            .arg(parser.value(alertAllBusy)));
        }
    }
    if (parser.isSet(alertBlocking)) {
        bool ok = false;
        const double percent = parser.value(alertBlocking).toDouble(&ok);
        if (!ok || !(percent >= 0 && percent < 100)) {
            return fail(QStringLiteral("--alert-blocking '%1' is not a percentage from 0 to "
                                       "below 100 (e.g. 1 for 1%)")
                            .arg(parser.value(alertBlocking)));
        }
        o.alerts.blocking = percent / 100;
    }

    const bool range = isRangeReport(o);
    const QString rangeName = range ? reportTargetName(o.targets.front()) : QString();
    const bool sizing = range && o.targets.front() == ReportTarget::Sizing;
    if (!sizing) {
        for (const QCommandLineOption* option : {&normalDays, &highDays, &alertRunout}) {
            if (parser.isSet(*option)) {
                return fail(QStringLiteral("--%1 belongs to --report sizing")
                                .arg(option->names().constFirst()));
            }
        }
    }
    if (!range) {
        for (const QCommandLineOption* option : {&toDay, &heatmap, &noCache}) {
            if (parser.isSet(*option)) {
                return fail(QStringLiteral("--%1 belongs to --report trends%2")
                                .arg(option->names().constFirst(),
                                     option == &heatmap ? QString()
                                                        : QStringLiteral(", coverage or sizing")));
            }
        }
    } else {
        if (parser.isSet(table) || parser.isSet(summary)) {
            return fail(QStringLiteral("--report %1 has one form, %2: leave out --%3")
                            .arg(rangeName,
                                 sizing ? QStringLiteral("its figures and a row per week")
                                        : QStringLiteral("a row per day"),
                                 parser.isSet(table) ? QStringLiteral("table")
                                                     : QStringLiteral("summary")));
        }
        if (o.targets.front() == ReportTarget::Coverage) {
            for (const QCommandLineOption* option : {&chart, &heatmap}) {
                if (parser.isSet(*option)) {
                    return fail(QStringLiteral("--report coverage draws nothing: leave out --%1")
                                    .arg(option->names().constFirst()));
                }
            }
        }
        if (sizing) {
            for (const QCommandLineOption* option : {&chart, &heatmap}) {
                if (parser.isSet(*option)) {
                    return fail(QStringLiteral("--report sizing draws its charts in the range "
                                               "report: use --pdf FILE instead of --%1")
                                    .arg(option->names().constFirst()));
                }
            }
            const auto days = [&](const QCommandLineOption& option, int* value) {
                if (!parser.isSet(option)) {
                    return true;
                }
                bool ok = false;
                *value = parser.value(option).toInt(&ok);
                return ok && *value >= 1;
            };
            for (const auto& [option, value] :
                 {std::pair{&normalDays, &o.normalDays}, std::pair{&highDays, &o.highDays}}) {
                if (!days(*option, value)) {
                    return fail(QStringLiteral("--%1 '%2' is not a number of days (1 or more)")
                                    .arg(option->names().constFirst(), parser.value(*option)));
                }
            }
            if (parser.isSet(alertRunout)) {
                bool ok = false;
                o.alertRunoutWeeks = parser.value(alertRunout).toInt(&ok);
                if (!ok || *o.alertRunoutWeeks < 1 || *o.alertRunoutWeeks > 104) {
                    return fail(QStringLiteral("--alert-runout-weeks '%1' is not a number of "
                                               "weeks from 1 to 104")
                                    .arg(parser.value(alertRunout)));
                }
            }
        }
        // Trends count whole days.
        for (const QCommandLineOption* option : {&from, &to}) {
            if (parser.isSet(*option)) {
                return fail(QStringLiteral("--%1 goes with a one-day report, not with --report "
                                           "%2, which counts whole days")
                                .arg(option->names().constFirst(), rangeName));
            }
        }
        // The figures and the alerts speak of one loaded day; so does the PDF, but for the
        // range report of a sizing.
        for (const QCommandLineOption* option :
             {&pdf, &paper, &figures, &alertPeak, &alertAllBusy, &alertBlocking}) {
            if (parser.isSet(*option) && !(sizing && (option == &pdf || option == &paper))) {
                return fail(QStringLiteral("--%1 goes with a one-day report, not with --report "
                                           "%2")
                                .arg(option->names().constFirst(), rangeName));
            }
        }
        o.toDay = o.day;
        if (parser.isSet(toDay)) {
            if (const QString why =
                    dayError(QStringLiteral("--to-day"), parser.value(toDay), &o.toDay);
                !why.isEmpty()) {
                return fail(why);
            }
        }
        if (o.toDay < o.day) {
            return fail(QStringLiteral("--to-day %1 lies before --day %2")
                            .arg(o.toDay.toString(Qt::ISODate), o.day.toString(Qt::ISODate)));
        }
        if (o.day.daysTo(o.toDay) + 1 > kMaxRangeDays) {
            return fail(QStringLiteral("--day to --to-day is %1 days; at most %2 can be asked "
                                       "for at once")
                            .arg(o.day.daysTo(o.toDay) + 1)
                            .arg(kMaxRangeDays));
        }
        if (parser.isSet(heatmap)) {
            o.heatmap = parser.value(heatmap);
            if (o.heatmap.isEmpty() || !hasChartExtension(o.heatmap)) {
                return fail(
                    QStringLiteral("--heatmap '%1' must end in .png, .bmp or .pdf").arg(o.heatmap));
            }
        }
        o.noCache = parser.isSet(noCache);
    }

    parsed.action = ParsedCommandLine::Action::Run;
    return parsed;
}

namespace {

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
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return QStringLiteral("path ") + (folder.isEmpty()
                                          ? QDir::cleanPath(info.absoluteFilePath())
                                          : folder + QLatin1Char('/') + info.fileName());
}

}  // namespace

QString outputsThatCollide(const ReportOptions& options) {
    const std::vector<NamedFile> files = outputFiles(options);
    const QString backup = options.backupPath.isEmpty() ? QString() : fileKey(options.backupPath);
    for (size_t i = 0; i < files.size(); ++i) {
        const QString key = fileKey(files[i].path);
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

bool isRangeReport(const ReportOptions& options) {
    return !options.all && !options.targets.empty() &&
           (options.targets.front() == ReportTarget::Trends ||
            options.targets.front() == ReportTarget::Coverage ||
            options.targets.front() == ReportTarget::Sizing);
}

bool needsDrawing(const ReportOptions& options) {
    return !options.chart.isEmpty() || !options.heatmap.isEmpty() || !options.pdf.isEmpty();
}

}  // namespace tarvelin
