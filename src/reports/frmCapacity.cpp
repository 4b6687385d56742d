/*
 * Builds the capacity report window on the time-axis base. It has three series check boxes
 * (highest busy ports, port count and mean busy ports per hour) and a word-wrapped, selectable
 * label under the chart for the capacity figures. Its menus come from addMenus with compare and a
 * four-entry zoom menu. The label's text is set only in afterRun(), from the table the run
 * produced.
 */
#include "reports/frmCapacity.h"

#include "data/Session.h"
#include "support/Prompt.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>

namespace tarvelin {

namespace {

ReportWindowTraits traits() {
    ReportWindowTraits t;
    t.kind = ReportKind::Capacity;
    t.name = QStringLiteral("frmCapacity");
    t.caption = QStringLiteral("Capacity");
    t.frameName = QStringLiteral("frCapacity");
    t.frameCaption = QStringLiteral("Included data in chart:");
    t.bitmapPrefix = QStringLiteral("CapacityGraph_");
    t.saveCaption = QStringLiteral("Save chart to Bitmap");
    t.loadError = QStringLiteral("The capacity report could not be made: ");
    t.generating = QStringLiteral("Generating report...");
    t.clientWidth = 10110;
    t.clientHeight = 7800;
    t.minimumWidth = 7005;
    t.minimumHeight = 5800;
    return t;
}

}  // namespace

frmCapacity::frmCapacity(Session& session, ProgressSink& progress, QWidget* anchor)
    : TimeAxisReportWindow(session, progress, anchor, traits()) {
    const QString array = QStringLiteral("chkCapacity");
    chkCapacity[0] = addSeriesBox(array, 0, 0, QStringLiteral("Highest busy ports"), true);
    chkCapacity[1] = addSeriesBox(array, 1, 1, QStringLiteral("Port count"), true);
    chkCapacity[2] = addSeriesBox(array, 2, 2, QStringLiteral("Mean busy ports per hour"), true);

    lblFigures = new QLabel(this);
    lblFigures->setObjectName(QStringLiteral("lblFigures"));
    lblFigures->setWordWrap(true);
    // Mouse selection lets the figures be copied out; the label cannot be edited.
    lblFigures->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The label goes under the chart rather than into the frame of check boxes.
    addBelowChart(lblFigures);

    ReportMenuNames names;
    names.file = QStringLiteral("File");
    names.print = QStringLiteral("PrintChart");
    names.save = QStringLiteral("SaveChartToBitmap");
    names.saveCaption = QStringLiteral("&Save chart to Bitmap");
    names.compare = true;
    // No separators are named here, unlike frmCallTraffic, so they stay at addMenus' defaults.
    names.summary = QStringLiteral("mnuSummaryInfo");
    names.summaryCaption = QStringLiteral("Show Summary &Information");
    names.exit = QStringLiteral("Exit");
    names.help = QStringLiteral("HelpMenu");
    names.helpItem = QStringLiteral("Help");
    names.about = QStringLiteral("About");
    const ReportMenuItems items = addMenus(names, [this] {
        QMenu* zoom = addMenu(QStringLiteral("Zoom"), QStringLiteral("&Zoom"));
        addZoomItems(zoom, {QStringLiteral("&No Zoom"), QStringLiteral("Show 1&2 Hours"),
                            QStringLiteral("Show &4 Hours"), QStringLiteral("Show &1 Hour")});
    });
    PrintChart = items.print;
    SaveChartToBitmap = items.save;
    mnuSummaryInfo = items.summary;
    Exit = items.exit;
    Help = items.help;
    About = items.about;
    applyDesignSize();
}

void frmCapacity::afterRun() {
    if (m_session.raw.empty()) {
        m_session.prompt.message(noCallsLoadedMessage());
    }
    // Runs even when no calls are loaded, so the label is rewritten after every run from whatever
    // m_table.capacity.figures holds then.
    lblFigures->setText(capacitySentence(m_table.capacity.figures));
}

}  // namespace tarvelin
