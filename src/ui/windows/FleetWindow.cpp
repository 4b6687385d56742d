/*
 * Reports on a fleet of sites listed in a CSV file over a chosen range of days. openFleet loads
 * the file, and readFleet runs runFleet on a worker thread. present then fills a sites table and a
 * pools table, with a chart of the selected pool. The worker shares only the m_cancel flag and the
 * m_done counter with the GUI thread, and hands each finished site and the final FleetOutcome back
 * through queued calls, so widgets are touched only on the GUI thread. setWorking switches buttons
 * and menu items between reading and idle, and saving needs a presented outcome. Double-clicking a
 * site opens a TrendsWindow on a separate Session that this window keeps.
 */
#include "ui/windows/FleetWindow.h"

#include "core/acquire/OdbcConnection.h"
#include "core/acquire/SavedServers.h"
#include "core/reports/FleetReport.h"
#include "core/reports/Session.h"
#include "core/support/Prompt.h"
#include "core/support/WorkStationInfo.h"
#include "ui/common/HelpAndAbout.h"
#include "ui/common/Named.h"
#include "ui/common/SaveFlow.h"
#include "ui/widgets/ReportChart.h"
#include "ui/windows/ReportMenus.h"
#include "ui/windows/TrendsWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tarvelin {

namespace {

// Settings keys for the last opened fleet file and day range, restored by the constructor and
// written by openFleet and readFleet.
const QString kFileKey = QStringLiteral("Fleet/File");
const QString kFromKey = QStringLiteral("Fleet/From");
const QString kToKey = QStringLiteral("Fleet/To");

/** A cell that sorts by the key it carries, not by its text: numbers as numbers, empty
    cells and the run-out order as the fleet orders them. */
class SortedItem : public QTableWidgetItem {
public:
    // The sort key lives at Qt::UserRole, apart from the shown text; every cell is read-only.
    SortedItem(const QString& text, const QVariant& key) : QTableWidgetItem(text) {
        setData(Qt::UserRole, key);
        setFlags(flags() & ~Qt::ItemIsEditable);
    }
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant a = data(Qt::UserRole);
        const QVariant b = other.data(Qt::UserRole);
        // When either key is a string, both compare as locale-aware text; this covers name, pool,
        // status and zone cells, whose key is their own text.
        if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
            return a.toString().localeAwareCompare(b.toString()) < 0;
        }
        // Otherwise both keys compare as doubles, so a cell showing 10 sorts after one showing 9.
        return a.toDouble() < b.toDouble();
    }
};

QTableWidgetItem* cell(const QString& text, const QVariant& key = {}) {
    // Without an explicit key the text itself is the key, so such cells sort as text.
    return new SortedItem(text, key.isValid() ? key : QVariant(text));
}

/** A number's cell, empty (and sorted last) where the site was not read. */
QTableWidgetItem* numberCell(bool read, double value, int decimals = 0) {
    // An unread site shows an empty cell keyed 1e300, placing it after every real value in
    // ascending order; a read value of 3.5 with 2 decimals shows "3.50" and sorts by 3.5.
    return read ? cell(QString::number(value, 'f', decimals), value) : cell(QString(), 1e300);
}

/** The report windows' words for the items they share. */
QString menuText(const char* source) {
    // Uses the report windows' translation context, so shared menu words are translated once.
    return QCoreApplication::translate(kReportMenusContext, source);
}

QString localTimeText(std::optional<WallSeconds> utc, const QTimeZone& zone) {
    // No instant gives an empty cell; otherwise the UTC seconds are shown as wall time in the
    // site's own zone.
    return utc ? QDateTime::fromSecsSinceEpoch(*utc, zone)
                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
               : QString();
}

}  // namespace

