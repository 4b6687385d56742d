/*
 * Runs the fleet report. runFleetCommand builds a FleetRun, and its exec first checks the drawing
 * module, the fleet file and the password file, all before anything is read. It then finds each
 * site's source, runs runFleet over every site, and writes the CSV to --output or standard output,
 * plus the drawn fleet report when --pdf is given. Exit statuses are ranked: an output failure
 * stays, unreachable sites outrank a runout alert, and the alert sets the status only when
 * everything else succeeded.
 */
#include "cli/FleetCommand.h"

#include "cli/CommandDrawing.h"
#include "cli/OutputFile.h"
#include "cli/ScratchFolder.h"
#include "core/acquire/SavedServers.h"
#include "core/reports/Fleet.h"
#include "core/reports/FleetReport.h"
#include "core/support/StreamPrompt.h"
#include "core/support/WorkStationInfo.h"

#include <QDir>
#include <QIODevice>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace tarvelin {

namespace {

// One fleet run. It keeps references to the options and the io, so it must not outlive them;
// runFleetCommand keeps it within bounds by using it as a temporary.
class FleetRun {
public:
    FleetRun(const ReportOptions& options, const ReportCommandIo& io)
        : m_options(options), m_io(io) {}

    ReportExit exec();

private:
    // Every message goes through m_io.err with the program's name in front, the same as in the
    // single-source run.
    void error(const QString& text) { m_io.err(QStringLiteral("tarvelin-report: ") + text); }
    void warning(const QString& text) {
        m_io.err(QStringLiteral("tarvelin-report: warning: ") + text);
    }
    /** Each site's source, its password looked up once, before anything is read. */
    std::vector<FleetSource> sourcesOf(const std::vector<FleetSite>& sites,
                                       const PasswordFile& passwords);
    bool writeBytes(const QString& path, const QByteArray& bytes);

