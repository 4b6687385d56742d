#pragma once

#include "app/MainWindowState.h"
#include "core/support/ProgressSink.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QSettings>
#include <QTimeZone>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QSpinBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimeEdit;

namespace tarvelin {

class frmTrends;

struct Session;
class ReportWindowManager;
class frmRemoteConnection;
class SiteZoneBox;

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
    /** \a settings keeps what the window remembers (last login, the zone of each source);
        the user's settings when none is given. */
    explicit frmMain(Session& session, QWidget* parent = nullptr,
                     std::unique_ptr<QSettings> settings = {});
    ~frmMain() override;

    /** Opens \a path as the data source (the backup command's work without its dialog)
        and, when that succeeds, loads the latest day with calls that it holds. */
    bool openBackupAtStart(const QString& path);

    ProgressSink& progressSink() { return *this; }
    Session& session() { return m_session; }
    MainState state() const { return m_state; }
    SourceKind sourceKind() const { return m_sourceKind; }

public slots:
    void cmdParseLogs_Click();
    void cmdConnectToRemoteOstrelleDB_Click();
    void mnuLoadRawServerData_Click();
    void mnuFetchRawData_Click();
    void mnuDisconnect_Click();
    /** Opens the trends window (one at a time). */
    void mnuTrends_Click();
    void cmdPortUsage_Click();
    void cmdCallDistribution_Click();
    void cmdPortTimeUse_Click();
    void cmdCapacity_Click();
    void cmdCallTraffic_Click();
    /** Saves every report of the loaded day as one PDF document. */
    void mnuSaveDayReport_Click();
    void CloseDatabaseAndEnd();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // ProgressSink: the status frame frmTitle and its ProgressBar.
    void begin(const QString& caption, int maximum) override;
    void setValue(int value) override;
    int value() const override;
    void yield() override;
    void end() override;

    /** Starts the status panel with a caption of this window's own, asked again when the
        language changes. */
    void beginStatus(const std::function<QString()>& caption, int maximum);
    void showStatus(const QString& caption, int maximum);

    void buildControls();
    void buildMenus();
    /** Sets every text of the window in the current language. */
    void retranslateUi();
    /** Lists the installed languages in Help > Language, the current one checked. */
    void fillLanguageMenu();
    /** The source field: the server's name, or the backup marker in the window's language. */
    void showSourceText();
    QWidget* buildCapacityTab();
    QWidget* buildReportTab(QLabel* description, QLabel* axis, QPushButton* run,
                            QWidget* timeRange);
    /** The smallest size at which every control is usable and every text whole; returns
        the width of the window's contents there. */
    int setWholeMinimumSize();
    /** Enters \a state and sets every enabled flag from it. */
    void setState(MainState state);
    void updateActions();
    /** Runs \a open with everything that could start another operation disabled. */
    void runReport(const std::function<void()>& open);
    bool openBackup(const QString& path);
    /** After a server or a backup has been opened: its zone, its days, its latest day. */
    void sourceOpened(SourceKind kind, const QString& sourceId);
    /** Bounds the day picker by the source's stored days; false when it has none. */
    bool runDayRangeStep();
    /** A new source: the loaded day can no longer be reported. */
    void retirePreviousLoad();
    /** Shows the load's summary; \a text is asked again when the language changes. */
    void showSummary(const std::function<QString()>& text);
    void clearSummary();
    void setSourceLost();
    void siteZoneChosen(const QTimeZone& zone);
    void applySiteZone(const QTimeZone& zone);

    Session& m_session;
    QElapsedTimer m_sinceYield;
    QWidget* m_statusArea = nullptr;
    std::unique_ptr<ReportWindowManager> m_reports;
    std::unique_ptr<QSettings> m_settings;  // what the login dialog and the zones remember
    std::unique_ptr<frmRemoteConnection> m_login;
    bool m_dayRangeBounded = false;
    MainState m_state = MainState::NoSource;
    SourceKind m_sourceKind = SourceKind::Server;
    /** The server name or the backup path: what the site's zone is remembered by. */
    QString m_sourceId;
    /** A load has run on this source, so a new zone reloads its day. */
    bool m_dayTried = false;
    QPointer<frmTrends> m_trends;
    /** What the status panel's caption and the load summary are made from, when they are
        this window's own texts. */
    std::function<QString()> m_caption;
    std::function<QString()> m_summary;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_debugMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QMenu* m_languageMenu = nullptr;
    QLabel* m_portsLabel = nullptr;
    QLabel* m_targetLabel = nullptr;

public:
    // Controls, named as the users' documentation names them (objectName too).
    QGroupBox* frmStoreDatabaseAt = nullptr;
    QLabel* Label14 = nullptr;
    QLineEdit* txtDiagFilePath = nullptr;
    QPushButton* cmdConnectToRemoteOstrelleDB = nullptr;
    QLabel* lblSiteZone = nullptr;
    SiteZoneBox* cboSiteZone = nullptr;
    QLabel* Label13 = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QPushButton* cmdParseLogs = nullptr;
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
    QPushButton* cmdCapacity = nullptr;
    QLabel* lblCapacity = nullptr;
    QLabel* lblCapacityAxis = nullptr;
    QGroupBox* frCapacity = nullptr;
    /** The port count the capacity report measures against; 0 takes the port list. */
    QSpinBox* spnPortCount = nullptr;
    /** Erlang-B blocking target of the ports-needed figure. */
    QComboBox* cboBlockingTarget = nullptr;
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

    QAction* mnuSaveDayReport = nullptr;
    QAction* mnuDisconnect = nullptr;
    QAction* mnuTrends = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuFetchRawData = nullptr;
    QAction* mnuLoadRawServerData = nullptr;
    QAction* mnuHelpFile = nullptr;
    QAction* mnuCheckForUpdatedVersion = nullptr;
    QAction* mnuAbout = nullptr;
};

}  // namespace tarvelin
