#include "app/MainWindow.h"

#include "app/LiveFlow.h"
#include "app/RecentBackups.h"
#include "chart/DayReport.h"
#include "core/acquire/CallDataLoad.h"
#include "core/acquire/OdbcConnection.h"
#include "core/acquire/RawDataBackup.h"
#include "core/acquire/RemoteConnection.h"
#include "core/data/LocalDatabase.h"
#include "core/data/SqlHelpers.h"
#include "core/reports/Capacity.h"
#include "core/reports/Session.h"
#include "core/reports/Summaries.h"
#include "core/support/Localize.h"
#include "core/support/Prompt.h"
#include "core/support/SaveFolders.h"
#include "ui/common/HelpAndAbout.h"
#include "ui/common/LanguageChoice.h"
#include "ui/common/SaveFlow.h"
#include "ui/common/UpdateCheckMenu.h"
#include "ui/dialogs/LoginDialog.h"
#include "ui/widgets/SiteZoneBox.h"
#include "ui/windows/FleetWindow.h"
#include "ui/windows/ReportWindowManager.h"
#include "ui/windows/TrendsWindow.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QTextCharFormat>
#include <QTimeEdit>

namespace tarvelin {

namespace {}  // namespace

MainWindow::MainWindow(Session& session, QWidget* parent, std::unique_ptr<QSettings> settings)
    : QMainWindow(parent),
      m_session(session),
      m_settings(settings ? std::move(settings) : std::make_unique<QSettings>()) {
    setObjectName(QStringLiteral("frmMain"));
    setupUi(this);
    wireControls();
    wireCapacitySettings();
    retranslateUi();
    m_reports = std::make_unique<ReportWindowManager>(m_session, progressSink(), this);
    m_live = std::make_unique<LiveFlow>(m_session, *m_settings);
    attachLiveControls(*m_live, *this, fileMenu, *m_reports, [this] {
        if (m_live->lastOutcome().status != LoadStatus::Failed) {
            showSummary(
                loadReport(m_live->lastOutcome(), m_session.day(), m_live->day()->day()).summary);
            followLiveSpan();
        }
    });

    dayPicker->setDate(QDate::currentDate());
    zoneBox->setZone(m_session.zone.zone());
    setState(MainState::NoSource);
    showSummary(emptyStartText);
    const int width = setWholeMinimumSize(this);
    resize(std::max(width, 760), minimumSizeHint().height() + 40);
}

MainWindow::~MainWindow() = default;

void MainWindow::wireControls() {
    connect(loadButton, &QPushButton::clicked, this, &MainWindow::loadChosenDay);
    // Choosing a day loads it: from the calendar at once, typed when the typing ends.
    connect(dayPicker->calendarWidget(), &QCalendarWidget::clicked, this, &MainWindow::dayChosen);
    connect(dayPicker->calendarWidget(), &QCalendarWidget::activated, this, &MainWindow::dayChosen);
    connect(dayPicker, &QDateEdit::editingFinished, this, [this] {
        // Opening the calendar takes the focus too: its choice comes on its own.
        if (!dayPicker->calendarWidget()->isVisible()) {
            dayChosen(dayPicker->date());
        }
    });
    connect(connectButton, &QPushButton::clicked, this, &MainWindow::connectToServer);
    for (const auto& [button, kind] :
         {std::pair{portAvailabilityButton, ReportKind::PortAvailability},
          std::pair{callDistributionButton, ReportKind::CallDistribution},
          std::pair{portTimeUseButton, ReportKind::PortTimeUse},
          std::pair{callTrafficButton, ReportKind::CallTraffic},
          std::pair{capacityButton, ReportKind::Capacity}}) {
        connect(button, &QPushButton::clicked, this, [this, kind = kind] { openReport(kind); });
    }
    connect(zoneBox, &SiteZoneBox::zoneChosen, this, &MainWindow::siteZoneChosen);

    connect(trendsItem, &QAction::triggered, this, &MainWindow::showTrends);
    connect(fleetItem, &QAction::triggered, this, &MainWindow::showFleet);
    connect(saveDayReportItem, &QAction::triggered, this, &MainWindow::saveDayReport);
    connect(disconnectItem, &QAction::triggered, this, &MainWindow::disconnectServer);
    connect(exitItem, &QAction::triggered, this, &MainWindow::closeSourceAndQuit);
    connect(fetchItem, &QAction::triggered, this, &MainWindow::copyServerData);
    connect(loadBackupItem, &QAction::triggered, this, &MainWindow::chooseBackup);
    connect(openBackupItem, &QAction::triggered, this, &MainWindow::openBackupFromMenu);
    connect(recentMenu, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
    // Listed when opened: translations can be installed while the program runs.
    connect(languageMenu, &QMenu::aboutToShow, this, &MainWindow::fillLanguageMenu);
    connect(helpItem, &QAction::triggered, this,
            [this] { showHelpViewer(m_session.installDir, this); });
    connect(updateCheckItem, &QAction::triggered, this,
            [this] { checkForUpdatedVersionFromMenu(m_session.prompt); });
    connect(aboutItem, &QAction::triggered, this,
            [this] { showAboutBox(m_session.installDir, this); });
}

void MainWindow::wireCapacitySettings() {
    // Remembered per source, like the zone: a port count typed in for one server must not
    // size another.
    applyCapacityChoice({});
    const auto changed = [this] {
        m_session.engine.setPortCountOverride(portCountBox->value());
        m_session.engine.setBlockingTarget(blockingTargetBox->currentData().toDouble());
        if (m_applyingCapacity) {
            return;
        }
        if (m_flow.state() != MainState::NoSource) {
            rememberCapacity(
                *m_settings, m_flow.sourceKind(), m_flow.sourceId(),
                {m_session.engine.portCountOverride(), m_session.engine.blockingTarget()});
        }
        if (m_reports) {
            m_reports->bringOpenWindowsUpToDate();
        }
    };
    connect(portCountBox, &QSpinBox::valueChanged, this, changed);
    connect(blockingTargetBox, &QComboBox::currentIndexChanged, this, changed);
}

void MainWindow::applyCapacityChoice(const CapacityChoice& choice) {
    m_applyingCapacity = true;
    portCountBox->setValue(choice.portCount);
    const int index = blockingTargetBox->findData(choice.blockingTarget);
    blockingTargetBox->setCurrentIndex(index >= 0 ? index : blockingTargetBox->findData(0.01));
    m_applyingCapacity = false;
    m_session.engine.setPortCountOverride(portCountBox->value());
    m_session.engine.setBlockingTarget(blockingTargetBox->currentData().toDouble());
}

void MainWindow::fillLanguageMenu() {
    auto& languages = localize::programLanguageState();
    localize::findLanguages(languages, m_session.installDir, localize::userLanguage());
    languageMenu->clear();
    const QList<localize::LanguageItem> items = localize::languageItems(languages);
    if (items.size() < 2) {
        languageMenu->addAction(tr("No languages loaded"))->setEnabled(false);
        return;
    }
    for (const localize::LanguageItem& item : items) {
        QAction* choice = languageMenu->addAction(item.caption);
        choice->setObjectName(QStringLiteral("mnuLanguageChoice"));
        choice->setData(item.language);
        choice->setCheckable(true);
        choice->setChecked(localize::sameLanguage(item.language, languages.currentLanguage));
        connect(choice, &QAction::triggered, this, [this, item] {
            if (!localize::switchProgramLanguage(localize::programLanguageState(),
                                                 m_session.installDir, item.language,
                                                 *m_settings)) {
                m_session.prompt.warning(
                    tr("The translation into %1 could not be read. Reinstall the program to "
                       "repair its language files.")
                        .arg(item.caption));
            }
        });
    }
}

void MainWindow::showSourceText() {
    // The session keeps the backup marker as it is: the load tells the sources apart by it.
    sourceField->setText(m_session.sourceText == localFileSourceText() ? tr("[local MDB file]")
                                                                       : m_session.sourceText);
}

void MainWindow::retranslateUi() {
    MainWindowUi::retranslateUi(this);
    updateActions();  // the title and tips name the day in the new language
    // Texts made from data: made again from the same data.
    if (!sourceField->text().isEmpty()) {
        showSourceText();
    }
    if (m_spanKnown) {
        presentDataSpan();
    }
    if (m_caption) {
        statusBox->setTitle(m_caption());
    }
    if (m_summary) {
        summaryText->setPlainText(m_summary());
    }
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // Texts in another language take other room.
        setWholeMinimumSize(this);
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::setState(MainState state) {
    m_flow.enter(state);
    updateActions();
}

// The only place that enables or disables the main window's commands.
void MainWindow::updateActions() {
    const MainActions a = m_flow.actions();
    connectButton->setEnabled(a.connect);
    loadButton->setEnabled(a.loadData);
    // Days in the words of the window's language: the widget's own locale stays the one it
    // was made with.
    const QLocale language = localize::uiLocale();
    const QString tip = runReportTip(m_flow.state(), m_session.day().day, language);
    if (m_flow.state() != MainState::Working) {
        setWindowTitle(mainWindowTitle(
            m_flow.state() == MainState::DayLoaded ? m_session.day().day : QDate(), language));
    }
    for (QPushButton* b : {callDistributionButton, callTrafficButton, portAvailabilityButton,
                           portTimeUseButton, capacityButton}) {
        b->setEnabled(a.reports);
        b->setToolTip(tip);
    }
    fetchItem->setEnabled(a.fetch);
    loadBackupItem->setEnabled(a.loadBackup);
    openBackupItem->setEnabled(a.loadBackup);
    recentMenu->setEnabled(a.loadBackup);
    disconnectItem->setEnabled(a.disconnect);
    trendsItem->setEnabled(a.trends);
    saveDayReportItem->setEnabled(a.dayReport);
    zoneBox->setEnabled(a.siteZone);
    zoneLabel->setEnabled(a.siteZone);
    dayPicker->setEnabled(a.dayPicker);
    showPortListSize(m_session.ports.size());
}

// --- status panel ------------------------------------------------------------------------

void MainWindow::begin(const QString& caption, int maximum) {
    m_caption = nullptr;  // another part's caption: it is not made again here
    showStatus(caption, maximum);
}

void MainWindow::beginStatus(const std::function<QString()>& caption, int maximum) {
    m_caption = caption;
    showStatus(caption(), maximum);
}

void MainWindow::showStatus(const QString& caption, int maximum) {
    statusBox->setTitle(caption);
    progressBar->setRange(0, qMax(0, maximum));
    progressBar->setValue(0);
    summaryText->hide();
    statusBox->show();
    m_sinceYield.invalidate();  // a new status always shows at once
    yield();
}

void MainWindow::setValue(int value) {
    progressBar->setValue(qMin(value, progressBar->maximum()));
}

int MainWindow::value() const {
    return progressBar->value();
}

void MainWindow::yield() {
    // Repaint a few dozen times a second, however often the work reports: a sleep per call
    // would add seconds to a big day's load.
    if (m_sinceYield.isValid() && m_sinceYield.elapsed() < 40) {
        return;
    }
    m_sinceYield.start();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::end() {
    statusBox->hide();
    // A caption must not outlive its work: the next showing would read it in the old
    // language, or about other work.
    statusBox->setTitle({});
    m_caption = nullptr;
    // The counts of the day hide while work reports its progress, and come back after it.
    if (m_summary) {
        summaryText->show();
    }
}

void MainWindow::showSummary(const std::function<QString()>& text) {
    statusBox->hide();
    m_summary = text;
    summaryText->setPlainText(text());
    summaryText->show();
}

void MainWindow::clearSummary() {
    m_summary = nullptr;
    summaryText->clear();
    summaryText->hide();
}

// --- load ----------------------------------------------------------------------------------

void MainWindow::dayChosen(const QDate& day) {
    if (!m_flow.actions().loadData || !day.isValid()) {
        return;
    }
    if (dayPicker->date() != day) {
        dayPicker->setDate(day);
    }
    // The day shown already: Load Data reloads it.
    if (m_flow.dayTried() && m_triedDay == dayPicker->date()) {
        return;
    }
    loadChosenDay();
}

void MainWindow::loadChosenDay() {
    // A day the source holds nothing on is said to be so, not loaded as an empty day.
    const QDate chosen = dayPicker->date();
    m_triedDay = chosen;
    if (m_spanKnown &&
        !noDataOnDayText(chosen, m_dataSpan, m_session.zone, localize::uiLocale()).isEmpty()) {
        retirePreviousLoad();
        showSummary([chosen, span = m_dataSpan, zone = m_session.zone] {
            return noDataOnDayText(chosen, span, zone, localize::uiLocale());
        });
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setState(MainState::Working);
    clearSummary();  // the counts of the day before must not come back with this load's
    // The previous load's windows would show stale data as if it were the new day's.
    m_reports->closeAll();
    beginStatus(loadCaption, 0);

    const QDate day = dayPicker->date();
    m_live->stop();
    const LoadOutcome outcome =
        m_live->follows(day) ? m_live->start(day) : m_session.loadDay(day, progressSink());
    end();
    QApplication::restoreOverrideCursor();

    m_flow.loadFinished(outcome.status);
    updateActions();
    const LoadReport report = loadReport(outcome, m_session.day(), day);
    for (const QString& warning : report.warningsBefore) {
        m_session.prompt.warning(warning);
    }
    showSummary(report.summary);
    for (const QString& warning : report.warningsAfter) {
        m_session.prompt.warning(warning);
    }
    for (const QString& notice : report.inPassing) {
        m_session.prompt.notice(notice);
    }
    followLiveSpan();
}

// --- site time zone ----------------------------------------------------------------------

void MainWindow::applySiteZone(const QTimeZone& zone) {
    m_session.zone = LocalZone(zone);
    zoneBox->setZone(zone);
}

void MainWindow::siteZoneChosen(const QTimeZone& zone) {
    if (!m_flow.takesZoneChoice()) {
        zoneBox->setZone(m_session.zone.zone());
        return;
    }
    applySiteZone(zone);
    rememberSiteZone(*m_settings, m_flow.sourceKind(), m_flow.sourceId(), zone);
    // The source's days are local days: their range moves with the zone.
    runDayRangeStep();
    if (m_flow.dayTried()) {
        loadChosenDay();
    }
}

// --- source ----------------------------------------------------------------------------------

void MainWindow::setSourceLost() {
    m_live->stop();
    m_reports->closeAll();
    sourceField->clear();
    sourceField->setToolTip({});
    m_session.sourceText.clear();
    m_flow.sourceLost();
    showSummary(emptyStartText);
    applySiteZone(QTimeZone::systemTimeZone());
    updateActions();
}

void MainWindow::connectToServer() {
    if (!m_login) {
        m_login = std::make_unique<LoginDialog>(m_session.source, m_session.prompt, *m_settings,
                                                m_session.installDir, m_session.dataDir, this);
    }
    m_login->exec();
    if (!m_login->connectAttempted()) {
        m_login.reset();  // Cancel discards the dialog: the next opening starts afresh
        // A cancel without an attempt keeps the current source; a failed attempt has
        // closed it.
        if (!m_session.source.isOpen()) {
            setSourceLost();
        }
        return;
    }
    retirePreviousLoad();
    m_session.sourceText = m_login->serverText();
    showSourceText();
    sourceField->setToolTip({});
    switch (m_session.source.calls()->readPortList(m_session.ports, m_session.prompt)) {
        case PortListOutcome::NoPorts:
            closeSourceAndQuit();  // the message has been shown
            return;
        case PortListOutcome::Built:
        case PortListOutcome::Failed:  // reported; ports are numbered as the load meets them
            break;
    }
    sourceOpened(SourceKind::Server, m_session.sourceText);
}

void MainWindow::disconnectServer() {
    if (m_flow.sourceKind() != SourceKind::Server || !m_session.source.isOpen()) {
        return;
    }
    m_session.source.close();
    m_session.ports.clear();
    setSourceLost();
}

void MainWindow::copyServerData() {
    Prompt& prompt = m_session.prompt;
    if (prompt.message(tr("This will gather all the port and call related report data off the "
                          "remote server - it may take a while, are you sure you want to "
                          "continue?"),
                       {}, PromptButtons::YesNo) != PromptAnswer::Yes) {
        return;
    }
    if (!m_session.source.isOpen() || m_flow.sourceKind() != SourceKind::Server) {
        prompt.warning(tr("Connection to remote server not active - exiting"));
        return;
    }
    const QString target = backupFilePath(m_session.dataDir);
    const QString templatePath =
        QDir(m_session.installDir).absoluteFilePath(QStringLiteral("RawServerData_clean.mdb"));
    // A server keeps its port list in the directory database.
    const QString directory = uniqueConnectionName(QStringLiteral("tarvelin.PortList.fetch"));
    const QString directoryConnection = m_session.source.calls()->address().directoryConnection;
    QSqlDatabase portList = m_session.source.database();
    if (!directoryConnection.isEmpty() && openOdbcDatabase(directory, directoryConnection)) {
        portList = QSqlDatabase::database(directory, false);
    }

    const MainState before = m_flow.state();
    setState(MainState::Working);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    beginStatus([] { return tr("Copying raw server data to the backup file..."); }, 1000);
    const FetchOutcome outcome =
        fetchRawServerData(m_session.source.database(), portList, templatePath, target,
                           [this](qint64 done, qint64 total) {
                               setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
                               yield();
                               return true;
                           });
    end();
    portList = QSqlDatabase();
    closeConnection(directory);
    QApplication::restoreOverrideCursor();
    setState(before);
    if (!outcome.message.isEmpty()) {
        if (outcome.ok) {
            prompt.info(outcome.message);
        } else {
            prompt.warning(outcome.message);
        }
    }
    if (outcome.ok) {
        // The copy just made is the backup the next open most likely wants.
        m_settings->setValue(lastBackupFolderKey(), QFileInfo(target).absolutePath());
        prompt.showFolder(QFileInfo(target).absolutePath());
    }
}

void MainWindow::showTrends() {
    if (!m_trends) {
        m_trends = new TrendsWindow(m_session, dayPicker->date(), this);
        m_trends->setWindowFlag(Qt::Window);
        m_trends->show();
        m_trends->showLastRange();
    }
    m_trends->show();
    m_trends->raise();
    m_trends->activateWindow();
}

void MainWindow::showFleet() {
    if (!m_fleet) {
        m_fleet = new FleetWindow(m_session, QDate::currentDate().addDays(-1), this);
        m_fleet->setWindowFlag(Qt::Window);
    }
    m_fleet->show();
    m_fleet->raise();
    m_fleet->activateWindow();
}

QString MainWindow::askForBackup(const QString& title) {
    // Backups are the user's files: never the folder of the program's own working files.
    const QString folder =
        backupDialogFolder(m_settings->value(lastBackupFolderKey()).toString(), QDir::homePath());
    // The empty templates lie beside the shipped sample, and are no backup to open.
    return m_session.prompt.openFileHiding(
        title, folder,
        tr("MDB Data Files (*.mdb *.MDB)") + QStringLiteral(";;") + tr("All files (*)"),
        {QStringLiteral("*_clean.mdb")});
}

void MainWindow::chooseBackup() {
    const QString path = askForBackup(tr("Load raw server data from backup"));
    if (!path.isEmpty()) {
        openBackup(path);  // cancelled: source and buttons stay as they were
    }
}

void MainWindow::openBackupFromMenu() {
    const QString path = askForBackup(tr("Open backup"));
    if (!path.isEmpty()) {
        openBackupAndLoad(path);
    }
}

void MainWindow::fillRecentMenu() {
    recentMenu->clear();
    const QStringList recent = recentBackups(*m_settings);
    if (recent.isEmpty()) {
        recentMenu->addAction(tr("No backups opened yet"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < recent.size(); ++i) {
        QAction* item = recentMenu->addAction(recentBackupCaption(i, recent[i]));
        item->setObjectName(QStringLiteral("mnuRecentBackup"));
        item->setData(recent[i]);
        item->setToolTip(QDir::toNativeSeparators(recent[i]));
        connect(item, &QAction::triggered, this,
                [this, path = recent[i]] { openBackupAndLoad(path); });
    }
    recentMenu->addSeparator();
    QAction* clear = recentMenu->addAction(tr("&Clear list"));
    clear->setObjectName(QStringLiteral("mnuClearRecentBackups"));
    connect(clear, &QAction::triggered, this, [this] { clearRecentBackups(*m_settings); });
}

bool MainWindow::openBackupAndLoad(const QString& path) {
    if (!openBackup(path)) {
        return false;
    }
    loadChosenDay();
    return true;
}

bool MainWindow::openBackup(const QString& path) {
    QString error;
    if (!m_session.source.openBackup(path, &error)) {
        // The open source, its day and its windows stay: only a backup that opened replaces
        // them. One that cannot be opened is no longer offered among the recent ones.
        m_session.prompt.warning(backupOpenFailureMessage(error));
        forgetRecentBackup(*m_settings, path);
        return false;
    }
    rememberRecentBackup(*m_settings, path);
    m_settings->setValue(lastBackupFolderKey(), QFileInfo(path).absolutePath());
    retirePreviousLoad();
    buildPortDictionaryFromBackup(m_session.ports, m_session.source.database());
    m_session.sourceText = localFileSourceText();
    showSourceText();
    sourceField->setToolTip(QDir::toNativeSeparators(path));
    sourceOpened(SourceKind::Backup, path);
    return true;
}

void MainWindow::sourceOpened(SourceKind kind, const QString& sourceId) {
    m_flow.sourceOpened(kind, sourceId);
    applyCapacityChoice(rememberedCapacity(*m_settings, kind, sourceId));
    applySiteZone(
        rememberedSiteZone(*m_settings, kind, sourceId).value_or(QTimeZone::systemTimeZone()));
    const std::optional<SourceDays> days = runDayRangeStep();
    if (const auto day = openingDay(m_session.source.database(), m_session.source.dialect(),
                                    m_session.zone, days)) {
        dayPicker->setDate(*day);
    }
    updateActions();
}

void MainWindow::retirePreviousLoad() {
    // The loaded day was numbered by the old source's port list, which the new source has
    // just replaced: reporting it now would put the new source's port names on it.
    m_live->stop();
    m_reports->closeAll();
    clearSummary();  // its counts belong to the retired load
    m_flow.retireLoad();
    updateActions();
}

void MainWindow::showDataSpan() {
    // A span that cannot be read marks nothing rather than calling every day empty.
    QString why;
    m_dataSpan = m_session.source.dataSpan(std::nullopt, &why);
    m_spanKnown = why.isEmpty();
    presentDataSpan();
}

void MainWindow::followLiveSpan() {
    const LiveDay* live = m_live->day();
    if (!m_spanKnown || live == nullptr || !live->loaded()) {
        return;
    }
    const std::optional<DataSpan> grown = spanWithLiveDay(m_dataSpan, *live->loaded());
    if (grown != m_dataSpan) {
        m_dataSpan = grown;
        presentDataSpan();
    }
}

void MainWindow::presentDataSpan() {
    QCalendarWidget* calendar = dayPicker->calendarWidget();
    calendar->setDateTextFormat(QDate(), QTextCharFormat());
    if (!m_spanKnown) {
        dataSpanLabel->clear();
        return;
    }
    const QLocale language = localize::uiLocale();
    dataSpanLabel->setText(dataSpanText(m_dataSpan, m_session.zone, language));
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    for (const DayMark& mark : dayMarks(m_dataSpan, m_session.zone, language)) {
        QTextCharFormat format;
        switch (mark.coverage) {
            case DayCoverage::Complete:
                format.setFontWeight(QFont::Bold);
                break;
            case DayCoverage::Partial:
                format.setFontWeight(QFont::Bold);
                format.setFontItalic(true);
                break;
            case DayCoverage::None:
                format.setForeground(grey);
                break;
        }
        format.setToolTip(mark.tip);
        calendar->setDateTextFormat(mark.day, format);
    }
}

std::optional<SourceDays> MainWindow::runDayRangeStep() {
    showDataSpan();
    const std::optional<SourceDays> days = sourceDays(m_dataSpan, m_session.zone);
    if (!days) {
        // A source without dated events bounds nothing; the previous source's days
        // must not stay the only ones that can be picked.
        const QDate day = dayPicker->date();
        dayPicker->clearMinimumDate();
        dayPicker->clearMaximumDate();
        dayPicker->setDate(day);
        return days;
    }
    dayPicker->setDateRange(days->first, days->last);
    return days;
}

bool MainWindow::openBackupAtStart(const QString& path) {
    return openBackupAndLoad(path);
}

// --- reports ---------------------------------------------------------------------------------

void MainWindow::runReport(const std::function<void()>& open) {
    const MainState before = m_flow.state();
    setState(MainState::Working);
    summaryText->hide();
    statusBox->show();
    open();
    end();
    summaryText->show();
    setState(before);
}

void MainWindow::openReport(ReportKind kind) {
    // The per-port reports read their time window from the pickers whenever they run.
    TimeRangeSource range;
    if (kind == ReportKind::CallDistribution) {
        range = [this] {
            return std::pair{callDistributionFrom->time(), callDistributionTo->time()};
        };
    } else if (kind == ReportKind::PortTimeUse) {
        range = [this] { return std::pair{portTimeUseFrom->time(), portTimeUseTo->time()}; };
    }
    if (range && !reportRangeIsValid(range().first, range().second)) {
        m_session.prompt.info(reportRangeMessage());
        return;
    }
    runReport([&] { m_reports->open(kind, range); });
}

void MainWindow::saveDayReport() {
    const SaveWriter pdf = dayReportWriter([this] {
        return collectDayReport(m_session.engine, m_session.ports,
                                dayReportSourceText(m_flow.sourceKind(), m_flow.sourceId()));
    });
    saveFromWindow(this, m_session.prompt,
                   {SaveKind::DayReport, tr("Save day report as PDF"),
                    QFileInfo(defaultDayReportPath(m_session.day().day, {})).fileName()},
                   [this, &pdf](const QString& path, QString* error) {
                       bool saved = false;
                       runReport([&] { saved = pdf(path, error); });
                       return saved;
                   });
}

// --- end -------------------------------------------------------------------------------------

void MainWindow::closeSourceAndQuit() {
    m_reports->closeAll();
    m_session.source.close();
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    m_reports->closeAll();
    QCoreApplication::quit();
}

}  // namespace tarvelin
