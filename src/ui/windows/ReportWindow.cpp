#include "ui/windows/ReportWindow.h"

#include "core/data/Session.h"
#include "core/data/SiteZone.h"
#include "ui/widgets/ReportChart.h"
#include "ui/windows/SummaryLauncher.h"
#include "core/reports/TrendsChart.h"
#include "ui/common/HelpAndAbout.h"
#include "core/support/Localize.h"
#include "core/support/ProgressSink.h"
#include "core/support/Prompt.h"
#include "ui/common/Twips.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvelin {

namespace {

const QString kChartFolderKey = QStringLiteral("Charts/LastFolder");

/** Report and summary windows open in turn at a few offsets, so none hides another. */
int nextCascadeStep() {
    static int step = 0;
    return step++ % 6;
}

void setShownText(QObject* target, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(target)) {
        action->setText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(target)) {
        menu->setTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
        button->setText(text);
    }
}

}  // namespace

QString noCallsLoadedMessage() {
    return QCoreApplication::translate(
        "ReportWindow",
        "No calls are loaded, so this report is empty. Choose a day and press \"Load Data\" "
        "in the main window, then open the report again.");
}

// --- ReportWindow ----------------------------------------------------------------------------

ReportWindow::ReportWindow(Session& session, ProgressSink& progress, QWidget* anchor,
                           ReportWindowTraits traits)
    : m_session(session), m_progress(progress), m_anchor(anchor), m_traits(std::move(traits)) {
    setObjectName(m_traits.name);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);

    m_topRow = new QHBoxLayout;
    m_topRow->setSpacing(12);
    m_frame = new QGroupBox(client);
    m_frame->setObjectName(m_traits.frameName);
    m_boxRow = new QHBoxLayout(m_frame);
    m_boxRow->setContentsMargins(8, 2, 8, 2);
    m_boxRow->setSpacing(12);
    m_topRow->addWidget(m_frame);
    m_topRow->addStretch(1);
    column->addLayout(m_topRow);

    Chart2D1 = new ReportChart(client);
    Chart2D1->setObjectName(QStringLiteral("Chart2D1"));
    column->addWidget(Chart2D1, 1);

    ScrollBar = new QScrollBar(Qt::Horizontal, client);
    ScrollBar->setObjectName(QStringLiteral("ScrollBar"));
    column->addWidget(ScrollBar);
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
    QMainWindow::changeEvent(event);
}

QString ReportWindow::translated(const char* source) const {
    return QCoreApplication::translate(metaObject()->className(), source);
}

void ReportWindow::retranslateUi() {
    updateTitle();
    m_frame->setTitle(translated(m_traits.frameCaption));
    m_fileMenu->setTitle(tr("&File"));
    m_printItem->setText(tr("&Print Chart"));
    if (m_previewItem) {
        m_previewItem->setText(tr("Print Pre&view\u2026"));
    }
    if (m_compareItem) {
        m_compareItem->setText(tr("&Compare with day\u2026"));
    }
    m_exitItem->setText(tr("E&xit"));
    m_helpMenu->setTitle(tr("&Help"));
    m_helpItem->setText(tr("&Help"));
    m_aboutItem->setText(tr("&About"));
    for (const Caption& caption : m_captions) {
        if (caption.target) {
            setShownText(caption.target, translated(caption.source));
        }
    }
    if (m_drawn) {
        redrawInPlace();
    }
}

void ReportWindow::updateTitle() {
    const QString caption = translated(m_traits.caption);
    if (!m_compare) {
        setWindowTitle(caption);
        return;
    }
    // A compared window names its own day: it may outlive the load it was made from.
    //: title of a report compared with another day; %1 is the report, %2 and %3 are days
    setWindowTitle(
        tr("%1 \u2013 %2 and %3")
            .arg(caption, shortDayText(chartContext().day), shortDayText(m_compare->day)));
}

