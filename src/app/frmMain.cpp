#include "app/frmMain.h"

#include "chart/DayReport.h"
#include "core/acquire/CallDataLoad.h"
#include "core/acquire/OdbcConnection.h"
#include "core/acquire/RawDataBackup.h"
#include "core/acquire/RemoteConnection.h"
#include "core/data/LocalDatabase.h"
#include "core/data/Session.h"
#include "core/data/SqlHelpers.h"
#include "core/reports/Capacity.h"
#include "core/reports/Summaries.h"
#include "core/support/Localize.h"
#include "core/support/Prompt.h"
#include "ui/common/HelpAndAbout.h"
#include "ui/common/LanguageChoice.h"
#include "ui/common/UpdateCheckMenu.h"
#include "ui/dialogs/frmRemoteConnection.h"
#include "ui/widgets/SiteZoneBox.h"
#include "ui/windows/ReportWindowManager.h"
#include "ui/windows/frmTrends.h"

#include <QAction>
#include <QApplication>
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
#include <QTimeEdit>

namespace tarvelin {

namespace {

const QString kCapacityPortCountKey = QStringLiteral("Capacity/PortCount");
const QString kBlockingTargetKey = QStringLiteral("Capacity/BlockingTarget");

}  // namespace

frmMain::frmMain(Session& session, QWidget* parent, std::unique_ptr<QSettings> settings)
    : QMainWindow(parent),
      m_session(session),
      m_settings(settings ? std::move(settings) : std::make_unique<QSettings>()) {
    setObjectName(QStringLiteral("frmMain"));
    setupUi(this);
    wireControls();
    wireCapacitySettings();
    retranslateUi();
    m_reports = std::make_unique<ReportWindowManager>(m_session, progressSink(), this);

    DTPicker1->setDate(QDate::currentDate());
    cboSiteZone->setZone(m_session.zone.zone());
    setState(MainState::NoSource);
    const int width = setWholeMinimumSize(this);
    resize(std::max(width, 760), minimumSizeHint().height() + 40);
}

frmMain::~frmMain() = default;

void frmMain::wireControls() {
    connect(cmdParseLogs, &QPushButton::clicked, this, &frmMain::cmdParseLogs_Click);
    connect(cmdConnectToRemoteOstrelleDB, &QPushButton::clicked, this,
            &frmMain::cmdConnectToRemoteOstrelleDB_Click);
    connect(cmdPortUsage, &QPushButton::clicked, this, &frmMain::cmdPortUsage_Click);
    connect(cmdCallDistribution, &QPushButton::clicked, this, &frmMain::cmdCallDistribution_Click);
    connect(cmdPortTimeUse, &QPushButton::clicked, this, &frmMain::cmdPortTimeUse_Click);
    connect(cmdCallTraffic, &QPushButton::clicked, this, &frmMain::cmdCallTraffic_Click);
    connect(cmdCapacity, &QPushButton::clicked, this, &frmMain::cmdCapacity_Click);
    connect(cboSiteZone, &SiteZoneBox::zoneChosen, this, &frmMain::siteZoneChosen);

    connect(mnuTrends, &QAction::triggered, this, &frmMain::mnuTrends_Click);
    connect(mnuSaveDayReport, &QAction::triggered, this, &frmMain::mnuSaveDayReport_Click);
    connect(mnuDisconnect, &QAction::triggered, this, &frmMain::mnuDisconnect_Click);
    connect(mnuExit, &QAction::triggered, this, &frmMain::CloseDatabaseAndEnd);
    connect(mnuFetchRawData, &QAction::triggered, this, &frmMain::mnuFetchRawData_Click);
    connect(mnuLoadRawServerData, &QAction::triggered, this, &frmMain::mnuLoadRawServerData_Click);
    // Listed when opened: translations can be installed while the program runs.
    connect(languageMenu, &QMenu::aboutToShow, this, &frmMain::fillLanguageMenu);
    connect(mnuHelpFile, &QAction::triggered, this,
            [this] { showHelpViewer(m_session.installDir, this); });
    connect(mnuCheckForUpdatedVersion, &QAction::triggered, this,
            [this] { checkForUpdatedVersionFromMenu(m_session.prompt); });
    connect(mnuAbout, &QAction::triggered, this,
            [this] { showAboutBox(m_session.installDir, this); });
}

void frmMain::wireCapacitySettings() {
    spnPortCount->setValue(m_settings->value(kCapacityPortCountKey, 0).toInt());
    const double target = m_settings->value(kBlockingTargetKey, 0.01).toDouble();
    const int index = cboBlockingTarget->findData(target);
    cboBlockingTarget->setCurrentIndex(index >= 0 ? index : cboBlockingTarget->findData(0.01));
    m_session.capacityPortCount = spnPortCount->value();
    m_session.blockingTarget = cboBlockingTarget->currentData().toDouble();
    connect(spnPortCount, &QSpinBox::valueChanged, this, [this](int ports) {
        m_session.capacityPortCount = ports;
        m_settings->setValue(kCapacityPortCountKey, ports);
    });
    connect(cboBlockingTarget, &QComboBox::currentIndexChanged, this, [this](int) {
        m_session.blockingTarget = cboBlockingTarget->currentData().toDouble();
        m_settings->setValue(kBlockingTargetKey, m_session.blockingTarget);
    });
}

void frmMain::fillLanguageMenu() {
    auto& languages = modLocalize::programLanguageState();
    modLocalize::InitalizeLanguages(languages, m_session.installDir,
                                    modLocalize::lUserDefaultLanguageID());
    languageMenu->clear();
    const QList<modLocalize::LanguageItem> items = modLocalize::languageItems(languages);
    if (items.size() < 2) {
        languageMenu->addAction(tr("No languages loaded"))->setEnabled(false);
        return;
    }
    for (const modLocalize::LanguageItem& item : items) {
        QAction* choice = languageMenu->addAction(item.caption);
        choice->setObjectName(QStringLiteral("mnuLanguageChoice"));
        choice->setData(item.languageId);
        choice->setCheckable(true);
        choice->setChecked(item.languageId == languages.lCurrentLanguageID);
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

void frmMain::showSourceText() {
    // The session keeps the backup marker as it is: the load tells the sources apart by it.
    txtDiagFilePath->setText(m_session.sourceText == localFileSourceText() ? tr("[local MDB file]")
                                                                           : m_session.sourceText);
}

void frmMain::retranslateUi() {
    MainWindowUi::retranslateUi(this);
    // Texts made from data: made again from the same data.
    if (!txtDiagFilePath->text().isEmpty()) {
        showSourceText();
    }
    if (m_caption) {
        frmTitle->setTitle(m_caption());
    }
    if (m_summary) {
        txtSummaryInfo->setPlainText(m_summary());
    }
}

void frmMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // Texts in another language take other room.
        setWholeMinimumSize(this);
    }
    QMainWindow::changeEvent(event);
}

void frmMain::setState(MainState state) {
    m_flow.enter(state);
    updateActions();
}

// The only place that enables or disables the main window's commands.
void frmMain::updateActions() {
    const MainActions a = m_flow.actions();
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
    m_caption = nullptr;  // another part's caption: it is not made again here
    showStatus(caption, maximum);
}

void frmMain::beginStatus(const std::function<QString()>& caption, int maximum) {
    m_caption = caption;
    showStatus(caption(), maximum);
}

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
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setState(MainState::Working);
    txtSummaryInfo->hide();
    // The previous load's windows would show stale data as if it were the new day's.
    m_reports->closeAll();
    beginStatus(loadCaption, 0);

