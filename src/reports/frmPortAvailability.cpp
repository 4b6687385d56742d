/*
 * Builds the port availability report window on the time-axis base. Its traits() differ from the
 * sibling reports in the frame name and caption, a longer progress text and a narrower client
 * width. The constructor adds three series check boxes, the second unchecked at start, and menus
 * from addMenus with compare, named separators, aboutFirst set and a four-entry zoom menu.
 * afterRun() tells a session with no calls apart from one whose calls gave no availability rows.
 */
#include "reports/frmPortAvailability.h"

#include "data/Session.h"
#include "support/Prompt.h"

#include <QCheckBox>
#include <QMenu>

namespace tarvelin {

namespace {

ReportWindowTraits traits() {
    ReportWindowTraits t;
    t.kind = ReportKind::PortAvailability;
    t.name = QStringLiteral("frmPortAvailability");
    t.caption = QStringLiteral("Port Availability Report");
    t.frameName = QStringLiteral("Frame1");
    t.frameCaption = QStringLiteral("Include Data In Chart");
    t.bitmapPrefix = QStringLiteral("PortAvailabilityGraph_");
    t.saveCaption = QStringLiteral("Save Chart to Bitmap");
    t.loadError = QStringLiteral("Error in frmPortAvailability form Load routine: ");
    t.generating = QStringLiteral("Generating report, please wait...");
    t.clientWidth = 9285;
    t.clientHeight = 7185;
    t.minimumWidth = 7005;
    t.minimumHeight = 5414;
    return t;
}

}  // namespace

frmPortAvailability::frmPortAvailability(Session& session, ProgressSink& progress, QWidget* anchor)
    : TimeAxisReportWindow(session, progress, anchor, traits()) {
    const QString array = QStringLiteral("chkShowData");
    chkShowData[0] = addSeriesBox(array, 0, 0, QStringLiteral("Ports available to take calls"), true);
    // Starts unchecked, so the busy-ports series is left out of the chart until the user ticks the
    // box.
    chkShowData[1] = addSeriesBox(array, 1, 1, QStringLiteral("Ports currently busy"), false);
    // The third box drives the kInProgressSeries series rather than a series numbered like its
    // box.
    chkShowData[2] = addSeriesBox(array, 2, kInProgressSeries,
                                  QStringLiteral("Ports busy (calls in progress)"), true);

    ReportMenuNames names;
    names.file = QStringLiteral("mnuFile");
    names.print = QStringLiteral("mnuPrintChart");
    names.save = QStringLiteral("SaveChartToBitmap");
    names.saveCaption = QStringLiteral("&Save Chart to Bitmap");
    names.compare = true;
    names.firstSeparator = QStringLiteral("mnuSkip2");
    names.summary = QStringLiteral("mnuSummaryInfo");
    names.summaryCaption = QStringLiteral("Show Summary &Information");
    names.secondSeparator = QStringLiteral("mnuSkip1");
    names.exit = QStringLiteral("mnuExit");
    names.help = QStringLiteral("mnuHelp");
    names.helpItem = QStringLiteral("mnuShowHelp");
    names.about = QStringLiteral("mnuAbout");
    // Among these report windows, only this one sets aboutFirst.
    names.aboutFirst = true;
    names.helpSeparator = QStringLiteral("mnuSkip");
    const ReportMenuItems items = addMenus(names, [this] {
        QMenu* zoom = addMenu(QStringLiteral("mnuZoomMenu"), QStringLiteral("&Zoom"));
        addZoomItems(zoom, {QStringLiteral("&no Zoom"), QStringLiteral("Show 1&2 Hours"),
                            QStringLiteral("Show &4 Hours"), QStringLiteral("Show &1 Hour")});
    });
    mnuPrintChart = items.print;
    SaveChartToBitmap = items.save;
    mnuSummaryInfo = items.summary;
    mnuExit = items.exit;
    mnuShowHelp = items.help;
    mnuAbout = items.about;
    applyDesignSize();
}

void frmPortAvailability::afterRun() {
    if (m_session.raw.empty()) {
        m_session.prompt.message(noCallsLoadedMessage());
    } else if (m_table.portAvailability.empty()) {
        m_session.prompt.message(QStringLiteral("No call activity found in log!"));
    }
}

}  // namespace tarvelin