QCheckBox* ReportWindow::addSeriesBox(const QString& arrayName, int box, int series,
                                      const char* caption, bool checked) {
    auto* check = new QCheckBox(m_frame);
    m_captions.push_back({check, caption});
    check->setObjectName(QStringLiteral("%1_%2").arg(arrayName).arg(box));
    check->setChecked(checked);
    m_boxRow->addWidget(check);
    m_boxes[box] = check;
    m_boxSeries[box] = series;
    connect(check, &QCheckBox::toggled, this, [this, box](bool on) { seriesBoxClicked(box, on); });
    return check;
}

void ReportWindow::addToTopRow(QWidget* widget) {
    m_topRow->insertWidget(m_topRow->count() - 1, widget, 0, Qt::AlignBottom);
}

void ReportWindow::addBelowChart(QWidget* widget) {
    centralWidget()->layout()->addWidget(widget);
}

QMenu* ReportWindow::addMenu(const QString& name, const char* caption) {
    QMenu* menu = menuBar()->addMenu(QString());
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    if (caption != nullptr) {
        m_captions.push_back({menu, caption});
    }
    return menu;
}

QAction* ReportWindow::addItem(QMenu* menu, const QString& name, const char* caption) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(name);
    if (caption != nullptr) {
        m_captions.push_back({action, caption});
    }
    return action;
}

void ReportWindow::addSeparator(QMenu* menu, const QString& name) {
    QAction* separator = menu->addSeparator();
    if (!name.isEmpty()) {
        separator->setObjectName(name);
    }
}

ReportMenuItems ReportWindow::addMenus(const ReportMenuNames& names,
                                      const std::function<void()>& zoomMenus) {
    ReportMenuItems items;
    m_fileMenu = addMenu(names.file);
    QMenu* file = m_fileMenu;
    items.print = m_printItem = addItem(file, names.print);
    items.save = addItem(file, names.save, names.saveCaption);
    if (names.compare) {
        m_compareItem = addCompareItem(file);
    }
    addSeparator(file, names.firstSeparator);
    items.summary = addItem(file, names.summary, names.summaryCaption);
    addSeparator(file, names.secondSeparator);
    items.exit = m_exitItem = addItem(file, names.exit);

    zoomMenus();

    m_helpMenu = addMenu(names.help);
    QMenu* help = m_helpMenu;
    if (names.aboutFirst) {
        items.about = addItem(help, names.about);
        addSeparator(help, names.helpSeparator);
        items.help = addItem(help, names.helpItem);
    } else {
        items.help = addItem(help, names.helpItem);
        addSeparator(help, names.helpSeparator);
        items.about = addItem(help, names.about);
    }
    m_helpItem = items.help;
    m_aboutItem = items.about;
    wireCommonItems(items.print, items.save, items.summary, items.exit, items.help, items.about);
    return items;
}

void ReportWindow::wireCommonItems(QAction* print, QAction* save, QAction* summary, QAction* exit,
                                   QAction* help, QAction* about) {
    print->setShortcut(QKeySequence::Print);
    save->setShortcut(QKeySequence::Save);
    help->setShortcut(QKeySequence::HelpContents);
    connect(print, &QAction::triggered, this, &ReportWindow::printChart);
    for (QObject* owner : print->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(owner)) {
            const QList<QAction*> items = menu->actions();
            const qsizetype at = items.indexOf(print);
            auto* preview = new QAction(menu);
            preview->setObjectName(QStringLiteral("mnuPrintPreview"));
            m_previewItem = preview;
            menu->insertAction(items.value(at + 1, nullptr), preview);
            connect(preview, &QAction::triggered, this, &ReportWindow::previewChart);
            break;
        }
    }
    connect(save, &QAction::triggered, this, &ReportWindow::saveChartToBitmap);
    connect(summary, &QAction::triggered, this,
            [this] { showSummaryWindow(m_traits.kind, m_session, this); });
    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(help, &QAction::triggered, this,
            [this] { showHelpViewer(m_session.installDir, this); });
    connect(about, &QAction::triggered, this, [this] { showAboutBox(m_session.installDir, this); });
}

