/*
 * Runs tarvelin-report for one source. runReportCommand sends fleet runs to the fleet command and
 * everything else to a Run. Run::exec refuses bad requests before reading, makes a scratch
 * database, opens the backup or server into a Session, and then follows the first --report target
 * to trends, coverage, sizing or the one-day path. The day path loads one day and writes each
 * target's CSV and chart, then the figures, PDF and alerts. The range paths count their days
 * through runRange, keeping results in the user's folder unless --no-cache is given.
 */
#include "cli/ReportCommand.h"

#include "cli/CommandDrawing.h"
#include "cli/FleetCommand.h"
#include "cli/OutputFile.h"
#include "cli/ScratchFolder.h"
#include "cli/TableCsv.h"
#include "cli/TerminalProgress.h"
#include "core/acquire/CallDataLoad.h"
#include "core/acquire/LiveDay.h"
#include "core/acquire/OdbcConnection.h"
#include "core/acquire/RawDataBackup.h"
#include "core/acquire/ServerPortList.h"
#include "core/data/DataCoverage.h"
#include "core/data/LocalDatabase.h"
#include "core/data/SiteZone.h"
#include "core/reports/ChartModel.h"
#include "core/reports/DayResults.h"
#include "core/reports/ReportEngine.h"
#include "core/reports/Session.h"
#include "core/reports/Sizing.h"
#include "core/reports/Summaries.h"
#include "core/reports/TrendsChart.h"
#include "core/support/ProgressSink.h"
#include "core/support/StreamPrompt.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <memory>

