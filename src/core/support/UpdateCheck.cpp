/*
 * Builds tools-site addresses and downloads the catalogue synchronously in a local event loop. It
 * finds the program's entry by its home-page path, reads the version after it and zero-pads both
 * versions so that text comparison orders them. The result is reported through a Prompt. The
 * settings override of the site is read only by configuredToolsSite.
 */
#include "core/support/UpdateCheck.h"

#include "core/support/Prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QSettings>
#include <QTimer>

#include <memory>

namespace tarvelin::updatecheck {

namespace {

// A catalogue is a few hundred kilobytes; anything far larger is not one.
constexpr qint64 kMaxDownloadBytes = 16 * 1024 * 1024;

QString withoutTrailingSlash(QString site) {
    while (site.endsWith(QLatin1Char('/'))) {
        site.chop(1);
    }
    return site;
}

/** The system's proxy settings for this manager only, without changing them program-wide. */
class SystemProxyFactory final : public QNetworkProxyFactory {
public:
    // Asks for the system proxy per request; it is installed only on the manager inside
    // downloadText.
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        return systemProxyForQuery(query);
    }
};

// An empty text is not a number, so an empty component is kept as it is.
bool isAllDigits(const QString& s) {
    if (s.isEmpty()) {
        return false;
    }
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

}  // namespace

QString homePagePath() {
    return QStringLiteral("/Applications/Vrk/Tarvelin/Tarvelin.html");
}
QString cataloguePath() {
    return QStringLiteral("/SiteList/AllDownloads/AllDownloads.XML");
}

QString builtInToolsSite() {
    return withoutTrailingSlash(QStringLiteral(TARVELIN_TOOLS_SITE));
}

QString toolsSiteSettingKey() {
    return QStringLiteral("UpdateCheck/ToolsSite");
}

QString configuredToolsSite(const QSettings& settings) {
    // Trimmed, so a setting holding only spaces counts as empty and the built-in site is used.
    const QString site = settings.value(toolsSiteSettingKey()).toString().trimmed();
    return site.isEmpty() ? builtInToolsSite() : withoutTrailingSlash(site);
}

QString homePageAddress(const QString& toolsSite) {
    return withoutTrailingSlash(toolsSite) + homePagePath();
}

QString catalogueAddress(const QString& toolsSite) {
    return withoutTrailingSlash(toolsSite) + cataloguePath();
}

QString runningVersion() {
    return QStringLiteral("%1.%2.%3")
        .arg(TARVELIN_VERSION_MAJOR)
        .arg(TARVELIN_VERSION_MINOR)
        .arg(TARVELIN_VERSION_PATCH);
}

QString padVersion(const QString& version) {
    // "1.2" is shorter than four characters and gives empty, which checkForUpdatedVersion treats
    // as no version.
    if (version.size() < 4) {
        return {};
    }
    QStringList parts;
    for (const QString& part : version.split(QLatin1Char('.'))) {
        const QString trimmed = part.trimmed();
        if (!isAllDigits(trimmed)) {
            parts << part;  // not a number: kept as it is
            continue;
        }
        // Compared as text, so leading zeros go and the width is at least four digits.
        qsizetype firstSignificant = 0;
        // Strips leading zeros but keeps the last digit: "0034" gives "34" then "0034", "000"
        // gives "0000", and "12345" stays five digits.
        while (firstSignificant < trimmed.size() - 1 &&
               trimmed.at(firstSignificant) == QLatin1Char('0')) {
            ++firstSignificant;
        }
        parts << trimmed.mid(firstSignificant).rightJustified(4, QLatin1Char('0'));
    }
    QString padded = parts.join(QLatin1Char('.'));
    // A trailing dot leaves an empty last part: "1.2." joins as "0001.0002." and is chopped to
    // "0001.0002".
    if (padded.endsWith(QLatin1Char('.'))) {
        padded.chop(1);
    }
    return padded;
}

QString downloadText(const QString& address, int accessType, int timeoutMs) {
    const QUrl url(address);
    // A malformed or relative address fails before any network use.
    if (!url.isValid() || url.scheme().isEmpty()) {
        return {};
    }

    QNetworkAccessManager manager;
    if (accessType == 1) {
        manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    } else {
        manager.setProxyFactory(new SystemProxyFactory);
    }

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("HTTP Generic"));
    // Declared after the manager, so the reply is destroyed before the manager.
    std::unique_ptr<QNetworkReply> reply(manager.get(request));

    QByteArray body;
    bool tooLarge = false;
    QEventLoop loop;
    // Chunks are gathered as they arrive; passing the limit aborts the reply, which then finishes
    // and ends the loop.
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        if (body.size() > kMaxDownloadBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    // At the deadline the reply is aborted, ends with an error and the result is empty.
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { reply->abort(); });
    deadline.start(timeoutMs);