void ReportWindow::applyDesignSize() {
    const auto px = [this](int twips) { return twipsToPixels(this, twips); };
    const int menuHeight = menuBar()->sizeHint().height();
    const QSize minimum(px(m_traits.minimumWidth), px(m_traits.minimumHeight) + menuHeight);
    setMinimumSize(minimum.expandedTo(minimumSizeHint()));
    resize(QSize(px(m_traits.clientWidth), px(m_traits.clientHeight) + menuHeight)
               .expandedTo(minimumSize()));
    // A hidden window lays out only when shown; do it now so the chart has its size at once.
    layout()->activate();
    centralWidget()->layout()->activate();
}

void ReportWindow::placeBesideAnchor() {
    if (m_placed || !m_anchor) {
        return;
    }
    m_placed = true;
    const QRect anchor = m_anchor->frameGeometry();
    const int step = nextCascadeStep() * 28;
    QPoint at(anchor.right() + 8 + step, anchor.top() + step);
    if (const QScreen* screen = m_anchor->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.x() + width() > room.right()) {
            // No room beside it: cascade over the main window, never exactly on top of it.
            at = anchor.topLeft() + QPoint(40 + step, 40 + step);
        }
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - height())));
    }
    move(at);
}

int ReportWindow::seriesOfBox(int box) const {
    const auto it = m_boxSeries.find(box);
    return it == m_boxSeries.end() ? -1 : it->second;
}

ChartContext ReportWindow::chartContext() const {
    return dayChartContext(m_session);
}

void ReportWindow::load() {
    placeBesideAnchor();
    m_table = runReport(m_session, m_traits.kind, requestedWindow(), &m_progress);
    if (!m_table.error.isEmpty()) {
        m_session.prompt.message(translated(m_traits.loadError) + m_table.error);
    }
    afterRun();
    m_progress.begin(translated(m_traits.generating), 1);
    m_progress.yield();
    redraw();
    m_progress.setValue(1);
    m_progress.end();
}

void ReportWindow::redraw() {
    ChartModel model = chartModel(m_table, chartContext());
    if (m_compare) {
        addComparison(model, m_traits.kind, chartContext().day, *m_compare);
    }
    Chart2D1->setModel(std::move(model));
    for (const auto& [box, check] : m_boxes) {
        Chart2D1->setSeriesShown(seriesOfBox(box), check->isChecked());
    }
    m_drawn = true;
    afterDraw();
}

void ReportWindow::redrawInPlace() {
    const double first = Chart2D1->xAxisMin();
    const double last = Chart2D1->xAxisMax();
    redraw();
    Chart2D1->setXRange(first, last);
}

QAction* ReportWindow::addCompareItem(QMenu* menu) {
    QAction* item = addItem(menu, QStringLiteral("mnuCompareWithDay"));
    connect(item, &QAction::triggered, this, &ReportWindow::compareWithDay);
    return item;
}

