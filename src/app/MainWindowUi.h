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
 * builder would make them; MainWindow wires them to the program.
 */
struct MainWindowUi {
    // The main window's texts, in its translation context.
    Q_DECLARE_TR_FUNCTIONS(tarvelin::MainWindow)

public:
    /** Builds every control and menu item of \a window; nothing is connected. */
    void setupUi(QMainWindow* window);
    /** Sets every fixed text in the present language. */
    void retranslateUi(QMainWindow* window);
    /** The smallest size at which every control is usable and every text whole; returns
        the width of the window's contents there. */
    int setWholeMinimumSize(QMainWindow* window);

    // Controls. Their object names are the ones the users' documentation and tests use.
    QGroupBox* sourceBox = nullptr;
    QLabel* serverLabel = nullptr;
    QLineEdit* sourceField = nullptr;
    QPushButton* connectButton = nullptr;
    QLabel* zoneLabel = nullptr;
    SiteZoneBox* zoneBox = nullptr;
    QLabel* dayLabel = nullptr;
    /** The source's span, or that it holds nothing; empty without a source. */
    QLabel* dataSpanLabel = nullptr;
    QDateEdit* dayPicker = nullptr;
    QPushButton* loadButton = nullptr;
    QTabWidget* reportTabs = nullptr;
    QLabel* portAvailabilityText = nullptr;
    QLabel* callDistributionText = nullptr;
    QLabel* portTimeUseText = nullptr;
    QLabel* callTrafficText = nullptr;
    QLabel* portAvailabilityAxisText = nullptr;
    QLabel* callDistributionAxisText = nullptr;
    QLabel* portTimeUseAxisText = nullptr;
    QLabel* callTrafficAxisText = nullptr;
    QPushButton* portAvailabilityButton = nullptr;
    QPushButton* callDistributionButton = nullptr;
    QPushButton* portTimeUseButton = nullptr;
    QPushButton* capacityButton = nullptr;
    QLabel* capacityText = nullptr;
    QLabel* capacityAxisText = nullptr;
    QGroupBox* capacityBox = nullptr;
    /** The port count the capacity report measures against; 0 takes the port list. */
    QSpinBox* portCountBox = nullptr;
    /** Erlang-B blocking target of the ports-needed figure. */
    QComboBox* blockingTargetBox = nullptr;
    QPushButton* callTrafficButton = nullptr;
    QGroupBox* callDistributionRange = nullptr;
    QLabel* callDistributionFromLabel = nullptr;
    QLabel* callDistributionToLabel = nullptr;
    QTimeEdit* callDistributionFrom = nullptr;
    QTimeEdit* callDistributionTo = nullptr;
    QGroupBox* portTimeUseRange = nullptr;
    QLabel* portTimeUseFromLabel = nullptr;
    QLabel* portTimeUseToLabel = nullptr;
    QTimeEdit* portTimeUseFrom = nullptr;
    QTimeEdit* portTimeUseTo = nullptr;
    QGroupBox* statusBox = nullptr;
    QProgressBar* progressBar = nullptr;
    QPlainTextEdit* summaryText = nullptr;

    QAction* openBackupItem = nullptr;
    QAction* saveDayReportItem = nullptr;
    QAction* disconnectItem = nullptr;
    QAction* trendsItem = nullptr;
    QAction* fleetItem = nullptr;
    QAction* exitItem = nullptr;
    QAction* fetchItem = nullptr;
    QAction* loadBackupItem = nullptr;
    QAction* helpItem = nullptr;
    QAction* updateCheckItem = nullptr;
    QAction* aboutItem = nullptr;

    QMenu* fileMenu = nullptr;
    /** The backups opened last; filled when it opens. */
    QMenu* recentMenu = nullptr;
    QMenu* debugMenu = nullptr;
    QMenu* helpMenu = nullptr;
    QMenu* languageMenu = nullptr;
    QLabel* portsLabel = nullptr;
    QLabel* targetLabel = nullptr;
    /** Beside a port count set by hand: the port list's size, and the way back to it. */
    QLabel* portListLabel = nullptr;
    QPushButton* portCountResetButton = nullptr;
    /** Where the status panel and the load summary take turns. */
    QWidget* statusArea = nullptr;

    /** Names the port list's \a size in the Ports control, and beside a count set by hand. */
    void showPortListSize(int size);

private:
    void buildMenus(QMainWindow* window);
    void showPortCountSource();
    int m_portListSize = 0;
    QWidget* buildCapacityTab();
    QWidget* buildReportTab(QLabel* description, QLabel* axis, QPushButton* run,
                            QWidget* timeRange);
};

}  // namespace tarvelin
