/*
 * Builds and lays out every control of the main window and sets their texts. setupUi creates the
 * widgets with empty texts, using buildReportTab and buildCapacityTab for the tab pages and
 * buildMenus for the menu bar; retranslateUi then fills in every caption in the current language
 * and can be called again after a language change. setWholeMinimumSize measures the built window
 * and fixes its minimum size, so the tab heights it reserves depend on the texts shown when it
 * runs. The capacity tab's port-count hint is drawn by showPortCountSource from m_portListSize,
 * which showPortListSize updates.
 */
#include "app/MainWindowUi.h"

#include "app/MainWindowTexts.h"
#include "core/acquire/CallDataLoad.h"
#include "core/reports/Capacity.h"
#include "core/reports/Summaries.h"
#include "core/support/Localize.h"
#include "ui/common/Named.h"
#include "ui/widgets/SiteZoneBox.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <array>

namespace tarvelin {

namespace {

// A description label that wraps to the tab's width and sits at the top-left of its space when the
// tab is taller than the text.
QLabel* wrappedLabel(const char* name) {
    auto* label = named(new QLabel, name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Shows hours and minutes only, so an end of 23:59:59 appears as 23:59 but keeps its seconds.
QTimeEdit* timePicker(const QTime& time, const char* name) {
    auto* edit = named(new QTimeEdit(time), name);
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    return edit;
}

}  // namespace

// Grid of the source box: row 0 is the server label, field and Connect button; row 1 is the zone;
// row 2 is the day and Load button; row 3 is the data span under columns 1 and 2.
void MainWindowUi::setupUi(QMainWindow* window) {
    auto* central = new QWidget(window);
    auto* outer = new QVBoxLayout(central);

    sourceBox = named(new QGroupBox, "frmStoreDatabaseAt");
    auto* source = new QGridLayout(sourceBox);
    serverLabel = named(new QLabel, "Label14");
    sourceField = named(new QLineEdit, "txtDiagFilePath");
    // The source is set by the connect and backup commands, never typed in.
    sourceField->setReadOnly(true);
    sourceField->setMinimumWidth(260);
    connectButton = named(new QPushButton, "cmdConnectToRemoteOstrelleDB");
    zoneLabel = named(new QLabel, "lblSiteZone");
    zoneBox = named(new SiteZoneBox, "cboSiteZone");
    zoneLabel->setBuddy(zoneBox);
    dayLabel = named(new QLabel, "Label13");
    dayPicker = named(new QDateEdit, "DTPicker1");
    dayPicker->setCalendarPopup(true);
    dayPicker->setMinimumWidth(220);
    loadButton = named(new QPushButton, "cmdParseLogs");
    dataSpanLabel = named(new QLabel, "lblDataSpan");
    dataSpanLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dataSpanLabel->setWordWrap(true);

    source->addWidget(serverLabel, 0, 0);
    source->addWidget(sourceField, 0, 1);
    source->addWidget(connectButton, 0, 2);
    source->addWidget(zoneLabel, 1, 0);
    source->addWidget(zoneBox, 1, 1);
    source->addWidget(dayLabel, 2, 0);
    source->addWidget(dayPicker, 2, 1);
    source->addWidget(loadButton, 2, 2);
    // The span text spans columns 1 and 2, so a long span wraps under both the day picker and the
    // Load button.
    source->addWidget(dataSpanLabel, 3, 1, 1, 2);
    // On a wide window the fields keep a readable width and their buttons stay beside them.
    for (QWidget* field : std::initializer_list<QWidget*>{sourceField, zoneBox, dayPicker}) {
        field->setMaximumWidth(560);
    }
    // Column 3 holds no widget. Once the fields reach their 560-pixel cap, extra width goes to
    // this empty column instead of pushing the buttons away from their fields.
    source->setColumnStretch(1, 1);
    source->setColumnStretch(3, 1);
    outer->addWidget(sourceBox);

    // Pages are added in kReportTabs order. retranslateUi sets each tab's caption and labels by
    // index, so the two orders must match.
    reportTabs = named(new QTabWidget, "SSTab1");
    portAvailabilityText = wrappedLabel("Label1");
    portAvailabilityAxisText = wrappedLabel("Label9");
    callDistributionText = wrappedLabel("Label2");
    callDistributionAxisText = wrappedLabel("Label10");
    portTimeUseText = wrappedLabel("Label3");
    portTimeUseAxisText = wrappedLabel("Label11");
    callTrafficText = wrappedLabel("Label4");
    callTrafficAxisText = wrappedLabel("Label12");

    portAvailabilityButton = named(new QPushButton, "cmdPortUsage");
    callDistributionButton = named(new QPushButton, "cmdCallDistribution");
    portTimeUseButton = named(new QPushButton, "cmdPortTimeUse");
    callTrafficButton = named(new QPushButton, "cmdCallTraffic");

    callDistributionRange = named(new QGroupBox, "Frame1");
    {
        auto* row = new QHBoxLayout(callDistributionRange);
        callDistributionFromLabel = named(new QLabel, "Label5");
        // The default range covers the whole day, 00:00:00 through 23:59:59, and passes the
        // start-before-end check made before a per-port report runs.
        callDistributionFrom = timePicker(QTime(0, 0, 0), "CallDistributionStartTime");
        callDistributionToLabel = named(new QLabel, "Label6");
        callDistributionTo = timePicker(QTime(23, 59, 59), "CallDistributionEndTime");
        row->addWidget(callDistributionFromLabel);
        row->addWidget(callDistributionFrom);
        row->addWidget(callDistributionToLabel);
        row->addWidget(callDistributionTo);
        row->addStretch(1);
    }
    portTimeUseRange = named(new QGroupBox, "Frame2");
    {
        auto* row = new QHBoxLayout(portTimeUseRange);
        portTimeUseFromLabel = named(new QLabel, "Label8");
        portTimeUseFrom = timePicker(QTime(0, 0, 0), "PortTimeUseStartTime");
        portTimeUseToLabel = named(new QLabel, "Label7");
        portTimeUseTo = timePicker(QTime(23, 59, 59), "PortTimeUseEndTime");
        row->addWidget(portTimeUseFromLabel);
        row->addWidget(portTimeUseFrom);
        row->addWidget(portTimeUseToLabel);
        row->addWidget(portTimeUseTo);
        row->addStretch(1);
    }

    // Tab captions are set with the other texts.
    reportTabs->addTab(buildReportTab(portAvailabilityText, portAvailabilityAxisText,
                                      portAvailabilityButton, nullptr),
                       QString());
    reportTabs->addTab(buildReportTab(callDistributionText, callDistributionAxisText,
                                      callDistributionButton, callDistributionRange),
                       QString());
    reportTabs->addTab(
        buildReportTab(portTimeUseText, portTimeUseAxisText, portTimeUseButton, portTimeUseRange),
        QString());
    reportTabs->addTab(
        buildReportTab(callTrafficText, callTrafficAxisText, callTrafficButton, nullptr),
        QString());
    reportTabs->addTab(buildCapacityTab(), QString());
    // Stretch factor 1: the report tabs take all extra height, while the status area below keeps
    // the fixed height set in setWholeMinimumSize.
    outer->addWidget(reportTabs, 1);

    // The status panel and the load summary take turns in one place of fixed height, so
    // the window does not jump when one replaces the other.
    statusArea = new QWidget;
    auto* status = new QVBoxLayout(statusArea);
    // No margins, so the status box and the summary fill the shared area exactly.
    status->setContentsMargins(0, 0, 0, 0);
    statusBox = named(new QGroupBox, "frmTitle");
    {
        auto* box = new QVBoxLayout(statusBox);
        progressBar = named(new QProgressBar, "ProgressBar");
        progressBar->setTextVisible(false);
        box->addWidget(progressBar);
    }
    // Both the status box and the summary start hidden; the window shows at most one of them at a
    // time.
    statusBox->hide();
    status->addWidget(statusBox);

    summaryText = named(new QPlainTextEdit, "txtSummaryInfo");
    summaryText->setReadOnly(true);
    summaryText->hide();
    status->addWidget(summaryText);
    // The trailing stretch keeps the area's fixed height when the shown widget is shorter or when
    // neither is shown.
    status->addStretch(1);
    outer->addWidget(statusArea);

    window->setCentralWidget(central);
    // The menus are created after the central widget, each item still without text.
    buildMenus(window);
}

// Builds the capacity tab. Ports runs from 0 to kMaxPortCount, where 0 means the count taken from
// the port list. Each blocking target keeps its number as item data, so retranslateUi can rewrite
// the percent text without losing the value.
QWidget* MainWindowUi::buildCapacityTab() {
    capacityText = wrappedLabel("lblCapacity");
    capacityAxisText = wrappedLabel("lblCapacityAxis");
    capacityButton = named(new QPushButton, "cmdCapacity");

    capacityBox = named(new QGroupBox, "frCapacity");
    auto* rows = new QVBoxLayout(capacityBox);
    auto* row = new QHBoxLayout;
    portsLabel = new QLabel;
    portCountBox = named(new QSpinBox, "spnPortCount");
    portCountBox->setRange(0, kMaxPortCount);
    portsLabel->setBuddy(portCountBox);
    targetLabel = new QLabel;
    blockingTargetBox = named(new QComboBox, "cboBlockingTarget");
    for (const double target : blockingTargets()) {
        blockingTargetBox->addItem(percentText(target), target);
    }
    targetLabel->setBuddy(blockingTargetBox);
    portListLabel = named(new QLabel, "lblPortListSize");
    portCountResetButton = named(new QPushButton, "cmdPortCountReset");
    // Every change of the port count redraws the hint. portListLabel is the context object, so the
    // connection ends when that label is destroyed.
    QObject::connect(portCountBox, &QSpinBox::valueChanged, portListLabel,
                     [this] { showPortCountSource(); });
    // Reset sets the count back to 0. Through valueChanged, this shows the port-list text again
    // and hides this line.
    QObject::connect(portCountResetButton, &QPushButton::clicked, portCountBox,
                     [this] { portCountBox->setValue(0); });
    row->addWidget(portsLabel);
    row->addWidget(portCountBox);
    row->addSpacing(12);
    row->addWidget(targetLabel);
    row->addWidget(blockingTargetBox);
    row->addStretch(1);
    rows->addLayout(row);
    // Its own line: beside the controls it would squeeze them at the window's smallest width.
    // Its room is kept while it is hidden, so that showing it never squeezes the tab.
    for (QWidget* w : std::initializer_list<QWidget*>{portListLabel, portCountResetButton}) {
        // With retainSizeWhenHidden, the row keeps its height while the hint and button are
        // hidden, so showing them does not shift the layout.
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    auto* byHand = new QHBoxLayout;
    byHand->addWidget(portListLabel);
    byHand->addWidget(portCountResetButton);
    byHand->addStretch(1);
    rows->addLayout(byHand);

    return buildReportTab(capacityText, capacityAxisText, capacityButton, capacityBox);
}

// Stores the port list's size before redrawing, since every text of the hint is built from it.
void MainWindowUi::showPortListSize(int size) {
    m_portListSize = size;
    showPortCountSource();
}

// The special text appears only while the box is at its minimum, 0. For example, with a 24-port
// list and value 0, the box reads "as in the port list (24)" and the line below is hidden. At 30,
// the box shows 30, and "set by hand; the port list has 24" and the reset button appear.
void MainWindowUi::showPortCountSource() {
    //: the Ports control's value 0; %1 is the number of ports in the port list
    portCountBox->setSpecialValueText(tr("as in the port list (%1)").arg(m_portListSize));
    portCountBox->updateGeometry();  // the spin box sizes itself to that text
    const bool byHand = portCountBox->value() > 0;
    //: beside a port count typed in by hand
    portListLabel->setText(tr("set by hand; the port list has %1").arg(m_portListSize));
    portCountResetButton->setText(tr("Use port list"));
    portCountResetButton->setToolTip(
        tr("Measure against the %1 ports of the port list again").arg(m_portListSize));
    portListLabel->setVisible(byHand);
    portCountResetButton->setVisible(byHand);
}

// A report page, from top to bottom: description, axis text, an optional time range (none when
// timeRange is null), stretch, and the Run button pushed to the right.
QWidget* MainWindowUi::buildReportTab(QLabel* description, QLabel* axis, QPushButton* run,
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

// Returns the minimum width found and applies it to the central widget and the window. The layout
// is activated first so that the size hints measured reflect the current widgets.
int MainWindowUi::setWholeMinimumSize(QMainWindow* window) {
    QLayout* outer = window->centralWidget()->layout();
    outer->activate();
    const QMargins margins = outer->contentsMargins();
    // Measured with the longest caption; a caption on show stays.
    const QString shownCaption = statusBox->title();
    // The current caption is saved, replaced with loadCaption for measuring, then restored, so a
    // caption being shown is not lost.
    statusBox->setTitle(loadCaption());
    const int statusPanel = statusBox->sizeHint().height();
    // The width is the larger of two values: the layout's own minimum, and what the status box
    // needs for the longest caption plus the outer margins.
    const int width =
        std::max(outer->totalMinimumSize().width(),
                 statusBox->minimumSizeHint().width() + margins.left() + margins.right());
    statusBox->setTitle(shownCaption);
    const int inner = width - margins.left() - margins.right();

    // The summary shows the longest load message, and what to do at an empty start, whole at
    // the narrowest width.
    const QFontMetrics metrics = summaryText->fontMetrics();
    // The room a summary line has to wrap into: the inner width minus the frame and the document
    // margin on each side, with a scroll bar's width reserved.
    const int textWidth = inner - 2 * summaryText->frameWidth() -
                          2 * static_cast<int>(summaryText->document()->documentMargin()) -
                          summaryText->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int textHeight = 0;
    // The loop variable is a copy, so removing carriage returns changes only the text measured.
    // The 10000-pixel height is a bound that lets the wrapped text take as many lines as it needs.
    for (QString longest : {noPortUsageText(QDate(2026, 12, 31)), emptyStartText()}) {
        const QRect text = metrics.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap,
                                                longest.replace(QLatin1Char('\r'), QString()));
        textHeight = std::max(textHeight, text.height());
    }
    // Half a line more: the text box scrolls when its lines only just fit.
    const int summary = textHeight + metrics.lineSpacing() / 2 + 2 * summaryText->frameWidth() +
                        2 * static_cast<int>(summaryText->document()->documentMargin());
    summaryText->setMinimumHeight(summary);
    // The shared area takes the taller of its two occupants. For example, a 120-pixel summary and
    // a 70-pixel status panel give a fixed height of 120.
    statusArea->setFixedHeight(std::max(summary, statusPanel));

    // Wrapped descriptions need more lines the narrower the window: give the tabs the
    // height they need at the narrowest width, so no line is ever cut.
    reportTabs->setMinimumHeight(reportTabs->heightForWidth(inner));
    window->centralWidget()->setMinimumWidth(width);
    // A second activation, so that minimumSizeHint reflects the minimums just set.
    outer->activate();
    window->setMinimumSize(window->minimumSizeHint());
    return width;
}

// Each item gets an object name but an empty text; retranslateUi supplies every title and label.
void MainWindowUi::buildMenus(QMainWindow* window) {
    auto action = [](QMenu* menu, const char* name) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    fileMenu = window->menuBar()->addMenu(QString());
    fileMenu->setObjectName(QStringLiteral("mnuFile"));
    openBackupItem = action(fileMenu, "mnuOpenBackup");
    openBackupItem->setShortcut(QKeySequence::Open);
    recentMenu = fileMenu->addMenu(QString());
    recentMenu->setObjectName(QStringLiteral("mnuRecentBackups"));
    fileMenu->addSeparator();
    trendsItem = action(fileMenu, "mnuTrends");
    fleetItem = action(fileMenu, "mnuFleet");
    saveDayReportItem = action(fileMenu, "mnuSaveDayReport");
    // Save day report uses Ctrl+Shift+S.
    saveDayReportItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    fileMenu->addSeparator();
    disconnectItem = action(fileMenu, "mnuDisconnect");
    fileMenu->addSeparator();
    exitItem = action(fileMenu, "mnuExit");

    debugMenu = window->menuBar()->addMenu(QString());
    debugMenu->setObjectName(QStringLiteral("mnuDebugMain"));
    fetchItem = action(debugMenu, "mnuFetchRawData");
    debugMenu->addSeparator();
    loadBackupItem = action(debugMenu, "mnuLoadRawServerData");

    helpMenu = window->menuBar()->addMenu(QString());
    helpMenu->setObjectName(QStringLiteral("mnuHelp"));
    helpItem = action(helpMenu, "mnuHelpFile");
    helpItem->setShortcut(QKeySequence::HelpContents);
    updateCheckItem = action(helpMenu, "mnuCheckForUpdatedVersion");
    languageMenu = helpMenu->addMenu(QString());
    languageMenu->setObjectName(QStringLiteral("mnuLanguage"));
    helpMenu->addSeparator();
    aboutItem = action(helpMenu, "mnuAbout");
}

// Every visible text is set here, so a change of language only needs this method run again.
void MainWindowUi::retranslateUi(QMainWindow* window) {
    window->setWindowTitle(tr("Tarvelin for Ostrelle"));

    sourceBox->setTitle(tr("Generate Report From:"));
    serverLabel->setText(tr("Ostrelle Server:"));
    connectButton->setText(tr("Connect..."));
    zoneLabel->setText(tr("Time zone:"));
    dayLabel->setText(tr("Select day:"));
    // Day and month names in the window's language.
    const QLocale locale = localize::uiLocale();
    // The locale gives the day picker its day and month names in the window's language.
    dayPicker->setLocale(locale);
    // The one long form of a day in the language ("Freitag, 11. Dezember 2026").
    dayPicker->setDisplayFormat(localize::dayFormat(localize::DayForm::Long));
    loadButton->setText(tr("Load Data"));

    // The pairs follow kReportTabs, because tab is the index for the tab caption and for both
    // labels alike.
    const std::array<std::pair<QLabel*, QLabel*>, kReportKindCount> tabLabels = {
        std::pair{portAvailabilityText, portAvailabilityAxisText},
        std::pair{callDistributionText, callDistributionAxisText},
        std::pair{portTimeUseText, portTimeUseAxisText},
        std::pair{callTrafficText, callTrafficAxisText}, std::pair{capacityText, capacityAxisText}};
    for (int tab = 0; tab < int(kReportTabs.size()); ++tab) {
        const ReportTabTexts texts = reportTabTexts(kReportTabs[tab]);
        reportTabs->setTabText(tab, texts.tab);
        tabLabels[tab].first->setText(texts.description);
        tabLabels[tab].second->setText(texts.axis);
    }

    for (QPushButton* run : {portAvailabilityButton, callDistributionButton, portTimeUseButton,
                             callTrafficButton, capacityButton}) {
        run->setText(tr("Run Report"));
    }
    for (QGroupBox* range : {callDistributionRange, portTimeUseRange}) {
        range->setTitle(tr("Run report for calls that started between these times:"));
    }
    for (QLabel* from : {callDistributionFromLabel, portTimeUseFromLabel}) {
        from->setText(tr("From"));
    }
    for (QLabel* through : {callDistributionToLabel, portTimeUseToLabel}) {
        through->setText(tr("through"));
    }

    capacityBox->setTitle(tr("Measure against"));
    portsLabel->setText(tr("&Ports:"));
    // Rebuilds the port-count texts in the new language with the stored list size.
    showPortCountSource();
    targetLabel->setText(tr("&Blocking target:"));
    // Each blocking target's text is rebuilt from its stored number, so the percent is written the
    // way the new language writes it.
    for (int i = 0; i < blockingTargetBox->count(); ++i) {
        blockingTargetBox->setItemText(i, percentText(blockingTargetBox->itemData(i).toDouble()));
    }

    fileMenu->setTitle(tr("&File"));
    openBackupItem->setText(tr("&Open backup…"));
    recentMenu->setTitle(tr("Open &recent"));
    trendsItem->setText(tr("&Trends over days..."));
    fleetItem->setText(tr("F&leet..."));
    saveDayReportItem->setText(tr("Save day report as &PDF…"));
    disconnectItem->setText(tr("&Disconnect"));
    exitItem->setText(tr("E&xit"));
    debugMenu->setTitle(tr("&Debug"));
    fetchItem->setText(tr("&Fetch raw server report data"));
    loadBackupItem->setText(tr("&Load raw server data from backup"));
    helpMenu->setTitle(tr("&Help"));
    helpItem->setText(tr("&Help"));
    updateCheckItem->setText(tr("&Check for updated version"));
    languageMenu->setTitle(tr("&Language"));
    aboutItem->setText(tr("&About"));
}

}  // namespace tarvelin