void ReportWindow::compareWithDay() {
    const QDate loaded = chartContext().day;
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("dlgCompareWithDay"));
    dialog->setWindowTitle(tr("Compare with day"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* picker = new QDateEdit(m_compare ? m_compare->day : loaded.addDays(-7), dialog);
    picker->setObjectName(QStringLiteral("dtpCompareDay"));
    picker->setCalendarPopup(true);
    picker->setLocale(modLocalize::uiLocale());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QPushButton* none = buttons->addButton(tr("No comparison"), QDialogButtonBox::ResetRole);
    auto* form = new QFormLayout(dialog);
    //: label of the day picker; %1 is the loaded day
    form->addRow(tr("Day to draw over %1:").arg(shortDayText(loaded)), picker);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(none, &QPushButton::clicked, dialog, [this, dialog] {
        setComparison(std::nullopt);
        dialog->accept();
    });
    connect(buttons, &QDialogButtonBox::accepted, dialog, [this, dialog, picker] {
        const QDate day = picker->date();
        dialog->accept();
        QString why;
        m_progress.begin(tr("Reading %1...").arg(isoDayText(day)), 0);
        m_progress.yield();
        std::optional<DayResult> other = sessionDayResult(m_session, day, &why);
        m_progress.end();
        if (!other) {
            m_session.prompt.message(tr("The day %1 could not be read from the source: %2. "
                                        "Check that the source is still open and try again.")
                                         .arg(isoDayText(day), why));
            return;
        }
        setComparison(std::move(other));
    });
    dialog->open();
}

void ReportWindow::setComparison(std::optional<DayResult> other) {
    m_compare = std::move(other);
    updateTitle();
    redrawInPlace();
}

void ReportWindow::seriesBoxClicked(int box, bool checked) {
    Chart2D1->setSeriesShown(seriesOfBox(box), checked);
}

void ReportWindow::printChart() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!m_session.prompt.choosePrinter(printer)) {
        return;
    }
    QString error;
    if (!Chart2D1->printTo(printer, &error)) {
        m_session.prompt.message(tr("Error in PrintChart routine: %1").arg(error));
    }
}

void ReportWindow::previewChart() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    // The preview draws through the very call that prints, so what it shows is what prints.
    m_session.prompt.previewPrint(printer, [this](QPrinter& target) {
        QString error;
        if (!Chart2D1->printTo(target, &error)) {
            m_session.prompt.message(tr("Error in PrintChart routine: %1").arg(error));
        }
    });
}

QString ReportWindow::defaultBitmapPath() const {
    QDate day = m_session.load.dtReportDay;
    if (!day.isValid()) {
        day = QDate::currentDate();
    }
    const QString name = QStringLiteral("%1%2_%3_%4.png")
                             .arg(m_traits.bitmapPrefix)
                             .arg(day.month())
                             .arg(day.day())
                             .arg(day.year());
    QString folder = QSettings().value(kChartFolderKey).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    }
    return QDir(folder).filePath(name);
}

void ReportWindow::saveChartToBitmap() {
    QString path =
        m_session.prompt.saveFile(translated(m_traits.saveCaption), defaultBitmapPath(),
                                  tr("PNG Files (*.png);;BMP Files (*.bmp);;PDF Files (*.pdf)"));
    if (path.isEmpty()) {
        return;
    }
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".png");
    }
    QString error;
    if (!Chart2D1->saveToFile(path, &error)) {
        m_session.prompt.message(tr("The chart could not be saved to %1: %2. Choose another "
                                    "folder or file name and try again.")
                                     .arg(QDir::toNativeSeparators(path), error));
        return;
    }
    QSettings().setValue(kChartFolderKey, QFileInfo(path).absolutePath());
}

// --- TimeAxisReportWindow --------------------------------------------------------------------

void TimeAxisReportWindow::addZoomItems(QMenu* menu, const std::array<const char*, 4>& captions) {
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < int(captions.size()); ++i) {
        QAction* item = addItem(menu, QStringLiteral("mnuZoom_%1").arg(i), captions[i]);
        item->setCheckable(true);
        group->addAction(item);
        mnuZoom.append(item);
        connect(item, &QAction::triggered, this, [this, i] { mnuZoom_Click(i); });
    }
    connect(ScrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_applying) {
            ScrollBar_Change(value);
        }
    });
    connect(Chart2D1, &ReportChart::scrollRequested, this, [this](int steps) {
        if (m_nav.scrollEnabled) {
            ScrollBar_Change(m_nav.value + steps * m_nav.smallChange);
        }
    });
    connect(Chart2D1, &ReportChart::zoomRequested, this, [this](int steps) {
        mnuZoom_Click(std::clamp(m_nav.zoomIndex + steps, 0, TimeAxisState::kLevelCount - 1));
    });
}

