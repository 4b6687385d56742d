/*
 * Builds the port time use report window on the port-axis base. It has the same four series boxes
 * as the call distribution report, plus a check box that pins the Y axis to the length of the time
 * range. Its menus are built item by item instead of through addMenus, and wireCommonItems then
 * connects the six common actions. The Y axis choice is applied on every toggle of the box and
 * again after every draw.
 */
#include "reports/frmPortTimeUse.h"

#include "reports/ReportChart.h"

#include <QCheckBox>
#include <QMenu>

namespace tarvelin {

namespace {

ReportWindowTraits traits() {
    ReportWindowTraits t;
    t.kind = ReportKind::PortTimeUse;
    t.name = QStringLiteral("frmPortTimeUse");
    t.caption = QStringLiteral("Port Time Usage");
    t.frameName = QStringLiteral("frExclude");
    t.frameCaption = QStringLiteral("Included data in chart:");
    t.bitmapPrefix = QStringLiteral("PortTimeUseGraph_");
    t.saveCaption = QStringLiteral("Save Chart to Bitmap");
    t.loadError = QStringLiteral("Error in form Load procedure for frmPortTimeUse form: ");
    t.generating = QStringLiteral("Generating report...");
    t.clientWidth = 10590;
    t.clientHeight = 8145;
    t.minimumWidth = 10410;
    t.minimumHeight = 4980;
    return t;
}

}  // namespace

frmPortTimeUse::frmPortTimeUse(Session& session, ProgressSink& progress, QWidget* anchor,
                               TimeRangeSource range)
    : PortAxisReportWindow(session, progress, anchor, traits(), std::move(range)) {
    const QString array = QStringLiteral("chkESeries1");
    chkESeries1[0] = addSeriesBox(array, 0, 0, QStringLiteral("Inbound Calls"), true);
    chkESeries1[1] = addSeriesBox(array, 1, 1, QStringLiteral("MWI Dialouts"), true);
    chkESeries1[2] = addSeriesBox(array, 2, 2, QStringLiteral("Notification Dialouts"), true);
    chkESeries1[3] = addSeriesBox(array, 3, 3, QStringLiteral("TRAP Dialouts"), true);

    chkYAxesSetToTotalTime =
        new QCheckBox(QStringLiteral("Set Y Axis Scale to &Total Time"), centralWidget());
    chkYAxesSetToTotalTime->setObjectName(QStringLiteral("chkYAxesSetToTotalTime"));
    // Placed in the top row rather than in the frame of series boxes.
    addToTopRow(chkYAxesSetToTotalTime);
    // toggled fires both on user clicks and on setChecked, so the axis follows any change of
    // state.
    connect(chkYAxesSetToTotalTime, &QCheckBox::toggled, this,
            &frmPortTimeUse::chkYAxesSetToTotalTime_Click);

    // Built by hand, with separators around the summary item and no compare item.
    QMenu* file = addMenu(QStringLiteral("File"), QStringLiteral("&File"));
    PrintChart = addItem(file, QStringLiteral("PrintChart"), QStringLiteral("&Print Chart"));
    SaveChartToBitmap =
        addItem(file, QStringLiteral("SaveChartToBitmap"), QStringLiteral("&Save Chart to Bitmap"));
    addSeparator(file);
    mnuShowSummary = addItem(file, QStringLiteral("mnuShowSummary"),
                             QStringLiteral("Show Summary &Information"));
    addSeparator(file);
    Exit = addItem(file, QStringLiteral("Exit"), QStringLiteral("E&xit"));

    addZoomMenu(QStringLiteral("Show &24 Ports "));

    QMenu* help = addMenu(QStringLiteral("HelpMenu"), QStringLiteral("&Help"));
    Help = addItem(help, QStringLiteral("Help"), QStringLiteral("&Help"));
    addSeparator(help);
    About = addItem(help, QStringLiteral("About"), QStringLiteral("&About"));

    // Takes the six stored actions as arguments, so it must follow the menu building.
    wireCommonItems(PrintChart, SaveChartToBitmap, mnuShowSummary, Exit, Help, About);
    applyDesignSize();
}

void frmPortTimeUse::afterDraw() {
    PortAxisReportWindow::afterDraw();
    // The base draw runs first and the box's current state is applied after it, so a redrawn chart
    // keeps a pinned Y scale.
    chkYAxesSetToTotalTime_Click(chkYAxesSetToTotalTime->isChecked());
}

void frmPortTimeUse::chkYAxesSetToTotalTime_Click(bool checked) {
    if (checked) {
        const auto [start, end] = timeRange();
        // The maximum is the range's length in seconds: a range from 08:00 to 10:30 gives 9000.
        Chart2D1->setYAxisMax(start.secsTo(end));
    } else {
        // When unchecked, the chart goes back to choosing its Y maximum automatically.
        Chart2D1->setAutoYAxisMax();
    }
}

}  // namespace tarvelin
