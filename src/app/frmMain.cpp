/*
 * The program's main window, with controls and menus built in code, fixed texts set in
 * retranslateUi, and commands enabled only by updateActions from the current MainState and source
 * kind. A source is opened either through the server login dialog or from a backup file.
 * sourceOpened then applies that source's remembered time zone, bounds the day picker to the
 * stored days and picks the latest day with calls. Load Data loads the picked day with progress
 * and shows a summary, and the report buttons open windows through ReportWindowManager. The
 * progress panel and the summary share one fixed-height area. Their texts are kept as functions,
 * so a language change rebuilds them.
 */
#include "app/frmMain.h"

#include "core/acquire/CallDataLoad.h"
#include "core/acquire/LatestCallDay.h"
#include "core/acquire/OdbcConnection.h"
#include "core/acquire/RawDataBackup.h"
#include "core/acquire/RemoteConnection.h"
#include "ui/dialogs/frmRemoteConnection.h"
#include "ui/widgets/SiteZoneBox.h"
#include "chart/DayReport.h"
#include "core/data/LocalDatabase.h"
#include "core/data/Session.h"
#include "core/data/SiteZone.h"
#include "core/data/SqlHelpers.h"
#include "core/reports/Capacity.h"
#include "ui/windows/ReportWindowManager.h"
#include "core/reports/Summaries.h"
#include "ui/windows/frmTrends.h"
#include "ui/common/HelpAndAbout.h"
#include "ui/common/LanguageChoice.h"
#include "ui/common/Named.h"
#include "core/support/Localize.h"
#include "core/support/Prompt.h"
#include "ui/common/UpdateCheckMenu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tarvelin {

// Only hours and minutes are compared. Example: 10:00:30 to 10:00:59 gives 600 and 600, which is
// not valid, while the defaults 00:00:00 to 23:59:59 give 0 and 1439.
bool reportRangeIsValid(const QTime& start, const QTime& end) {
    const int from = start.hour() * 60 + start.minute();
    const int to = end.hour() * 60 + end.minute();
    return from < to;
}

// Translated in the "frmMain" context, the same context as the window's other texts.
QString reportRangeMessage() {
    return QCoreApplication::translate(
        "frmMain",
        "The end time must be greater than the start time for a report to be generated!");
}