void TimeAxisReportWindow::apply(const TimeAxisStep& step) {
    m_nav = step.state;
    m_applying = true;
    ScrollBar->setRange(0, m_nav.maximum());
    ScrollBar->setPageStep(m_nav.largeChange);
    ScrollBar->setSingleStep(m_nav.smallChange);
    ScrollBar->setValue(m_nav.value);
    ScrollBar->setEnabled(m_nav.scrollEnabled);
    m_applying = false;
    for (int i = 0; i < mnuZoom.size(); ++i) {
        mnuZoom[i]->setChecked(i == m_nav.zoomIndex);
    }
    Chart2D1->setXRange(step.range.min, step.range.max);
}

void TimeAxisReportWindow::mnuZoom_Click(int index) {
    apply(timeZoom(m_nav, index));
}

void TimeAxisReportWindow::ScrollBar_Change(int value) {
    apply(timeScroll(m_nav, value));
}

void TimeAxisReportWindow::afterDraw() {
    if (!m_started) {
        m_started = true;
        m_nav = TimeAxisState{};
        m_nav.value = 360;
        mnuZoom_Click(1);
    } else {
        apply(timeScroll(m_nav, m_nav.value));
    }
}

// --- PortAxisReportWindow --------------------------------------------------------------------

PortAxisReportWindow::PortAxisReportWindow(Session& session, ProgressSink& progress,
                                           QWidget* anchor, ReportWindowTraits traits,
                                           TimeRangeSource range)
    : ReportWindow(session, progress, anchor, std::move(traits)), m_range(std::move(range)) {
    auto* orderBox = new QWidget(centralWidget());
    auto* row = new QHBoxLayout(orderBox);
    row->setContentsMargins(0, 0, 0, 0);
    m_orderLabel = new QLabel(orderBox);
    cboPortOrder = new QComboBox(orderBox);
    cboPortOrder->setObjectName(QStringLiteral("cboPortOrder"));
    cboPortOrder->addItem(QString(), int(PortOrder::Name));
    cboPortOrder->addItem(QString(), int(PortOrder::Busiest));
    m_orderLabel->setBuddy(cboPortOrder);
    row->addWidget(m_orderLabel);
    row->addWidget(cboPortOrder);
    addToTopRow(orderBox);
    connect(cboPortOrder, &QComboBox::activated, this, [this](int index) {
        setPortOrder(PortOrder(cboPortOrder->itemData(index).toInt()));
    });
}

void PortAxisReportWindow::retranslateUi() {
    ReportWindow::retranslateUi();
    m_orderLabel->setText(tr("&Order of ports:"));
    cboPortOrder->setItemText(cboPortOrder->findData(int(PortOrder::Name)), tr("By name"));
    cboPortOrder->setItemText(cboPortOrder->findData(int(PortOrder::Busiest)), tr("Busiest first"));
    if (mnuZoom) {
        mnuZoom->setTitle(tr("&Zoom"));
        mnuZoomNone->setText(tr("No Zoom"));
    }
}

void PortAxisReportWindow::addZoomMenu(const char* item24Caption) {
    mnuZoom = addMenu(QStringLiteral("mnuZoom"));
    mnuZoomNone = addItem(mnuZoom, QStringLiteral("mnuZoomNone"));
    mnuZoom24Ports = addItem(mnuZoom, QStringLiteral("mnuZoom24Ports"), item24Caption);
    mnuZoomNone->setCheckable(true);
    mnuZoom24Ports->setCheckable(true);
    mnuZoomNone->setChecked(true);
    connect(mnuZoomNone, &QAction::triggered, this, &PortAxisReportWindow::mnuZoomNone_Click);
    connect(mnuZoom24Ports, &QAction::triggered, this, &PortAxisReportWindow::mnuZoom24Ports_Click);
    connect(ScrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_applying && m_navigation) {
            ScrollBar_Change(value);
        }
    });
    connect(Chart2D1, &ReportChart::scrollRequested, this, [this](int steps) {
        if (m_navigation && m_nav.zoom24) {
            ScrollBar_Change(m_nav.value + steps);
        }
    });
    connect(Chart2D1, &ReportChart::zoomRequested, this, [this](int steps) {
        if (steps > 0) {
            mnuZoom24Ports_Click();
        } else {
            mnuZoomNone_Click();
        }
    });
    mnuZoom->menuAction()->setEnabled(false);
    ScrollBar->setEnabled(false);
}

