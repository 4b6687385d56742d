/*
 * Per-port time-use report on the port-axis report window, with one extra check box that pins the
 * Y axis to the length of the chosen time window. The box acts at once when toggled. afterDraw
 * applies it again after the base class has set up navigation, so every redraw keeps the chosen
 * scale.
 */
#include "ui/windows/PortTimeUseWindow.h"

#include "ui/widgets/ReportChart.h"

#include <QCheckBox>

namespace tarvelin {

ReportWindowTraits PortTimeUseWindow::traits() {
    ReportWindowTraits t;
    t.kind = ReportKind::PortTimeUse;
    t.name = QStringLiteral("frmPortTimeUse");
    t.caption = QT_TR_NOOP("Port Time Use");
    t.frameName = QStringLiteral("frExclude");
    t.frameCaption = QT_TR_NOOP("Included data in chart:");
    t.bitmapPrefix = QStringLiteral("PortTimeUseGraph_");
    t.saveCaption = QT_TR_NOOP("Save Chart to Bitmap");
    t.loadError = QT_TR_NOOP("Error in form Load procedure for frmPortTimeUse form: ");
    t.generating = QT_TR_NOOP("Generating report...");
    t.clientSize = QSize(706, 543);
    t.minimumClientSize = QSize(694, 332);
    return t;
}

PortTimeUseWindow::PortTimeUseWindow(Session& session, ProgressSink& progress, QWidget* anchor,
                                     TimeRangeSource range)
    : PortAxisReportWindow(session, progress, anchor, traits(), std::move(range)) {
    totalTimeBox = new QCheckBox(centralWidget());
    totalTimeBox->setObjectName(QStringLiteral("chkYAxesSetToTotalTime"));
    addToTopRow(totalTimeBox);
    // Toggling only rescales the chart; the report is not run again.
    connect(totalTimeBox, &QCheckBox::toggled, this, &PortTimeUseWindow::setYAxisToTotalTime);

    retranslateUi();
    applyDesignSize();
}

void PortTimeUseWindow::retranslateUi() {
    PortAxisReportWindow::retranslateUi();
    totalTimeBox->setText(tr("Set Y Axis Scale to &Total Time"));
}

void PortTimeUseWindow::afterDraw() {
    PortAxisReportWindow::afterDraw();
    setYAxisToTotalTime(totalTimeBox->isChecked());
}

void PortTimeUseWindow::setYAxisToTotalTime(bool checked) {
    if (checked) {
        // timeRange gives the whole day when no range source is set: 00:00 to 23:59:59 is 86399
        // seconds, and a window of 08:00 to 12:00 gives 14400.
        const auto [start, end] = timeRange();
        m_chart->setYAxisMax(start.secsTo(end));
    } else {
        m_chart->setAutoYAxisMax();
    }
}

}  // namespace tarvelin
