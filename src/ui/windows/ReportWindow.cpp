/*
 * Implements the report windows. ReportWindow lays out a frame of series check boxes, a chart and
 * a scroll bar, builds the menu bar from the kind's layout, runs the session engine for its kind
 * and draws the table it returns. TimeAxisReportWindow and PortAxisReportWindow add navigation
 * along minutes or ports. load runs and draws with progress shown; reloadInPlace and redrawInPlace
 * redo that work while keeping the visible x range. afterRun, tableChanged, afterDraw and
 * afterLiveRefresh are hooks in that order. Captions are stored as source texts in m_captions, so
 * retranslateUi can reset every shown text on a language change.
 */
#include "ui/windows/ReportWindow.h"

#include "core/data/DataCoverage.h"
#include "core/data/SiteZone.h"
#include "core/data/WallClock.h"
#include "core/reports/Session.h"
#include "core/reports/TrendsChart.h"
#include "core/support/Localize.h"
#include "core/support/ProgressSink.h"
#include "core/support/Prompt.h"
#include "core/support/WindowPlacement.h"
#include "ui/common/DayPicker.h"
#include "ui/common/HelpAndAbout.h"
#include "ui/common/SaveFlow.h"
#include "ui/widgets/ReportChart.h"
#include "ui/windows/SummaryLauncher.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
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
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvelin {

namespace {

/** The minute of the day a live day was read up to. */
std::optional<int> liveMinute(const std::optional<QTime>& asOf) {
    if (!asOf) {
        return std::nullopt;
    }
    // Seconds are dropped: 14:35:50 gives 875.
    return asOf->hour() * 60 + asOf->minute();
}

/** Report windows open in turn down a cascade, so none hides another. */
int nextCascadeStep() {
    // Shared by every report window for the whole run; each window that is placed takes the next
    // step, counting from 0.
    static int step = 0;
    return step++;
}

void setShownText(QObject* target, const QString& text) {
    // Menus take a title, actions and buttons a text; any other target is left as it is.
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

    // The top row holds the series frame and then a stretch; addToTopRow inserts before that
    // stretch, so added widgets sit right of the frame.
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

    m_chart = new ReportChart(client);
    m_chart->setObjectName(QStringLiteral("Chart2D1"));
    // Stretch 1 gives the chart all the spare height.
    column->addWidget(m_chart, 1);

    m_scrollBar = new QScrollBar(Qt::Horizontal, client);
    m_scrollBar->setObjectName(QStringLiteral("ScrollBar"));
    column->addWidget(m_scrollBar);
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
    QMainWindow::changeEvent(event);
}

QString ReportWindow::translated(const char* source) const {
    // The context is the runtime class, so the QT_TR_NOOP texts in a subclass's traits are looked
    // up where they were marked.
    return QCoreApplication::translate(metaObject()->className(), source);
}

void ReportWindow::retranslateUi() {
    updateTitle();
    m_frame->setTitle(translated(m_traits.frameCaption));
    for (const Caption& caption : m_captions) {
        if (caption.target) {
            // Captions stored with a context (menus, the shared port-axis boxes) are translated
            // there; the rest use the window's own class.
            setShownText(caption.target, caption.context ? QCoreApplication::translate(
                                                               caption.context, caption.source)
                                                         : translated(caption.source));
        }
    }
    // A drawn chart is rebuilt so its contents follow the language too, keeping the x range;
    // before the first draw there is nothing to rebuild.
    if (m_drawn) {
        redrawInPlace();
    }
}

void ReportWindow::updateTitle() {
    const QString caption = translated(m_traits.caption);
    if (!m_compare) {
        // The day it shows: the main window may have moved on to another.
        //: title of a report window; %1 is the report, %2 its day
        setWindowTitle(m_inputs.day.isValid()
                           ? tr("%1 \u2013 %2").arg(caption, shortDayText(m_inputs.day))
                           : caption);
        return;
    }
    // A compared window names its own day and zone: it may outlive the load it was made
    // from, and the main window may since show another zone.
    //: title of a report compared with another day; %1 is the report, %2 and %3 are days
    QString title = tr("%1 \u2013 %2 and %3")
                        .arg(caption, shortDayText(m_inputs.day), shortDayText(m_compare->day)) +
                    QStringLiteral(" (%1)").arg(QString::fromUtf8(m_inputs.zoneId));
    // A port count of 0 means none was set by hand, so nothing is added; %n picks the plural form.
    if (m_traits.kind == ReportKind::Capacity && m_inputs.portCount > 0) {
        //: appended to a compared capacity window's title; %n is the port count set by hand
        title += tr(", %n ports", nullptr, m_inputs.portCount);
    }
    setWindowTitle(title);
}

QCheckBox* ReportWindow::addSeriesBox(const QString& arrayName, int box, int series,
                                      const char* caption, bool checked, const char* context) {
    auto* check = new QCheckBox(m_frame);
    // Stored with no text: retranslateUi, which the subclass constructors call, gives the box its
    // caption.
    m_captions.push_back({check, caption, context});
    // For example, array "chkShowData" and box 2 give "chkShowData_2".
    check->setObjectName(QStringLiteral("%1_%2").arg(arrayName).arg(box));
    check->setChecked(checked);
    m_boxRow->addWidget(check);
    m_boxes[box] = check;
    m_boxSeries[box] = series;
    // The lambda captures the box index, not the series, so seriesBoxClicked maps it through
    // m_boxSeries.
    connect(check, &QCheckBox::toggled, this, [this, box](bool on) { seriesBoxClicked(box, on); });
    return check;
}

void ReportWindow::addToTopRow(QWidget* widget) {
    // count() - 1 is the position of the trailing stretch, so each added widget goes just before
    // it, after the ones added earlier.
    m_topRow->insertWidget(m_topRow->count() - 1, widget, 0, Qt::AlignBottom);
}

void ReportWindow::addBelowChart(QWidget* widget) {
    centralWidget()->layout()->addWidget(widget);
}

QMenu* ReportWindow::addMenu(const QString& name, const char* caption) {
    // Created with an empty title; a null caption leaves the menu out of m_captions, so no text is
    // ever set for it here.
    QMenu* menu = menuBar()->addMenu(QString());
    menu->setObjectName(name);
    // The menu's action carries the same name, so the menu can be found by name from either
    // object.
    menu->menuAction()->setObjectName(name);
    if (caption != nullptr) {
        m_captions.push_back({menu, caption, kReportMenusContext});
    }
    return menu;
}

QAction* ReportWindow::addItem(QMenu* menu, const QString& name, const char* caption) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(name);
    if (caption != nullptr) {
        m_captions.push_back({action, caption, kReportMenusContext});
    }
    return action;
}

namespace {

void addSeparator(QMenu* menu, const QString& name) {
    QAction* separator = menu->addSeparator();
    if (!name.isEmpty()) {
        separator->setObjectName(name);
    }
}

}  // namespace

void ReportWindow::buildMenus(const std::function<void(const ReportMenuLayout&)>& zoomMenus) {
    using T = ReportMenuTexts;
    const ReportMenuLayout& names = reportMenuLayout(m_traits.kind);
    // Menus are added in call order, so the bar reads File, then whatever zoomMenus adds, then
    // Help.
    QMenu* file = addMenu(names.file, T::file);
    m_printItem = addItem(file, names.print, T::print);
    m_printItem->setShortcut(QKeySequence::Print);
    connect(m_printItem, &QAction::triggered, this, &ReportWindow::printChart);
    QAction* preview = addItem(file, QStringLiteral("mnuPrintPreview"), T::preview);
    connect(preview, &QAction::triggered, this, &ReportWindow::previewChart);
    m_saveItem = addItem(file, names.save, names.saveCaption);
    m_saveItem->setShortcut(QKeySequence::Save);
    connect(m_saveItem, &QAction::triggered, this, &ReportWindow::saveChartToBitmap);
    if (names.compare) {
        QAction* compare = addItem(file, QStringLiteral("mnuCompareWithDay"), T::compare);
        connect(compare, &QAction::triggered, this, &ReportWindow::compareWithDay);
    }
    addSeparator(file, names.firstSeparator);
    m_summaryItem = addItem(file, names.summary, names.summaryCaption);
    connect(m_summaryItem, &QAction::triggered, this,
            [this] { showSummaryWindow(m_traits.kind, m_session, this); });
    addSeparator(file, names.secondSeparator);
    m_exitItem = addItem(file, names.exit, T::exit);
    connect(m_exitItem, &QAction::triggered, this, &QWidget::close);

    // Each subclass builds its own Zoom menu here, between File and Help.
    zoomMenus(names);

    QMenu* help = addMenu(names.help, T::help);
    m_helpItem = addItem(help, names.helpItem, T::help);
    addSeparator(help, names.helpSeparator);
    m_aboutItem = addItem(help, names.about, T::about);
    m_helpItem->setShortcut(QKeySequence::HelpContents);
    connect(m_helpItem, &QAction::triggered, this,
            [this] { showHelpViewer(m_session.installDir, this); });
    connect(m_aboutItem, &QAction::triggered, this,
            [this] { showAboutBox(m_session.installDir, this); });
}

void ReportWindow::applyDesignSize() {
    // The design sizes are of the client area; adding the menu bar's height gives that area its
    // design size, e.g. a 619x479 client under a 22-pixel menu bar makes a 619x501 window.
    const QSize menus(0, menuBar()->sizeHint().height());
    // expandedTo lets the layout's own minimum win when it needs more than the design minimum.
    setMinimumSize((m_traits.minimumClientSize + menus).expandedTo(minimumSizeHint()));
    resize((m_traits.clientSize + menus).expandedTo(minimumSize()));
    // A hidden window lays out only when shown; do it now so the chart has its size at once.
    layout()->activate();
    centralWidget()->layout()->activate();
}

void ReportWindow::placeBesideAnchor() {
    // Runs once per window and only with an anchor; later loads leave the window where the user
    // put it.
    if (m_placed || !m_anchor) {
        return;
    }
    m_placed = true;
    // The cascade step is used up even if the fallback below is taken.
    const int index = nextCascadeStep();
    QWidget* main = m_anchor->window();
    const QScreen* screen = main->screen();
    if (!screen) {
        move(main->frameGeometry().topLeft() + QPoint(40, 40));
        return;
    }
    // Placed by its frame, which the main window's own frame tells before this one has any.
    const QSize decoration = main->frameGeometry().size() - main->geometry().size();
    const QRect at = cascadePlacement(screen->availableGeometry(), main->frameGeometry(),
                                      size() + decoration, index);
    // cascadePlacement may shrink the rectangle to fit the screen; it is turned back into a client
    // size but never below the minimum.
    const QSize client = (at.size() - decoration).expandedTo(minimumSize());
    if (client != size()) {
        resize(client);
    }
    move(at.topLeft());
}

int ReportWindow::seriesOfBox(int box) const {
    const auto it = m_boxSeries.find(box);
    // -1 marks a box with no series; chartContext skips it.
    return it == m_boxSeries.end() ? -1 : it->second;
}

ChartContext ReportWindow::chartContext() const {
    // The day the table was made from: the session may have moved on to another day or zone
    // while a compared window stays.
    ChartContext context = m_dayContext;
    if (m_compare) {
        context.zoneSuffix = QStringLiteral(" (%1)").arg(QString::fromUtf8(m_inputs.zoneId));
    }
    context.shown.clear();
    for (const auto& [box, check] : m_boxes) {
        const int series = seriesOfBox(box);
        if (series >= 0) {
            // The list grows to cover the highest series, new entries shown: boxes for series 0
            // and 3 give four entries, [box 0, true, true, box 3].
            context.shown.resize(std::max<std::size_t>(context.shown.size(), series + 1), true);
            context.shown[series] = check->isChecked();
        }
    }
    return context;
}

ReportInputs ReportWindow::currentInputs() const {
    // Compared by bringUpToDate with the inputs of the last load to decide whether to run again.
    const MinuteWindow window = requestedWindow();
    ReportInputs inputs{m_session.day().day, m_session.day().zone.zone().id()};
    inputs.startMinute = window.startMinute;
    inputs.endMinute = window.endMinute;
    // Only the capacity report sizes ports: another report is not run again for them.
    if (m_traits.kind == ReportKind::Capacity) {
        inputs.portCount = m_session.engine.portCountOverride();
        inputs.target = m_session.engine.blockingTarget();
    }
    return inputs;
}

void ReportWindow::bringUpToDate() {
    // Equal inputs do nothing, so this can be called often at no cost.
    if (currentInputs() != m_inputs) {
        load();
    }
}

void ReportWindow::load() {
    // Placed before the first run, so the window is positioned before its chart is drawn.
    placeBesideAnchor();
    // Stored before updateTitle so the title names the day just loaded.
    m_inputs = currentInputs();
    updateTitle();
    m_table = m_session.engine.run(m_traits.kind, requestedWindow(), &m_progress);
    m_dayContext = dayChartContext(m_session.day(), m_session.engine.portCountSource());
    if (!m_table.error.isEmpty()) {
        // The error is appended to the kind's load-error text; the drawing still goes on with the
        // table returned.
        m_session.prompt.warning(translated(m_traits.loadError) + m_table.error);
    }
    // afterRun comes before the draw, so a hook can close a summary of the previous table or
    // explain an empty chart first.
    afterRun();
    tableChanged();
    m_progress.begin(translated(m_traits.generating), 1);
    // Lets the progress text show before the redraw starts.
    m_progress.yield();
    redraw();
    m_progress.setValue(1);
    m_progress.end();
}

void ReportWindow::reloadInPlace() {
    // Does nothing before the first draw; the run here passes no progress sink, so it stays
    // silent.
    if (!m_drawn) {
        return;
    }
    m_inputs = currentInputs();
    m_table = m_session.engine.run(m_traits.kind, requestedWindow());
    // The previous live time is kept so afterLiveRefresh can move the view along by the minutes
    // gained.
    const std::optional<QTime> before = m_dayContext.liveAsOf;
    m_dayContext = dayChartContext(m_session.day(), m_session.engine.portCountSource());
    tableChanged();
    // The navigation of the per-axis windows carries over a redraw of the same axis.
    redrawInPlace();
    afterLiveRefresh(before);
}

void ReportWindow::setLiveMark(const QString& mark) {
    // The label is made only when the first non-empty mark arrives; an empty mark before then
    // changes nothing.
    if (!m_liveMark) {
        if (mark.isEmpty()) {
            return;
        }
        m_liveMark = new QLabel(this);
        m_liveMark->setObjectName(QStringLiteral("lblLive"));
        statusBar()->addPermanentWidget(m_liveMark);
    }
    m_liveMark->setText(mark);
    // An empty mark hides the whole status bar, and liveMark then reports empty.
    statusBar()->setVisible(!mark.isEmpty());
}

QString ReportWindow::liveMark() const {
    return m_liveMark && statusBar()->isVisible() ? m_liveMark->text() : QString();
}

void ReportWindow::redraw() {
    const ChartContext context = chartContext();
    ChartModel model = chartModel(m_table, context);
    if (m_compare) {
        // The compared day is added to the model before the chart gets it, using the same shown
        // series as the main lines.
        addComparison(model, m_traits.kind, context.day, *m_compare, context.shown);
    }
    m_chart->setModel(std::move(model));
    for (const auto& [box, check] : m_boxes) {
        // Visibility is set again from the boxes after the new model is in place.
        m_chart->setSeriesShown(seriesOfBox(box), check->isChecked());
    }
    m_drawn = true;
    // m_drawn is set before the hook, so afterDraw may rely on it.
    afterDraw();
}

void ReportWindow::redrawInPlace() {
    const double first = m_chart->xAxisMin();
    const double last = m_chart->xAxisMax();
    redraw();
    // Set after redraw and its afterDraw have run, so the range shown before wins over any range
    // the hook set.
    m_chart->setXRange(first, last);
}

void ReportWindow::compareWithDay() {
    const QDate loaded = m_dayContext.day;
    // The days of the zone the window shows, which a compared window keeps.
    const QTimeZone shownZone(m_inputs.zoneId);
    // A window whose stored zone id is not valid falls back to the session's zone.
    const LocalZone zone = shownZone.isValid() ? LocalZone(shownZone) : m_session.zone;
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("dlgCompareWithDay"));
    dialog->setWindowTitle(tr("Compare with day"));
    // open() leaves the dialog modeless-to-the-app and it is freed on close, so nothing here waits
    // for the answer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* picker = new QDateEdit(dialog);
    picker->setObjectName(QStringLiteral("dtpCompareDay"));
    setUpDayPicker(picker, localize::uiLocale());
    // Only days the source has records for can be picked: a day outside them would be drawn
    // as a day without calls. A source that cannot tell its span leaves every day open.
    std::optional<DataSpan> span;
    if (m_session.source.isOpen()) {
        span = m_session.source.dataSpan();
        if (const auto days = coveredDays(span, zone)) {
            picker->setDateRange(days->first, days->second);
        }
    }
    // A window already comparing offers its compared day; otherwise comparedDayOffer picks one
    // from the loaded day and the source's span.
    picker->setDate(m_compare ? m_compare->day : comparedDayOffer(loaded, span, zone));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QPushButton* none = buttons->addButton(tr("No comparison"), QDialogButtonBox::ResetRole);
    auto* form = new QFormLayout(dialog);
    //: label of the day picker; %1 is the loaded day
    form->addRow(tr("Day to draw over %1:").arg(shortDayText(loaded)), picker);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(none, &QPushButton::clicked, dialog, [this, dialog] {
        // Clears the comparison and redraws with the x range kept.
        setComparison(std::nullopt);
        dialog->accept();
    });
    // The zone is captured by value, so the day is read in the zone the window shows even if the
    // session's zone changes meanwhile.
    connect(buttons, &QDialogButtonBox::accepted, dialog, [this, dialog, picker, zone] {
        const QDate day = picker->date();
        // The dialog is closed before the read, so the prompt below is not stacked on top of it.
        dialog->accept();
        QString why;
        m_progress.begin(tr("Reading %1...").arg(isoDayText(day)), 0);
        m_progress.yield();
        std::optional<DayResult> other = m_session.dayResult(day, zone, &why);
        m_progress.end();
        if (!other) {
            m_session.prompt.warning(tr("The day %1 could not be read from the source: %2. "
                                        "Check that the source is still open and try again.")
                                         .arg(isoDayText(day), why));
            // On failure the previous comparison, if any, stays drawn.
            return;
        }
        setComparison(std::move(other));
    });
    dialog->open();
}