// Builds the widgets, menus and connections, restores the remembered days, and reopens the last
// fleet file if it still exists.
FleetWindow::FleetWindow(Session& session, QDate latest, QWidget* parent)
    : QMainWindow(parent), m_session(session), m_latest(latest) {
    setObjectName(QStringLiteral("fleetWindow"));
    // Closing hides the window but keeps it and its results; closeEvent cancels any read in
    // progress.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* fileRow = new QHBoxLayout;
    m_fileCaption = new QLabel(central);
    fileLabel = named(new QLabel(central), "lblFleetFile");
    fileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // An ignored horizontal policy stops a long path from widening the window; openFleet puts the
    // full path in the tool tip.
    fileLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    openButton = named(new QPushButton(central), "cmdOpenFleet");
    fileRow->addWidget(m_fileCaption);
    fileRow->addWidget(fileLabel, 1);
    fileRow->addWidget(openButton);
    layout->addLayout(fileRow);

    auto* rangeRow = new QHBoxLayout;
    m_fromLabel = new QLabel(central);
    fromPicker = named(new QDateEdit(central), "dtpFleetFrom");
    m_toLabel = new QLabel(central);
    toPicker = named(new QDateEdit(central), "dtpFleetTo");
    for (QDateEdit* picker : {fromPicker, toPicker}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        picker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    readButton = named(new QPushButton(central), "cmdReadFleet");
    cancelButton = named(new QPushButton(central), "cmdCancelFleet");
    readProgress = named(new QProgressBar(central), "prgFleet");
    readProgress->setTextVisible(true);
    rangeRow->addWidget(m_fromLabel);
    rangeRow->addWidget(fromPicker);
    rangeRow->addWidget(m_toLabel);
    rangeRow->addWidget(toPicker);
    rangeRow->addWidget(readButton);
    rangeRow->addWidget(cancelButton);
    rangeRow->addWidget(readProgress, 1);
    rangeRow->addStretch();
    layout->addLayout(rangeRow);
    statusLabel = named(new QLabel(central), "lblFleetStatus");
    statusLabel->setWordWrap(true);
    layout->addWidget(statusLabel);

    fleetTabs = named(new QTabWidget(central), "tabFleet");
    // Sites must be tab 0 and the pool split tab 1, because retranslateUi names the tabs by index.
    sitesGrid = named(new QTableWidget(fleetTabs), "grdFleetSites");
    sitesGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    sitesGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    sitesGrid->verticalHeader()->hide();
    fleetTabs->addTab(sitesGrid, QString());
    auto* poolSplit = new QSplitter(Qt::Vertical, fleetTabs);
    poolsGrid = named(new QTableWidget(poolSplit), "grdFleetPools");
    poolsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    poolsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    poolsGrid->verticalHeader()->hide();
    chtPool = named(new ReportChart(poolSplit), "chtFleetPool");
    poolSplit->addWidget(poolsGrid);
    poolSplit->addWidget(chtPool);
    // The chart takes three times the grid's share of the split's height.
    poolSplit->setStretchFactor(1, 3);
    fleetTabs->addTab(poolSplit, QString());
    layout->addWidget(fleetTabs, 1);
    setCentralWidget(central);

    m_fileMenu = named(menuBar()->addMenu(QString()), "mnuFile");
    // Adds a named File menu action and connects it to slot; the menu texts are set later by
    // retranslateUi.
    const auto item = [this](const char* name, auto slot) {
        QAction* a = named(m_fileMenu->addAction(QString()), name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_openItem = item("mnuOpenFleet", &FleetWindow::chooseFleet);
    m_openItem->setShortcut(QKeySequence::Open);
    m_readItem = item("mnuReadFleet", &FleetWindow::readFleet);
    m_fileMenu->addSeparator();
    m_saveCsvItem = item("mnuSaveFleetCsv", &FleetWindow::saveCsv);
    m_saveReportItem = item("mnuSaveFleetReport", &FleetWindow::saveReport);
    m_fileMenu->addSeparator();
    // Goes through closeEvent, so closing from the menu also cancels a running read.
    m_closeItem = item("mnuClose", &QWidget::close);
    QMenu* help = named(menuBar()->addMenu(menuText(ReportMenuTexts::help)), "mnuHelp");
    QAction* helpItem = help->addAction(menuText(ReportMenuTexts::help));
    helpItem->setShortcut(QKeySequence::HelpContents);
    connect(helpItem, &QAction::triggered, this,
            [this] { showHelpViewer(m_session.installDir, this); });

    connect(openButton, &QPushButton::clicked, this, &FleetWindow::chooseFleet);
    connect(readButton, &QPushButton::clicked, this, &FleetWindow::readFleet);
    connect(cancelButton, &QPushButton::clicked, this, &FleetWindow::cancel);
    connect(sitesGrid, &QTableWidget::cellActivated, this,
            [this](int row, int) { openSiteTrends(row); });
    // currentCellChanged passes the new row first; the other arguments are dropped.
    connect(poolsGrid, &QTableWidget::currentCellChanged, this, [this](int row) { showPool(row); });

    const QSettings settings;
    const QDate from = settings.value(kFromKey).toDate();
    const QDate to = settings.value(kToKey).toDate();
    // The remembered range is used only if both days are valid and in order; otherwise the default
    // is the 28 days ending at m_latest, since addDays(-27) plus the last day itself makes 28.
    const bool remembered = from.isValid() && to.isValid() && from <= to;
    fromPicker->setDate(remembered ? from : m_latest.addDays(-27));
    toPicker->setDate(remembered ? to : m_latest);
    retranslateUi();
    // Nothing is presented yet, so both save items start disabled.
    setWorking(false);
    resize(1100, 700);
    const QString last = settings.value(kFileKey).toString();
    if (!last.isEmpty() && QFileInfo::exists(last)) {
        openFleet(last);
    }
}

FleetWindow::~FleetWindow() {
    // Raises the cancel flag and joins the worker before any member goes away, because the
    // worker's lambdas use this.
    m_cancel = true;
    waitForReading();
    // A site's trends use its session: they go first.
    for (auto& [site, trends] : m_siteTrends) {
        delete trends.data();
    }
}

void FleetWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
    QMainWindow::changeEvent(event);
}

void FleetWindow::closeEvent(QCloseEvent* event) {
    // Only asks the worker to stop; it does not wait, and finished still arrives with a cancelled
    // outcome.
    cancel();
    QMainWindow::closeEvent(event);
}

void FleetWindow::retranslateUi() {
    setWindowTitle(tr("Fleet"));
    m_fileCaption->setText(tr("Fleet file:"));
    // Once a file is open the label shows its path, which needs no translation.
    if (m_fleetPath.isEmpty()) {
        fileLabel->setText(tr("none: open a fleet file (CSV: site, source, time_zone)"));
    }
    openButton->setText(tr("&Open..."));
    m_fromLabel->setText(tr("From"));
    m_toLabel->setText(tr("To"));
    readButton->setText(tr("&Read"));
    cancelButton->setText(tr("Cancel"));
    fleetTabs->setTabText(0, tr("Sites"));
    fleetTabs->setTabText(1, tr("Pools"));
    m_fileMenu->setTitle(menuText(ReportMenuTexts::file));
    m_openItem->setText(tr("&Open fleet file..."));
    m_readItem->setText(tr("&Read every site"));
    m_saveCsvItem->setText(tr("Save &CSV..."));
    m_saveReportItem->setText(tr("Save fleet report as &PDF..."));
    m_closeItem->setText(menuText(ReportMenuTexts::exit));
    sitesGrid->setToolTip(tr("Double-click a site to open its trends."));
    // Rebuilds both tables and the status text so the column headers and words follow the new
    // language.
    if (m_presented) {
        present();
    }
}

void FleetWindow::chooseFleet() {
    const QString start =
        m_fleetPath.isEmpty() ? QDir::homePath() : QFileInfo(m_fleetPath).absolutePath();
    const QString path = m_session.prompt.openFile(tr("Open fleet file"), start,
                                                   tr("Fleet files (*.csv);;All files (*)"));
    if (!path.isEmpty()) {
        openFleet(path);
    }
}

bool FleetWindow::openFleet(const QString& path) {
    // Refused while reading, because finished would later present an outcome indexed against the
    // new file's sites.
    if (isWorking()) {
        return false;
    }
    FleetFile fleet = readFleetFile(path);
    // A file with errors leaves the previous fleet and its results untouched.
    if (!fleet.error.isEmpty()) {
        m_session.prompt.message(
            tr("%1\n\nCorrect the fleet file and open it again.").arg(fleet.error));
        return false;
    }
    m_fleetPath = QFileInfo(path).absoluteFilePath();
    m_fleet = std::move(fleet);
    // The new fleet has no results yet: the tables and chart are emptied, and setWorking below
    // disables saving.
    m_outcome = {};
    m_presented = false;
    sitesGrid->clear();
    sitesGrid->setRowCount(0);
    poolsGrid->clear();
    poolsGrid->setRowCount(0);
    chtPool->setModel({});
    fileLabel->setText(QDir::toNativeSeparators(m_fleetPath));
    fileLabel->setToolTip(fileLabel->text());
    QSettings().setValue(kFileKey, m_fleetPath);
    statusLabel->setText(
        tr("%n site(s). Choose the days and press Read.", nullptr, int(m_fleet.sites.size())));
    setWorking(false);
    return true;
}

std::vector<FleetSource> FleetWindow::sourcesOf(const std::vector<FleetSite>& sites) {
    // The ODBC connection template comes from settings, or the default when none is stored.
    const QString tmpl =
        QSettings().value(odbcTemplateSettingKey(), defaultOdbcTemplate()).toString();
    // The saved server list is opened at most once per call, on the first use of fromSaved, then
    // reused for later sites; it lives only for this call.
    std::unique_ptr<SavedServers> saved;
    const std::function<std::optional<ServerLogin>(const FleetSite&)> fromSaved =
        [&](const FleetSite& site) -> std::optional<ServerLogin> {
        if (!saved) {
            saved = std::make_unique<SavedServers>(m_session.installDir, m_session.dataDir,
                                                   m_session.prompt,
                                                   WorkStationInfo::instance().userName());
            saved->openServerList();
        }
        // A list that failed to open gives no login for any site.
        return saved->isReady() ? saved->savedLogin(site.host) : std::nullopt;
    };
    std::vector<FleetSource> sources;
    for (const FleetSite& site : sites) {
        sources.push_back(fleetSourceOf(site, tmpl, {}, fromSaved));
    }
    return sources;
}

void FleetWindow::readFleet() {
    if (isWorking()) {
        return;
    }
    // With no sites loaded, the open dialog is offered first; the read goes on only if that loads
    // a fleet with sites.
    if (m_fleet.sites.empty()) {
        chooseFleet();
        if (m_fleet.sites.empty()) {
            return;
        }
    }
    // A reversed range is rejected before the days are remembered.
    if (fromPicker->date() > toPicker->date()) {
        m_session.prompt.message(tr("The first day lies after the last. Choose the days again."));
        return;
    }
    QSettings settings;
    settings.setValue(kFromKey, fromPicker->date());
    settings.setValue(kToKey, toPicker->date());
    // The request is rebuilt from scratch so no field from an earlier read carries over.
    m_request = {};
    m_request.first = fromPicker->date();
    m_request.last = toPicker->date();
    m_request.blockingTarget = m_session.engine.blockingTarget();
    m_request.keptDir = m_session.dataDir;
    m_request.jobs = defaultFleetJobs(m_fleet.sites);
    // Sources are resolved here on the GUI thread, before the worker starts.
    const std::vector<FleetSource> sources = sourcesOf(m_fleet.sites);
    // The shared flag and counter are reset before the thread exists, so the worker never sees
    // stale values.
    m_cancel = false;
    m_done = 0;
    readProgress->setRange(0, int(m_fleet.sites.size()));
    readProgress->setValue(0);
    statusLabel->setText(tr("Reading %n site(s)...", nullptr, int(m_fleet.sites.size())));
    setWorking(true);
    // The thread gets its own copies of the sites, sources and request, so later changes to
    // m_fleet or m_request on the GUI thread do not reach it; it uses this only for m_done,
    // m_cancel and the queued calls.
    m_worker = std::thread([this, sites = m_fleet.sites, sources, request = m_request] {
        FleetProgress progress;
        // Runs on the worker: it counts the site, then queues siteDone onto the GUI thread.
        progress.finished = [this](int site, const FleetSiteResult&) {
            ++m_done;
            QMetaObject::invokeMethod(
                this, [this, site] { siteDone(site); }, Qt::QueuedConnection);
        };
        FleetOutcome outcome = runFleet(sites, sources, request, progress, m_cancel);
        // The outcome moves into a queued call, so finished and present run on the GUI thread.
        QMetaObject::invokeMethod(
            this, [this, o = std::move(outcome)]() mutable { finished(std::move(o)); },
            Qt::QueuedConnection);
    });
}

void FleetWindow::siteDone(int site) {
    // m_done may already count sites finished after this one, so the bar always shows the latest
    // total.
    readProgress->setValue(m_done.load());
    // The site index is checked before naming the site.
    if (site >= 0 && size_t(site) < m_fleet.sites.size()) {
        statusLabel->setText(tr("%1 of %2 sites read; last: %3")
                                 .arg(m_done.load())
                                 .arg(m_fleet.sites.size())
                                 .arg(m_fleet.sites[size_t(site)].name));
    }
}

void FleetWindow::cancel() {
    // Only sets the flag that runFleet checks; the read stops at its own pace and still ends
    // through finished.
    m_cancel = true;
}

void FleetWindow::waitForReading() {
    // With no thread, or one already joined, this does nothing, so the destructor can call it
    // after finished.
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void FleetWindow::finished(FleetOutcome outcome) {
    // The worker posted this call as its last step, so the join waits only for the thread to exit.
    waitForReading();
    m_outcome = std::move(outcome);
    setWorking(false);
    present();
    emit readingFinished();
}

void FleetWindow::setWorking(bool working) {
    readButton->setEnabled(!working);
    m_readItem->setEnabled(!working);
    openButton->setEnabled(!working);
    m_openItem->setEnabled(!working);
    cancelButton->setEnabled(working);
    readProgress->setVisible(working);
    // Saving is offered only when an outcome is presented and no read is running.
    const bool shown = m_presented && !working;
    m_saveCsvItem->setEnabled(shown);
    m_saveReportItem->setEnabled(shown);
}

void FleetWindow::present() {
    m_presented = true;
    setWorking(false);
    const QString words = fleetSummaryText(m_fleet.sites, m_outcome, 8);
    statusLabel->setText(m_outcome.cancelled ? tr("Cancelled: the sites not read are marked.") +
                                                   QLatin1Char(' ') + words
                                             : words);

    const QStringList siteHeaders = {tr("Site"),      tr("Pool"),          tr("Status"),
                                     tr("Time zone"), tr("Days complete"), tr("Peak"),
                                     tr("Peak time"), tr("Busy hour (E)"), tr("Ports"),
                                     tr("Needed"),    tr("Blocking"),      tr("Run-out week")};
    // Sorting must be off while filling, or rows would move as cells are set and later cells would
    // land in the wrong rows.
    sitesGrid->setSortingEnabled(false);
    sitesGrid->clear();
    sitesGrid->setColumnCount(int(siteHeaders.size()));
    sitesGrid->setHorizontalHeaderLabels(siteHeaders);
    // fleetSiteOrder gives fleet indexes in display order; each row stores its fleet index at
    // UserRole+1 so openSiteTrends finds the site after any re-sort.
    const std::vector<int> order = fleetSiteOrder(m_fleet.sites, m_outcome);
    sitesGrid->setRowCount(int(order.size()));
    for (int row = 0; row < int(order.size()); ++row) {
        const int i = order[size_t(row)];
        const FleetSite& site = m_fleet.sites[size_t(i)];
        const FleetSiteResult& r = m_outcome.sites[size_t(i)];
        // Every status except Unreachable counts as read; an unreachable site gets empty number
        // cells that sort last.
        const bool read = r.status != FleetSiteResult::Status::Unreachable;
        QTableWidgetItem* name = cell(site.name);
        name->setData(Qt::UserRole + 1, i);
        sitesGrid->setItem(row, 0, name);
        sitesGrid->setItem(row, 1, cell(site.pool));
        QTableWidgetItem* status = cell(fleetStatusText(r));
        status->setToolTip(status->text());
        if (r.status == FleetSiteResult::Status::Unreachable) {
            status->setForeground(QColor(0xb0, 0x20, 0x20));
            status->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
        } else if (r.status == FleetSiteResult::Status::Partial) {
            status->setForeground(QColor(0x9a, 0x60, 0x00));
        }
        sitesGrid->setItem(row, 2, status);
        sitesGrid->setItem(row, 3, cell(QString::fromUtf8(site.zone.id())));
        sitesGrid->setItem(row, 4, numberCell(read, r.daysComplete));
        sitesGrid->setItem(row, 5, numberCell(read, r.busy.peak));
        sitesGrid->setItem(row, 6, cell(localTimeText(r.busy.peakUtc, site.zone)));
        sitesGrid->setItem(row, 7, numberCell(read, r.busy.busyHourErlangs, 2));
        sitesGrid->setItem(row, 8, numberCell(read, r.busy.ports));
        sitesGrid->setItem(row, 9, numberCell(read, r.busy.portsNeeded));
        // Blocking is shown as a percentage with three decimals: 0.01234 becomes "1.234".
        sitesGrid->setItem(row, 10, numberCell(read, r.busy.blockingAtPorts * 100, 3));
        const QDate runout = r.sizing ? r.sizing->runoutWeek.value_or(QDate()) : QDate();
        // The run-out cell is keyed by its row, an integer, so sorting this column restores the
        // order of fleetSiteOrder rather than sorting the date text.
        sitesGrid->setItem(row, 11,
                           cell(runout.isValid() ? runout.toString(Qt::ISODate) : QString(), row));
    }
    sitesGrid->setSortingEnabled(true);
    // Sorting by column 11 ascending keeps the fleetSiteOrder order and shows the sort indicator
    // there.
    sitesGrid->sortItems(11, Qt::AscendingOrder);
    sitesGrid->resizeColumnsToContents();
    // The status column is capped at 260 pixels; the full text is in each cell's tool tip.
    sitesGrid->setColumnWidth(2, std::min(sitesGrid->columnWidth(2), 260));

    const QStringList poolHeaders = {tr("Pool"),         tr("Sites"),         tr("Coincident peak"),
                                     tr("Sum of peaks"), tr("Busy hour (E)"), tr("Needed shared"),
                                     tr("Needed apart"), tr("Saved")};
    // Each pool in outcome order, then the all-sites total as the last row.
    std::vector<const FleetPoolResult*> pools;
    for (const FleetPoolResult& p : m_outcome.pools) {
        pools.push_back(&p);
    }
    pools.push_back(&m_outcome.all);
    poolsGrid->setSortingEnabled(false);
    poolsGrid->clear();
    poolsGrid->setColumnCount(int(poolHeaders.size()));
    poolsGrid->setHorizontalHeaderLabels(poolHeaders);
    poolsGrid->setRowCount(int(pools.size()));
    for (int row = 0; row < int(pools.size()); ++row) {
        const FleetPoolResult& p = *pools[size_t(row)];
        // A row stores its position in pools; the all row's position equals
        // m_outcome.pools.size(), for example 3 with three pools, which showPool maps to
        // m_outcome.all.
        QTableWidgetItem* name = cell(&p == &m_outcome.all ? tr("all") : p.name);
        name->setData(Qt::UserRole + 1, row);
        poolsGrid->setItem(row, 0, name);
        // Pool figures always exist, so they are never shown empty.
        poolsGrid->setItem(row, 1, numberCell(true, double(p.members.size())));
        poolsGrid->setItem(row, 2, numberCell(true, p.busy.peak));
        poolsGrid->setItem(row, 3, numberCell(true, p.sumOfPeaks));
        poolsGrid->setItem(row, 4, numberCell(true, p.busy.busyHourErlangs, 2));
        poolsGrid->setItem(row, 5, numberCell(true, p.busy.portsNeeded));
        poolsGrid->setItem(row, 6, numberCell(true, p.separatePortsNeeded));
        // Saved is the ports needed apart minus the ports needed shared: 30 apart and 24 shared
        // gives 6.
        poolsGrid->setItem(row, 7, numberCell(true, p.separatePortsNeeded - p.busy.portsNeeded));
    }
    poolsGrid->setSortingEnabled(true);
    poolsGrid->resizeColumnsToContents();
    // showPool is also called directly, so the chart is filled even if selecting row 0 emits no
    // cell change.
    poolsGrid->selectRow(0);
    showPool(0);
}

void FleetWindow::showPool(int row) {
    // Row -1 comes from currentCellChanged when the selection is cleared, and a missing item from
    // a cleared grid.
    if (row < 0 || row >= poolsGrid->rowCount() || !poolsGrid->item(row, 0)) {
        return;
    }
    // The stored index is used, not the visual row, so the right pool is charted after the user
    // re-sorts.
    const int index = poolsGrid->item(row, 0)->data(Qt::UserRole + 1).toInt();
    const FleetPoolResult& pool =
        size_t(index) < m_outcome.pools.size() ? m_outcome.pools[size_t(index)] : m_outcome.all;
    chtPool->setModel(fleetPoolChart(pool, m_outcome.firstUtcDay));
    // After a new model the view shows every category.
    chtPool->setAutoXRange();
}

void FleetWindow::saveCsv() {
    // Nothing to save until an outcome is presented, even if the action is reached some other way.
    if (!m_presented) {
        return;
    }
    // The suggested file name carries the first and last day of the last read, in ISO form.
    saveFromWindow(
        this, m_session.prompt,
        {SaveKind::SummaryCsv, tr("Save fleet as CSV"),
         QStringLiteral("Fleet_%1_%2.csv")
             .arg(m_request.first.toString(Qt::ISODate), m_request.last.toString(Qt::ISODate))},
        bytesWriter([this] { return fleetCsvBytes(m_fleet.sites, m_outcome); }));
}

void FleetWindow::saveReport() {
    if (!m_presented) {
        return;
    }
    saveFromWindow(
        this, m_session.prompt,
        {SaveKind::DayReport, tr("Save fleet report as PDF"),
         QStringLiteral("FleetReport_%1_%2.pdf")
             .arg(m_request.first.toString(Qt::ISODate), m_request.last.toString(Qt::ISODate))},
        dayReportWriter(
            [this] { return fleetReport(m_fleet.sites, m_outcome, m_request, m_fleetPath, 8); }));
}

void FleetWindow::openSiteTrends(int row) {
    QTableWidgetItem* item = sitesGrid->item(row, 0);
    if (!item) {
        return;
    }
    const int index = item->data(Qt::UserRole + 1).toInt();
    if (index < 0 || size_t(index) >= m_fleet.sites.size()) {
        return;
    }
    // The QPointer is null once that trends window is gone; an open one is brought to the front
    // instead of opening a second.
    if (const QPointer<TrendsWindow> open = m_siteTrends[index]) {
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    const FleetSite& site = m_fleet.sites[size_t(index)];
    // The site's source is resolved just as in a read, and its unreachable text is shown when that
    // fails.
    const std::vector<FleetSource> where = sourcesOf({site});
    if (!where.front().unreachable.isEmpty()) {
        m_session.prompt.message(
            tr("The trends of %1 cannot be opened: %2").arg(site.name, where.front().unreachable));
        return;
    }
    // A separate session in the site's own zone, sharing the install and data folders, the local
    // database and the prompt.
    auto session =
        std::make_unique<Session>(m_session.installDir, m_session.dataDir, m_session.localDb,
                                  m_session.prompt, LocalZone(site.zone));
    QString why;
    // If the source does not open, the new session is discarded and no window is made.
    if (!session->source.open(where.front().address, &why)) {
        m_session.prompt.message(tr("The trends of %1 cannot be opened: %2").arg(site.name, why));
        return;
    }
    session->sourceText = site.isServer() ? site.host : site.backupPath;
    // The port list is read into the new session before the trends window is built.
    session->source.calls()->readPortList(session->ports, session->prompt);
    auto* trends =
        new TrendsWindow(*session, m_request.last.isValid() ? m_request.last : m_latest, this);
    // A separate top-level window, though parented to this one.
    trends->setWindowFlag(Qt::Window);
    trends->setWindowTitle(trends->windowTitle() + QStringLiteral(" · ") + site.name);
    trends->setRange(m_request.first, m_request.last);
    // Both are kept by fleet index: the session outlives the trends window that uses it, and the
    // pointer lets a second double-click reuse the window.
    m_siteSessions[index] = std::move(session);
    m_siteTrends[index] = trends;
    trends->show();
    // Called after show, once the window is on screen.
    trends->showRange();
}

}  // namespace tarvelin
