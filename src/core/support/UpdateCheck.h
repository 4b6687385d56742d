#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QSettings;

namespace tarvelin {
class Prompt;
}

/**
 * The update check: reads the tools site's download catalogue, compares the published
 * version with the running one and offers to open the program's home page. Also the
 * start-up hook that runs test.bat from the install folder.
 */
namespace tarvelin::updatecheck {

inline constexpr int kDownloadTimeoutMs = 10000;

/** Path of the program's home page on the tools site. */
QString homePagePath();
/** Path of the download catalogue on the tools site. */
QString cataloguePath();

/** The tools site the build was configured with (scheme and host, no trailing slash). */
QString builtInToolsSite();
/** Settings key of the runtime override of the tools site (user scope). */
QString toolsSiteSettingKey();
/** The tools site from \a settings, or the built-in one when the setting is empty. Called at
    the edge (main window, start-up); the routines below take the value. */
QString configuredToolsSite(const QSettings& settings);

/** \a toolsSite + home-page path. */
QString homePageAddress(const QString& toolsSite);
/** \a toolsSite + catalogue path. */
QString catalogueAddress(const QString& toolsSite);

/** The running version from the build, e.g. "1.0.34". */
QString runningVersion();

/** Every dot-separated component zero-filled to at least four digits: 1.0.34 gives
    0001.0000.0034. Empty for texts shorter than four characters. */
QString padVersion(const QString& version);

/**
 * Downloads \a address and returns the body as text, or an empty string on any failure
 * (no connection, an error status, no answer within \a timeoutMs). Waits in a local event
 * loop that keeps windows repainting but ignores user input. \a accessType 1 connects
 * directly; any other value uses the system's proxy settings.
 */
QString downloadText(const QString& address, int accessType = 0,
                     int timeoutMs = kDownloadTimeoutMs);

/**
 * The padded version that the catalogue on \a toolsSite publishes for the program whose
 * home page is \a home, or empty when the catalogue cannot be read or holds no entry.
 */
QString latestVersion(const QString& home, const QString& toolsSite,
                      int timeoutMs = kDownloadTimeoutMs);

/** What the foreground check needs from its caller. */
struct CheckOptions {
    QString toolsSite;
    QString runningVersion = updatecheck::runningVersion();
    int timeoutMs = kDownloadTimeoutMs;
    /** Opens the home page when the user accepts the update offer. */
    std::function<void(const QUrl&)> openUrl;
    /** Called when the download has ended, before any message is shown. */
    std::function<void()> downloadFinished;
};

/** Runs the check and tells the user the result through \a prompt. */
void checkForUpdatedVersion(const QString& home, Prompt& prompt, const CheckOptions& options);

/**
 * Starts test.bat from \a installDir, when it exists, with the running version and \a home
 * as its two arguments (no shell). Returns whether a program was started; failures are
 * otherwise silent.
 */
bool runTestBatch(const QString& home, const QString& installDir,
                  const QString& version = runningVersion());

}  // namespace tarvelin::updatecheck