void ReportWindow::setComparison(std::optional<DayResult> other) {
    m_compare = std::move(other);
    // The title goes first so it already names the new compared day when the chart is drawn.
    updateTitle();
    redrawInPlace();
}

void ReportWindow::seriesBoxClicked(int box, bool checked) {
    // Visibility changes at once; the full redraw follows only once a chart has been drawn.
    m_chart->setSeriesShown(seriesOfBox(box), checked);
    if (m_drawn) {
        // The peak named is one of the series shown; a compared line sums the types shown.
        redrawInPlace();
    }
}

void ReportWindow::printChart() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    // Cancelling the printer choice prints nothing.
    if (!m_session.prompt.choosePrinter(printer)) {
        return;
    }
    QString error;
    if (!m_chart->printTo(printer, &error)) {
        m_session.prompt.warning(tr("Error in PrintChart routine: %1").arg(error));
    }
}

void ReportWindow::previewChart() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    // The preview draws through the very call that prints, so what it shows is what prints.
    m_session.prompt.previewPrint(printer, [this](QPrinter& target) {
        QString error;
        if (!m_chart->printTo(target, &error)) {
            m_session.prompt.warning(tr("Error in PrintChart routine: %1").arg(error));
        }
    });
}

QString ReportWindow::defaultBitmapName() const {
    QDate day = m_session.day().day;
    if (!day.isValid()) {
        // With no valid loaded day, today's date names the file.
        day = QDate::currentDate();
    }
    // ISO dates: the files of a folder sort by their day.
    return QStringLiteral("%1%2.png").arg(m_traits.bitmapPrefix, day.toString(Qt::ISODate));
}

