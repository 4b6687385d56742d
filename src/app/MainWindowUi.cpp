#include "app/MainWindowUi.h"

#include "app/MainWindowTexts.h"
#include "core/acquire/CallDataLoad.h"
#include "core/reports/Capacity.h"
#include "core/reports/Summaries.h"
#include "core/support/Localize.h"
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

template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* wrappedLabel(const char* name) {
    auto* label = named(new QLabel, name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QTimeEdit* timePicker(const QTime& time, const char* name) {
    auto* edit = named(new QTimeEdit(time), name);
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    return edit;
}

}  // namespace

void MainWindowUi::setupUi(QMainWindow* window) {
    auto* central = new QWidget(window);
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
    SSTab1->addTab(buildReportTab(Label2, Label10, cmdCallDistribution, Frame1), QString());
    SSTab1->addTab(buildReportTab(Label3, Label11, cmdPortTimeUse, Frame2), QString());
    SSTab1->addTab(buildReportTab(Label4, Label12, cmdCallTraffic, nullptr), QString());
    SSTab1->addTab(buildCapacityTab(), QString());
    outer->addWidget(SSTab1, 1);

    // The status panel and the load summary take turns in one place of fixed height, so
    // the window does not jump when one replaces the other.
    statusArea = new QWidget;
    auto* status = new QVBoxLayout(statusArea);
    status->setContentsMargins(0, 0, 0, 0);
    frmTitle = named(new QGroupBox, "frmTitle");
    {
        auto* box = new QVBoxLayout(frmTitle);
        ProgressBar = named(new QProgressBar, "ProgressBar");
        ProgressBar->setTextVisible(false);
        box->addWidget(ProgressBar);
    }
    frmTitle->hide();
    status->addWidget(frmTitle);

    txtSummaryInfo = named(new QPlainTextEdit, "txtSummaryInfo");
    txtSummaryInfo->setReadOnly(true);
    txtSummaryInfo->hide();
    status->addWidget(txtSummaryInfo);
    status->addStretch(1);
    outer->addWidget(statusArea);

    window->setCentralWidget(central);
    buildMenus(window);
}

QWidget* MainWindowUi::buildCapacityTab() {
    lblCapacity = wrappedLabel("lblCapacity");
    lblCapacityAxis = wrappedLabel("lblCapacityAxis");
    cmdCapacity = named(new QPushButton, "cmdCapacity");

    frCapacity = named(new QGroupBox, "frCapacity");
    auto* row = new QHBoxLayout(frCapacity);
    portsLabel = new QLabel;
    spnPortCount = named(new QSpinBox, "spnPortCount");
    spnPortCount->setRange(0, 100000);
    portsLabel->setBuddy(spnPortCount);
    targetLabel = new QLabel;
    cboBlockingTarget = named(new QComboBox, "cboBlockingTarget");
    for (const double target : blockingTargets()) {
        cboBlockingTarget->addItem(percentText(target), target);
    }
    targetLabel->setBuddy(cboBlockingTarget);
    row->addWidget(portsLabel);
    row->addWidget(spnPortCount);
    row->addSpacing(12);
    row->addWidget(targetLabel);
    row->addWidget(cboBlockingTarget);
    row->addStretch(1);

    return buildReportTab(lblCapacity, lblCapacityAxis, cmdCapacity, frCapacity);
}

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

int MainWindowUi::setWholeMinimumSize(QMainWindow* window) {
    QLayout* outer = window->centralWidget()->layout();
    outer->activate();
    const QMargins margins = outer->contentsMargins();
    // Measured with the longest caption; a caption on show stays.
    const QString shownCaption = frmTitle->title();
    frmTitle->setTitle(loadCaption());
    const int statusPanel = frmTitle->sizeHint().height();
    const int width =
        std::max(outer->totalMinimumSize().width(),
                 frmTitle->minimumSizeHint().width() + margins.left() + margins.right());
    frmTitle->setTitle(shownCaption);
    const int inner = width - margins.left() - margins.right();

    // The summary shows the longest load message whole at the narrowest width.
    const QFontMetrics metrics = txtSummaryInfo->fontMetrics();
    const int textWidth = inner - 2 * txtSummaryInfo->frameWidth() -
                          2 * static_cast<int>(txtSummaryInfo->document()->documentMargin()) -
                          txtSummaryInfo->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QRect text = metrics.boundingRect(
        QRect(0, 0, textWidth, 10000), Qt::TextWordWrap,
        noPortUsageText(QDate(2026, 12, 31)).replace(QLatin1Char('\r'), QString()));
    // Half a line more: the text box scrolls when its lines only just fit.
    const int summary = text.height() + metrics.lineSpacing() / 2 +
                        2 * txtSummaryInfo->frameWidth() +
                        2 * static_cast<int>(txtSummaryInfo->document()->documentMargin());
    txtSummaryInfo->setMinimumHeight(summary);
    statusArea->setFixedHeight(std::max(summary, statusPanel));

    // Wrapped descriptions need more lines the narrower the window: give the tabs the
    // height they need at the narrowest width, so no line is ever cut.
    SSTab1->setMinimumHeight(SSTab1->heightForWidth(inner));
    window->centralWidget()->setMinimumWidth(width);
    outer->activate();
    window->setMinimumSize(window->minimumSizeHint());
    return width;
}

void MainWindowUi::buildMenus(QMainWindow* window) {
    auto action = [](QMenu* menu, const char* name) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    fileMenu = window->menuBar()->addMenu(QString());
    fileMenu->setObjectName(QStringLiteral("mnuFile"));
    mnuTrends = action(fileMenu, "mnuTrends");
    mnuSaveDayReport = action(fileMenu, "mnuSaveDayReport");
    mnuSaveDayReport->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    fileMenu->addSeparator();
    mnuDisconnect = action(fileMenu, "mnuDisconnect");
    fileMenu->addSeparator();
    mnuExit = action(fileMenu, "mnuExit");

    debugMenu = window->menuBar()->addMenu(QString());
    debugMenu->setObjectName(QStringLiteral("mnuDebugMain"));
    mnuFetchRawData = action(debugMenu, "mnuFetchRawData");
    debugMenu->addSeparator();
    mnuLoadRawServerData = action(debugMenu, "mnuLoadRawServerData");

    helpMenu = window->menuBar()->addMenu(QString());
    helpMenu->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpFile = action(helpMenu, "mnuHelpFile");
    mnuHelpFile->setShortcut(QKeySequence::HelpContents);
    mnuCheckForUpdatedVersion = action(helpMenu, "mnuCheckForUpdatedVersion");
    languageMenu = helpMenu->addMenu(QString());
    languageMenu->setObjectName(QStringLiteral("mnuLanguage"));
    helpMenu->addSeparator();
    mnuAbout = action(helpMenu, "mnuAbout");
}

void MainWindowUi::retranslateUi(QMainWindow* window) {
    window->setWindowTitle(tr("Tarvelin for Ostrelle"));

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

    const std::array<std::pair<QLabel*, QLabel*>, kReportKindCount> tabLabels = {
        std::pair{Label1, Label9}, std::pair{Label2, Label10}, std::pair{Label3, Label11},
        std::pair{Label4, Label12}, std::pair{lblCapacity, lblCapacityAxis}};
    for (int tab = 0; tab < int(kReportTabs.size()); ++tab) {
        const ReportTabTexts texts = reportTabTexts(kReportTabs[tab]);
        SSTab1->setTabText(tab, texts.tab);
        tabLabels[tab].first->setText(texts.description);
        tabLabels[tab].second->setText(texts.axis);
    }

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
    portsLabel->setText(tr("&Ports:"));
    spnPortCount->setSpecialValueText(tr("as in the port list"));
    targetLabel->setText(tr("&Blocking target:"));
    for (int i = 0; i < cboBlockingTarget->count(); ++i) {
        cboBlockingTarget->setItemText(i, percentText(cboBlockingTarget->itemData(i).toDouble()));
    }

    fileMenu->setTitle(tr("&File"));
    mnuTrends->setText(tr("&Trends over days..."));
    mnuSaveDayReport->setText(tr("Save day report as &PDF…"));
    mnuDisconnect->setText(tr("&Disconnect"));
    mnuExit->setText(tr("E&xit"));
    debugMenu->setTitle(tr("&Debug"));
    mnuFetchRawData->setText(tr("&Fetch raw server report data"));
    mnuLoadRawServerData->setText(tr("&Load raw server data from backup"));
    helpMenu->setTitle(tr("&Help"));
    mnuHelpFile->setText(tr("&Help"));
    mnuCheckForUpdatedVersion->setText(tr("&Check for updated version"));
    languageMenu->setTitle(tr("&Language"));
    mnuAbout->setText(tr("&About"));
}

}  // namespace tarvelin
