// The command line of tarvelin-report, parsed without running anything: what each option
// becomes in the request, and which combinations are refused with which message.

#include "cli/Alerts.h"
#include "cli/CommandLine.h"
#include "core/reports/Capacity.h"

#include <QTest>

using namespace tarvelin;

namespace {

// The backup source and day that most rows build on; on its own it is refused, since it names no
// report (see the "no report" row), so each row adds the words whose effect it checks.
const QStringList kBackup = {QStringLiteral("--backup"), QStringLiteral("b.mdb"),
                             QStringLiteral("--day"), QStringLiteral("2026-03-10")};

// Splits on single spaces and drops empty pieces, so the double space in "--server  host" yields
// two words and no empty argument; there is no quoting, so a value with a space in it must be
// appended as its own element, as the zone rows do.
QStringList args(const char* text) {
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Joins the target names with '+' in the order the parser stored them, so a row's expected text
// also checks that order; with no targets the result is empty and the fact reads "targets=".
QString targetsText(const ReportOptions& o) {
    QStringList names;
    for (const ReportTarget t : o.targets) {
        names << reportTargetName(t);
    }
    return names.join(QLatin1Char('+'));
}

// Writes a boolean as "name=true" or "name=false", so flags compare as plain words like every
// other fact.
QString flag(const char* name, bool value) {
    return QString::fromLatin1(name) + (value ? QStringLiteral("=true") : QStringLiteral("=false"));
}

/** The parts of a request a row may check, as name=value words. */
QStringList facts(const ReportOptions& o) {
    // Any form other than Table is written "summary", which is what the defaults row expects when
    // --table is not given.
    const auto form = o.form == OutputForm::Table ? "table" : "summary";
    // Paper values other than A4 and Letter are written "locale"; the defaults row expects
    // "paper=locale" when no --paper is given.
    const auto paper = o.paper == Paper::A4 ? "a4" : o.paper == Paper::Letter ? "letter" : "locale";
    // Each expected word must equal one of these exactly, so empty fields appear as "name=" and
    // optional ones fall back through value_or: the template to "(setting)" and the alert and
    // run-out limits to -1 when unset; doubles go through arg, so a blocking target of 0.5 percent
    // reads "blocking=0.005".
    return {
        QStringLiteral("backup=") + o.backupPath,
        QStringLiteral("server=") + o.server,
        QStringLiteral("port=") + o.port,
        QStringLiteral("login=") + o.login,
        QStringLiteral("template=") + o.odbcTemplate.value_or(QStringLiteral("(setting)")),
        flag("stdin", o.passwordStdin),
        QStringLiteral("day=") + o.day.toString(Qt::ISODate),
        QStringLiteral("to-day=") + o.toDay.toString(Qt::ISODate),
        flag("all", o.all),
        QStringLiteral("targets=") + targetsText(o),
        QStringLiteral("window=%1-%2").arg(o.window.startMinute).arg(o.window.endMinute),
        QStringLiteral("zone=") + QString::fromUtf8(o.zone.id()),
        QStringLiteral("form=") + QLatin1String(form),
        QStringLiteral("output=") + o.output,
        QStringLiteral("chart=") + o.chart,
        QStringLiteral("figures=") + o.figures,
        QStringLiteral("port-count=%1").arg(o.portCount),
        QStringLiteral("blocking=%1").arg(o.blockingTarget),
        QStringLiteral("heatmap=") + o.heatmap,
        flag("no-cache", o.noCache),
        QStringLiteral("pdf=") + o.pdf,
        QStringLiteral("paper=") + QLatin1String(paper),
        QStringLiteral("alert-peak=%1").arg(o.alerts.peakBusy.value_or(-1)),
        QStringLiteral("alert-all-busy=%1").arg(o.alerts.allBusySeconds.value_or(-1)),
        QStringLiteral("alert-blocking=%1").arg(o.alerts.blocking.value_or(-1)),
        QStringLiteral("normal-days=%1").arg(o.normalDays),
        QStringLiteral("high-days=%1").arg(o.highDays),
        QStringLiteral("alert-runout=%1").arg(o.alertRunoutWeeks.value_or(-1)),
        flag("draws", needsDrawing(o)),
    };
}

}  // namespace

// Three data-driven checks: requests for command lines that parse, refused for ones that must fail
// with a given message, and the alert lines written from capacity figures.
class tst_CommandLine : public QObject {
    Q_OBJECT

private slots:
    void alertLinesTellValueAndLimitApart_data();
    void alertLinesTellValueAndLimitApart();
    void requests_data();
    void requests();
    void refused_data();
    void refused();
};

// Each row gives the words after the program name, the action expected, and only the facts that
// row cares about; facts it leaves out are not checked.
void tst_CommandLine::requests_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    // name=value words that must be among the request's facts
    QTest::addColumn<QStringList>("expected");