    // Repaints go on while we wait; clicks do not, so the check cannot start twice.
    if (!reply->isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    deadline.stop();

    if (tooLarge || reply->error() != QNetworkReply::NoError) {
        return {};
    }
    // Collects any data still unread when the reply finished.
    body += reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 means there was no HTTP status and is accepted; otherwise only 2xx passes.
    if (status != 0 && (status < 200 || status > 299)) {
        return {};
    }
    return QString::fromUtf8(body);
}

QString latestVersion(const QString& home, const QString& toolsSite, int timeoutMs) {
    // The home page's path is what follows the scheme and host of its address.
    const QUrl homeUrl(home);
    // Scheme and authority are needed to split off the path.
    if (!homeUrl.isValid() || homeUrl.scheme().isEmpty() || homeUrl.authority().isEmpty()) {
        return {};
    }
    const QString origin = homeUrl.scheme() + QStringLiteral("://") + homeUrl.authority();
    // Case is ignored because QUrl may normalise the host's case; home must be longer than the
    // origin, so it has a path.
    if (home.size() <= origin.size() || !home.startsWith(origin, Qt::CaseInsensitive)) {
        return {};
    }

    // Always uses the system proxy; text shorter than ten characters counts as unreadable.
    const QString text = downloadText(catalogueAddress(toolsSite), 0, timeoutMs);
    if (text.size() < 10) {
        return {};
    }

    // The home path wrapped as "^/Applications/Vrk/Tarvelin/Tarvelin.html^ifram_a" is searched for
    // case-sensitively.
    const QString key = QLatin1Char('^') + home.mid(origin.size()) + QStringLiteral("^ifram_a");
    const qsizetype keyAt = text.indexOf(key);
    if (keyAt < 0) {
        return {};
    }
    const QString cell = QStringLiteral("<cell>");
    const qsizetype cellAt = text.indexOf(cell, keyAt);
    if (cellAt < 0) {
        return {};
    }

    QString version;
    // Takes digits and dots up to the first other character: "<cell>1.0.34</cell>" gives "1.0.34",
    // which pads to "0001.0000.0034".
    for (qsizetype i = cellAt + cell.size(); i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!c.isDigit() && c != QLatin1Char('.')) {
            break;
        }
        version += c;
    }
    return padVersion(version);
}

void checkForUpdatedVersion(const QString& home, Prompt& prompt, const CheckOptions& options) {
    const QString site = withoutTrailingSlash(options.toolsSite);
    const QString latest = latestVersion(home, site, options.timeoutMs);
    const QString current = padVersion(options.runningVersion);
    // downloadFinished runs before any message, even when the download failed.
    if (options.downloadFinished) {
        options.downloadFinished();
    }

    if (latest.isEmpty()) {
        //: %1 is the address of the tools site
        prompt.warning(QCoreApplication::translate(
                           "UpdateCheck",
                           "Unable to contact application home page to check for version.  You "
                           "can access the home page and check for updated versions of all "
                           "Brevand Halcyra tools by going to %1")
                           .arg(site));
        return;
    }
    // Padding makes text order follow numbers: unpadded, "1.0.100" sorts before "1.0.34". An empty
    // current version sorts before any latest version, so it gets the offer.
    if (QString::compare(current, latest, Qt::CaseSensitive) < 0) {
        //: %1 is the address of the tools site
        const PromptAnswer answer = prompt.message(
            QCoreApplication::translate("UpdateCheck",
                                        "An updated version of this tool is available on %1.  "
                                        "Click OK to open the application home page now")
                .arg(site),
            QCoreApplication::translate("UpdateCheck", "Updated version is available"),
            PromptButtons::OkCancel);
        // The page opens only on Ok and only when the caller supplied openUrl.
        if (answer == PromptAnswer::Ok && options.openUrl) {
            options.openUrl(QUrl(home));
        }
        return;
    }
    // Reached when the running version is equal to the latest or newer.
    prompt.message(QCoreApplication::translate(
        "UpdateCheck", "You have the most up to date version of this tool installed"));
}

bool runTestBatch(const QString& home, const QString& installDir, const QString& version) {
    const QString batch = QDir(installDir).filePath(QStringLiteral("test.bat"));
    if (!QFileInfo(batch).isFile()) {
        return false;
    }
    // Started detached with its arguments passed directly and installDir as the working folder;
    // the result is whether it started.
    return QProcess::startDetached(batch, {version, home}, installDir);
}

}  // namespace tarvelin::updatecheck
