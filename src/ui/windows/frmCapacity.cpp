/*
 * Builds the capacity report window on the time-axis report base: traits, three series check
 * boxes, a figures label under the chart and the menu bar with an extra Zoom menu. After each run,
 * afterRun writes a capacity sentence from m_table's capacity figures into the label.
 * retranslateUi rewrites that sentence in the new language, but only once the chart has been
 * drawn.
 */
#include "ui/windows/frmCapacity.h"

#include "core/data/Session.h"
#include "core/support/Prompt.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>

namespace tarvelin {

ReportWindowTraits frmCapacity::traits() {
    ReportWindowTraits t;
    t.kind = ReportKind::Capacity;
    t.name = QStringLiteral("frmCapacity");
    t.caption = QT_TR_NOOP("Capacity");
    t.frameName = QStringLiteral("frCapacity");
    t.frameCaption = QT_TR_NOOP("Included data in chart:");
    t.bitmapPrefix = QStringLiteral("CapacityGraph_");
    t.saveCaption = QT_TR_NOOP("Save chart to Bitmap");
    t.loadError = QT_TR_NOOP("The capacity report could not be made: ");
    t.generating = QT_TR_NOOP("Generating report...");
    // Sizes here are set as separate width and height fields rather than the QSize fields used by
    // other report windows.
    t.clientWidth = 10110;
    t.clientHeight = 7800;
    t.minimumWidth = 7005;
    t.minimumHeight = 5800;
    return t;
}

frmCapacity::frmCapacity(Session& session, ProgressSink& progress, QWidget* anchor)
    : TimeAxisReportWindow(session, progress, anchor, traits()) {
    const QString array = QStringLiteral("chkCapacity");
    // Three series boxes share the array name "chkCapacity", indices 0 to 2, stored in chkCapacity
    // in that order.
    chkCapacity[0] = addSeriesBox(array, 0, 0, QT_TR_NOOP("Highest busy ports"), true);
    chkCapacity[1] = addSeriesBox(array, 1, 1, QT_TR_NOOP("Port count"), true);
    chkCapacity[2] = addSeriesBox(array, 2, 2, QT_TR_NOOP("Mean busy ports per hour"), true);

    // Holds the capacity sentence; word-wrapped and selectable with the mouse so the figures can
    // be copied. It has no text until a run or a drawn retranslation fills it.
    lblFigures = new QLabel(this);
    lblFigures->setObjectName(QStringLiteral("lblFigures"));
    lblFigures->setWordWrap(true);
    lblFigures->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addBelowChart(lblFigures);

    // Object names for the standard menus; the compare and summary items are requested too, the
    // summary one with its own caption.
    ReportMenuNames names;
    names.file = QStringLiteral("File");
    names.print = QStringLiteral("PrintChart");
    names.save = QStringLiteral("SaveChartToBitmap");
    names.saveCaption = QT_TR_NOOP("&Save chart to Bitmap");
    names.compare = true;
    names.summary = QStringLiteral("mnuSummaryInfo");
    names.summaryCaption = QT_TR_NOOP("Show Summary &Information");
    names.exit = QStringLiteral("Exit");
    names.help = QStringLiteral("HelpMenu");
    names.helpItem = QStringLiteral("Help");
    names.about = QStringLiteral("About");
    // The callback lets the window add its Zoom menu while addMenus builds the bar; the four items
    // come in the order no zoom, 12 hours, 4 hours, 1 hour.
    const ReportMenuItems items = addMenus(names, [this] {
        QMenu* zoom = addMenu(QStringLiteral("Zoom"), QT_TR_NOOP("&Zoom"));
        addZoomItems(zoom, {QT_TR_NOOP("&No Zoom"), QT_TR_NOOP("Show 1&2 Hours"),
                            QT_TR_NOOP("Show &4 Hours"), QT_TR_NOOP("Show &1 Hour")});
    });
    // The returned actions are kept in the named members.
    PrintChart = items.print;
    SaveChartToBitmap = items.save;
    mnuSummaryInfo = items.summary;
    Exit = items.exit;
    Help = items.help;
    About = items.about;
    retranslateUi();
    applyDesignSize();
}

void frmCapacity::retranslateUi() {
    TimeAxisReportWindow::retranslateUi();
    // The sentence is rebuilt only once the chart is drawn; before that the label is left
    // untouched.
    if (isDrawn()) {
        lblFigures->setText(capacitySentence(m_table.capacity.figures));
    }
}

void frmCapacity::afterRun() {
    // An empty raw call list only adds a notice; the sentence is still written from the figures
    // the table holds.
    if (m_session.raw.empty()) {
        m_session.prompt.message(noCallsLoadedMessage());
    }
    lblFigures->setText(capacitySentence(m_table.capacity.figures));
}

}  // namespace tarvelin
