#pragma once

#include "core/reports/DayResults.h"
#include "core/reports/Sizing.h"

#include <QWidget>

#include <vector>

class QLabel;
class QSpinBox;
class QTableWidget;

namespace tarvelin {

class ReportChart;

/**
 * The Trends window's sizing of its range: the figures with the ports they need and the rule
 * beside each, when the ports run out in words, and the chart of the weeks with the growth
 * line. The two counts of busiest days can be changed here; the days are not read again.
 */
class SizingPane : public QWidget {
    Q_OBJECT

public:
    explicit SizingPane(QWidget* parent = nullptr);

    /** Sizes the complete ones of \a days on \a portCount ports (from \a portCountSource)
        at \a blockingTarget. */
    void setDays(const std::vector<DayResult>& days, int portCount,
                 const PortCountSource& portCountSource, double blockingTarget,
                 const QString& zoneSuffix);
    const SizingResult& result() const { return m_result; }
    SizingOptions options() const;

    QSpinBox* normalDaysBox = nullptr;
    QSpinBox* highDaysBox = nullptr;
    QLabel* runoutLabel = nullptr;
    /** The stretches of whole days without any record, which may be outages; hidden
        without any. */
    QLabel* withoutRecordsLabel = nullptr;
    QTableWidget* figuresGrid = nullptr;
    ReportChart* chtSizing = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void present();

    std::vector<SizingDay> m_days;
    bool m_hasRange = false;
    int m_portCount = 0;
    PortCountSource m_portCountSource;
    double m_blockingTarget = 0.01;
    QString m_zoneSuffix;
    SizingResult m_result;
    QLabel* m_normalLabel = nullptr;
    QLabel* m_highLabel = nullptr;
};

}  // namespace tarvelin
