/*
 * Describes the call distribution report window: one set of traits (object names, captions, the
 * bitmap file prefix, the design and minimum client sizes) is built and handed to the port-axis
 * report base. The constructor then adds four series check boxes under one array name. Captions
 * are translated and the window is sized only after those boxes exist.
 */
#include "ui/windows/frmCallDistribution.h"

#include <QCheckBox>

namespace tarvelin {

ReportWindowTraits frmCallDistribution::traits() {
    ReportWindowTraits t;
    t.kind = ReportKind::CallDistribution;
    t.name = QStringLiteral("frmCallDistribution");
    // QT_TR_NOOP only marks the text for translation extraction; the untranslated string is stored
    // here and translated later.
    t.caption = QT_TR_NOOP("Call Distribution Report");
    t.frameName = QStringLiteral("frExclude");
    t.frameCaption = QT_TR_NOOP("Included data in chart:");
    t.bitmapPrefix = QStringLiteral("CallDistributionGraph_");
    t.saveCaption = QT_TR_NOOP("Save chart to bitmap");
    t.loadError = QT_TR_NOOP("Error in form Load procedure for frmCallDistribution form: ");
    t.generating = QT_TR_NOOP("Generating report...");
    t.clientSize = QSize(677, 546);
    t.minimumClientSize = QSize(478, 332);
    return t;
}

// The range source is moved into the base; the traits come from the static traits() built fresh
// for each window.
frmCallDistribution::frmCallDistribution(Session& session, ProgressSink& progress, QWidget* anchor,
                                         TimeRangeSource range)
    : PortAxisReportWindow(session, progress, anchor, traits(), std::move(range)) {
    // All four boxes share the array name and take indices 0 to 3, kept in callTypeBoxes in the
    // same order.
    const QString array = QStringLiteral("chkESeries1");
    callTypeBoxes[0] = addSeriesBox(array, 0, 0, QT_TR_NOOP("Inbound Calls"), true);
    callTypeBoxes[1] = addSeriesBox(array, 1, 1, QT_TR_NOOP("MWI Dialouts"), true);
    callTypeBoxes[2] = addSeriesBox(array, 2, 2, QT_TR_NOOP("Notification Dialouts"), true);
    callTypeBoxes[3] = addSeriesBox(array, 3, 3, QT_TR_NOOP("TRAP Dialouts"), true);

    // Runs after the boxes are added, so their captions are translated too, then applies the
    // design size.
    retranslateUi();
    applyDesignSize();
}

}  // namespace tarvelin
