#include "ui/common/SavedNotice.h"

#include "core/support/Prompt.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolButton>

namespace tarvelin {

SavedNotice::SavedNotice(Prompt& prompt, QWidget* parent) : QWidget(parent), m_prompt(prompt) {
    setObjectName(QStringLiteral("savedNotice"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lblSaved"));
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("cmdOpenFolder"));
    m_button->setAutoRaise(true);
    row->addWidget(m_label);
    row->addWidget(m_button);
    connect(m_button, &QToolButton::clicked, this,
            [this] { m_prompt.showFolder(QFileInfo(m_path).absolutePath()); });
}

void SavedNotice::setPath(const QString& path) {
    m_path = path;
    retranslateUi();
}

void SavedNotice::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
    QWidget::changeEvent(event);
}

void SavedNotice::retranslateUi() {
    //: status bar after a save; %1 is the file's name
    m_label->setText(tr("Saved %1").arg(QFileInfo(m_path).fileName()));
    m_button->setText(tr("Open folder"));
}

void showSavedNotice(QMainWindow* window, Prompt& prompt, const QString& path) {
    QStatusBar* bar = window->statusBar();
    auto* notice = bar->findChild<SavedNotice*>();
    if (notice == nullptr) {
        notice = new SavedNotice(prompt, bar);
        bar->addWidget(notice);
    }
    notice->setPath(path);
    notice->show();
}

}  // namespace tarvelin
