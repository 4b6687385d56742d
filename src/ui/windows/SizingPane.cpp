/*
 * Shows a sizing of the given days in one pane: two spin boxes for the busiest-day counts, a bold
 * run-out label, a label for stretches without records, a four-column figures grid and a chart.
 * setDays() stores the counted days with the port count, its source, the blocking target and the
 * zone suffix, then calls present(). Spin-box changes and language changes call present() again on
 * the stored days, so the days are never read again. present() builds SizingOptions from the
 * stored fields and spin-box values and derives the result, grid, texts and chart from it.
 */
#include "ui/windows/SizingPane.h"

#include "core/reports/SizingReport.h"
#include "ui/common/Named.h"
#include "ui/widgets/ReportChart.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tarvelin {

SizingPane::SizingPane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlSizing"));
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_normalLabel = new QLabel(this);
    m_highLabel = new QLabel(this);
    normalDaysBox = named(new QSpinBox(this), "spnNormalDays");
    highDaysBox = named(new QSpinBox(this), "spnHighDays");
    for (QSpinBox* box : {normalDaysBox, highDaysBox}) {
        // Both counts run from 1 to kMaxRangeDays, so a count of zero busiest days can never reach
        // computeSizing().
        box->setRange(1, kMaxRangeDays);
    }
    // The boxes start at the default SizingOptions counts, so options() matches the defaults until
    // the user changes them.
    normalDaysBox->setValue(SizingOptions{}.normalDays);
    highDaysBox->setValue(SizingOptions{}.highDays);
    top->addWidget(m_normalLabel);
    top->addWidget(normalDaysBox);
    top->addWidget(m_highLabel);
    top->addWidget(highDaysBox);
    top->addStretch(1);
    column->addLayout(top);
    runoutLabel = named(new QLabel(this), "lblRunout");
    runoutLabel->setWordWrap(true);
    QFont bold = runoutLabel->font();
    bold.setBold(true);
    runoutLabel->setFont(bold);
    column->addWidget(runoutLabel);
    withoutRecordsLabel = named(new QLabel(this), "lblWithoutRecords");
    withoutRecordsLabel->setWordWrap(true);
    withoutRecordsLabel->hide();
    column->addWidget(withoutRecordsLabel);
    figuresGrid = named(new QTableWidget(this), "grdSizing");
    figuresGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    figuresGrid->verticalHeader()->hide();
    figuresGrid->setWordWrap(true);
    figuresGrid->horizontalHeader()->setStretchLastSection(true);
    // The rules wrap in what the figures leave of the width.
    figuresGrid->setColumnCount(4);
    figuresGrid->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    // Rows grow to fit rule text wrapped in the stretched fourth column.
    figuresGrid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    column->addWidget(figuresGrid, 2);
    chtSizing = named(new ReportChart(this), "chtSizing");
    column->addWidget(chtSizing, 3);
    for (QSpinBox* box : {normalDaysBox, highDaysBox}) {
        // Connected after the initial setValue() calls, so the first present() comes from
        // retranslateUi() once every widget exists.
        connect(box, &QSpinBox::valueChanged, this, [this] { present(); });
    }
    // This first present() runs on no days with m_hasRange false, so the grid is empty and the
    // run-out label blank.
    retranslateUi();
}

SizingOptions SizingPane::options() const {
    // Port count, blocking target and port-count source come from the last setDays(); the two
    // counts are read live from the boxes.
    return SizingOptions{m_portCount, m_blockingTarget, normalDaysBox->value(),
                         highDaysBox->value(), m_portCountSource};
}

void SizingPane::setDays(const std::vector<DayResult>& days, int portCount,
                         const PortCountSource& portCountSource, double blockingTarget,
                         const QString& zoneSuffix) {
    // Only the days countedSizingDays() keeps are stored; the list may be empty.
    m_days = countedSizingDays(days);
    // From the first setDays() on, the run-out label always has text, even when no day was kept.
    m_hasRange = true;
    m_portCount = portCount;
    m_portCountSource = portCountSource;
    m_blockingTarget = blockingTarget;
    m_zoneSuffix = zoneSuffix;
    present();
}

void SizingPane::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
    // The base class still handles every event, the language change included.
    QWidget::changeEvent(event);
}

void SizingPane::retranslateUi() {
    //: before a number: normal load over [30] busiest days
    m_normalLabel->setText(tr("Normal load over the busiest days:"));
    m_highLabel->setText(tr("High load over the busiest days:"));
    // Grid headers and run-out text are worded inside present(), so they are rebuilt in the new
    // language.
    present();
}

void SizingPane::present() {
    const SizingOptions o = options();
    // Kept in m_result so result() returns the sizing last shown.
    m_result = computeSizing(m_days, o);
    const std::vector<SizingFigure> figures = sizingFigures(m_result, o);
    figuresGrid->setColumnCount(4);
    figuresGrid->setHorizontalHeaderLabels(
        {tr("Figure"), tr("Value"), tr("Ports needed"), tr("Rule")});
    // With no kept days the grid has no rows, even though figures may hold entries; the message
    // below explains why.
    figuresGrid->setRowCount(m_days.empty() ? 0 : int(figures.size()));
    for (int r = 0; r < figuresGrid->rowCount(); ++r) {
        const SizingFigure& f = figures[r];
        // The run-out is said in full above the grid.
        const QStringList cells = {f.name, f.shortValue, f.ports, f.rule};
        for (int c = 0; c < int(cells.size()); ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            // Every cell of a row carries the figure's formula as its tooltip.
            cell->setToolTip(f.formula);
            // Only the "Ports needed" column is right-aligned.
            if (c == 2) {
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            figuresGrid->setItem(r, c, cell);
        }
    }
    // Columns 0 to 2 fit their contents; the Rule column takes the rest of the width.
    for (int c = 0; c < 3; ++c) {
        figuresGrid->resizeColumnToContents(c);
    }
    QString runout = m_days.empty() ? tr("No complete day in the range: show a range with "
                                         "whole days of data to size the ports.")
                                    : runoutText(m_result, o);
    // The by-hand note is added even when there are no days to size.
    if (o.portCountSource.byHand) {
        // Sized on a count set by hand, which may be another site's.
        runout += QLatin1Char('\n') + portCountByHandText(o);
    }
    // Before any range is shown there is nothing to judge.
    runoutLabel->setText(m_hasRange ? runout : QString());
    withoutRecordsLabel->setText(withoutRecordsText(m_result));
    // Hidden when withoutRecordsText() gives nothing, so no blank line is left in the layout.
    withoutRecordsLabel->setVisible(!withoutRecordsLabel->text().isEmpty());
    chtSizing->setModel(sizingChart(m_result, o, m_zoneSuffix));
    chtSizing->setAutoXRange();
}

}  // namespace tarvelin