    const ReportOptions& m_options;
    const ReportCommandIo& m_io;
};

// The template from --odbc-template wins; value_or falls back to the one in the settings. That
// template serves every site.
std::vector<FleetSource> FleetRun::sourcesOf(const std::vector<FleetSite>& sites,
                                             const PasswordFile& passwords) {
    const QString tmpl = m_options.odbcTemplate.value_or(m_io.odbcTemplateSetting);
    // The saved logins and the keyring, as the desktop keeps them, only where a server site
    // needs them.
    std::unique_ptr<SavedServers> saved;
    // Messages from the saved-server store become warnings, folded by simplified() into a single
    // line each.
    StreamPrompt prompt([this](const QString& line) { warning(line.simplified()); });
    // A site that has a login and whose host, port and login match an entry in the password file
    // gets no saved login. Every other site is looked up by host in the saved servers.
    const auto savedLogin = [&](const FleetSite& site) -> std::optional<ServerLogin> {
        if (!site.login.isEmpty() && passwords.passwordFor(site.host, site.port, site.login)) {
            return std::nullopt;  // the password file has it
        }
        // The saved servers are opened for the first site that needs them and kept for the rest. A
        // fleet fully covered by the password file never opens them.
        if (!saved) {
            saved = std::make_unique<SavedServers>(m_io.installDir, m_io.dataDir, prompt,
                                                   WorkStationInfo::instance().userName());
            saved->openServerList();
        }
        // When the server list could not be opened, the site simply gets no saved login.
        return saved->isReady() ? saved->savedLogin(site.host) : std::nullopt;
    };
    std::vector<FleetSource> sources;
    // There is one source per site, in the order of sites, so index i of sources belongs to site
    // i.
    for (const FleetSite& site : sites) {
        sources.push_back(fleetSourceOf(site, tmpl, passwords, savedLogin));
    }
    return sources;
}

// Returns false after printing an error that names the path with native separators.
bool FleetRun::writeBytes(const QString& path, const QByteArray& bytes) {
    QString why;
    if (!writeOutputFile(path, bytes, &why)) {
        error(QStringLiteral("could not write %1: %2").arg(QDir::toNativeSeparators(path), why));
        return false;
    }
    return true;
}

ReportExit FleetRun::exec() {
    // This is checked before the fleet file is read, so a --pdf run without the drawing module
    // fails at once with OutputFailed.
    if (!m_options.pdf.isEmpty() && m_io.drawing == nullptr) {
        error(
            QStringLiteral("the fleet report cannot be drawn: the drawing part of this program "
                           "is missing"));
        return ReportExit::OutputFailed;
    }
    // Nothing is read before the fleet file and the password file are known to be sound.
    const FleetFile fleet = readFleetFile(m_options.fleetPath);
    // A fleet file that cannot be read, or is malformed, is a usage error, and nothing else is
    // done.
    if (!fleet.error.isEmpty()) {
        error(fleet.error);
        return ReportExit::Usage;
    }
    PasswordFile passwords;
    // Without --password-file, a default-constructed PasswordFile is passed on to sourcesOf.
    if (!m_options.passwordFile.isEmpty()) {
        passwords = readPasswordFile(m_options.passwordFile);
        if (!passwords.error.isEmpty()) {
            error(passwords.error);
            return ReportExit::Usage;
        }
    }
    const std::vector<FleetSource> sources = sourcesOf(fleet.sites, passwords);

    // Kept results in the user's folder; a run that keeps nothing keeps its sites' days in a
    // folder of its own, removed at the end, since the pools read them back from there.
    removeAbandonedScratchFolders(QDir::tempPath());
    // Only --no-cache makes a scratch folder; otherwise kept results go to m_io.dataDir. The
    // folder lives until exec returns.
    std::optional<ScratchFolder> scratch;
    if (m_options.noCache) {
        scratch.emplace();
        // A scratch folder that could not be made ends the run with OutputFailed before any site
        // is read.
        if (!scratch->isValid()) {
            error(QStringLiteral("could not make a temporary folder: %1")
                      .arg(scratch->errorString()));
            return ReportExit::OutputFailed;
        }
    }
    FleetRequest request;
    request.first = m_options.day;
    request.last = m_options.toDay;
    request.blockingTarget = m_options.blockingTarget;
    request.normalDays = m_options.normalDays;
    request.highDays = m_options.highDays;
    request.keptDir = scratch ? scratch->path() : m_io.dataDir;
    // --jobs wins; otherwise defaultFleetJobs picks a count from the sites.
    request.jobs = m_options.jobs.value_or(defaultFleetJobs(fleet.sites));

    // Guards done and the progress line, so that calls to finished from more than one thread count
    // and print one at a time.
    std::mutex said;
    int done = 0;
    FleetProgress progress;
    // done counts finished sites, and site picks the name. For example, the third of five sites
    // finishing first prints "1 of 5 sites read (its name: its status)".
    progress.finished = [&](int site, const FleetSiteResult& result) {
        std::lock_guard lock(said);
        ++done;
        if (m_io.progressToTerminal) {
            m_io.err(QStringLiteral("tarvelin-report: %1 of %2 sites read (%3: %4)")
                         .arg(done)
                         .arg(fleet.sites.size())
                         .arg(fleet.sites[size_t(site)].name, fleetStatusText(result)));
        }
    };
    // This flag is const and never set, so the fleet always runs to the end.
    const std::atomic<bool> cancel{false};
    const FleetOutcome outcome = runFleet(fleet.sites, sources, request, progress, cancel);
    if (!outcome.keepNotice.isEmpty()) {
        warning(outcome.keepNotice);
    }

    ReportExit result = ReportExit::Success;
    // The CSV is written even when sites failed, since every site has its row in it.
    const QByteArray csv = fleetCsvBytes(fleet.sites, outcome);
    if (m_options.output.isEmpty()) {
        QString why;
        // A short write and a failed flush both count as OutputFailed.
        if (m_io.out->write(csv) != csv.size() || !flushStandardOutput(m_io.out, &why)) {
            error(QStringLiteral("could not write to standard output: %1").arg(why));
            result = ReportExit::OutputFailed;
        }
    } else if (!writeBytes(m_options.output, csv)) {
        result = ReportExit::OutputFailed;
    }
    // Without --alert-runout-weeks, the PDF is drawn with 8 weeks; the alert lines below run only
    // when the option is given.
    const int weeks = m_options.alertRunoutWeeks.value_or(8);
    if (!m_options.pdf.isEmpty()) {
        const QByteArray pdf = m_io.drawing->dayReportPdf(
            fleetReport(fleet.sites, outcome, request, m_options.fleetPath, weeks),
            m_options.paper);
        // An empty PDF means the drawing failed, and nothing is written to --pdf.
        if (pdf.isEmpty()) {
            error(QStringLiteral("could not make the fleet report %1")
                      .arg(QDir::toNativeSeparators(m_options.pdf)));
            result = ReportExit::OutputFailed;
        } else if (!writeBytes(m_options.pdf, pdf)) {
            result = ReportExit::OutputFailed;
        }
    }
    // Every row is written; the sites that could not be read are named, and outrank an alert.
    QStringList unreachable;
    // outcome.sites is indexed like fleet.sites, so i names the same site in both.
    for (size_t i = 0; i < fleet.sites.size(); ++i) {
        // Each unreachable site is collected as "name (reason)" for the error lines below.
        if (outcome.sites[i].status == FleetSiteResult::Status::Unreachable) {
            unreachable << fleet.sites[i].name + QStringLiteral(" (") + outcome.sites[i].reason +
                               QLatin1Char(')');
        }
    }
    for (const QString& site : unreachable) {
        error(QStringLiteral("site %1 could not be read").arg(site));
    }
    if (m_options.alertRunoutWeeks) {
        const QStringList lines =
            fleetRunoutAlerts(fleet.sites, outcome, *m_options.alertRunoutWeeks);
        for (const QString& line : lines) {
            m_io.err(line);
        }
        // The alert lines are always printed, but they set AlertCrossed only when every output was
        // written and every site was read.
        if (!lines.isEmpty() && result == ReportExit::Success && unreachable.isEmpty()) {
            result = ReportExit::AlertCrossed;
        }
    }
    // Unreachable sites turn an otherwise successful run into SitesUnreachable; OutputFailed is
    // kept when it was already set.
    if (!unreachable.isEmpty() && result == ReportExit::Success) {
        result = ReportExit::SitesUnreachable;
    }
    return result;
}

}  // namespace

// The FleetRun is a temporary that lives only for this call.
ReportExit runFleetCommand(const ReportOptions& options, const ReportCommandIo& io) {
    return FleetRun(options, io).exec();
}

}  // namespace tarvelin