    const QDate day = DTPicker1->date();
    const LoadOutcome outcome = loadDay(m_session, day, progressSink());
    end();
    QApplication::restoreOverrideCursor();

    m_flow.loadFinished(outcome.status);
    updateActions();
    const LoadReport report = loadReport(outcome, m_session.load, day);
    for (const QString& notice : report.noticesBefore) {
        m_session.prompt.info(notice);
    }
    showSummary(report.summary);
    for (const QString& notice : report.noticesAfter) {
        m_session.prompt.info(notice);
    }
}

// --- site time zone ----------------------------------------------------------------------

void frmMain::applySiteZone(const QTimeZone& zone) {
    m_session.zone = LocalZone(zone);
    cboSiteZone->setZone(zone);
}

void frmMain::siteZoneChosen(const QTimeZone& zone) {
    if (!m_flow.takesZoneChoice()) {
        cboSiteZone->setZone(m_session.zone.zone());
        return;
    }
    applySiteZone(zone);
    rememberSiteZone(*m_settings, m_flow.sourceKind(), m_flow.sourceId(), zone);
    // The source's days are local days: their range moves with the zone.
    runDayRangeStep();
    if (m_flow.dayTried()) {
        cmdParseLogs_Click();
    }
}

// --- source ----------------------------------------------------------------------------------

void frmMain::setSourceLost() {
    m_reports->closeAll();
    txtDiagFilePath->clear();
    txtDiagFilePath->setToolTip({});
    m_session.sourceText.clear();
    m_flow.sourceLost();
    clearSummary();
    applySiteZone(QTimeZone::systemTimeZone());
    updateActions();
}

void frmMain::cmdConnectToRemoteOstrelleDB_Click() {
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
    retirePreviousLoad();
    m_session.sourceText = m_login->serverText();
    showSourceText();
    txtDiagFilePath->setToolTip({});
    switch (loadServerPortDictionary(m_session.ports, m_login->controller().odbcTemplate(),
                                     m_login->loginValues(), m_session.prompt)) {
        case PortListOutcome::NoPorts:
            CloseDatabaseAndEnd();  // the message has been shown
            return;
        case PortListOutcome::Built:
        case PortListOutcome::Failed:  // reported; ports are numbered as the load meets them
            break;
    }
    sourceOpened(SourceKind::Server, m_session.sourceText);
}

