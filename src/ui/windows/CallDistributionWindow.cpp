/*
 * Sets up the call distribution report on the PortAxisReportWindow base. traits() gathers the
 * window and frame names, the translatable captions and messages, the bitmap file prefix and the
 * design and minimum sizes. The constructor hands these and the time range source to the base,
 * then sets the texts and applies the design size.
 */
#include "ui/windows/CallDistributionWindow.h"

namespace tarvelin {

ReportWindowTraits CallDistributionWindow::traits() {
    ReportWindowTraits t;
    t.kind = ReportKind::CallDistribution;
    t.name = QStringLiteral("frmCallDistribution");
    t.caption = QT_TR_NOOP("Call Distribution Report");
    t.frameName = QStringLiteral("frExclude");
    t.frameCaption = QT_TR_NOOP("Included data in chart:");
    t.bitmapPrefix = QStringLiteral("CallDistributionGraph_");
    t.saveCaption = QT_TR_NOOP("Save Chart to Bitmap");
    t.loadError = QT_TR_NOOP("Error in form Load procedure for frmCallDistribution form: ");
    t.generating = QT_TR_NOOP("Generating report...");
    t.clientSize = QSize(677, 546);
    t.minimumClientSize = QSize(478, 332);
    return t;
}

CallDistributionWindow::CallDistributionWindow(Session& session, ProgressSink& progress,
                                               QWidget* anchor, TimeRangeSource range)
    : PortAxisReportWindow(session, progress, anchor, traits(), std::move(range)) {
    // Runs after the base is built, because the texts it sets belong to widgets the base creates.
    retranslateUi();
    applyDesignSize();
}

}  // namespace tarvelin
