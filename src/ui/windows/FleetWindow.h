#pragma once

#include "core/reports/Fleet.h"
#include "core/reports/FleetFile.h"

#include <QMainWindow>
#include <QPointer>

#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <vector>

class QAction;
class QDateEdit;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tarvelin {

class ReportChart;
class TrendsWindow;
struct Session;

/**
 * Many sites in one view: the sites of a fleet file read at once, each through its own
 * source, then a row per site (the soonest run-out first), the pools with their coincident
 * peak against their sum of peaks, day by day, and the fleet report as PDF. A site's row opens
 * its trends. The reading runs on threads of its own; Cancel keeps the sites done.
 */
class FleetWindow : public QMainWindow {
    Q_OBJECT

public:
    /** \a latest: the last day offered (the main window's day). */
    FleetWindow(Session& session, QDate latest, QWidget* parent = nullptr);
    ~FleetWindow() override;

    /** Reads \a path as the fleet and remembers it; false (said) when it cannot be used. */
    bool openFleet(const QString& path);
    /** Reads every site over the days of the two pickers. */
    void readFleet();
    void cancel();
    bool isWorking() const { return m_worker.joinable(); }
    /** Waits for a reading to end (tests, closing). */
    void waitForReading();
    const FleetOutcome& outcome() const { return m_outcome; }
    const std::vector<FleetSite>& sites() const { return m_fleet.sites; }

    void saveCsv();
    void saveReport();
    /** Opens the trends of the site in \a row of the sites table. */
    void openSiteTrends(int row);

    QLabel* fileLabel = nullptr;
    QPushButton* openButton = nullptr;
    QDateEdit* fromPicker = nullptr;
    QDateEdit* toPicker = nullptr;
    QPushButton* readButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QProgressBar* readProgress = nullptr;
    QLabel* statusLabel = nullptr;
    QTabWidget* fleetTabs = nullptr;
    QTableWidget* sitesGrid = nullptr;
    QTableWidget* poolsGrid = nullptr;
    ReportChart* chtPool = nullptr;

signals:
    /** A reading ended, the tables filled (or a cancelled one). */
    void readingFinished();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void retranslateUi();
    void chooseFleet();
    void siteDone(int site);
    void finished(FleetOutcome outcome);
    void present();
    void showPool(int row);
    void setWorking(bool working);
    std::vector<FleetSource> sourcesOf(const std::vector<FleetSite>& sites);

    Session& m_session;
    QDate m_latest;
    QString m_fleetPath;
    FleetFile m_fleet;
    FleetRequest m_request;
    FleetOutcome m_outcome;
    bool m_presented = false;
    std::thread m_worker;
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_done{0};
    std::map<int, std::unique_ptr<Session>> m_siteSessions;
    std::map<int, QPointer<TrendsWindow>> m_siteTrends;
    QLabel* m_fileCaption = nullptr;
    QLabel* m_fromLabel = nullptr;
    QLabel* m_toLabel = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_openItem = nullptr;
    QAction* m_readItem = nullptr;
    QAction* m_saveCsvItem = nullptr;
    QAction* m_saveReportItem = nullptr;
    QAction* m_closeItem = nullptr;
};

}  // namespace tarvelin
