/*
 * Provides the menu entry and the start-up hook for the update check; both read the tools site
 * from the user-scope settings.
 */
#include "ui/common/UpdateCheckMenu.h"

#include "core/support/UpdateCheck.h"

#include <QApplication>
#include <QDesktopServices>
#include <QSettings>

namespace tarvelin {

namespace {

QString toolsSiteFromUserSettings() {
    const QSettings settings(QSettings::UserScope);
    return updatecheck::configuredToolsSite(settings);
}

}  // namespace

void checkForUpdatedVersionFromMenu(Prompt& prompt) {
    updatecheck::CheckOptions options;
    options.toolsSite = toolsSiteFromUserSettings();
    options.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    // The hourglass covers the download only; the answer is shown with the normal pointer.
    bool waiting = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The flag makes the cursor restore happen once, whether or not the check reports the end of
    // the download.
    options.downloadFinished = [&waiting] {
        if (waiting) {
            QApplication::restoreOverrideCursor();
            waiting = false;
        }
    };
    updatecheck::checkForUpdatedVersion(updatecheck::homePageAddress(options.toolsSite), prompt,
                                        options);
    // Covers a check that returned without reporting the end of the download; after an earlier
    // report this call does nothing.
    options.downloadFinished();
}

void runStartupBatch(const QString& installDir) {
    updatecheck::runTestBatch(updatecheck::homePageAddress(toolsSiteFromUserSettings()),
                              installDir);
}

}  // namespace tarvelin
