/*
 * Keeps one notice frame per window, made as a direct child on first use and reused after, so each
 * new save or passing text replaces the last. Both show calls set the text, show and place the
 * frame, and start a one-shot timer that hides it. The pointer on the notice stops the timer and
 * leaving restarts it. Event filters on the window and its central widget re-place it on each
 * resize or move while it is visible.
 */
#include "ui/common/SavedNotice.h"

#include "core/support/FileSave.h"
#include "core/support/Prompt.h"

#include <QDir>
#include <QEnterEvent>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace tarvelin {

SavedNotice::SavedNotice(Prompt& prompt, QWidget* window) : QFrame(window), m_prompt(prompt) {
    setObjectName(QStringLiteral("savedNotice"));
    setFrameShape(QFrame::StyledPanel);
    // The colours of a tool tip: plainly a notice, apart from the content under it.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 4, 4);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lblSaved"));
    m_label->setWordWrap(true);
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("cmdOpenFolder"));
    m_button->setAutoRaise(true);
    row->addWidget(m_label);
    row->addWidget(m_button);
    connect(m_button, &QToolButton::clicked, this,
            [this] { m_prompt.showFolder(QFileInfo(m_path).absolutePath()); });
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("savedNoticeTimer"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(kShownMs);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
    window->installEventFilter(this);
    // Resizes and moves of the central widget also re-place the notice, since its geometry is the
    // area that place uses.
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget()) {
        main->centralWidget()->installEventFilter(this);
    }
    hide();
}

void SavedNotice::showPath(const QString& path, SaveKind kind) {
    m_path = path;
    m_kind = kind;
    m_text.clear();
    showNow();
}

void SavedNotice::showText(const QString& text) {
    m_path.clear();
    m_text = text;
    showNow();
}

void SavedNotice::showNow() {
    // The text is set first, so the size that place computes fits the new words.
    retranslateUi();
    show();
    place();
    m_timer->start();
}

bool SavedNotice::eventFilter(QObject* watched, QEvent* event) {
    if (isVisible() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        place();
    }
    return QFrame::eventFilter(watched, event);
}

void SavedNotice::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
    QFrame::changeEvent(event);
}

void SavedNotice::enterEvent(QEnterEvent* event) {
    m_timer->stop();
    QFrame::enterEvent(event);
}

void SavedNotice::leaveEvent(QEvent* event) {
    if (isVisible()) {
        m_timer->start();
    }
    QFrame::leaveEvent(event);
}

void SavedNotice::retranslateUi() {
    // An empty passing text means a save. The label shows the file name by kind, the tool tip
    // holds the full native path, and the folder button is shown.
    const bool saved = m_text.isEmpty();
    m_label->setText(saved ? savedText(m_kind, QFileInfo(m_path).fileName()) : m_text);
    //: the tooltip of the notice after a save; %1 is the file's whole path
    m_label->setToolTip(saved ? tr("Saved as %1").arg(QDir::toNativeSeparators(m_path))
                              : QString());
    m_button->setText(tr("Open folder"));
    m_button->setVisible(saved);
    // The notice is re-placed after a language change, since the new words may change its height.
    if (isVisible()) {
        place();
    }
}

void SavedNotice::place() {
    QWidget* window = parentWidget();
    QRect area = window->rect();
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget()) {
        // The central widget's geometry is in window coordinates and leaves out the status bar, so
        // the notice sits above it.
        area = main->centralWidget()->geometry();
    }
    constexpr int kMargin = 10;
    setMaximumWidth(std::max(area.width() - 2 * kMargin, 0));
    adjustSize();
    // QRect's bottom is top plus height minus one, hence the +1. For example, an area from 0 with
    // height 500 gives y = 490 minus the notice's height.
    move(area.left() + kMargin, area.bottom() + 1 - kMargin - height());
    raise();
}

namespace {

SavedNotice* noticeOf(QWidget* window, Prompt& prompt) {
    auto* notice = window->findChild<SavedNotice*>(QString(), Qt::FindDirectChildrenOnly);
    return notice ? notice : new SavedNotice(prompt, window);
}

}  // namespace

void showSavedNotice(QWidget* window, Prompt& prompt, const QString& path, SaveKind kind) {
    noticeOf(window, prompt)->showPath(path, kind);
}

void showPassingNotice(QWidget* window, Prompt& prompt, const QString& text) {
    noticeOf(window, prompt)->showText(text);
}

}  // namespace tarvelin
