/*
 * Sets up the port availability report on the shared time-axis report window. The traits give its
 * object names, captions, save prefix and design sizes, and the constructor adds three series
 * check boxes. After each run, afterRun explains an empty chart and tells a day with no calls
 * loaded apart from a log with no call activity.
 */
#include "ui/windows/PortAvailabilityWindow.h"

#include "core/reports/Session.h"
#include "core/support/Prompt.h"

#include <QCheckBox>

namespace tarvelin {

ReportWindowTraits PortAvailabilityWindow::traits() {
    ReportWindowTraits t;
    t.kind = ReportKind::PortAvailability;
    t.name = QStringLiteral("frmPortAvailability");
    t.caption = QT_TR_NOOP("Port Availability Report");
    t.frameName = QStringLiteral("Frame1");
    t.frameCaption = QT_TR_NOOP("Included data in chart:");
    t.bitmapPrefix = QStringLiteral("PortAvailabilityGraph_");
    t.saveCaption = QT_TR_NOOP("Save Chart to Bitmap");
    t.loadError = QT_TR_NOOP("Error in frmPortAvailability form Load routine: ");
    t.generating = QT_TR_NOOP("Generating report, please wait...");
    t.clientSize = QSize(619, 479);
    t.minimumClientSize = QSize(467, 361);
    return t;
}

PortAvailabilityWindow::PortAvailabilityWindow(Session& session, ProgressSink& progress,
                                               QWidget* anchor)
    : TimeAxisReportWindow(session, progress, anchor, traits()) {
    const QString array = QStringLiteral("chkShowData");
    availabilityBoxes[0] =
        addSeriesBox(array, 0, 0, QT_TR_NOOP("Ports available to take calls"), true);
    availabilityBoxes[1] = addSeriesBox(array, 1, 1, QT_TR_NOOP("Ports currently busy"), false);
    // This box drives series kInProgressSeries rather than series 2, so box index and series index
    // differ here; the base window maps one to the other through m_boxSeries.
    availabilityBoxes[2] = addSeriesBox(array, 2, kInProgressSeries,
                                        QT_TR_NOOP("Ports busy (calls in progress)"), true);

    retranslateUi();
    applyDesignSize();
}

void PortAvailabilityWindow::afterRun() {
    // The no-calls check comes first, so an empty day never gets the second message as well.
    if (m_session.day().records.empty()) {
        m_session.prompt.message(noCallsLoadedMessage());
    } else if (m_table.portAvailability.empty()) {
        m_session.prompt.message(tr("No call activity found in log!"));
    }
}

}  // namespace tarvelin
