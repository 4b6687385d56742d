/*
 * Shows the program's help page, Tarvelin.htm in the install folder, in a text browser that fills
 * the dialog less fixed margins. showPage checks for the file on each call and, when it is
 * missing, shows a translated note with the folder path instead. It records that in m_pageMissing,
 * which retranslateUi reads to decide whether the note must be rebuilt on a language change. Every
 * size is kept in twips and converted to pixels for this window. Closing the dialog deletes it.
 */
#include "ui/windows/frmHelp.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

#include <cmath>

#include "ui/common/Twips.h"

namespace tarvelin {

frmHelp::frmHelp(const QString& installDir, QWidget* parent)
    : QDialog(parent), m_installDir(installDir) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // Closing deletes the dialog together with its browser.
    setAttribute(Qt::WA_DeleteOnClose);

    helpBrowser = new QTextBrowser(this);
    helpBrowser->setObjectName(QStringLiteral("browserHelp"));
    helpBrowser->setOpenExternalLinks(true);

    // The minimum and starting sizes are given in twips and converted through twips() for this
    // window.
    setMinimumSize(twips(kMinWidthTwips), twips(kMinHeightTwips));
    resize(twips(11000), twips(9600));
    // showPage must run before retranslateUi, which reads the m_pageMissing flag it sets.
    showPage();
    retranslateUi();
}

void frmHelp::retranslateUi() {
    setWindowTitle(tr("Tarvelin for Ostrelle"));
    // The help page is in one language; only the program's own note about it follows.
    if (m_pageMissing) {
        showPage();
    }
}

void frmHelp::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
    // The base handler still runs for every change event, not only language changes.
    QDialog::changeEvent(event);
}

QUrl frmHelp::helpPageUrl(const QString& installDir) {
    // The page name is resolved against the install folder; absoluteFilePath also makes a relative
    // installDir absolute.
    return QUrl::fromLocalFile(QDir(installDir).absoluteFilePath(QStringLiteral("Tarvelin.htm")));
}

int frmHelp::twips(int value) const {
    return twipsToPixels(this, value);
}

void frmHelp::showPage() {
    const QUrl page = helpPageUrl(m_installDir);
    // Checked on every call, so a page removed or restored since the last show is noticed; a
    // directory with the page's name counts as missing.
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
    // m_pageMissing stays false on this path, so later language changes leave the loaded page
    // alone.
    helpBrowser->setSource(page);
}

void frmHelp::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    fitBrowser();
}

void frmHelp::fitBrowser() {
    // While minimized no layout is done.
    if (isMinimized()) {
        return;
    }
    const int minWidth = twips(kMinWidthTwips);
    const int minHeight = twips(kMinHeightTwips);
    // The window is kept at least at the minimum size: if it is narrower than 2500 twips in
    // pixels, w is raised to that width and the window resized.
    const int w = std::max(width(), minWidth);
    const int h = std::max(height(), minHeight);
    if (w != width() || h != height()) {
        // The minimum is set again because the twips conversion can give different pixel values
        // than when it was first set.
        setMinimumSize(minWidth, minHeight);  // the screen may have changed
        resize(w, h);
    }
    // The browser sits 50 twips from the left and 1 from the top, and is 200 twips narrower and
    // 400 twips shorter than the window, all converted to pixels.
    helpBrowser->setGeometry(twips(kBrowserLeftTwips), twips(kBrowserTopTwips),
                             w - twips(kWidthMarginTwips), h - twips(kHeightMarginTwips));
}

}  // namespace tarvelin