namespace {

// These keys are read once when the capacity tab is built and written each time its controls
// change.
const QString kCapacityPortCountKey = QStringLiteral("Capacity/PortCount");
const QString kBlockingTargetKey = QStringLiteral("Capacity/BlockingTarget");

/** The load's status caption, the longest the panel shows: the window is never narrower. */
QString loadCaption() {
    // Also passed as a function to beginStatus, so a language change during a load re-reads the
    // caption in the new language.
    return QCoreApplication::translate(
        "frmMain", "Fetching call data from remote database. This may take a few moments...");
}

// Word-wrapped labels grow taller as they get narrower. setWholeMinimumSize relies on this when it
// asks the tabs for their height at the narrowest width.
QLabel* wrappedLabel(const char* name) {
    auto* label = named(new QLabel, name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QTimeEdit* timePicker(const QTime& time, const char* name) {
    auto* edit = named(new QTimeEdit(time), name);
    // Seconds are hidden, so an end time of 23:59:59 shows as 23:59 but keeps its seconds.
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    return edit;
}

}  // namespace

// A null settings object falls back to a default QSettings. Controls and menus must exist before
// retranslateUi gives them texts. The report manager is built after them and is handed this
// window's progress sink.
frmMain::frmMain(Session& session, QWidget* parent, std::unique_ptr<QSettings> settings)
    : QMainWindow(parent),
      m_session(session),
      m_settings(settings ? std::move(settings) : std::make_unique<QSettings>()) {
    setObjectName(QStringLiteral("frmMain"));
    buildControls();
    buildMenus();
    retranslateUi();
    m_reports = std::make_unique<ReportWindowManager>(m_session, progressSink(), this);

    // Today's date stands until an opened source bounds the picker.
    DTPicker1->setDate(QDate::currentDate());
    cboSiteZone->setZone(m_session.zone.zone());
    // setState also runs updateActions, so the commands match the no-source state from the first
    // showing.
    setState(MainState::NoSource);
    const int width = setWholeMinimumSize();
    // The window is at least 760 wide, and 40 pixels taller than its minimum hint.
    resize(std::max(width, 760), minimumSizeHint().height() + 40);
}

frmMain::~frmMain() = default;

void frmMain::buildControls() {
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);

    frmStoreDatabaseAt = named(new QGroupBox, "frmStoreDatabaseAt");
    auto* source = new QGridLayout(frmStoreDatabaseAt);
    Label14 = named(new QLabel, "Label14");
    txtDiagFilePath = named(new QLineEdit, "txtDiagFilePath");
    txtDiagFilePath->setReadOnly(true);
    txtDiagFilePath->setMinimumWidth(260);
    cmdConnectToRemoteOstrelleDB = named(new QPushButton, "cmdConnectToRemoteOstrelleDB");
    lblSiteZone = named(new QLabel, "lblSiteZone");
    cboSiteZone = named(new SiteZoneBox, "cboSiteZone");
    lblSiteZone->setBuddy(cboSiteZone);
    Label13 = named(new QLabel, "Label13");
    DTPicker1 = named(new QDateEdit, "DTPicker1");
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setMinimumWidth(220);
    cmdParseLogs = named(new QPushButton, "cmdParseLogs");

    // The grid has three rows: server, zone and day. Column 2 holds the buttons beside their
    // fields.
    source->addWidget(Label14, 0, 0);
    source->addWidget(txtDiagFilePath, 0, 1);
    source->addWidget(cmdConnectToRemoteOstrelleDB, 0, 2);
    source->addWidget(lblSiteZone, 1, 0);
    source->addWidget(cboSiteZone, 1, 1);
    source->addWidget(Label13, 2, 0);
    source->addWidget(DTPicker1, 2, 1);
    source->addWidget(cmdParseLogs, 2, 2);
    // On a wide window the fields keep a readable width and their buttons stay beside them.
    for (QWidget* field :
         std::initializer_list<QWidget*>{txtDiagFilePath, cboSiteZone, DTPicker1}) {
        field->setMaximumWidth(560);
    }
    // Column 3 holds nothing. Once the fields reach their 560-pixel maximum, its stretch takes the
    // extra width, so the buttons stay next to the fields.
    source->setColumnStretch(1, 1);
    source->setColumnStretch(3, 1);
    outer->addWidget(frmStoreDatabaseAt);

    SSTab1 = named(new QTabWidget, "SSTab1");
    Label1 = wrappedLabel("Label1");
    Label9 = wrappedLabel("Label9");
    Label2 = wrappedLabel("Label2");
    Label10 = wrappedLabel("Label10");
    Label3 = wrappedLabel("Label3");
    Label11 = wrappedLabel("Label11");
    Label4 = wrappedLabel("Label4");
    Label12 = wrappedLabel("Label12");

    cmdPortUsage = named(new QPushButton, "cmdPortUsage");
    cmdCallDistribution = named(new QPushButton, "cmdCallDistribution");
    cmdPortTimeUse = named(new QPushButton, "cmdPortTimeUse");
    cmdCallTraffic = named(new QPushButton, "cmdCallTraffic");

    Frame1 = named(new QGroupBox, "Frame1");
    {
        auto* row = new QHBoxLayout(Frame1);
        Label5 = named(new QLabel, "Label5");
        // Both time ranges start out covering the whole day.
        CallDistributionStartTime = timePicker(QTime(0, 0, 0), "CallDistributionStartTime");
        Label6 = named(new QLabel, "Label6");
        CallDistributionEndTime = timePicker(QTime(23, 59, 59), "CallDistributionEndTime");
        row->addWidget(Label5);
        row->addWidget(CallDistributionStartTime);
        row->addWidget(Label6);
        row->addWidget(CallDistributionEndTime);
        row->addStretch(1);
    }
    Frame2 = named(new QGroupBox, "Frame2");
    {
        auto* row = new QHBoxLayout(Frame2);
        Label8 = named(new QLabel, "Label8");
        PortTimeUseStartTime = timePicker(QTime(0, 0, 0), "PortTimeUseStartTime");
        Label7 = named(new QLabel, "Label7");
        PortTimeUseEndTime = timePicker(QTime(23, 59, 59), "PortTimeUseEndTime");
        row->addWidget(Label8);
        row->addWidget(PortTimeUseStartTime);
        row->addWidget(Label7);
        row->addWidget(PortTimeUseEndTime);
        row->addStretch(1);
    }

    // Tab captions are set with the other texts.
    SSTab1->addTab(buildReportTab(Label1, Label9, cmdPortUsage, nullptr), QString());
    // The tab indices 0 to 4 are the ones setTabText uses in retranslateUi, so a change to the tab
    // order must be made in both places.
    SSTab1->addTab(buildReportTab(Label2, Label10, cmdCallDistribution, Frame1), QString());
    SSTab1->addTab(buildReportTab(Label3, Label11, cmdPortTimeUse, Frame2), QString());
    SSTab1->addTab(buildReportTab(Label4, Label12, cmdCallTraffic, nullptr), QString());
    SSTab1->addTab(buildCapacityTab(), QString());
    outer->addWidget(SSTab1, 1);

    // The status panel and the load summary take turns in one place of fixed height, so
    // the window does not jump when one replaces the other.
    m_statusArea = new QWidget;
    // The area's height is fixed later by setWholeMinimumSize, once the panel's and the summary's
    // needs are known.
    auto* status = new QVBoxLayout(m_statusArea);
    status->setContentsMargins(0, 0, 0, 0);
    frmTitle = named(new QGroupBox, "frmTitle");
    {
        auto* box = new QVBoxLayout(frmTitle);
        ProgressBar = named(new QProgressBar, "ProgressBar");
        ProgressBar->setTextVisible(false);
        box->addWidget(ProgressBar);
    }
    // The panel stays hidden until showStatus shows it.
    frmTitle->hide();
    status->addWidget(frmTitle);

    txtSummaryInfo = named(new QPlainTextEdit, "txtSummaryInfo");
    txtSummaryInfo->setReadOnly(true);
    txtSummaryInfo->hide();
    status->addWidget(txtSummaryInfo);
    // The stretch keeps whichever child is showing at the top of the fixed-height area.
    status->addStretch(1);
    outer->addWidget(m_statusArea);

    setCentralWidget(central);

    connect(cmdParseLogs, &QPushButton::clicked, this, &frmMain::cmdParseLogs_Click);
    connect(cmdConnectToRemoteOstrelleDB, &QPushButton::clicked, this,
            &frmMain::cmdConnectToRemoteOstrelleDB_Click);
    connect(cmdPortUsage, &QPushButton::clicked, this, &frmMain::cmdPortUsage_Click);
    connect(cmdCallDistribution, &QPushButton::clicked, this, &frmMain::cmdCallDistribution_Click);
    connect(cmdPortTimeUse, &QPushButton::clicked, this, &frmMain::cmdPortTimeUse_Click);
    connect(cmdCallTraffic, &QPushButton::clicked, this, &frmMain::cmdCallTraffic_Click);
    // A zone chosen while there is no source or work is running is undone by siteZoneChosen.
    connect(cboSiteZone, &SiteZoneBox::zoneChosen, this, &frmMain::siteZoneChosen);
}

QWidget* frmMain::buildCapacityTab() {
    lblCapacity = wrappedLabel("lblCapacity");
    lblCapacityAxis = wrappedLabel("lblCapacityAxis");
    cmdCapacity = named(new QPushButton, "cmdCapacity");
    connect(cmdCapacity, &QPushButton::clicked, this, &frmMain::cmdCapacity_Click);

    frCapacity = named(new QGroupBox, "frCapacity");
    auto* row = new QHBoxLayout(frCapacity);
    m_portsLabel = new QLabel;
    spnPortCount = named(new QSpinBox, "spnPortCount");
    // The minimum value 0 shows the special value text set in retranslateUi and means the port
    // list's own count.
    spnPortCount->setRange(0, 100000);
    m_portsLabel->setBuddy(spnPortCount);
    m_targetLabel = new QLabel;
    cboBlockingTarget = named(new QComboBox, "cboBlockingTarget");
    // Each target is stored as item data. Only the item text depends on the language, and
    // retranslateUi redoes it from that data.
    for (const double target : blockingTargets()) {
        cboBlockingTarget->addItem(percentText(target), target);
    }
    m_targetLabel->setBuddy(cboBlockingTarget);
    row->addWidget(m_portsLabel);
    row->addWidget(spnPortCount);
    row->addSpacing(12);
    row->addWidget(m_targetLabel);
    row->addWidget(cboBlockingTarget);
    row->addStretch(1);

    // Remembered between runs; the report reads them from the session.
    spnPortCount->setValue(m_settings->value(kCapacityPortCountKey, 0).toInt());
    const double target = m_settings->value(kBlockingTargetKey, 0.01).toDouble();
    // The stored double is matched exactly against the item data. A value not in the list falls
    // back to the 0.01 item.
    const int index = cboBlockingTarget->findData(target);
    cboBlockingTarget->setCurrentIndex(index >= 0 ? index : cboBlockingTarget->findData(0.01));
    // The session is filled before the connections are made, so the capacity report has values
    // even if neither control is ever touched.
    m_session.capacityPortCount = spnPortCount->value();
    m_session.blockingTarget = cboBlockingTarget->currentData().toDouble();
    // Each change goes to the session for the next report and to the settings for the next run.
    connect(spnPortCount, &QSpinBox::valueChanged, this, [this](int ports) {
        m_session.capacityPortCount = ports;
        m_settings->setValue(kCapacityPortCountKey, ports);
    });
    connect(cboBlockingTarget, &QComboBox::currentIndexChanged, this, [this](int) {
        m_session.blockingTarget = cboBlockingTarget->currentData().toDouble();
        m_settings->setValue(kBlockingTargetKey, m_session.blockingTarget);
    });
    return buildReportTab(lblCapacity, lblCapacityAxis, cmdCapacity, frCapacity);
}

// Lays out a tab as description, axis text, optional time range and a stretch, with the run button
// at the bottom right.
QWidget* frmMain::buildReportTab(QLabel* description, QLabel* axis, QPushButton* run,
                                 QWidget* timeRange) {
    auto* page = new QWidget;
    auto* box = new QVBoxLayout(page);
    box->addWidget(description);
    box->addWidget(axis);
    if (timeRange) {
        box->addWidget(timeRange);
    }
    box->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(run);
    box->addLayout(row);
    return page;
}

// Measures the narrowest usable width and fixes the heights that depend on it. It runs at
// construction and again after each language change, and returns the contents width.
int frmMain::setWholeMinimumSize() {
    QLayout* outer = centralWidget()->layout();
    // The layout is activated so the sizes it reports reflect the current texts.
    outer->activate();
    const QMargins margins = outer->contentsMargins();
    // Measured with the longest caption; a caption on show stays.
    const QString shownCaption = frmTitle->title();
    // The longest caption is put in temporarily so the width allows for it. The caption on show is
    // put back after measuring.
    frmTitle->setTitle(loadCaption());
    const int statusPanel = frmTitle->sizeHint().height();
    // The width is the larger of the layout's own minimum and the status box's minimum plus the
    // outer margins.
    const int width =
        std::max(outer->totalMinimumSize().width(),
                 frmTitle->minimumSizeHint().width() + margins.left() + margins.right());
    frmTitle->setTitle(shownCaption);
    const int inner = width - margins.left() - margins.right();

    // The summary shows the longest load message whole at the narrowest width.
    const QFontMetrics metrics = txtSummaryInfo->fontMetrics();
    // The wrap width leaves out the frame, the document margin and a scroll bar, so the measured
    // lines match the ones the text box will wrap.
    const int textWidth = inner - 2 * txtSummaryInfo->frameWidth() -
                          2 * static_cast<int>(txtSummaryInfo->document()->documentMargin()) -
                          txtSummaryInfo->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The tall rectangle only bounds the height. Carriage returns are dropped so that only line
    // feeds start new lines in the measurement.
    const QRect text = metrics.boundingRect(
        QRect(0, 0, textWidth, 10000), Qt::TextWordWrap,
        noPortUsageText(QDate(2026, 12, 31)).replace(QLatin1Char('\r'), QString()));
    // Half a line more: the text box scrolls when its lines only just fit.
    const int summary = text.height() + metrics.lineSpacing() / 2 +
                        2 * txtSummaryInfo->frameWidth() +
                        2 * static_cast<int>(txtSummaryInfo->document()->documentMargin());
    txtSummaryInfo->setMinimumHeight(summary);
    // The area is as tall as the larger of its two occupants, so swapping them never resizes the
    // window.
    m_statusArea->setFixedHeight(std::max(summary, statusPanel));

    // Wrapped descriptions need more lines the narrower the window: give the tabs the
    // height they need at the narrowest width, so no line is ever cut.
    SSTab1->setMinimumHeight(SSTab1->heightForWidth(inner));
    centralWidget()->setMinimumWidth(width);
    // The layout is activated again so minimumSizeHint includes the new minimum heights and width.
    outer->activate();
    setMinimumSize(minimumSizeHint());
    return width;
}

// The helper adds an action with empty text and an object name. All texts come from retranslateUi.
void frmMain::buildMenus() {
    auto action = [this](QMenu* menu, const char* name) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    m_fileMenu = menuBar()->addMenu(QString());
    m_fileMenu->setObjectName(QStringLiteral("mnuFile"));
    mnuTrends = action(m_fileMenu, "mnuTrends");
    connect(mnuTrends, &QAction::triggered, this, &frmMain::mnuTrends_Click);
    mnuSaveDayReport = action(m_fileMenu, "mnuSaveDayReport");
    mnuSaveDayReport->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    connect(mnuSaveDayReport, &QAction::triggered, this, &frmMain::mnuSaveDayReport_Click);
    m_fileMenu->addSeparator();
    mnuDisconnect = action(m_fileMenu, "mnuDisconnect");
    connect(mnuDisconnect, &QAction::triggered, this, &frmMain::mnuDisconnect_Click);
    m_fileMenu->addSeparator();
    mnuExit = action(m_fileMenu, "mnuExit");
    // Exit goes through CloseDatabaseAndEnd, which closes the source before quitting.
    connect(mnuExit, &QAction::triggered, this, &frmMain::CloseDatabaseAndEnd);

    m_debugMenu = menuBar()->addMenu(QString());
    m_debugMenu->setObjectName(QStringLiteral("mnuDebugMain"));
    mnuFetchRawData = action(m_debugMenu, "mnuFetchRawData");
    m_debugMenu->addSeparator();
    mnuLoadRawServerData = action(m_debugMenu, "mnuLoadRawServerData");
    connect(mnuFetchRawData, &QAction::triggered, this, &frmMain::mnuFetchRawData_Click);
    connect(mnuLoadRawServerData, &QAction::triggered, this, &frmMain::mnuLoadRawServerData_Click);

    m_helpMenu = menuBar()->addMenu(QString());
    m_helpMenu->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpFile = action(m_helpMenu, "mnuHelpFile");
    mnuHelpFile->setShortcut(QKeySequence::HelpContents);
    mnuCheckForUpdatedVersion = action(m_helpMenu, "mnuCheckForUpdatedVersion");
    m_languageMenu = m_helpMenu->addMenu(QString());
    m_languageMenu->setObjectName(QStringLiteral("mnuLanguage"));
    // Listed when opened: translations can be installed while the program runs.
    connect(m_languageMenu, &QMenu::aboutToShow, this, &frmMain::fillLanguageMenu);
    m_helpMenu->addSeparator();
    mnuAbout = action(m_helpMenu, "mnuAbout");
    connect(mnuHelpFile, &QAction::triggered, this,
            [this] { showHelpViewer(m_session.installDir, this); });
    connect(mnuCheckForUpdatedVersion, &QAction::triggered, this,
            [this] { checkForUpdatedVersionFromMenu(m_session.prompt); });
    connect(mnuAbout, &QAction::triggered, this,
            [this] { showAboutBox(m_session.installDir, this); });
}

// Reloads the language list on each opening and rebuilds the menu. With fewer than two languages
// it shows a single disabled entry. Otherwise it lists each language as a checkable action, with
// the current one checked.
void frmMain::fillLanguageMenu() {
    auto& languages = modLocalize::programLanguageState();
    modLocalize::InitalizeLanguages(languages, m_session.installDir,
                                    modLocalize::lUserDefaultLanguageID());
    m_languageMenu->clear();
    const QList<modLocalize::LanguageItem> items = modLocalize::languageItems(languages);
    if (items.size() < 2) {
        m_languageMenu->addAction(tr("No languages loaded"))->setEnabled(false);
        return;
    }
    for (const modLocalize::LanguageItem& item : items) {
        QAction* choice = m_languageMenu->addAction(item.caption);
        choice->setObjectName(QStringLiteral("mnuLanguageChoice"));
        choice->setData(item.languageId);
        choice->setCheckable(true);
        choice->setChecked(item.languageId == languages.lCurrentLanguageID);
        // item is captured by value, so the action keeps its language after the loop ends. A
        // successful switch also stores the choice in the settings.
        connect(choice, &QAction::triggered, this, [this, item] {
            if (!modLocalize::switchProgramLanguage(modLocalize::programLanguageState(),
                                                    m_session.installDir, item.languageId,
                                                    *m_settings)) {
                m_session.prompt.message(
                    tr("The translation into %1 could not be read. Reinstall the program to "
                       "repair its language files.")
                        .arg(item.caption));
            }
        });
    }
}

// Shows either the server text or, for a backup, a placeholder. The backup's path goes in the
// tooltip.
void frmMain::showSourceText() {
    // The session keeps the backup marker as it is: the load tells the sources apart by it.
    txtDiagFilePath->setText(m_session.sourceText == localFileSourceText()
                                 ? tr("[local MDB file]")
                                 : m_session.sourceText);
}

void frmMain::retranslateUi() {
    setWindowTitle(tr("Tarvelin for Ostrelle"));

    frmStoreDatabaseAt->setTitle(tr("Generate Report From:"));
    Label14->setText(tr("Ostrelle Server:"));
    cmdConnectToRemoteOstrelleDB->setText(tr("Connect..."));
    lblSiteZone->setText(tr("Time zone:"));
    Label13->setText(tr("Select day:"));
    // Day and month names in the window's language.
    const QLocale locale = modLocalize::uiLocale();
    DTPicker1->setLocale(locale);
    // Other languages write a day in their own order ("Freitag, 11. Dezember 2026").
    DTPicker1->setDisplayFormat(locale.language() == QLocale::English
                                    ? QStringLiteral("dddd, d MMMM yyyy")
                                    : locale.dateFormat(QLocale::LongFormat));
    cmdParseLogs->setText(tr("Load Data"));

    SSTab1->setTabText(0, tr("Port Availability"));
    SSTab1->setTabText(1, tr("Call Distribution"));
    SSTab1->setTabText(2, tr("Port Time Use"));
    SSTab1->setTabText(3, tr("Call Traffic"));
    SSTab1->setTabText(4, tr("Capacity"));

    Label1->setText(
        tr("Shows how many ports are available to take calls over the course of the day.  "
           "Useful for finding out if you're running low on ports configured to answer calls "
           "at any point in the day.  This report is always run over the entire day, however "
           "you can zoom  or out from 1 hour to a full 24 hour scope on the resulting graph so "
           "you should be able to get the detail you need."));
    Label9->setText(
        tr("The  X axis shows the time of day, the Y axis shows the minimum number of ports "
           "available to take calls and/or the maximum number of ports busy for each minute of "
           "the day.  Remember, some ports may be dedicated to do only dialout operations so "
           "the number of ports busy does not reflect how many ports are available to take "
           "calls directly in all cases."));
    Label2->setText(
        tr("Shows the counts for which types of calls hit each port totaled up over the time "
           "period specified.  Inbound calls, MWI dialouts, Notification dialouts and TRAP "
           "dialouts are totaled for each port."));
    Label10->setText(
        tr("The X axis shows the port numbers, the Y axis shows the number of each type of call "
           "that came into or originated from that port over the time period specified.  You "
           "can select which types of calls are shown on the graph dynamically."));
    Label3->setText(
        tr("This report totals up the number of seconds each port spent servicing the "
           "different types of calls.  Call types can include inbound calls, notification "
           "dialouts, MWI dialouts or TRAP dialouts."));
    Label11->setText(
        tr("The X axis shows the port numbers and the Y axis shows the number of seconds used "
           "for each of the call types for that port over the time period specified.  You can "
           "select which call types are shown in the graph dynamically."));
    Label4->setText(
        tr("Shows how many calls of each type came in or went out for each minute of the day "
           "over the time specified.  Gives a graphical view of what kinds of calls are hitting "
           "the system or being generated by the system over the course of the day.  This "
           "report is always run over the full day's worth of data, however you can choose to "
           "zoom to show as little as 1 hour of data at a time on the chart so you should be "
           "able to see what you need to."));
    Label12->setText(
        tr("The X axis shows the time, the Y axis shows the total number of calls of each type "
           "that came into or originated from the entire system across all ports for each "
           "minute of the day.  You can select which types of calls are shown in the graph "
           "dynamically."));
    lblCapacity->setText(
        tr("Shows how many ports were busy at every second of the day, counted from the exact "
           "start and end of every call, against the number of ports.  Finds the day's peak, "
           "the busiest hour and its traffic in erlangs, how long every port was busy, and how "
           "many ports that traffic needs for the blocking target you choose (Erlang B)."));
    lblCapacityAxis->setText(
        tr("The X axis shows the time, the Y axis the most ports busy in each minute.  The "
           "busy hour is shaded; the port count and the mean busy ports of each hour are "
           "drawn as lines.  The day's figures are written beneath the chart."));

    // The same caption goes on all five run buttons.
    for (QPushButton* run :
         {cmdPortUsage, cmdCallDistribution, cmdPortTimeUse, cmdCallTraffic, cmdCapacity}) {
        run->setText(tr("Run Report"));
    }
    for (QGroupBox* range : {Frame1, Frame2}) {
        range->setTitle(tr("Run report for calls that started between these times:"));
    }
    for (QLabel* from : {Label5, Label8}) {
        from->setText(tr("From"));
    }
    for (QLabel* through : {Label6, Label7}) {
        through->setText(tr("through"));
    }

    frCapacity->setTitle(tr("Measure against"));
    m_portsLabel->setText(tr("&Ports:"));
    spnPortCount->setSpecialValueText(tr("as in the port list"));
    m_targetLabel->setText(tr("&Blocking target:"));
    // Only the display text is redone here. The item data the settings match against stays the
    // same.
    for (int i = 0; i < cboBlockingTarget->count(); ++i) {
        cboBlockingTarget->setItemText(i, percentText(cboBlockingTarget->itemData(i).toDouble()));
    }

    m_fileMenu->setTitle(tr("&File"));
    mnuTrends->setText(tr("&Trends over days..."));
    mnuSaveDayReport->setText(tr("Save day report as &PDF…"));
    mnuDisconnect->setText(tr("&Disconnect"));
    mnuExit->setText(tr("E&xit"));
    m_debugMenu->setTitle(tr("&Debug"));
    mnuFetchRawData->setText(tr("&Fetch raw server report data"));
    mnuLoadRawServerData->setText(tr("&Load raw server data from backup"));
    m_helpMenu->setTitle(tr("&Help"));
    mnuHelpFile->setText(tr("&Help"));
    mnuCheckForUpdatedVersion->setText(tr("&Check for updated version"));
    m_languageMenu->setTitle(tr("&Language"));
    mnuAbout->setText(tr("&About"));

    // Texts made from data: made again from the same data.
    if (!txtDiagFilePath->text().isEmpty()) {
        showSourceText();
    }
    // The stored caption and summary functions are called again, so texts built from data come out
    // in the new language.
    if (m_caption) {
        frmTitle->setTitle(m_caption());
    }
    if (m_summary) {
        txtSummaryInfo->setPlainText(m_summary());
    }
}

void frmMain::changeEvent(QEvent* event) {
    // The window's own texts are redone before the base class handles the event.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // Texts in another language take other room.
        setWholeMinimumSize();
    }
    QMainWindow::changeEvent(event);
}

