/*
 * Shows the install folder's help page, in the present program language, in a browser that fills a
 * dialog which is deleted when closed. The constructor builds the browser and loads the page at
 * once. A language change runs retranslateUi, which loads the page again when the address for the
 * new language differs from the one shown, or when the last attempt found no file. showPage checks
 * the file on disk first and records the result in m_pageMissing, so a missing page gets a note
 * naming the folder instead of a browser load.
 */
#include "ui/windows/HelpWindow.h"

#include "core/support/Localize.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tarvelin {

HelpWindow::HelpWindow(const QString& installDir, QWidget* parent)
    : QDialog(parent), m_installDir(installDir) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // Closing destroys the dialog, so whoever keeps a pointer to it must be able to see it gone.
    setAttribute(Qt::WA_DeleteOnClose);

    helpBrowser = new QTextBrowser(this);
    helpBrowser->setObjectName(QStringLiteral("browserHelp"));
    helpBrowser->setOpenExternalLinks(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(helpBrowser);
    setMinimumSize(kMinimumSize);
    resize(kOpeningSize);
    // After this load, retranslateUi finds the source already matching and loads nothing again,
    // unless the page was missing, in which case it rebuilds the note in the new language.
    showPage();
    retranslateUi();
}

void HelpWindow::retranslateUi() {
    setWindowTitle(tr("Tarvelin for Ostrelle"));
    // Another language may have a page of its own; the note about a missing one follows too.
    if (m_pageMissing || helpBrowser->source() != helpPageUrl(m_installDir)) {
        showPage();
    }
}

void HelpWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
    QDialog::changeEvent(event);
}

QUrl HelpWindow::helpPageUrl(const QString& installDir) {
    return QUrl::fromLocalFile(
        localize::helpPagePath(installDir, localize::programLanguageState().currentLanguage));
}

void HelpWindow::showPage() {
    const QUrl page = helpPageUrl(m_installDir);
    // The file is checked before any load so the note can be shown in its place; the flag makes
    // the next language change try again.
    m_pageMissing = !QFileInfo(page.toLocalFile()).isFile();
    if (m_pageMissing) {
        // What a browser would show: the page is missing, and where it was looked for.
        //: %1 is the program folder
        helpBrowser->setHtml(tr("<h2>Help page not found</h2><p>The help page "
                                "<b>Tarvelin.htm</b> was not found in the program folder:</p>"
                                "<p><tt>%1</tt></p><p>Reinstall Tarvelin to restore it.</p>")
                                 .arg(QDir::toNativeSeparators(m_installDir).toHtmlEscaped()));
        return;
    }
    helpBrowser->setSource(page);
}

}  // namespace tarvelin
