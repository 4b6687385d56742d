#pragma once

#include <QCoreApplication>

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class QWidget;

namespace tarvelin {

class SiteZoneBox;

/**
 * The main window's controls and menus, their layout and their fixed texts, as a form
 * builder would make them; frmMain wires them to the program.
 */
struct MainWindowUi {
    // The main window's texts, in its translation context.
    Q_DECLARE_TR_FUNCTIONS(tarvelin::frmMain)

public:
    /** Builds every control and menu item of \a window; nothing is connected. */
    void setupUi(QMainWindow* window);
    /** Sets every fixed text in the present language. */
    void retranslateUi(QMainWindow* window);
    /** The smallest size at which every control is usable and every text whole; returns
        the width of the window's contents there. */
    int setWholeMinimumSize(QMainWindow* window);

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

    QMenu* fileMenu = nullptr;
    QMenu* debugMenu = nullptr;
    QMenu* helpMenu = nullptr;
    QMenu* languageMenu = nullptr;
    QLabel* portsLabel = nullptr;
    QLabel* targetLabel = nullptr;
    /** Where the status panel and the load summary take turns. */
    QWidget* statusArea = nullptr;

private:
    void buildMenus(QMainWindow* window);
    QWidget* buildCapacityTab();
    QWidget* buildReportTab(QLabel* description, QLabel* axis, QPushButton* run,
                            QWidget* timeRange);
};

}  // namespace tarvelin