void ReportWindow::saveChartToBitmap() {
    // The lambda's result and error text go back to saveFromWindow, which reports a failed write.
    saveFromWindow(
        this, m_session.prompt,
        {SaveKind::ChartImage, translated(m_traits.saveCaption), defaultBitmapName()},
        [this](const QString& path, QString* error) { return m_chart->saveToFile(path, error); });
}

// --- TimeAxisReportWindow --------------------------------------------------------------------

TimeAxisReportWindow::TimeAxisReportWindow(Session& session, ProgressSink& progress,
                                           QWidget* anchor, ReportWindowTraits traits)
    : ReportWindow(session, progress, anchor, std::move(traits)) {
    // The Zoom menu gets the layout's name and its four levels, between File and Help.
    buildMenus([this](const ReportMenuLayout& names) {
        addZoomItems(addMenu(names.zoom, ReportMenuTexts::zoom), names.zoomLevels);
    });
}

void TimeAxisReportWindow::addZoomItems(QMenu* menu, const std::array<const char*, 4>& captions) {
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    // Item i is named mnuZoom_i and selects zoom level i; the group keeps a single one checked.
    for (int i = 0; i < int(captions.size()); ++i) {
        QAction* item = addItem(menu, QStringLiteral("mnuZoom_%1").arg(i), captions[i]);
        item->setCheckable(true);
        group->addAction(item);
        zoomItems.append(item);
        connect(item, &QAction::triggered, this, [this, i] { zoomTo(i); });
    }
    menu->addSeparator();
    goToPeakItem = addItem(menu, QStringLiteral("mnuGoToPeak"), ReportMenuTexts::goToPeak);
    goToPeakItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    // Disabled until afterDraw finds a peak in the model.
    goToPeakItem->setEnabled(false);
    connect(goToPeakItem, &QAction::triggered, this, &TimeAxisReportWindow::goToPeak);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        // apply sets the scroll bar's value, which emits this signal; the flag keeps that from
        // coming back as a scroll.
        if (!m_applying) {
            scrollTo(value);
        }
    });
    connect(m_chart, &ReportChart::scrollRequested, this, [this](double share) {
        if (m_nav.scrollEnabled) {
            // Requests from the chart are ignored when the current zoom leaves nothing to scroll.
            apply(timeScrollShare(m_nav, share, m_scrollCarry));
        }
    });
    connect(m_chart, &ReportChart::zoomRequested, this,
            [this](int steps, PointerSpot spot) { zoomAround(m_nav.zoomIndex + steps, spot); });
}