void frmMain::mnuDisconnect_Click() {
    if (m_flow.sourceKind() != SourceKind::Server || !m_session.source.isOpen()) {
        return;
    }
    m_session.source.close();
    m_session.ports.clear();
    setSourceLost();
}

void frmMain::mnuFetchRawData_Click() {
    Prompt& prompt = m_session.prompt;
    if (prompt.message(tr("This will gather all the port and call related report data off the "
                          "remote server - it may take a while, are you sure you want to "
                          "continue?"),
                       {}, PromptButtons::YesNo) != PromptAnswer::Yes) {
        return;
    }
    if (!m_session.source.isOpen() || m_flow.sourceKind() != SourceKind::Server) {
        prompt.info(tr("Connection to remote server not active - exiting"));
        return;
    }
    const QString target = backupFilePath(m_session.dataDir);
    const QString templatePath =
        QDir(m_session.installDir).absoluteFilePath(QStringLiteral("RawServerData_clean.mdb"));
    // A server keeps its port list in the directory database.
    const QString directory = QStringLiteral("tarvelin.PortList.fetch");
    QSqlDatabase portList = m_session.source.database();
    if (m_login) {
        if (openOdbcDatabase(directory, buildOdbcConnectionString(
                                            m_login->controller().odbcTemplate(),
                                            m_login->loginValues(), directoryDatabaseName()))) {
            portList = QSqlDatabase::database(directory, false);
        }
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
        prompt.info(outcome.message);
    }
    if (outcome.ok) {
        prompt.showFolder(QFileInfo(target).absolutePath());
    }
}

void frmMain::mnuTrends_Click() {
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

bool frmMain::openBackup(const QString& path) {
    QString error;
    if (!m_session.source.openBackup(path, &error)) {
        setSourceLost();
        m_session.prompt.info(tr("Could not open MDB file of raw port output data"));
        return false;
    }
    retirePreviousLoad();
    buildPortDictionaryFromBackup(m_session.ports, m_session.source.database());
    m_session.sourceText = localFileSourceText();
    showSourceText();
    txtDiagFilePath->setToolTip(QDir::toNativeSeparators(path));
    sourceOpened(SourceKind::Backup, path);
    return true;
}

void frmMain::sourceOpened(SourceKind kind, const QString& sourceId) {
    m_flow.sourceOpened(kind, sourceId);
    applySiteZone(
        rememberedSiteZone(*m_settings, kind, sourceId).value_or(QTimeZone::systemTimeZone()));
    const std::optional<SourceDays> days = runDayRangeStep();
    if (const auto day = openingDay(m_session.source.database(), m_session.source.dialect(),
                                    m_session.zone, days)) {
        DTPicker1->setDate(*day);
    }
    updateActions();
}

void frmMain::retirePreviousLoad() {
    // The loaded day was numbered by the old source's port list, which the new source has
    // just replaced: reporting it now would put the new source's port names on it.
    m_reports->closeAll();
    clearSummary();  // its counts belong to the retired load
    m_flow.retireLoad();
    updateActions();
}

std::optional<SourceDays> frmMain::runDayRangeStep() {
    const std::optional<SourceDays> days = sourceDays(m_session.source.database(), m_session.zone);
    if (!days) {
        // A source without dated events bounds nothing; the previous source's days
        // must not stay the only ones that can be picked.
        const QDate day = DTPicker1->date();
        DTPicker1->clearMinimumDate();
        DTPicker1->clearMaximumDate();
        DTPicker1->setDate(day);
        return days;
    }
    DTPicker1->setDateRange(days->first, days->last);
    return days;
}

bool frmMain::openBackupAtStart(const QString& path) {
    if (!openBackup(path)) {
        return false;
    }
    cmdParseLogs_Click();
    return true;
}

// --- reports ---------------------------------------------------------------------------------

void frmMain::runReport(const std::function<void()>& open) {
    const MainState before = m_flow.state();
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
    if (!reportRangeIsValid(CallDistributionStartTime->time(), CallDistributionEndTime->time())) {
        m_session.prompt.info(reportRangeMessage());
        return;
    }
    runReport([this] {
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
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".pdf");
    }
    QString error;
    bool saved = false;
    runReport([&] {
        const DayReport report = collectDayReport(
            m_session, dayReportSourceText(m_flow.sourceKind(), m_flow.sourceId()));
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
    m_reports->closeAll();
    m_session.source.close();
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void frmMain::closeEvent(QCloseEvent* event) {
    event->accept();
    m_reports->closeAll();
    QCoreApplication::quit();
}

}  // namespace tarvelin