// Each state change passes through here, so the commands always follow the state.
void frmMain::setState(MainState state) {
    m_state = state;
    updateActions();
}

// The only place that enables or disables the main window's commands.
void frmMain::updateActions() {
    // The state and the kind of source together decide what is allowed.
    const MainActions a = mainActionsFor(m_state, m_sourceKind);
    cmdConnectToRemoteOstrelleDB->setEnabled(a.connect);
    cmdParseLogs->setEnabled(a.loadData);
    for (QPushButton* b :
         {cmdCallDistribution, cmdCallTraffic, cmdPortUsage, cmdPortTimeUse, cmdCapacity}) {
        b->setEnabled(a.reports);
    }
    mnuFetchRawData->setEnabled(a.fetch);
    mnuLoadRawServerData->setEnabled(a.loadBackup);
    mnuDisconnect->setEnabled(a.disconnect);
    mnuTrends->setEnabled(a.trends);
    mnuSaveDayReport->setEnabled(a.dayReport);
    cboSiteZone->setEnabled(a.siteZone);
    lblSiteZone->setEnabled(a.siteZone);
    DTPicker1->setEnabled(a.dayPicker);
}

// --- status panel ------------------------------------------------------------------------

void frmMain::begin(const QString& caption, int maximum) {
    // A plain caption cannot be rebuilt, so a language change leaves it as it is.
    m_caption = nullptr;  // another part's caption: it is not made again here
    showStatus(caption, maximum);
}

