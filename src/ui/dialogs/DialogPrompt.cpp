#include "ui/dialogs/DialogPrompt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QUrl>

namespace tarvelin {

namespace {
QWidget* activeParent(QWidget* preferred) {
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    return preferred;
}
}  // namespace

PromptAnswer DialogPrompt::message(const QString& text, const QString& title,
                                   PromptButtons buttons) {
    QMessageBox box(activeParent(m_parent));
    box.setWindowTitle(title.isEmpty() ? tr("Tarvelin for Ostrelle") : title);
    box.setText(text);
    switch (buttons) {
        case PromptButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            box.setIcon(QMessageBox::Information);
            break;
        case PromptButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setIcon(QMessageBox::Question);
            break;
        case PromptButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setIcon(QMessageBox::Question);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Cancel:
            return PromptAnswer::Cancel;
        case QMessageBox::Yes:
            return PromptAnswer::Yes;
        case QMessageBox::No:
            return PromptAnswer::No;
        default:
            return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Ok;
    }
}

QString DialogPrompt::openFile(const QString& title, const QString& initialPath,
                               const QString& filter) {
    return QFileDialog::getOpenFileName(activeParent(m_parent), title, initialPath, filter);
}

QString DialogPrompt::saveFile(const QString& title, const QString& initialPath,
                               const QString& filter) {
    return QFileDialog::getSaveFileName(activeParent(m_parent), title, initialPath, filter);
}

bool DialogPrompt::choosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, activeParent(m_parent));
    return dialog.exec() == QDialog::Accepted;
}

void DialogPrompt::previewPrint(QPrinter& printer, const std::function<void(QPrinter&)>& paint) {
    QPrintPreviewDialog dialog(&printer, activeParent(m_parent));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* target) { paint(*target); });
    dialog.exec();
}

void DialogPrompt::showFolder(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace tarvelin