    // Cast to int because the action column is an int column and requests compares it as an int.
    const int run = int(ParsedCommandLine::Action::Run);
    QTest::newRow("help") << args("--help") << int(ParsedCommandLine::Action::Help)
                          << QStringList();
    // Without -h, "--day nonsense" would be refused as not a date; the short -h anywhere still
    // gives Help.
    QTest::newRow("help wins over errors")
        << args("--day nonsense -h") << int(ParsedCommandLine::Action::Help) << QStringList();
    QTest::newRow("version") << args("--version") << int(ParsedCommandLine::Action::Version)
                             << QStringList();
    // Defaults in a Run request: the window is the whole day in minutes, 0 to 1439; port-count 0
    // means none was given; blocking 0.01 is the default target as a fraction; summary form;
    // nothing asks for drawing, so draws is false.
    QTest::newRow("defaults") << (kBackup + args("--report call-traffic")) << run
                              << args(
                                     "backup=b.mdb day=2026-03-10 targets=call-traffic "
                                     "window=0-1439 form=summary output= chart= port-count=0 "
                                     "blocking=0.01 all=false draws=false paper=locale");
    // A single dash and name=value spelling parse the same as "--name value".
    QTest::newRow("one-word options and =values")
        << args("-backup=b.mdb -day=2026-03-10 -report=capacity -table") << run
        << args("backup=b.mdb targets=capacity form=table");
    // Port defaults to 20532 and the template to the setting when --odbc-template is absent; the
    // backup path stays empty because the source is the server.
    QTest::newRow("server with defaults")
        << args("--server  host  --login u --day 2026-03-10 --report capacity") << run
        << args("server=host port=20532 login=u template=(setting) stdin=false backup=");
    QTest::newRow("server with port, template and stdin")
        << args(
               "--server h --port 1433 --login u --odbc-template T --password-stdin --day "
               "2026-03-10 --report capacity")
        << run << args("port=1433 template=T stdin=true");
    // In summary form "all" gives these five targets in this order, without raw-port-data, which
    // has no summary (see the refused "raw rows as a summary" row).
    QTest::newRow("all in summary form leaves out the raw rows")
        << (kBackup + args("--report all --output out")) << run
        << args(
               "all=true targets=port-availability+call-traffic+call-distribution+"
               "port-time-use+capacity output=out");
    // As tables, raw-port-data joins as a sixth target, and --chart is enough to make draws true.
    QTest::newRow("all as tables has the raw rows")
        << (kBackup + args("--report all --table --output out --chart charts")) << run
        << args(
               "targets=port-availability+call-traffic+call-distribution+port-time-use+"
               "capacity+raw-port-data chart=charts draws=true");
    // Times become minutes after midnight: 8:05 is 8 × 60 + 5 = 485 and 17:30 is 17 × 60 + 30 =
    // 1050; a one-digit hour is accepted.
    QTest::newRow("time window") << (kBackup + args("--report port-time-use --from 8:05 --to "
                                                    "17:30"))
                                 << run << args("window=485-1050");
    QTest::newRow("zone") << (kBackup + args("--report capacity --time-zone Asia/Tokyo")) << run
                          << args("zone=Asia/Tokyo");
    // Aliases and old-style names as well as canonical ones; each row expects the zone's id
    // exactly as typed.
    for (const char* zone :
         {"Etc/UTC", "Etc/GMT+5", "Europe/Kiev", "US/Eastern", "GMT", "EST5EDT"}) {
        // The zone is appended with << as its own argument, after the words split by args.
        QTest::addRow("zone %s", zone)
            << (kBackup + args("--report capacity --time-zone") << QString::fromLatin1(zone)) << run
            << QStringList{QStringLiteral("zone=") + QString::fromLatin1(zone)};
    }
    // --blocking-target is read as a percentage and kept as a fraction: 0.5 becomes 0.005.
    QTest::newRow("capacity options")
        << (kBackup + args("--report capacity --port-count 48 --blocking-target 0.5 "
                           "--figures f.csv"))
        << run << args("port-count=48 blocking=0.005 figures=f.csv");
    // --figures runs on its own with no report, leaving the target list empty.
    QTest::newRow("figures alone need no report")
        << (kBackup + args("--figures f.csv")) << run << args("targets= figures=f.csv");
    // The paper name is taken without regard to case, "LETTER" giving letter; --pdf alone asks for
    // drawing with no report named.
    QTest::newRow("day report alone, paper named")
        << (kBackup + args("--pdf d.pdf --paper LETTER")) << run
        << args("pdf=d.pdf paper=letter draws=true targets=");
    // Alert limits parse without a report; the blocking alert, like the target, is a percentage
    // kept as a fraction (2 becomes 0.02), and zero all-busy seconds is allowed where a zero peak
    // is refused.
    QTest::newRow("alerts alone")
        << (kBackup + args("--alert-peak-busy 40 --alert-all-busy-seconds 0 --alert-blocking 2"))
        << run << args("alert-peak=40 alert-all-busy=0 alert-blocking=0.02");
    // Without --to-day a trends range ends on the --day date itself, 2026-03-10, and trends alone
    // draws nothing.
    QTest::newRow("trends of one day")
        << (kBackup + args("--report trends")) << run
        << args("targets=trends to-day=2026-03-10 no-cache=false draws=false");
    // The heat map's ".PNG" is accepted in capitals, and asking for one makes draws true.
    QTest::newRow("trends of a range with a heat map")
        << (kBackup + args("--report trends --to-day 2026-04-09 --heatmap h.PNG --no-cache")) << run
        << args("to-day=2026-04-09 heatmap=h.PNG no-cache=true draws=true");
    // Coverage, like trends, defaults its last day to --day.
    QTest::newRow("coverage of one day")
        << (kBackup + args("--report coverage")) << run
        << args("targets=coverage to-day=2026-03-10 all=false no-cache=false draws=false");
    // --no-cache, refused for one-day reports, is taken here.
    QTest::newRow("coverage of a range to a file, counted afresh")
        << (kBackup + args("--report coverage --to-day 2026-03-20 --output c.csv --no-cache"))
        << run << args("to-day=2026-03-20 output=c.csv no-cache=true");
    // Sizing takes its own counts and run-out alert, and with --pdf the range report is drawn.
    QTest::newRow("sizing with its counts, alert and range report")
        << (kBackup + args("--report sizing --to-day 2026-06-30 --normal-days 20 --high-days 3 "
                           "--alert-runout-weeks 8 --pdf r.pdf --paper a4"))
        << run
        << args(
               "targets=sizing to-day=2026-06-30 normal-days=20 high-days=3 alert-runout=8 "
               "pdf=r.pdf paper=a4 draws=true");
    // Unset sizing counts default to 30 normal and 5 high days; with no --alert-runout-weeks the
    // limit stays unset and shows as -1.
    QTest::newRow("sizing defaults")
        << (kBackup + args("--report sizing")) << run
        << args("normal-days=30 high-days=5 alert-runout=-1 draws=false");
    // The targets must equal this string, so even as tables "all" leaves out coverage.
    QTest::newRow("all leaves out coverage")
        << (kBackup + args("--report all --table --output out")) << run
        << args(
               "targets=port-availability+call-traffic+call-distribution+port-time-use+"
               "capacity+raw-port-data");
}

