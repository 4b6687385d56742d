/*
 * Sets up the capacity report on the TimeAxisReportWindow base: three series check boxes plus a
 * selectable, word-wrapped label under the chart that states the day's figures in words. When the
 * table changes, tableChanged records the port count source and the as-of instant, then writes the
 * sentence. retranslateUi rewrites it in the new language once a result is drawn.
 */
#include "ui/windows/CapacityWindow.h"

#include "core/reports/Session.h"
#include "core/support/Prompt.h"

#include <QCheckBox>
#include <QLabel>

namespace tarvelin {

ReportWindowTraits CapacityWindow::traits() {
    ReportWindowTraits t;
    t.kind = ReportKind::Capacity;
    t.name = QStringLiteral("frmCapacity");
    t.caption = QT_TR_NOOP("Capacity");
    t.frameName = QStringLiteral("frCapacity");
    t.frameCaption = QT_TR_NOOP("Included data in chart:");
    t.bitmapPrefix = QStringLiteral("CapacityGraph_");
    t.saveCaption = QT_TR_NOOP("Save Chart to Bitmap");
    t.loadError = QT_TR_NOOP("The capacity report could not be made: ");
    t.generating = QT_TR_NOOP("Generating report...");
    t.clientSize = QSize(674, 520);
    t.minimumClientSize = QSize(467, 387);
    return t;
}

CapacityWindow::CapacityWindow(Session& session, ProgressSink& progress, QWidget* anchor)
    : TimeAxisReportWindow(session, progress, anchor, traits()) {
    const QString array = QStringLiteral("chkCapacity");
    capacityBoxes[0] = addSeriesBox(array, 0, 0, QT_TR_NOOP("Highest busy ports"), true);
    capacityBoxes[1] = addSeriesBox(array, 1, 1, QT_TR_NOOP("Port count"), true);
    capacityBoxes[2] = addSeriesBox(array, 2, 2, QT_TR_NOOP("Mean busy ports per hour"), true);

    // The label sits below the chart through addBelowChart, so it resizes with the window and its
    // text can be selected and copied.
    figuresLabel = new QLabel(this);
    figuresLabel->setObjectName(QStringLiteral("lblFigures"));
    figuresLabel->setWordWrap(true);
    figuresLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addBelowChart(figuresLabel);

    retranslateUi();
    applyDesignSize();
}

void CapacityWindow::retranslateUi() {
    TimeAxisReportWindow::retranslateUi();
    // Before any result is drawn there are no figures to state, so the label keeps its empty text.
    if (isDrawn()) {
        showFigures();
    }
}

void CapacityWindow::afterRun() {
    // The no-calls message appears only when the loaded day has no records; capacity figures are
    // still shown for days with records.
    if (m_session.day().records.empty()) {
        m_session.prompt.message(noCallsLoadedMessage());
    }
}

void CapacityWindow::tableChanged() {
    // Taken when the table changes rather than when the sentence is built, so a later
    // re-translation repeats the same source and instant.
    m_portCountSource = m_session.engine.portCountSource();
    m_asOfUtc = m_session.day().asOfUtc;
    showFigures();
}

void CapacityWindow::showFigures() {
    // Reads the figures from the current table's capacity part; showFigures is only reached from
    // tableChanged or after a draw.
    figuresLabel->setText(capacitySentence(m_table.capacity.figures, m_portCountSource, m_asOfUtc));
}

}  // namespace tarvelin
