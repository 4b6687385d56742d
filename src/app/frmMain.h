#pragma once

#include "support/ProgressSink.h"

#include <QElapsedTimer>
#include <QMainWindow>

#include <memory>

class QAction;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSettings;
class QTabWidget;
class QTimeEdit;

namespace tarvelin {

struct Session;
class ReportWindowManager;
class frmRemoteConnection;

/** The range check of the two per-port report buttons: start must lie before end. */
bool reportRangeIsValid(const QTime& start, const QTime& end);
QString reportRangeMessage();

/**
 * The main window: source and day, the four report tabs, the status panel. Wiring only;
 * the load, the reports and the source handling live in their own classes.
 */
class frmMain : public QMainWindow, private ProgressSink {
    Q_OBJECT

public:
    explicit frmMain(Session& session, QWidget* parent = nullptr);
    ~frmMain() override;

    /** Opens \a path as the data source (the backup command's work without its dialog)
        and, when that succeeds, loads the latest day it holds. */
    bool openBackupAtStart(const QString& path);

    ProgressSink& progressSink() { return *this; }
    Session& session() { return m_session; }

    void EnableMainButtons();
    void DisableMainButtons();

public slots:
    void cmdParseLogs_Click();
    void cmdConnectToRemoteOstrelleDB_Click();
    void mnuLoadRawServerData_Click();
    void mnuFetchRawData_Click();
    void cmdPortUsage_Click();
    void cmdCallDistribution_Click();
    void cmdPortTimeUse_Click();
    void cmdCallTraffic_Click();
    void CloseDatabaseAndEnd();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // ProgressSink: the status frame frmTitle and its ProgressBar.
    void begin(const QString& caption, int maximum) override;
    void setValue(int value) override;
    int value() const override;
    void yield() override;
    void end() override;

    void buildControls();
    void buildMenus();
    QWidget* buildReportTab(QLabel* description, QLabel* axis, QPushButton* run,
                            QWidget* timeRange);
    /** Steps 2 to 6 of a report button, around \a open. */
    void runReport(const std::function<void()>& open);
    bool openBackup(const QString& path);
    /** Bounds the day picker by the source's stored days; false when it has none. */
    bool runDayRangeStep();
    /** A new source: the loaded day can no longer be reported. */
    void retirePreviousLoad();
    void showSummary(const QString& text);
    void setSourceLost();
    void setReportButtonsEnabled(bool enabled);

    Session& m_session;
    QElapsedTimer m_sinceYield;
    std::unique_ptr<ReportWindowManager> m_reports;
    std::unique_ptr<QSettings> m_settings;  // user scope: what the login dialog remembers
    std::unique_ptr<frmRemoteConnection> m_login;
    bool m_dayRangeBounded = false;

public:
    // Controls, named as the users' documentation names them (objectName too).
    QGroupBox* frmStoreDatabaseAt = nullptr;
    QLabel* Label14 = nullptr;
    QLineEdit* txtDiagFilePath = nullptr;
    QPushButton* cmdConnectToRemoteOstrelleDB = nullptr;
    QRadioButton* optLoadFromDatabase = nullptr;
    QLineEdit* txtDatabasePath = nullptr;
    QPushButton* cmdBrowseForDatabase = nullptr;
    QLabel* Label13 = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QPushButton* cmdParseLogs = nullptr;
    QPushButton* cmdLoadFilteredData = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QPushButton* cmdPortUsage = nullptr;
    QPushButton* cmdCallDistribution = nullptr;
    QPushButton* cmdPortTimeUse = nullptr;
    QPushButton* cmdCallTraffic = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QTimeEdit* CallDistributionStartTime = nullptr;
    QTimeEdit* CallDistributionEndTime = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label7 = nullptr;
    QTimeEdit* PortTimeUseStartTime = nullptr;
    QTimeEdit* PortTimeUseEndTime = nullptr;
    QGroupBox* frmTitle = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPlainTextEdit* txtSummaryInfo = nullptr;

    QAction* mnuExit = nullptr;
    QAction* mnuFetchRawData = nullptr;
    QAction* mnuLoadRawServerData = nullptr;
    QAction* mnuHelpFile = nullptr;
    QAction* mnuCheckForUpdatedVersion = nullptr;
    QAction* mnuAbout = nullptr;
};

}  // namespace tarvelin
