#include "ui/common/SavedNotice.h"

#include "core/support/Prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>
#include <QToolButton>

namespace tarvelin {

void showSavedNotice(QMainWindow* window, Prompt& prompt, const QString& path) {
    QStatusBar* bar = window->statusBar();
    auto* label = bar->findChild<QLabel*>(QStringLiteral("lblSaved"));
    auto* button = bar->findChild<QToolButton*>(QStringLiteral("cmdOpenFolder"));
    if (label == nullptr) {
        label = new QLabel(bar);
        label->setObjectName(QStringLiteral("lblSaved"));
        button = new QToolButton(bar);
        button->setObjectName(QStringLiteral("cmdOpenFolder"));
        button->setAutoRaise(true);
        bar->addWidget(label);
        bar->addWidget(button);
    }
    const QFileInfo file(path);
    //: status bar after a save; %1 is the file's name
    label->setText(QCoreApplication::translate("SavedNotice", "Saved %1").arg(file.fileName()));
    label->setToolTip(QDir::toNativeSeparators(file.absoluteFilePath()));
    button->setText(QCoreApplication::translate("SavedNotice", "Open folder"));
    // One connection at a time: the button opens the folder of the latest save.
    QObject::disconnect(button, &QToolButton::clicked, nullptr, nullptr);
    QObject::connect(button, &QToolButton::clicked, button,
                     [&prompt, folder = file.absolutePath()] { prompt.showFolder(folder); });
    label->show();
    button->show();
}

}  // namespace tarvelin