void TimeAxisReportWindow::apply(const TimeAxisStep& step) {
    // m_nav is the one source of truth; the scroll bar, the zoom checks and the chart's x range
    // are all set from it here.
    m_nav = step.state;
    m_applying = true;
    m_scrollBar->setRange(0, m_nav.maximum());
    m_scrollBar->setPageStep(m_nav.largeChange);
    m_scrollBar->setSingleStep(m_nav.smallChange);
    m_scrollBar->setValue(m_nav.value);
    m_scrollBar->setEnabled(m_nav.scrollEnabled);
    m_applying = false;
    for (int i = 0; i < zoomItems.size(); ++i) {
        zoomItems[i]->setChecked(i == m_nav.zoomIndex);
    }
    m_chart->setXRange(step.range.min, step.range.max);
}

void TimeAxisReportWindow::zoomTo(int index) {
    apply(timeZoom(m_nav, index));
}

void TimeAxisReportWindow::zoomAround(int index, PointerSpot spot) {
    // A zoom starts any carried scroll remainder afresh.
    m_scrollCarry = 0;
    // Out-of-range levels are clamped: level 3 plus 2 steps becomes kLevelCount - 1.
    apply(timeZoomAround(m_nav, std::clamp(index, 0, TimeAxisState::kLevelCount - 1), spot));
}