void PortAxisReportWindow::apply(const PortAxisStep& step) {
    m_nav = step.state;
    mnuZoomNone->setChecked(!m_nav.zoom24);
    mnuZoom24Ports->setChecked(m_nav.zoom24);
    m_applying = true;
    ScrollBar->setRange(0, std::max(m_nav.maximum(), 0));
    ScrollBar->setPageStep(std::max(m_nav.largeChange, 1));
    ScrollBar->setSingleStep(m_nav.smallChange);
    ScrollBar->setValue(m_nav.value);
    ScrollBar->setEnabled(m_nav.scrollEnabled);
    m_applying = false;
    Chart2D1->setXRange(step.range.min, step.range.max);
}

void PortAxisReportWindow::mnuZoomNone_Click() {
    if (m_navigation) {
        apply(portZoomNone(m_nav));
    }
}

void PortAxisReportWindow::mnuZoom24Ports_Click() {
    if (m_navigation) {
        apply(portZoom24(m_nav));
    }
}

void PortAxisReportWindow::ScrollBar_Change(int value) {
    if (m_navigation) {
        apply(portScroll(m_nav, value));
    }
}

void PortAxisReportWindow::setPortOrder(PortOrder order) {
    if (cboPortOrder) {
        cboPortOrder->setCurrentIndex(cboPortOrder->findData(int(order)));
    }
    if (order != m_order) {
        m_order = order;
        redraw();
    }
}

void PortAxisReportWindow::refresh(TimeRangeSource range) {
    m_range = std::move(range);
    const MinuteWindow wanted = requestedWindow();
    if (wanted.startMinute != m_table.window.startMinute ||
        wanted.endMinute != m_table.window.endMinute) {
        load();
    }
}

std::pair<QTime, QTime> PortAxisReportWindow::timeRange() const {
    return m_range ? m_range() : std::pair{QTime(0, 0), QTime(23, 59, 59)};
}

MinuteWindow PortAxisReportWindow::requestedWindow() const {
    const auto [start, end] = timeRange();
    return {start.hour() * 60 + start.minute(), end.hour() * 60 + end.minute()};
}

ChartContext PortAxisReportWindow::chartContext() const {
    ChartContext context = ReportWindow::chartContext();
    std::tie(context.from, context.to) = timeRange();
    context.order = m_order;
    return context;
}

void PortAxisReportWindow::afterRun() {
    if (m_table.computed) {
        // An open summary shows the table of the previous time window.
        closeSummaryWindow(m_traits.kind);
    }
    if (m_session.raw.empty()) {
        m_session.prompt.message(noCallsLoadedMessage());
    }
}

void PortAxisReportWindow::afterDraw() {
    const int count = Chart2D1->model().categoryCount();
    const bool wasZoomed = m_navigation && m_nav.zoom24 && m_nav.count == count;
    m_navigation = portNavigationAvailable(count);
    mnuZoom->menuAction()->setEnabled(m_navigation);
    if (!m_navigation) {
        ScrollBar->setEnabled(false);
        Chart2D1->setAutoXRange();
        return;
    }
    PortAxisState state = portAxisStart(count);
    if (wasZoomed) {
        state.zoom24 = true;
        state.value = m_nav.value;
        apply(portZoom24(state));
    } else {
        apply(portZoomNone(state));
    }
}

}  // namespace tarvelin