namespace tarvelin {

namespace {

/** \a text ready to be followed by more of the sentence. */
QString withoutFinalStop(QString text) {
    // Trims first, then strips every trailing period: "disk full.." becomes "disk full", ready for
    // "; ..." or ". Check ..." to follow.
    text = text.trimmed();
    while (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text;
}

// One single-source run. It holds references to the options and the io and owns a progress sink
// chosen by whether progress goes to a terminal. refusedBeforeReading must run before openServer,
// because it fills m_serverPassword.
class Run {
public:
    Run(const ReportOptions& options, const ReportCommandIo& io)
        : m_options(options), m_io(io), m_progress(commandProgress(io.progressToTerminal)) {}

    ReportExit exec();

private:
    void error(const QString& text) { m_io.err(QStringLiteral("tarvelin-report: ") + text); }
    // Windows line ends in the text become plain newlines, so a warning taken from a stored
    // message prints cleanly.
    void warning(const QString& text) {
        QString line = text;
        line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_io.err(QStringLiteral("tarvelin-report: warning: ") + line);
    }
    /** What is wrong before anything is read: outputs that collide, no drawing module, no
        password; nullopt when the run may go on. */
    std::optional<ReportExit> refusedBeforeReading();
    ReportExit openSource(Session& session);
    ReportExit openServer(Session& session);
    std::optional<QString> password();
    /** --report of one day: the load, then every output of the day. */
    ReportExit runDay(Session& session, const QString& workFolder);
    /** Loads --day and says what was left out; nullopt when there is something to report. */
    std::optional<ReportExit> loadTheDay(Session& session);
    /** Each report's CSV and chart. */
    ReportExit writeReports(Session& session, const QString& workFolder);
    // Runs the capacity report again and writes its figures CSV to --figures. A source span that
    // cannot be read only leaves the data_first and data_last columns empty.
    bool writeFigures(Session& session);
    /** The alert lines of the day; true when a limit was crossed. */
    bool alertsCrossed(Session& session);
    // Sets *ok to false on failure and otherwise leaves it alone, so the caller must start it at
    // true.
    QByteArray reportBytes(ReportTarget target, Session& session, bool* ok);
    /** --report trends: the range's days, kept results first, as CSV, chart and heat map. */
    ReportExit runTrends(Session& session, const QString& workFolder);
    /** --report sizing: the range's figures, its weeks, the range report and the alert. */
    ReportExit runSizing(Session& session);
    /** --report coverage: the source's span and each day's coverage and calls. */
    ReportExit runCoverage(Session& session);
    /** --day .. --to-day, kept results in the user's folder unless --no-cache. */
    RangeRequest rangeRequest(const Session& session) const;
    /** The range's days counted as trends counts them; nullopt (told) when the source
        failed. */
    std::optional<RangeOutcome> countRange(Session& session, const RangeRequest& request);
    /** Writes \a bytes to --output or standard output. */
    bool writeOutput(const QByteArray& bytes);
    /** Writes a drawing made in the working folder by \a draw to \a path; errors name it as
        \a what (the path, or "the chart" and the path). */
    bool writeDrawing(const QString& path, const QString& workFolder,
                      const std::function<bool(const QString& drawn, QString* why)>& draw,
                      const QString& what = QString(),
                      const QString& stem = QStringLiteral("drawing"));
    /** Draws the chart of \a table into \a drawn. */
    bool drawChart(const ReportTable& table, const Session& session, const QString& drawn,
                   QString* why);
    // Returns false after printing an error that names the path with native separators.
    bool writeBytes(const QString& path, const QByteArray& bytes);
    /** The day report document to --pdf. */
    bool writeDayReport(Session& session);

    const ReportOptions& m_options;
    const ReportCommandIo& m_io;
    std::unique_ptr<ProgressSink> m_progress;
    // Filled by refusedBeforeReading only when --server is given; it stays empty for a backup
    // file.
    QString m_serverPassword;
    /** The table of the report just written, for its chart. */
    ReportTable m_lastTable;
};

// The checks run in this order: colliding outputs give Usage, a missing drawing module gives
// OutputFailed, and an unreadable password gives Usage.
std::optional<ReportExit> Run::refusedBeforeReading() {
    // A run that would overwrite its own source or one of its own outputs has nothing to
    // gain from reading the day first.
    if (const QString collision = outputsThatCollide(m_options); !collision.isEmpty()) {
        m_io.err(usageErrorText(collision));
        return ReportExit::Usage;
    }
    // needsDrawing decides from the options whether any chart, heat map or PDF is asked for.
    if (needsDrawing(m_options) && m_io.drawing == nullptr) {
        error(
            QStringLiteral("charts, heat maps and the day report cannot be drawn: the drawing "
                           "part of this program is missing"));
        return ReportExit::OutputFailed;
    }
    // Read the password before anything slow, so a pipe that gives none fails at once.
    if (!m_options.server.isEmpty()) {
        // nullopt means password() has already printed why, so only the status is returned here.
        const std::optional<QString> serverPassword = password();
        if (!serverPassword) {
            return ReportExit::Usage;
        }
        m_serverPassword = *serverPassword;
    }
    return std::nullopt;
}

ReportExit Run::exec() {
    if (const std::optional<ReportExit> refused = refusedBeforeReading()) {
        return *refused;
    }
    // A scratch database of its own: a running desktop program keeps its PortData.mdb.
    // Runs that were killed leave their folder behind; a run removes its own on SIGINT and
    // SIGTERM.
    removeAbandonedScratchFolders(QDir::tempPath());
    // Each run gets its own temporary folder, so two runs, or a run beside the desktop program,
    // never share a working database.
    ScratchFolder scratch;
    if (!scratch.isValid()) {
        error(QStringLiteral("could not make a temporary folder for the working database: %1")
                  .arg(scratch.errorString()));
        return ReportExit::OutputFailed;
    }
    // Prompts from the database and the source are printed as errors with the program's prefix.
    StreamPrompt prompt([this](const QString& line) { error(line); });
    LocalDatabase localDb(m_io.installDir, scratch.path(),
                          QStringLiteral("tarvelin-report.PortData"));
    // A working database that cannot be prepared ends the run with OutputFailed before the source
    // is opened.
    if (!localDb.prepare(prompt)) {
        return ReportExit::OutputFailed;
    }
    Session session(m_io.installDir, scratch.path(), localDb, prompt, LocalZone(m_options.zone));
    // The port-count override and the blocking target are set before any report runs, so every
    // report computed from this session uses them.
    session.engine.setPortCountOverride(m_options.portCount);
    session.engine.setBlockingTarget(m_options.blockingTarget);
    // Only a summary is read back from a stored table; tables are written as computed.
    session.engine.setStoreResultTables(m_options.form == OutputForm::Summary);

    if (const ReportExit opened = openSource(session); opened != ReportExit::Success) {
        return opened;
    }
    // Only the first target chooses the path. When the targets are empty, or the first is a
    // one-day report, the run goes to runDay.
    const auto first = [this](ReportTarget target) {
        return !m_options.targets.empty() && m_options.targets.front() == target;
    };
    if (first(ReportTarget::Trends)) {
        return runTrends(session, scratch.path());
    }
    if (first(ReportTarget::Coverage)) {
        return runCoverage(session);
    }
    if (first(ReportTarget::Sizing)) {
        return runSizing(session);
    }
    return runDay(session, scratch.path());
}

std::optional<ReportExit> Run::loadTheDay(Session& session) {
    // Today is read up to now, calls still in progress counted to now.
    std::optional<LiveDay> live;
    LoadOutcome outcome;
    // A live load counts the day up to the current moment; any other load goes through loadDay
    // with the progress sink.
    if (m_options.live) {
        live.emplace(session.zone, m_options.day);
        outcome = session.refreshLive(*live, QDateTime::currentSecsSinceEpoch());
    } else {
        outcome = session.loadDay(m_options.day, *m_progress);
    }
    // The "as of" line is printed only for a live load that did not fail and has an as-of time.
    if (live && outcome.status != LoadStatus::Failed && session.day().asOfUtc) {
        m_io.err(QStringLiteral("as of %1: %2 call(s) in progress")
                     .arg(formatWallClock(session.zone.utcToLocal(*session.day().asOfUtc)))
                     .arg(session.day().callsInProgress));
    }
    // What the load left out comes first: it may be why there is nothing to report.
    if (outcome.status != LoadStatus::Failed) {
        // Records set aside by the load are warned about for every status except Failed, before an
        // error that may follow.
        if (const QString text = setAsideText(session.day().warnings); !text.isEmpty()) {
            warning(text);
        }
    }
    // Loaded goes on; the two no-data cases give NoData; Failed gives SourceFailed with the load's
    // own error.
    switch (outcome.status) {
        case LoadStatus::Loaded:
            break;
        case LoadStatus::NoCallData:
            error(noCallDataText(m_options.day));
            return ReportExit::NoData;
        case LoadStatus::NoPortUsage:
            error(noPortUsageText(m_options.day)
                      .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            return ReportExit::NoData;
        case LoadStatus::Failed:
            error(outcome.error);
            return ReportExit::SourceFailed;
    }
    // Rows with empty port names are warned about only after a successful load.
    if (const QString text = emptyPortNamesText(session.day().warnings.emptyPortRows);
        !text.isEmpty()) {
        warning(text);
    }
    return std::nullopt;
}

ReportExit Run::runDay(Session& session, const QString& workFolder) {
    if (const std::optional<ReportExit> nothing = loadTheDay(session)) {
        return *nothing;
    }
    // With --all, --output and --chart name folders, which are made here with their parents before
    // anything is written.
    if (m_options.all) {
        for (const QString& folder : {m_options.output, m_options.chart}) {
            if (!folder.isEmpty() && !QDir().mkpath(folder)) {
                error(QStringLiteral("could not make the folder %1").arg(folder));
                return ReportExit::OutputFailed;
            }
        }
    }
    // writeReports goes through every target even after a failure, and a later failure keeps
    // OutputFailed.
    ReportExit result = writeReports(session, workFolder);
    if (!m_options.figures.isEmpty() && !writeFigures(session)) {
        result = ReportExit::OutputFailed;
    }
    if (!m_options.pdf.isEmpty() && !writeDayReport(session)) {
        result = ReportExit::OutputFailed;
    }
    // A failed output outranks an alert: status 5 promises that everything was written.
    if (m_options.alerts.any() && alertsCrossed(session) && result == ReportExit::Success) {
        result = ReportExit::AlertCrossed;
    }
    // Output sent to standard output is flushed once at the end, so a full disk or a closed pipe
    // still gives OutputFailed.
    if (m_options.output.isEmpty()) {
        QString why;
        if (!flushStandardOutput(m_io.out, &why)) {
            error(QStringLiteral("could not write to standard output: %1").arg(why));
            result = ReportExit::OutputFailed;
        }
    }
    return result;
}

ReportExit Run::writeReports(Session& session, const QString& workFolder) {
    ReportExit result = ReportExit::Success;
    for (const ReportTarget target : m_options.targets) {
        const QString name = reportTargetName(target);
        bool ok = true;
        const QByteArray bytes = reportBytes(target, session, &ok);
        // A target whose report failed writes neither CSV nor chart, and the loop goes on with the
        // next target.
        if (!ok) {
            result = ReportExit::OutputFailed;
            continue;
        }
        if (m_options.output.isEmpty()) {
            if (m_io.out->write(bytes) != bytes.size()) {
                error(QStringLiteral("could not write to standard output"));
                result = ReportExit::OutputFailed;
            }
        } else {
            // With --all, each target becomes "<target name>.csv" inside the --output folder;
            // otherwise every target is written to the one --output path.
            const QString path =
                m_options.all ? QDir(m_options.output).filePath(name + QStringLiteral(".csv"))
                              : m_options.output;
            if (!writeBytes(path, bytes)) {
                result = ReportExit::OutputFailed;
            }
        }
        // A target with no report kind (the raw records) has no chart.
        if (m_options.chart.isEmpty() || !reportKindOf(target)) {
            continue;
        }
        const QString path = m_options.all
                                 ? QDir(m_options.chart).filePath(name + QStringLiteral(".png"))
                                 : m_options.chart;
        // m_lastTable was set by reportBytes for this target just above, since --chart is given
        // here.
        const auto draw = [&](const QString& drawn, QString* why) {
            return drawChart(m_lastTable, session, drawn, why);
        };
        if (!writeDrawing(path, workFolder, draw, QStringLiteral("the chart ") + path,
                          QStringLiteral("chart"))) {
            result = ReportExit::OutputFailed;
        }
    }
    return result;
}

bool Run::writeFigures(Session& session) {
    const ReportTable capacity = session.engine.run(ReportKind::Capacity);
    QString why;
    const std::optional<DataSpan> span = session.source.dataSpan(std::nullopt, &why);
    // A span that cannot be read only gives a warning; the figures are still written without it.
    if (!why.isEmpty()) {
        warning(QStringLiteral("the first and last record of the source could not be read "
                               "(%1): data_first and data_last are left empty")
                    .arg(withoutFinalStop(why)));
    }
    const LoadedDay& day = session.day();
    return writeBytes(m_options.figures,
                      capacityFiguresCsvBytes(capacity.capacity.figures, span, session.zone,
                                              day.cover.coverage, session.engine.portCountSource(),
                                              day.asOfUtc, day.callsInProgress));
}

bool Run::alertsCrossed(Session& session) {
    // The capacity report is rerun to compare its figures with the --alert limits, and every
    // crossed limit is printed on standard error.
    const ReportTable capacity = session.engine.run(ReportKind::Capacity);
    const QStringList crossed = crossedAlerts(capacity.capacity.figures, m_options.alerts);
    for (const QString& line : crossed) {
        m_io.err(line);
    }
    return !crossed.isEmpty();
}

// Reads the server password. With --password-stdin, the first line of standard input is used;
// otherwise the environment password is used when it is not empty. With neither, an error and the
// help hint are printed.
std::optional<QString> Run::password() {
    if (m_options.passwordStdin) {
        if (m_io.in == nullptr || !m_io.in->isReadable()) {
            error(QStringLiteral("--password-stdin: standard input cannot be read"));
            return std::nullopt;
        }
        QByteArray line = m_io.in->readLine();
        // Every trailing CR and LF is removed: "secret\r\n" becomes "secret".
        while (line.endsWith('\n') || line.endsWith('\r')) {
            line.chop(1);
        }
        // A line that is empty after stripping, for example standard input at its end, is refused
        // instead of trying an empty password.
        if (line.isEmpty()) {
            error(QStringLiteral("--password-stdin: no password on standard input"));
            return std::nullopt;
        }
        return QString::fromUtf8(line);
    }
    if (m_io.passwordFromEnvironment && !m_io.passwordFromEnvironment->isEmpty()) {
        return *m_io.passwordFromEnvironment;
    }
    error(
        QStringLiteral("--server needs a password: set TARVELIN_PASSWORD or use "
                       "--password-stdin"));
    m_io.err(helpHint());
    return std::nullopt;
}

ReportExit Run::openSource(Session& session) {
    if (!m_options.server.isEmpty()) {
        return openServer(session);
    }
    QString why;
    // A backup file that cannot be opened gives SourceFailed with the path in native separators.
    if (!session.source.openBackup(m_options.backupPath, &why)) {
        error(QStringLiteral("could not open the backup file %1: %2")
                  .arg(QDir::toNativeSeparators(m_options.backupPath), why));
        return ReportExit::SourceFailed;
    }
    session.source.calls()->readPortList(session.ports, session.prompt);
    session.sourceText = localFileSourceText();
    return ReportExit::Success;
}

ReportExit Run::openServer(Session& session) {
    const ServerLogin login{m_options.server, m_options.port, m_options.login, m_serverPassword};
    const QString tmpl = m_options.odbcTemplate.value_or(m_io.odbcTemplateSetting);
    OdbcFailure failure;
    if (!session.source.openServer(tmpl, login, &failure)) {
        error(QStringLiteral("could not connect to %1:").arg(m_options.server));
        // The error line comes first, then the detail of the login failure through the prompt.
        session.prompt.info(loginFailureMessage(failure));
        return ReportExit::SourceFailed;
    }
    // A server whose port list cannot be built is refused, since every report depends on the
    // ports.
    if (session.source.calls()->readPortList(session.ports, session.prompt) !=
        PortListOutcome::Built) {
        error(QStringLiteral("could not read the port list of %1").arg(m_options.server));
        return ReportExit::SourceFailed;
    }
    session.sourceText = m_options.server;
    return ReportExit::Success;
}

QByteArray Run::reportBytes(ReportTarget target, Session& session, bool* ok) {
    const std::optional<ReportKind> kind = reportKindOf(target);
    // A target with no report kind writes the day's raw records as CSV.
    if (!kind) {
        return tableCsvBytes(std::span<const RawPortRecord>(session.day().records));
    }
    const QString name = reportTargetName(target);
    const ReportTable table = session.engine.run(*kind, m_options.window);
    if (!table.error.isEmpty()) {
        error(QStringLiteral("%1: could not store the result table: %2").arg(name, table.error));
        *ok = false;
        return {};
    }
    // The table is kept only when a chart will be drawn from it.
    if (!m_options.chart.isEmpty()) {
        m_lastTable = table;
    }
    // Table form writes the computed rows of the kind as they are.
    if (m_options.form == OutputForm::Table) {
        switch (*kind) {
            case ReportKind::PortAvailability:
                return tableCsvBytes(table.portAvailability);
            case ReportKind::CallTraffic:
                return tableCsvBytes(table.callTraffic);
            case ReportKind::CallDistribution:
                return tableCsvBytes(table.callDistribution);
            case ReportKind::PortTimeUse:
                return tableCsvBytes(table.portTimeUsage);
            case ReportKind::Capacity:
                return tableCsvBytes(table.capacity.minutes);
        }
    }
    const ChartContext covered = dayChartContext(session.day(), session.engine.portCountSource());
    // Capacity is condensed straight from the computed table. The other kinds are read back from
    // the stored table, which exec has the engine store in summary form.
    if (*kind == ReportKind::Capacity) {
        SummaryTable summary = condenseCapacity(table.capacity);
        markSummaryCoverage(summary, covered.coveredFrom, covered.coveredTo);
        return summaryCsvBytes(summary);
    }
    // The summary is read back from the stored table, as the summary window reads it.
    QString why;
    // An empty why means the summary was read; any text in it fails this target.
    SummaryTable summary = loadSummary(*kind, session.localDb.database(), session.ports, &why);
    if (!why.isEmpty()) {
        error(QStringLiteral("%1: could not read the result table: %2").arg(name, why));
        *ok = false;
        return {};
    }
    markSummaryCoverage(summary, covered.coveredFrom, covered.coveredTo);
    for (const QString& message : summary.messages) {
        warning(message);
    }
    return summaryCsvBytes(summary);
}

bool Run::drawChart(const ReportTable& table, const Session& session, const QString& drawn,
                    QString* why) {
    ChartContext context = dayChartContext(session.day(), session.engine.portCountSource());
    // The minute window becomes the chart's time span: startMinute 480 gives 08:00.
    context.from = QTime(m_options.window.startMinute / 60, m_options.window.startMinute % 60);
    context.to = QTime(m_options.window.endMinute / 60, m_options.window.endMinute % 60);
    return m_io.drawing->saveChart(chartModel(table, context), reportChartSize(table.kind), drawn,
                                   why);
}

RangeRequest Run::rangeRequest(const Session& session) const {
    RangeRequest request = session.rangeRequest(m_options.day, m_options.toDay);
    // The session's own folder is the run's scratch folder: kept days live in the user's.
    request.useKept = !m_options.noCache;
    request.dataDir = m_options.noCache ? QString() : m_io.dataDir;
    return request;
}

std::optional<RangeOutcome> Run::countRange(Session& session, const RangeRequest& request) {
    // Progress runs from 0 to 1000: a fraction of 0.25 done shows 250. The callback always returns
    // true, so the count is never stopped.
    ProgressSink& progress = *m_progress;
    progress.begin(QStringLiteral("Reading the days..."), 1000);
    RangeOutcome outcome = runRange(session.source.calls(), request, [&progress](double done) {
        progress.setValue(int(done * 1000));
        return true;
    });
    progress.end();
    // A source that fails while counting names the single day, or "first to last", followed by a
    // hint suited to a backup file or a server.
    if (!outcome.error.isEmpty()) {
        error(QStringLiteral("The call data of %1 could not be read from the source: %2. %3")
                  .arg(request.first == request.last
                           ? isoDayText(request.first)
                           : isoDayText(request.first) + QStringLiteral(" to ") +
                                 isoDayText(request.last),
                       withoutFinalStop(outcome.error),
                       m_options.server.isEmpty()
                           ? QStringLiteral("Check that the backup file is still in place and "
                                            "readable, then run the report again.")
                           : QStringLiteral("Check that the server is running and can be "
                                            "reached, then run the report again.")));
        return std::nullopt;
    }
    if (!outcome.keepNotice.isEmpty()) {
        warning(outcome.keepNotice);
    }
    // A failure to keep results is only a warning, because the counts themselves came from the
    // source.
    if (!outcome.keepError.isEmpty()) {
        warning(withoutFinalStop(outcome.keepError) +
                QStringLiteral("; the days were counted from the source and are "
                               "right, but the next run will count them again."));
    }
    return outcome;
}

ReportExit Run::runTrends(Session& session, const QString& workFolder) {
    const RangeRequest request = rangeRequest(session);
    const std::optional<RangeOutcome> counted = countRange(session, request);
    if (!counted) {
        return ReportExit::SourceFailed;
    }
    const RangeOutcome& outcome = *counted;
    qint64 calls = 0;
    // The calls of every counted day are added up; a range with none at all gives NoData.
    for (const DayResult& d : outcome.days) {
        calls += d.calls.total();
    }
    if (calls == 0) {
        error(QStringLiteral("No call data found for %1 to %2")
                  .arg(isoDayText(request.first), isoDayText(request.last)));
        return ReportExit::NoData;
    }

    ReportExit result = ReportExit::Success;
    if (!writeOutput(trendsCsvBytes(outcome.days))) {
        result = ReportExit::OutputFailed;
    }
    const QString zoneSuffix = zoneCaptionSuffix(session.zone);
    if (!m_options.chart.isEmpty()) {
        // The peak and calls charts are drawn together on one sheet at the capacity chart's size.
        const std::vector<ChartModel> charts = {
            trendsPeakChart(outcome.days, zoneSuffix, session.engine.portCountSource()),
            trendsCallsChart(outcome.days, zoneSuffix)};
        if (!writeDrawing(m_options.chart, workFolder, [&](const QString& drawn, QString* why) {
                return m_io.drawing->saveChartSheet(charts, reportChartSize(ReportKind::Capacity),
                                                    drawn, why);
            })) {
            result = ReportExit::OutputFailed;
        }
    }
    if (!m_options.heatmap.isEmpty()) {
        const HeatMap map = heatMapOf(outcome.days, HeatMeasure::BusyPorts, zoneSuffix);
        // The heat map is 900 wide, and its height is 22 per row plus 120, clamped to 300..2000.
        // For example, 30 rows give 780, 5 rows give 300 and 100 rows give 2000.
        const QSize size(900, std::clamp(int(map.rows.size()) * 22 + 120, 300, 2000));
        if (!writeDrawing(m_options.heatmap, workFolder, [&](const QString& drawn, QString* why) {
                return m_io.drawing->saveHeatMap(map, size, drawn, why);
            })) {
            result = ReportExit::OutputFailed;
        }
    }
    return result;
}

ReportExit Run::runSizing(Session& session) {
    const RangeRequest request = rangeRequest(session);
    const std::optional<RangeOutcome> counted = countRange(session, request);
    if (!counted) {
        return ReportExit::SourceFailed;
    }
    const std::vector<SizingDay> days = countedSizingDays(counted->days);
    qint64 calls = 0;
    for (const DayResult& d : counted->days) {
        // Only days the source covers from start to end count, so a range of partial days gives
        // NoData.
        calls += d.cover.coverage == DayCoverage::Complete ? d.calls.total() : 0;
    }
    if (calls == 0) {
        error(QStringLiteral("No call data found on a whole day of %1 to %2: sizing counts only "
                             "the days the source's records cover from start to end")
                  .arg(isoDayText(request.first), isoDayText(request.last)));
        return ReportExit::NoData;
    }
    const SizingOptions options{request.portCount, request.blockingTarget, m_options.normalDays,
                                m_options.highDays, session.engine.portCountSource()};
    const SizingResult sizing = computeSizing(days, options);

    ReportExit result = ReportExit::Success;
    const QByteArray figures = sizingFiguresCsvBytes(sizing, options);
    QString why;
    // The sizing figures always go to standard output; --output gets the weekly rows instead.
    if (m_io.out->write(figures) != figures.size() || !flushStandardOutput(m_io.out, &why)) {
        error(QStringLiteral("could not write to standard output: %1").arg(why));
        result = ReportExit::OutputFailed;
    }
    if (!m_options.output.isEmpty() && !writeBytes(m_options.output, sizingWeeksCsvBytes(sizing))) {
        result = ReportExit::OutputFailed;
    }
    if (!m_options.pdf.isEmpty()) {
        const QString source = m_options.server.isEmpty()
                                   ? dayReportSourceText(SourceKind::Backup, m_options.backupPath)
                                   : dayReportSourceText(SourceKind::Server, m_options.server);
        const QByteArray pdf = m_io.drawing->dayReportPdf(
            rangeReport(counted->days, options, session.zone, source), m_options.paper);
        if (pdf.isEmpty()) {
            error(QStringLiteral("could not make the range report %1")
                      .arg(QDir::toNativeSeparators(m_options.pdf)));
            result = ReportExit::OutputFailed;
        } else if (!writeBytes(m_options.pdf, pdf)) {
            result = ReportExit::OutputFailed;
        }
    }
    if (m_options.alertRunoutWeeks) {
        // An empty line means the runout horizon was not crossed.
        const QString line = runoutAlert(sizing, options.portCount, *m_options.alertRunoutWeeks);
        if (!line.isEmpty()) {
            m_io.err(line);
            // A failed output outranks an alert: status 5 promises that everything was written.
            if (result == ReportExit::Success) {
                result = ReportExit::AlertCrossed;
            }
        }
    }
    return result;
}

ReportExit Run::runCoverage(Session& session) {
    const auto sourceFailed = [this](const QString& why) {
        error(QStringLiteral("The first and last record could not be read from the source: "
                             "%1. %2")
                  .arg(withoutFinalStop(why),
                       m_options.server.isEmpty()
                           ? QStringLiteral("Check that the backup file is still in place and "
                                            "readable, then run the report again.")
                           : QStringLiteral("Check that the server is running and can be "
                                            "reached, then run the report again.")));
        return ReportExit::SourceFailed;
    };
    QString why;
    // The whole source's span is read first; any text in why ends the run with SourceFailed.
    const std::optional<DataSpan> span = session.source.dataSpan(std::nullopt, &why);
    if (!why.isEmpty()) {
        return sourceFailed(why);
    }
    // The calls as trends counts them, which is how the day load counts them; kept days
    // make a second run cheap.
    const RangeRequest request = rangeRequest(session);
    const std::optional<RangeOutcome> counted = countRange(session, request);
    if (!counted) {
        return ReportExit::SourceFailed;
    }
    std::vector<CoverageDay> days;
    for (const DayResult& d : counted->days) {
        // Each day's coverage is judged from the whole span, and its own first and last records
        // are read only when it has some coverage.
        CoverageDay row{d.day, dayCover(span, session.zone, d.day).coverage, std::nullopt,
                        d.calls.total()};
        if (row.coverage != DayCoverage::None) {
            // why is reused across days, so it must stay empty for the run to go on; the first
            // failure ends the run.
            row.records = session.source.dataSpan(session.zone.dayWindow(d.day), &why);
            if (!why.isEmpty()) {
                return sourceFailed(why);
            }
        }
        days.push_back(row);
    }
    return writeOutput(coverageCsvBytes(span, session.zone, days)) ? ReportExit::Success
                                                                   : ReportExit::OutputFailed;
}

// Writes to --output, or otherwise writes to standard output and flushes it at once.
bool Run::writeOutput(const QByteArray& bytes) {
    if (!m_options.output.isEmpty()) {
        return writeBytes(m_options.output, bytes);
    }
    QString why;
    if (m_io.out->write(bytes) != bytes.size() || !flushStandardOutput(m_io.out, &why)) {
        error(QStringLiteral("could not write to standard output: %1").arg(why));
        return false;
    }
    return true;
}

bool Run::writeDrawing(const QString& path, const QString& workFolder,
                       const std::function<bool(const QString& drawn, QString* why)>& draw,
                       const QString& what, const QString& stem) {
    // For example, a path of "Peak.PNG" with stem "chart" is drawn as chart.png in the working
    // folder, then read back and written to the path.
    const QString named = what.isEmpty() ? QDir::toNativeSeparators(path) : what;
    // Drawn in the working folder, then written like any output, so a device or a FIFO
    // named as the file stays what it is.
    const QString drawn =
        QDir(workFolder).filePath(stem + QLatin1Char('.') + QFileInfo(path).suffix().toLower());
    QString why;
    QFile file(drawn);
    bool ok = false;
    if (!draw(drawn, &why)) {
        error(QStringLiteral("could not write %1: %2").arg(named, why));
    } else if (!file.open(QIODevice::ReadOnly)) {
        error(QStringLiteral("could not write %1: %2").arg(named, file.errorString()));
    } else {
        ok = writeBytes(path, file.readAll());
    }
    // The drawn file is removed in every case, including when drawing or reading it failed.
    file.close();
    file.remove();
    return ok;
}

bool Run::writeDayReport(Session& session) {
    const QString source = m_options.server.isEmpty()
                               ? dayReportSourceText(SourceKind::Backup, m_options.backupPath)
                               : dayReportSourceText(SourceKind::Server, m_options.server);
    // The day report is collected from the session's engine over the --day window, with the source
    // named as a backup path or a server.
    const DayReport report =
        collectDayReport(session.engine, session.ports, source, m_options.window);
    const QByteArray pdf = m_io.drawing->dayReportPdf(report, m_options.paper);
    // An empty PDF means the drawing failed, and nothing is written to --pdf.
    if (pdf.isEmpty()) {
        error(QStringLiteral("could not make the day report %1")
                  .arg(QDir::toNativeSeparators(m_options.pdf)));
        return false;
    }
    return writeBytes(m_options.pdf, pdf);
}

bool Run::writeBytes(const QString& path, const QByteArray& bytes) {
    QString why;
    if (!writeOutputFile(path, bytes, &why)) {
        error(QStringLiteral("could not write %1: %2").arg(QDir::toNativeSeparators(path), why));
        return false;
    }
    return true;
}

}  // namespace

// Fleet runs check for colliding outputs here, before runFleetCommand is called; every other run
// checks in refusedBeforeReading.
ReportExit runReportCommand(const ReportOptions& options, const ReportCommandIo& io) {
    if (isFleetReport(options)) {
        if (const QString collision = outputsThatCollide(options); !collision.isEmpty()) {
            io.err(usageErrorText(collision));
            return ReportExit::Usage;
        }
        return runFleetCommand(options, io);
    }
    Run run(options, io);
    return run.exec();
}

}  // namespace tarvelin
