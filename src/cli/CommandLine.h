#pragma once

#include "cli/Alerts.h"
#include "core/reports/ReportKind.h"
#include "core/reports/ReportTables.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>
#include <vector>

namespace tarvelin {

/** What tarvelin-report can produce: the reports and the loaded RawPortData. */
enum class ReportTarget {
    PortAvailability,
    CallTraffic,
    CallDistribution,
    PortTimeUse,
    Capacity,
    RawPortData,
    Trends,
    /** What the source holds: its span and each day's coverage. */
    Coverage,
    /** The ports a range of days needs, and until when the ports last. */
    Sizing,
    /** Many sites, their pools and the whole fleet. */
    Fleet
};

/** The command-line name of \a target ("port-availability", ...). */
QString reportTargetName(ReportTarget target);
/** The target named \a name on the command line; none for another name. */
std::optional<ReportTarget> reportTargetNamed(const QString& name);
/** The command-line names of every target, in the order of ReportTarget. */
QStringList reportTargetNames();
/** The report of \a target; none for RawPortData. */
std::optional<ReportKind> reportKindOf(ReportTarget target);

/** Exit status of tarvelin-report. */
enum class ReportExit : int {
    Success = 0,
    NoData = 1,            // the day has no call data (or no port usage)
    Usage = 2,             // a bad command line
    SourceFailed = 3,      // the backup or the server could not be opened or read
    OutputFailed = 4,      // an output file, the chart or the working database could not be made
    AlertCrossed = 5,      // every output was written and at least one alert limit was crossed
    SitesUnreachable = 6,  // a fleet: some sites could not be read; every row was written
};

enum class OutputForm { Summary, Table };

/** The paper of the day report: the locale's (Letter for US units, else A4) or a named one. */
enum class Paper { Locale, A4, Letter };

/** A parsed command line. */
struct ReportOptions {
    QString backupPath;
    QString server;
    QString port = QStringLiteral("20532");
    QString login;
    std::optional<QString> odbcTemplate;
    bool passwordStdin = false;

    QDate day;
    /** --day today: the day is read up to now, calls without their hang-up yet counted as
        busy until then. */
    bool live = false;
    bool all = false;
    /** The reports to write, in order: one, or with "all" every one that \a form allows. */
    std::vector<ReportTarget> targets;
    MinuteWindow window;
    QTimeZone zone = QTimeZone::systemTimeZone();
    OutputForm form = OutputForm::Summary;
    /** Empty: standard output. With "all", a folder. */
    QString output;
    /** Empty: no chart. With "all", a folder. */
    QString chart;
    /** The capacity figures as name,value lines; empty: none. */
    QString figures;
    /** The capacity report's port count (0: the port list) and Erlang-B blocking target. */
    int portCount = 0;
    double blockingTarget = 0.01;
    /** Trends and coverage: the last day of the range (the first is \a day); trends: the heat
        map file (empty: none); both: whether to skip the kept results. */
    QDate toDay;
    QString heatmap;
    bool noCache = false;
    /** The day report document (PDF); empty: none. */
    QString pdf;
    Paper paper = Paper::Locale;
    /** Limits whose crossing turns the exit status to AlertCrossed. */
    AlertLimits alerts;
    /** Sizing: normal load over this many busiest days, high load over this many, and the
        alert when the ports run out within this many weeks of the last counted one. */
    int normalDays = 30;
    int highDays = 5;
    std::optional<int> alertRunoutWeeks;
    /** A fleet: its file, the password file for its servers, and the sites read at once
        (unset: the default for its sources). */
    QString fleetPath;
    QString passwordFile;
    std::optional<int> jobs;
};

struct ParsedCommandLine {
    enum class Action { Run, Help, Version, Error } action = Action::Error;
    ReportOptions options;
    /** With Action::Error: what is wrong, naming the option. */
    QString error;
};

/** Parses \a arguments (the program name first). Reads nothing but the arguments. */
ParsedCommandLine parseReportCommandLine(const QStringList& arguments);

/** What is wrong when an output names the backup file or another output (followed links,
    hard links and other spellings of one path included); empty when nothing is. Looks at
    the file system but reads no file. Devices and FIFOs may take several outputs. */
QString outputsThatCollide(const ReportOptions& options);

/** The --help text. */
QString reportCommandHelp();

/** The line that points to --help. */
QString helpHint();

/** The text of a usage error: the message and the hint to --help. */
QString usageErrorText(const QString& message);

/** True when \a options ask for a fleet's report. */
bool isFleetReport(const ReportOptions& options);

/** True when \a options ask for a range of days (trends, coverage or sizing), not one loaded
    day. */
bool isRangeReport(const ReportOptions& options);

/** True when the run draws something: a chart, a heat map or the day report. */
bool needsDrawing(const ReportOptions& options);

}  // namespace tarvelin