// The first element stands for the program name; every row relies on the parser not reading it as
// an argument, or each would fail as a stray one.
void tst_CommandLine::requests() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QStringList, expected);
    const ParsedCommandLine parsed =
        parseReportCommandLine(QStringList{QStringLiteral("tarvelin-report")} + arguments);
    // On a wrong action the parse error is printed, which tells why a row expected to run was
    // refused.
    QVERIFY2(int(parsed.action) == action, qPrintable(parsed.error));
    const QStringList got = facts(parsed.options);
    // Only presence is checked, so extra facts are fine; a missing one fails with the word and the
    // whole fact list.
    for (const QString& fact : expected) {
        QVERIFY2(got.contains(fact),
                 qPrintable(fact + QStringLiteral(" not in ") + got.join(QLatin1Char(' '))));
    }
}

// The message column is matched as a part of the error, so rows give just enough of it, such as
// "--alert-peak-busy '0'".
void tst_CommandLine::refused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    const QStringList traffic = kBackup + args("--report call-traffic");
    const QStringList trends = kBackup + args("--report trends");
    // The unknown option is named without its dashes.
    QTest::newRow("unknown option")
        << (traffic + args("--bogus")) << QStringLiteral("Unknown option 'bogus'");
    QTest::newRow("stray argument")
        << (traffic + args("extra")) << QStringLiteral("unexpected argument 'extra'");
    QTest::newRow("value missing")
        << args("--backup") << QStringLiteral("Missing value after '--backup'");
    // Neither no source nor two sources is allowed, and both give the same message.
    QTest::newRow("no source") << args("--day 2026-03-10 --report capacity")
                               << QStringLiteral("give exactly one source");
    QTest::newRow("two sources") << (traffic + args("--server h"))
                                 << QStringLiteral("give exactly one source");
    // "--backup=" gives an empty value, which is refused apart from a value left out entirely.
    QTest::newRow("empty backup") << args("--backup= --day 2026-03-10 --report capacity")
                                  << QStringLiteral("--backup needs a file name");
    QTest::newRow("server option with a backup")
        << (traffic + args("--port 1")) << QStringLiteral("--port goes with --server");
    QTest::newRow("stdin with a backup")
        << (traffic + args("--password-stdin"))
        << QStringLiteral("--password-stdin goes with --server, not with --backup");
    QTest::newRow("server without login") << args("--server h --day 2026-03-10 --report capacity")
                                          << QStringLiteral("--server needs --login NAME");
    QTest::newRow("port with letters")
        << args("--server h --port 14x --login u --day 2026-03-10 --report capacity")
        << QStringLiteral("--port '14x' is not a port number");
    // --day is required for single-day reports; its form and its reality are checked apart, so
    // 10.03.2026 fails on form while 2026-02-30 has the form but is no date.
    QTest::newRow("no day") << args("--backup b.mdb --report capacity")
                            << QStringLiteral("--day YYYY-MM-DD is required");
    QTest::newRow("day of another form")
        << args("--backup b.mdb --day 10.03.2026 --report capacity")
        << QStringLiteral("--day '10.03.2026' is not a date of the form YYYY-MM-DD");
    QTest::newRow("impossible day") << args("--backup b.mdb --day 2026-02-30 --report capacity")
                                    << QStringLiteral("--day '2026-02-30' is not a real date");
    QTest::newRow("impossible last day")
        << (kBackup + args("--report trends --to-day 2026-13-01"))
        << QStringLiteral("--to-day '2026-13-01' is not a real date");
    // The form wants two-digit month and day, so "2026-3-1" is refused though it names a real
    // date.
    QTest::newRow("last day of another form")
        << (kBackup + args("--report trends --to-day 2026-3-1"))
        << QStringLiteral("--to-day '2026-3-1' is not a date of the form YYYY-MM-DD");
    // A value option given twice is refused rather than the last one winning.
    QTest::newRow("value given twice") << (traffic + args("--output a --output b"))
                                       << QStringLiteral("--output is given more than once");
    QTest::newRow("no report") << kBackup << QStringLiteral("--report NAME is required");
    QTest::newRow("not a report") << (kBackup + args("--report nope"))
                                  << QStringLiteral("--report 'nope' is not a report");
    QTest::newRow("raw rows as a summary")
        << (kBackup + args("--report raw-port-data"))
        << QStringLiteral("--report raw-port-data has no summary: add --table");
    QTest::newRow("table and summary")
        << (traffic + args("--table --summary")) << QStringLiteral("--table and --summary exclude");
    QTest::newRow("output without a report") << (kBackup + args("--figures f --output x"))
                                             << QStringLiteral("--output goes with --report NAME");
    QTest::newRow("all without a folder")
        << (kBackup + args("--report all")) << QStringLiteral("add --output FOLDER");
    // Hours run to 23, so 24:00 is not a time.
    QTest::newRow("bad time") << (traffic + args("--from 24:00"))
                              << QStringLiteral("--from '24:00' is not a time");
    // 09:59 is one minute before 10:00, so this window ends before it starts.
    QTest::newRow("window ends before it starts")
        << (traffic + args("--from 10:00 --to 09:59"))
        << QStringLiteral("The end time must be greater than the start time");
    QTest::newRow("unknown zone") << (traffic + args("--time-zone Mars/Olympus"))
                                  << QStringLiteral("--time-zone 'Mars/Olympus' is not a known");
    // A file path to a zone is not taken, even one that names UTC.
    QTest::newRow("zone as a path") << (traffic + args("--time-zone /usr/share/zoneinfo/UTC"))
                                    << QStringLiteral("is not a known IANA time zone");
    QTest::newRow("chart of the raw rows")
        << (kBackup + args("--report raw-port-data --table --chart c.png"))
        << QStringLiteral("--chart: raw-port-data has no chart");
    QTest::newRow("chart format") << (traffic + args("--chart c.gif"))
                                  << QStringLiteral("--chart 'c.gif' must end in .png");
    // Port counts run from 1 to 100000: 0 and 100000000 are refused, and 2147483647, the largest
    // int, is refused for sizing too.
    QTest::newRow("no ports") << (traffic + args("--port-count 0"))
                              << QStringLiteral("--port-count '0' is not a number of ports");
    QTest::newRow("more ports than a port list holds")
        << (traffic + args("--port-count 100000000"))
        << QStringLiteral("--port-count '100000000' is not a number of ports from 1 to 100000");
    QTest::newRow("ports past an int")
        << (kBackup + args("--report sizing --to-day 2026-03-31 --port-count 2147483647"))
        << QStringLiteral("--port-count '2147483647' is not a number of ports");
    // As a fraction, 1e-323 percent would be about 1e-325, below the smallest positive double, so
    // it cannot be held; 100 percent is refused as well.
    QTest::newRow("blocking target too small to hold")
        << (traffic + args("--blocking-target 1e-323"))
        << QStringLiteral("--blocking-target '1e-323' is not a percentage");
    QTest::newRow("blocking target of 100")
        << (traffic + args("--blocking-target 100"))
        << QStringLiteral("--blocking-target '100' is not a percentage");
    // --paper only makes sense with --pdf.
    QTest::newRow("paper without pdf")
        << (traffic + args("--paper a4")) << QStringLiteral("--paper goes with --pdf FILE");
    QTest::newRow("paper size") << (traffic + args("--pdf d.pdf --paper a5"))
                                << QStringLiteral("--paper 'a5' is not a paper size");
    // The peak-busy limit must be above 0, the all-busy seconds not negative, and the blocking
    // limit below 100 percent.
    QTest::newRow("peak alert of 0")
        << (traffic + args("--alert-peak-busy 0")) << QStringLiteral("--alert-peak-busy '0'");
    QTest::newRow("negative all-busy alert") << (traffic + args("--alert-all-busy-seconds -1"))
                                             << QStringLiteral("--alert-all-busy-seconds '-1'");
    QTest::newRow("blocking alert of 100")
        << (traffic + args("--alert-blocking 100")) << QStringLiteral("--alert-blocking '100'");
    // --to-day and --heatmap belong to range reports, so a one-day report refuses them.
    QTest::newRow("range option with one day")
        << (traffic + args("--to-day 2026-03-11"))
        << QStringLiteral("--to-day belongs to --report trends");
    QTest::newRow("heat map with one day")
        << (traffic + args("--heatmap h.png")) << QStringLiteral("--heatmap belongs to --report");
    const QStringList coverage = kBackup + args("--report coverage");
    // Coverage has a single form, draws nothing and takes no time window or figures, so each of
    // these is refused with its own reason.
    QTest::newRow("coverage as a table")
        << (coverage + args("--table")) << QStringLiteral("--report coverage has one form");
    QTest::newRow("coverage with a chart")
        << (coverage + args("--chart c.png"))
        << QStringLiteral("--report coverage draws nothing: leave out --chart");
    QTest::newRow("coverage with a heat map")
        << (coverage + args("--heatmap h.png"))
        << QStringLiteral("--report coverage draws nothing: leave out --heatmap");
    QTest::newRow("coverage with a time window")
        << (coverage + args("--from 08:00"))
        << QStringLiteral("--from goes with a one-day report, not with --report coverage");
    QTest::newRow("coverage with figures")
        << (coverage + args("--figures f.csv"))
        << QStringLiteral("--figures goes with a one-day report, not with --report coverage");
    // 2026-03-09 is a day before --day 2026-03-10, so the range runs backwards.
    QTest::newRow("coverage backwards")
        << (coverage + args("--to-day 2026-03-09")) << QStringLiteral("lies before --day");
    QTest::newRow("no-cache with one day")
        << (traffic + args("--no-cache"))
        << QStringLiteral("--no-cache belongs to --report trends, coverage or sizing");
    // Sizing rows build on a range of 2026-03-10 to 2026-05-10, so only the added option can cause
    // the refusal.
    const QStringList sizing = kBackup + args("--report sizing --to-day 2026-05-10");
    QTest::newRow("sizing options with another report")
        << (traffic + args("--normal-days 20"))
        << QStringLiteral("--normal-days belongs to --report sizing");
    QTest::newRow("run-out alert with trends")
        << (trends + args("--alert-runout-weeks 4"))
        << QStringLiteral("--alert-runout-weeks belongs to --report sizing");
    QTest::newRow("no high days") << (sizing + args("--high-days 0"))
                                  << QStringLiteral("--high-days '0' is not a number of days");
    QTest::newRow("normal days not a number")
        << (sizing + args("--normal-days many"))
        << QStringLiteral("--normal-days 'many' is not a number of days");
    // Run-out weeks run from 1 to 104, so 105 is refused.
    QTest::newRow("run-out alert beyond two years")
        << (sizing + args("--alert-runout-weeks 105"))
        << QStringLiteral("--alert-runout-weeks '105' is not a number of weeks from 1 to 104");
    QTest::newRow("sizing with a chart")
        << (sizing + args("--chart c.png"))
        << QStringLiteral("--report sizing draws its charts in the range report");
    QTest::newRow("sizing as a table")
        << (sizing + args("--table")) << QStringLiteral("--report sizing has one form");
    QTest::newRow("sizing with a day alert")
        << (sizing + args("--alert-peak-busy 4"))
        << QStringLiteral(
               "--alert-peak-busy goes with a one-day report, not with --report "
               "sizing");
    QTest::newRow("trends as a table")
        << (trends + args("--table")) << QStringLiteral("--report trends has one form");
    QTest::newRow("trends with a summary")
        << (trends + args("--summary")) << QStringLiteral("leave out --summary");
    QTest::newRow("trends with a start time")
        << (trends + args("--from 08:00"))
        << QStringLiteral("--from goes with a one-day report, not with --report trends");
    QTest::newRow("trends with an end time")
        << (trends + args("--to 17:00"))
        << QStringLiteral("--to goes with a one-day report, not with --report trends");
    QTest::newRow("port count twice") << (kBackup + args("--report capacity --port-count 4 "
                                                         "--port-count 5"))
                                      << QStringLiteral("--port-count is given more than once");
    QTest::newRow("blocking target twice")
        << (kBackup + args("--report capacity --blocking-target 1 --blocking-target 2"))
        << QStringLiteral("--blocking-target is given more than once");
    QTest::newRow("figures twice") << (kBackup + args("--figures a.csv --figures b.csv"))
                                   << QStringLiteral("--figures is given more than once");
    QTest::newRow("trends with a day report")
        << (trends + args("--pdf d.pdf"))
        << QStringLiteral("--pdf goes with a one-day report, not with --report trends");
    QTest::newRow("trends with figures") << (trends + args("--figures f.csv"))
                                         << QStringLiteral("--figures goes with a one-day report");
    QTest::newRow("trends backwards") << (trends + args("--to-day 2026-03-09"))
                                      << QStringLiteral("--to-day 2026-03-09 lies before");
    // From 2026-03-10 to 2027-03-11, counting both ends, is 366 + 1 = 367 days, which the parser
    // refuses as too long.
    QTest::newRow("trends too long") << (trends + args("--to-day 2027-03-11"))
                                     << QStringLiteral("--day to --to-day is 367 days");
    QTest::newRow("heat map format")
        << (trends + args("--heatmap h.svg")) << QStringLiteral("--heatmap 'h.svg' must end in");

    // A fleet run takes its sites from the fleet file, so no --backup; the rows below add one
    // thing each to it.
    const QStringList fleet = args("--fleet f.csv --report fleet --day 2026-03-10");
    QTest::newRow("fleet without its report")
        << args("--fleet f.csv --day 2026-03-10")
        << QStringLiteral("--fleet FILE needs --report fleet");
    QTest::newRow("fleet with another report")
        << args("--fleet f.csv --report trends --day 2026-03-10")
        << QStringLiteral("--fleet FILE goes with --report fleet, not --report trends");
    QTest::newRow("fleet report without a fleet")
        << (kBackup + args("--report fleet")) << QStringLiteral("--report fleet reads the sites");
    // The fleet file counts as a source, so a backup beside it makes two.
    QTest::newRow("fleet and a backup")
        << (fleet + args("--backup b.mdb")) << QStringLiteral("give exactly one source");
    QTest::newRow("fleet and one site's option")
        << (fleet + args("--port-count 4")) << QStringLiteral("--port-count goes with one site's");
    // "today" as --day is refused for fleets, which count whole days only.
    QTest::newRow("fleet today") << args("--fleet f.csv --report fleet --day today")
                                 << QStringLiteral("counts whole days");
    QTest::newRow("fleet backwards") << (fleet + args("--to-day 2026-03-09"))
                                     << QStringLiteral("--to-day 2026-03-09 lies before");
    QTest::newRow("fleet jobs") << (fleet + args("--jobs 0")) << QStringLiteral("--jobs '0'");
    // --password-file and --jobs are refused without --fleet.
    QTest::newRow("password file without a fleet")
        << (trends + args("--password-file p"))
        << QStringLiteral("--password-file goes with --fleet");
    QTest::newRow("jobs without a fleet")
        << (trends + args("--jobs 2")) << QStringLiteral("--jobs goes with --fleet");
}