void TimeAxisReportWindow::scrollTo(int value) {
    apply(timeScroll(m_nav, value));
}

void TimeAxisReportWindow::goToPeak() {
    // No peak in the model does nothing.
    if (const std::optional<ChartPeak>& peak = m_chart->model().peak) {
        apply(timeCentreOn(m_nav, peak->category));
    }
}

void TimeAxisReportWindow::afterDraw() {
    goToPeakItem->setEnabled(m_chart->model().peak.has_value());
    if (!m_started) {
        m_started = true;
        // The first draw opens at the live minute when the day is live, or at timeOpening's
        // default otherwise.
        apply(timeOpening(liveMinute(chartContext().liveAsOf)));
    } else {
        // Later draws keep the zoom and position, passed again through timeScroll.
        apply(timeScroll(m_nav, m_nav.value));
    }
}

void TimeAxisReportWindow::afterLiveRefresh(std::optional<QTime> before) {
    const std::optional<int> was = liveMinute(before);
    const std::optional<int> now = liveMinute(chartContext().liveAsOf);
    // The view follows only when the day was live before and still is.
    if (was && now) {
        apply(timeFollow(m_nav, *was, *now));
    }
}

// --- PortAxisReportWindow --------------------------------------------------------------------

PortAxisReportWindow::PortAxisReportWindow(Session& session, ProgressSink& progress,
                                           QWidget* anchor, ReportWindowTraits traits,
                                           TimeRangeSource range)
    : ReportWindow(session, progress, anchor, std::move(traits)), m_range(std::move(range)) {
    const QString array = QStringLiteral("chkESeries1");
    // These captions use the PortAxisReportWindow context, so every port-axis report shares their
    // translations.
    const char* const captions[] = {
        QT_TRANSLATE_NOOP("PortAxisReportWindow", "Inbound Calls"),
        QT_TRANSLATE_NOOP("PortAxisReportWindow", "MWI Dialouts"),
        QT_TRANSLATE_NOOP("PortAxisReportWindow", "Notification Dialouts"),
        QT_TRANSLATE_NOOP("PortAxisReportWindow", "TRAP Dialouts")};
    for (int type = 0; type < 4; ++type) {
        callTypeBoxes[type] =
            addSeriesBox(array, type, type, captions[type], true, "PortAxisReportWindow");
    }

    auto* orderBox = new QWidget(centralWidget());
    auto* row = new QHBoxLayout(orderBox);
    row->setContentsMargins(0, 0, 0, 0);
    m_orderLabel = new QLabel(orderBox);
    portOrderBox = new QComboBox(orderBox);
    portOrderBox->setObjectName(QStringLiteral("cboPortOrder"));
    // Item data carries the PortOrder, so lookups work whatever the item position.
    portOrderBox->addItem(QString(), int(PortOrder::Name));
    portOrderBox->addItem(QString(), int(PortOrder::Busiest));
    m_orderLabel->setBuddy(portOrderBox);
    row->addWidget(m_orderLabel);
    row->addWidget(portOrderBox);
    addToTopRow(orderBox);
    // activated fires only on user choice, so setPortOrder setting the index itself does not loop
    // back here.
    connect(portOrderBox, &QComboBox::activated, this,
            [this](int index) { setPortOrder(PortOrder(portOrderBox->itemData(index).toInt())); });
    // The Zoom menu takes the layout's 24-port caption; its name is fixed inside addZoomMenu.
    buildMenus([this](const ReportMenuLayout& names) { addZoomMenu(names.zoom24Ports); });
}