void frmMain::beginStatus(const std::function<QString()>& caption, int maximum) {
    m_caption = caption;
    showStatus(caption(), maximum);
}

// A maximum of 0 gives the range 0 to 0, which QProgressBar shows as a busy indicator with no
// percentage. Negative maximums are clamped to 0.
void frmMain::showStatus(const QString& caption, int maximum) {
    frmTitle->setTitle(caption);
    ProgressBar->setRange(0, qMax(0, maximum));
    ProgressBar->setValue(0);
    txtSummaryInfo->hide();
    frmTitle->show();
    m_sinceYield.invalidate();  // a new status always shows at once
    yield();
}

void frmMain::setValue(int value) {
    // Values above the maximum are clamped. On a 0 to 0 range every value becomes 0.
    ProgressBar->setValue(qMin(value, ProgressBar->maximum()));
}

int frmMain::value() const {
    return ProgressBar->value();
}

void frmMain::yield() {
    // Repaint a few dozen times a second, however often the work reports: a sleep per call
    // would add seconds to a big day's load.
    if (m_sinceYield.isValid() && m_sinceYield.elapsed() < 40) {
        return;
    }
    m_sinceYield.start();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmMain::end() {
    frmTitle->hide();
    // A caption must not outlive its work: the next showing would read it in the old
    // language, or about other work.
    frmTitle->setTitle({});
    m_caption = nullptr;
}

// The summary replaces the status panel in the shared area. The function is kept so retranslateUi
// can rebuild the text.
void frmMain::showSummary(const std::function<QString()>& text) {
    frmTitle->hide();
    m_summary = text;
    txtSummaryInfo->setPlainText(text());
    txtSummaryInfo->show();
}

void frmMain::clearSummary() {
    m_summary = nullptr;
    txtSummaryInfo->clear();
    txtSummaryInfo->hide();
}

// --- load ----------------------------------------------------------------------------------

void frmMain::cmdParseLogs_Click() {
    // The sequence is: wait cursor, Working state, progress panel, a synchronous loadDay, then the
    // state and summary chosen by the outcome.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setState(MainState::Working);
    txtSummaryInfo->hide();
    // The previous load's windows would show stale data as if it were the new day's.
    m_reports->closeAll();
    beginStatus(loadCaption, 0);

    const QDate day = DTPicker1->date();
    // loadDay runs to completion here, and its progress reaches the panel through the sink.
    const LoadOutcome outcome = loadDay(m_session, day, progressSink());
    end();
    QApplication::restoreOverrideCursor();
    // Once a day has been tried, a zone change reloads the picked day.
    m_dayTried = true;

    // An empty or failed load leaves the source as it was: another day, zone or source
    // can always be chosen.
    setState(outcome.status == LoadStatus::Loaded ? MainState::DayLoaded : MainState::SourceOpen);
    // What the load set aside comes first: on a day where every row was unreadable, it is
    // the reason the day looks empty.
    if (outcome.status != LoadStatus::Failed) {
        if (const QString text = setAsideText(m_session.load); !text.isEmpty()) {
            m_session.prompt.info(text);
        }
    }
    switch (outcome.status) {
        case LoadStatus::Loaded:
            // The counters are copied into the function, so the summary rebuilt later shows this
            // load's counts.
            showSummary([counters = m_session.load.counters] { return loadSummaryText(counters); });
            break;
        case LoadStatus::NoCallData:
            showSummary([day] { return noCallDataText(day); });
            break;
        case LoadStatus::NoPortUsage:
            showSummary([day] { return noPortUsageText(day); });
            break;
        case LoadStatus::Failed:
            // The source's own words: kept as they came.
            showSummary([error = outcome.error] { return error; });
            m_session.prompt.info(outcome.error);
            // A failed load returns here, before the empty port names message.
            return;
    }
    if (const QString text = emptyPortNamesText(m_session.load.emptyPortRows); !text.isEmpty()) {
        m_session.prompt.info(text);
    }
}

// --- site time zone ----------------------------------------------------------------------

void frmMain::applySiteZone(const QTimeZone& zone) {
    m_session.zone = LocalZone(zone);
    cboSiteZone->setZone(zone);
}

void frmMain::siteZoneChosen(const QTimeZone& zone) {
    // With no source, or while work runs, the choice is undone by putting back the session's zone.
    if (m_state == MainState::NoSource || m_state == MainState::Working) {
        cboSiteZone->setZone(m_session.zone.zone());
        return;
    }
    applySiteZone(zone);
    // The zone is remembered for this source's kind and id. sourceOpened restores it the next time
    // the same source opens.
    rememberSiteZone(*m_settings, m_sourceKind, m_sourceId, zone);
    // The source's days are local days: their range moves with the zone.
    m_dayRangeBounded = runDayRangeStep();
    if (m_dayTried) {
        cmdParseLogs_Click();
    }
}

// --- source ----------------------------------------------------------------------------------

void frmMain::setSourceLost() {
    m_reports->closeAll();
    txtDiagFilePath->clear();
    txtDiagFilePath->setToolTip({});
    m_session.sourceText.clear();
    m_sourceId.clear();
    m_dayTried = false;
    clearSummary();
    applySiteZone(QTimeZone::systemTimeZone());
    setState(MainState::NoSource);
}

void frmMain::cmdConnectToRemoteOstrelleDB_Click() {
    // The dialog is kept between openings, so a later Connect shows the last values. Its
    // controller and login values are read after exec.
    if (!m_login) {
        m_login =
            std::make_unique<frmRemoteConnection>(m_session.source, m_session.prompt, *m_settings,
                                                  m_session.installDir, m_session.dataDir, this);
    }
    m_login->exec();
    if (!m_login->bAttemptConnect()) {
        m_login.reset();  // Cancel discards the dialog: the next opening starts afresh
        // A cancel without an attempt keeps the current source; a failed attempt has
        // closed it.
        if (!m_session.source.isOpen()) {
            setSourceLost();
        }
        return;
    }
    // The old load is retired before the port list is replaced, so no open report shows the new
    // names on old data.
    retirePreviousLoad();
    m_session.sourceText = m_login->serverText();
    showSourceText();
    txtDiagFilePath->setToolTip({});
    switch (loadServerPortDictionary(m_session.ports, m_login->controller().odbcTemplate(),
                                     m_login->loginValues(), m_session.prompt)) {
        case PortListOutcome::NoPorts:
            // No ports ends the program, and the dialog that was shown has already given the
            // reason.
            CloseDatabaseAndEnd();  // the message has been shown
            return;
        case PortListOutcome::Built:
        case PortListOutcome::Failed:  // reported; ports are numbered as the load meets them
            break;
    }
    sourceOpened(SourceKind::Server, m_session.sourceText);
}

// Only an open server source can be disconnected. A backup stays open until another source
// replaces it.
void frmMain::mnuDisconnect_Click() {
    if (m_sourceKind != SourceKind::Server || !m_session.source.isOpen()) {
        return;
    }
    m_session.source.close();
    m_session.ports.clear();
    setSourceLost();
}

void frmMain::mnuFetchRawData_Click() {
    Prompt& prompt = m_session.prompt;
    // The confirmation comes before the connection check, so the user is asked even when the check
    // then fails.
    if (prompt.message(tr("This will gather all the port and call related report data off the "
                          "remote server - it may take a while, are you sure you want to "
                          "continue?"),
                       {}, PromptButtons::YesNo) != PromptAnswer::Yes) {
        return;
    }
    if (!m_session.source.isOpen() || m_sourceKind != SourceKind::Server) {
        prompt.info(tr("Connection to remote server not active - exiting"));
        return;
    }
    const QString target = backupFilePath(m_session.dataDir);
    const QString templatePath =
        QDir(m_session.installDir).absoluteFilePath(QStringLiteral("RawServerData_clean.mdb"));
    // A server keeps its port list in the directory database.
    const QString directory = QStringLiteral("tarvelin.PortList.fetch");
    // The port list defaults to the source's own database. When the login dialog exists and the
    // directory database opens, the port list is read from there.
    QSqlDatabase portList = m_session.source.database();
    if (m_login) {
        if (openOdbcDatabase(directory, buildOdbcConnectionString(
                                            m_login->controller().odbcTemplate(),
                                            m_login->loginValues(), directoryDatabaseName()))) {
            portList = QSqlDatabase::database(directory, false);
        }
    }

    const MainState before = m_state;
    setState(MainState::Working);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    beginStatus([] { return tr("Copying raw server data to the backup file..."); }, 1000);
    const FetchOutcome outcome =
        fetchRawServerData(m_session.source.database(), portList, templatePath, target,
                           [this](qint64 done, qint64 total) {
                               // The progress is scaled to the bar's 0 to 1000 range. Example:
                               // done 3 of total 12 gives 250. A zero total shows 0.
                               setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
                               yield();
                               return true;
                           });
    end();
    // The local handle is released before closeConnection, so no copy of the named connection is
    // held here when it is closed.
    portList = QSqlDatabase();
    closeConnection(directory);
    QApplication::restoreOverrideCursor();
    // The state from before the fetch comes back, so a loaded day stays loaded.
    setState(before);
    if (!outcome.message.isEmpty()) {
        prompt.info(outcome.message);
    }
    if (outcome.ok) {
        prompt.showFolder(QFileInfo(target).absolutePath());
    }
}

void frmMain::mnuTrends_Click() {
    // The window is created once, with this window as parent, and made a separate top-level
    // window. Its starting day is the day picked when it was first opened.
    if (!m_trends) {
        m_trends = new frmTrends(m_session, DTPicker1->date(), this);
        m_trends->setWindowFlag(Qt::Window);
    }
    m_trends->show();
    m_trends->raise();
    m_trends->activateWindow();
}

void frmMain::mnuLoadRawServerData_Click() {
    const QString path = m_session.prompt.openFile(
        tr("Load raw server data from backup"), m_session.dataDir,
        tr("MDB Data Files (*.mdb *.MDB)") + QStringLiteral(";;") + tr("All files (*)"));
    if (path.isEmpty()) {
        return;  // cancelled: source and buttons stay as they were
    }
    openBackup(path);
}

// Opens a backup as the source and returns whether it opened. On failure the window goes back to
// having no source.
bool frmMain::openBackup(const QString& path) {
    QString error;
    if (!m_session.source.openBackup(path, &error)) {
        setSourceLost();
        m_session.prompt.info(tr("Could not open MDB file of raw port output data"));
        return false;
    }
    retirePreviousLoad();
    // The port names come from the backup itself. The backup marker is kept as the source text,
    // and the path goes in the tooltip.
    buildPortDictionaryFromBackup(m_session.ports, m_session.source.database());
    m_session.sourceText = localFileSourceText();
    showSourceText();
    txtDiagFilePath->setToolTip(QDir::toNativeSeparators(path));
    sourceOpened(SourceKind::Backup, path);
    return true;
}

// Shared by both kinds of source. It applies the remembered zone or the system zone, bounds the
// picker, picks a day and opens the source state.
void frmMain::sourceOpened(SourceKind kind, const QString& sourceId) {
    m_sourceKind = kind;
    m_sourceId = sourceId;
    m_dayTried = false;
    applySiteZone(
        rememberedSiteZone(*m_settings, kind, sourceId).value_or(QTimeZone::systemTimeZone()));
    m_dayRangeBounded = runDayRangeStep();
    // Start where there is something to see: the latest stored date may hold no calls
    // (a copy made early in the day).
    if (const auto day = latestDayWithCalls(m_session.source.database(), m_session.source.dialect(),
                                            m_session.zone)) {
        DTPicker1->setDate(*day);
    } else if (m_dayRangeBounded) {
        DTPicker1->setDate(DTPicker1->maximumDate());
    }
    setState(MainState::SourceOpen);
}

void frmMain::retirePreviousLoad() {
    // The loaded day was numbered by the old source's port list, which the new source has
    // just replaced: reporting it now would put the new source's port names on it.
    m_reports->closeAll();
    clearSummary();  // its counts belong to the retired load
    m_dayTried = false;
    // Only a loaded day falls back to the source-open state. The other states stay as they are.
    if (m_state == MainState::DayLoaded) {
        setState(MainState::SourceOpen);
    }
}

// Returns true when the picker was bounded. Example: a last event at 23:30 UTC in a zone two hours
// ahead is 01:30 local on the next day, so that next day becomes the latest one that can be
// picked.
bool frmMain::runDayRangeStep() {
    const StoredRange range = storedEventRange(m_session.source.database());
    const auto first = range.valid ? parseWallClock(range.minUtc) : std::nullopt;
    const auto last = range.valid ? parseWallClock(range.maxUtc) : std::nullopt;
    if (!first || !last) {
        // A source without dated events bounds nothing; the previous source's days
        // must not stay the only ones that can be picked.
        const QDate day = DTPicker1->date();
        DTPicker1->clearMinimumDate();
        DTPicker1->clearMaximumDate();
        DTPicker1->setDate(day);
        return false;
    }
    // Bound the picker by the site's local days: taken as UTC, the last local day east of
    // UTC would be out of reach.
    const QDate from = wallDate(m_session.zone.utcToLocal(*first));
    const QDate to = wallDate(m_session.zone.utcToLocal(*last));
    DTPicker1->setDateRange(from, to);
    return true;
}

// Opens the backup and, if it opens, loads the picked day at once.
bool frmMain::openBackupAtStart(const QString& path) {
    if (!openBackup(path)) {
        return false;
    }
    cmdParseLogs_Click();
    return true;
}

// --- reports ---------------------------------------------------------------------------------

void frmMain::runReport(const std::function<void()>& open) {
    const MainState before = m_state;
    setState(MainState::Working);
    txtSummaryInfo->hide();
    frmTitle->show();
    open();
    end();
    txtSummaryInfo->show();
    setState(before);
}

void frmMain::cmdPortUsage_Click() {
    runReport([this] { m_reports->openPortAvailability(); });
}

void frmMain::cmdCallTraffic_Click() {
    runReport([this] { m_reports->openCallTraffic(); });
}

void frmMain::cmdCallDistribution_Click() {
    // The range is checked before any state changes, so a bad range leaves the window as it was.
    if (!reportRangeIsValid(CallDistributionStartTime->time(), CallDistributionEndTime->time())) {
        m_session.prompt.info(reportRangeMessage());
        return;
    }
    runReport([this] {
        // The range goes in as a function that reads the pickers when called, not as fixed times.
        m_reports->openCallDistribution([this] {
            return std::pair{CallDistributionStartTime->time(), CallDistributionEndTime->time()};
        });
    });
}

void frmMain::cmdPortTimeUse_Click() {
    if (!reportRangeIsValid(PortTimeUseStartTime->time(), PortTimeUseEndTime->time())) {
        m_session.prompt.info(reportRangeMessage());
        return;
    }
    runReport([this] {
        m_reports->openPortTimeUse([this] {
            return std::pair{PortTimeUseStartTime->time(), PortTimeUseEndTime->time()};
        });
    });
}

void frmMain::cmdCapacity_Click() {
    runReport([this] { m_reports->openCapacity(); });
}

void frmMain::mnuSaveDayReport_Click() {
    QString path = m_session.prompt.saveFile(
        tr("Save day report as PDF"),
        defaultDayReportPath(m_session.load.dtReportDay, documentsFolder()),
        tr("PDF Files (*.pdf)"));
    if (path.isEmpty()) {
        return;
    }
    // Only a name with no extension gets ".pdf": "day" becomes "day.pdf", while "day.txt" stays as
    // given.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".pdf");
    }
    QString error;
    bool saved = false;
    // runReport calls the function before it returns, so saved and error are set by the time they
    // are checked.
    runReport([&] {
        const DayReport report =
            collectDayReport(m_session, dayReportSourceText(m_sourceKind, m_sourceId));
        saved = saveDayReportPdf(report, localePaperSize(), path, &error);
    });
    if (!saved) {
        m_session.prompt.message(
            //: %1 is the file, %2 what went wrong
            tr("The day report could not be saved to %1: %2. Choose another folder or file "
               "name and try again.")
                .arg(QDir::toNativeSeparators(path), error));
    }
}

// --- end -------------------------------------------------------------------------------------

void frmMain::CloseDatabaseAndEnd() {
    // Report windows close first, then the source, then every window, and then the event loop is
    // told to quit.
    m_reports->closeAll();
    m_session.source.close();
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // The close is always accepted. The report windows are closed and the application quits,
    // without closing the source here.
    event->accept();
    m_reports->closeAll();
    QCoreApplication::quit();
}

}  // namespace tarvelin
