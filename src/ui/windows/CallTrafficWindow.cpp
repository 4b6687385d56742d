/*
 * Sets up the minute-by-minute call traffic report on the TimeAxisReportWindow base. traits()
 * supplies names, captions and design sizes. The constructor adds one check box per chart series
 * into callTypeBoxes, then sets the texts and the size. After each run, afterRun tells the user
 * when the loaded day holds no call records.
 */
#include "ui/windows/CallTrafficWindow.h"

#include "core/reports/Session.h"
#include "core/support/Prompt.h"

#include <QCheckBox>

namespace tarvelin {

ReportWindowTraits CallTrafficWindow::traits() {
    ReportWindowTraits t;
    t.kind = ReportKind::CallTraffic;
    t.name = QStringLiteral("frmCallTraffic");
    t.caption = QT_TR_NOOP("Call Traffic");
    t.frameName = QStringLiteral("frExclude");
    t.frameCaption = QT_TR_NOOP("Included data in chart:");
    t.bitmapPrefix = QStringLiteral("CallTrafficGraph_");
    t.saveCaption = QT_TR_NOOP("Save Chart to Bitmap");
    t.loadError = QT_TR_NOOP("Error in form Load procedure for frmCallTraffic form: ");
    t.generating = QT_TR_NOOP("Generating report...");
    t.clientSize = QSize(674, 479);
    t.minimumClientSize = QSize(467, 361);
    return t;
}

CallTrafficWindow::CallTrafficWindow(Session& session, ProgressSink& progress, QWidget* anchor)
    : TimeAxisReportWindow(session, progress, anchor, traits()) {
    // The boxes keep their indexes 0, 1, 2 and 4 (there is no box 3); the chart's series
    // are TRAP, inbound, notification and MWI.
    const QString array = QStringLiteral("chkESeries1");
    callTypeBoxes[0] = addSeriesBox(array, 0, 0, QT_TR_NOOP("TRAP Dialouts"), true);
    callTypeBoxes[1] = addSeriesBox(array, 1, 1, QT_TR_NOOP("Inbound Calls"), true);
    callTypeBoxes[2] = addSeriesBox(array, 2, 2, QT_TR_NOOP("Notification Dialouts"), true);
    callTypeBoxes[4] = addSeriesBox(array, 4, 3, QT_TR_NOOP("MWI Dialouts"), true);

    retranslateUi();
    applyDesignSize();
}

void CallTrafficWindow::afterRun() {
    // The message comes only when the session's day has no records at all; a day with records
    // gives no message, even when the chart has few points.
    if (m_session.day().records.empty()) {
        m_session.prompt.message(noCallsLoadedMessage());
    }
}

}  // namespace tarvelin