void PortAxisReportWindow::retranslateUi() {
    ReportWindow::retranslateUi();
    m_orderLabel->setText(tr("&Order of ports:"));
    portOrderBox->setItemText(portOrderBox->findData(int(PortOrder::Name)), tr("By name"));
    portOrderBox->setItemText(portOrderBox->findData(int(PortOrder::Busiest)), tr("Busiest first"));
}

void PortAxisReportWindow::addZoomMenu(const char* item24Caption) {
    zoomMenu = addMenu(QStringLiteral("mnuZoom"), ReportMenuTexts::zoom);
    allPortsItem = addItem(zoomMenu, QStringLiteral("mnuZoomNone"), ReportMenuTexts::noZoom);
    ports24Item = addItem(zoomMenu, QStringLiteral("mnuZoom24Ports"), item24Caption);
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (QAction* item : {allPortsItem, ports24Item}) {
        item->setCheckable(true);
        group->addAction(item);
    }
    allPortsItem->setChecked(true);
    connect(allPortsItem, &QAction::triggered, this, &PortAxisReportWindow::showAllPorts);
    connect(ports24Item, &QAction::triggered, this, &PortAxisReportWindow::show24Ports);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        // m_navigation is false until afterDraw finds enough ports to navigate, so scroll input is
        // ignored until then.
        if (!m_applying && m_navigation) {
            scrollTo(value);
        }
    });
    connect(m_chart, &ReportChart::scrollRequested, this, [this](double share) {
        if (m_navigation && m_nav.zoom24) {
            apply(portScrollShare(m_nav, share, m_scrollCarry));
        }
    });
    connect(m_chart, &ReportChart::zoomRequested, this, [this](int steps, PointerSpot spot) {
        // Any zoom-out goes back to all ports; a zoom-in acts only when not already at 24 ports.
        if (steps < 0) {
            showAllPorts();
        } else if (m_navigation && !m_nav.zoom24) {
            m_scrollCarry = 0;
            apply(portZoom24Around(m_nav, spot));
        }
    });
    // Menu and scroll bar start disabled; afterDraw turns them on when the port count allows.
    zoomMenu->menuAction()->setEnabled(false);
    m_scrollBar->setEnabled(false);
}

