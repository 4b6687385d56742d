/*
 * Answers the program's prompts with Qt dialogs, each parented to the active window when there is
 * one, else to the stored parent. Messages, warnings and questions share one message box whose
 * buttons and icon follow the requested buttons and tone. Notices appear as the passing notice
 * over a visible window, or as a message otherwise. Opening a file can hide files by wildcard
 * through a filter model set on Qt's own dialog.
 */
#include "ui/dialogs/DialogPrompt.h"

#include "ui/common/SavedNotice.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QUrl>

namespace tarvelin {

namespace {
// The active window comes first, so a box appears over whatever window the user is in, even one
// opened after this prompt was made.
QWidget* activeParent(QWidget* preferred) {
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    return preferred;
}

/** Leaves out of a file dialog's list the files whose names match one of the wildcards. */
class HidingFilter : public QSortFilterProxyModel {
public:
    HidingFilter(const QStringList& hiddenNames, QObject* parent) : QSortFilterProxyModel(parent) {
        for (const QString& name : hiddenNames) {
            // Wildcards match the whole file name, ignoring case: a pattern such as *.tmp hides
            // report.TMP.
            m_hidden.append(QRegularExpression::fromWildcard(name, Qt::CaseInsensitive));
        }
    }

protected:
    // Folders always stay listed, so hidden names never block navigation. Files are matched by
    // name alone, without their folder.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files == nullptr) {
            return true;
        }
        const QModelIndex index = files->index(row, 0, parent);
        if (files->isDir(index)) {
            return true;
        }
        const QString name = files->fileName(index);
        for (const QRegularExpression& hidden : m_hidden) {
            if (hidden.match(name).hasMatch()) {
                return false;
            }
        }
        return true;
    }

private:
    QList<QRegularExpression> m_hidden;
};

}  // namespace

PromptAnswer DialogPrompt::message(const QString& text, const QString& title,
                                   PromptButtons buttons) {
    return show(text, title, buttons, PromptTone::Information);
}

void DialogPrompt::warning(const QString& text) {
    show(text, {}, PromptButtons::Ok, PromptTone::Warning);
}

void DialogPrompt::notice(const QString& text) {
    QWidget* window = activeParent(m_parent);
    // With no active or stored window, or with that window hidden, there is nowhere to put the
    // notice, so a modal message shows the text.
    if (window == nullptr || !window->window()->isVisible()) {
        message(text, {}, PromptButtons::Ok);
        return;
    }
    showPassingNotice(window->window(), *this, text);
}

PromptAnswer DialogPrompt::show(const QString& text, const QString& title, PromptButtons buttons,
                                PromptTone tone) {
    QMessageBox box(activeParent(m_parent));
    // An empty title falls back to the program's name.
    box.setWindowTitle(title.isEmpty() ? tr("Tarvelin for Ostrelle") : title);
    box.setText(text);
    switch (buttons) {
        case PromptButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            // Only the single-button box takes its icon from the tone; two-button boxes always
            // show the question icon.
            box.setIcon(tone == PromptTone::Warning ? QMessageBox::Warning
                                                    : QMessageBox::Information);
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
            // Any other result reads as No for a yes/no question and as Ok otherwise.
            return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Ok;
    }
}

QString DialogPrompt::openFile(const QString& title, const QString& initialPath,
                               const QString& filter) {
    return QFileDialog::getOpenFileName(activeParent(m_parent), title, initialPath, filter);
}

QString DialogPrompt::openFileHiding(const QString& title, const QString& initialPath,
                                     const QString& filter, const QStringList& hiddenNames) {
    QFileDialog dialog(activeParent(m_parent), title, initialPath, filter);
    dialog.setObjectName(QStringLiteral("dlgOpenFile"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The proxy model takes effect only in Qt's own dialog, not in a native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new HidingFilter(hiddenNames, &dialog));
    // A cancelled dialog, or one accepted with no selection, gives an empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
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
    // Capturing paint by reference holds because exec runs the whole preview before this function
    // returns.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* target) { paint(*target); });
    dialog.exec();
}

void DialogPrompt::showFolder(const QString& path) {
    // A local folder URL opens in the desktop's file manager.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace tarvelin