// Every refused row must give the Error action, contain its message, and, once put into a usage
// error, end with the hint to --help.
void tst_CommandLine::refused() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const ParsedCommandLine parsed =
        parseReportCommandLine(QStringList{QStringLiteral("tarvelin-report")} + arguments);
    QCOMPARE(parsed.action, ParsedCommandLine::Action::Error);
    QVERIFY2(parsed.error.contains(message), qPrintable(parsed.error));
    QVERIFY2(usageErrorText(parsed.error).endsWith(helpHint()), "the hint to --help follows");
}

// Blocking and limit are fractions; the text the line must hold writes the value as a percentage.
void tst_CommandLine::alertLinesTellValueAndLimitApart_data() {
    QTest::addColumn<double>("blocking");
    QTest::addColumn<double>("limit");
    QTest::addColumn<QString>("says");
    // 0.0123 is 1.23 percent, and its 0.01 limit 1 percent.
    QTest::newRow("a limit of 1%") << 0.0123 << 0.01 << "blocking 1.23% on 20 ports";
    // 3e-12 is 3e-10 percent, written with an exponent; its limit is 1e-10 percent, so both are
    // far below what fixed digits could show.
    QTest::newRow("both below what three digits write")
        << 3e-12 << 1e-12 << "blocking 3e-10% on 20 ports";
    // 1.2345 and 1.2341 percent first differ in the fifth significant digit, so the value must be
    // written with enough digits for the two texts to differ.
    QTest::newRow("apart in the fourth digit")
        << 0.012345 << 0.012341 << "blocking 1.2345% on 20 ports";
}

void tst_CommandLine::alertLinesTellValueAndLimitApart() {
    QFETCH(double, blocking);
    QFETCH(double, limit);
    QFETCH(QString, says);
    CapacityFigures f;
    // The port count is shown in the line as "on 20 ports".
    f.portCount = 20;
    f.blockingAtPortCount = blocking;
    AlertLimits limits;
    limits.blocking = limit;
    // Only the blocking limit is set, so exactly one line is expected.
    const QStringList lines = crossedAlerts(f, limits);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(says), qPrintable(lines.first()));
    // The limit is the text after "(limit ", with its closing bracket chopped off; the value is
    // the third word of the line split by spaces; the two written numbers must differ, or the line
    // could not show why the limit was crossed.
    const QString limitText = lines.first().section(QStringLiteral("(limit "), 1);
    const QString valueText = lines.first().section(QLatin1Char(' '), 2, 2);
    QVERIFY2(limitText.chopped(1) != valueText, qPrintable(lines.first()));
}

// Parsing and alert text need no windows, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