void PortAxisReportWindow::apply(const PortAxisStep& step) {
    m_nav = step.state;
    allPortsItem->setChecked(!m_nav.zoom24);
    ports24Item->setChecked(m_nav.zoom24);
    m_applying = true;
    // Clamped so the range is never negative and the page step is at least 1.
    m_scrollBar->setRange(0, std::max(m_nav.maximum(), 0));
    m_scrollBar->setPageStep(std::max(m_nav.largeChange, 1));
    m_scrollBar->setSingleStep(m_nav.smallChange);
    m_scrollBar->setValue(m_nav.value);
    m_scrollBar->setEnabled(m_nav.scrollEnabled);
    m_applying = false;
    m_chart->setXRange(step.range.min, step.range.max);
}

void PortAxisReportWindow::showAllPorts() {
    if (m_navigation) {
        apply(portZoomNone(m_nav));
    }
}

void PortAxisReportWindow::show24Ports() {
    if (m_navigation) {
        apply(portZoom24(m_nav));
    }
}

void PortAxisReportWindow::scrollTo(int value) {
    if (m_navigation) {
        apply(portScroll(m_nav, value));
    }
}

void PortAxisReportWindow::setPortOrder(PortOrder order) {
    if (portOrderBox) {
        portOrderBox->setCurrentIndex(portOrderBox->findData(int(order)));
    }
    // Only a real change redraws; the combo is set either way so it matches an order set from
    // code.
    if (order != m_order) {
        m_order = order;
        // A full redraw: afterDraw then rebuilds navigation for the reordered ports.
        redraw();
    }
}

void PortAxisReportWindow::refresh(TimeRangeSource range) {
    m_range = std::move(range);
    // Runs the report again only if the new range changes the minute window.
    bringUpToDate();
}

std::pair<QTime, QTime> PortAxisReportWindow::timeRange() const {
    // With no range source the whole day is used.
    return m_range ? m_range() : std::pair{QTime(0, 0), QTime(23, 59, 59)};
}

MinuteWindow PortAxisReportWindow::requestedWindow() const {
    const auto [start, end] = timeRange();
    // Seconds are dropped: 08:30 to 17:45:59 gives the minutes 510 to 1065.
    return {start.hour() * 60 + start.minute(), end.hour() * 60 + end.minute()};
}

ChartContext PortAxisReportWindow::chartContext() const {
    ChartContext context = ReportWindow::chartContext();
    std::tie(context.from, context.to) = timeRange();
    context.order = m_order;
    return context;
}

void PortAxisReportWindow::afterRun() {
    // Only a newly computed table closes the summary.
    if (m_table.computed) {
        // An open summary shows the table of the previous time window.
        closeSummaryWindow(m_traits.kind);
    }
    if (m_session.day().records.empty()) {
        m_session.prompt.message(noCallsLoadedMessage());
    }
}

void PortAxisReportWindow::afterDraw() {
    const int count = m_chart->model().categoryCount();
    // The 24-port zoom carries over only when the new chart has the same port count; otherwise the
    // view starts unzoomed.
    const bool wasZoomed = m_navigation && m_nav.zoom24 && m_nav.count == count;
    m_navigation = portNavigationAvailable(count);
    zoomMenu->menuAction()->setEnabled(m_navigation);
    if (!m_navigation) {
        m_scrollBar->setEnabled(false);
        // Too few ports to navigate: the chart shows every port and the controls stay off.
        m_chart->setAutoXRange();
        return;
    }
    PortAxisState state = portAxisStart(count);
    if (wasZoomed) {
        state.zoom24 = true;
        // The previous scroll position is kept along with the zoom.
        state.value = m_nav.value;
        apply(portZoom24(state));
    } else {
        apply(portZoomNone(state));
    }
}

}  // namespace tarvelin
