/*
 * Tests the update check against a local HTTP server that serves a small catalogue of tool
 * entries. The check pads version strings, finds the program's row by its home-page path, compares
 * versions, and reports the outcome through a scripted prompt. The tests compare that prompt's
 * recorded text, title and buttons with the expected messages. The server records each request
 * line, or it can accept connections and stay silent, so both an unreachable site and a hung site
 * are seen to end in the same "unable" message. Opening a URL goes through a callback in
 * CheckOptions, so the tests see which address would be opened without starting a browser.
 */
#include "core/support/UpdateCheck.h"
#include "testlib/ScriptedPrompt.h"
#include "testlib/TestFolders.h"

#include <QFile>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarvelin;
using namespace tarvelin::updatecheck;

namespace {

/** A tiny HTTP/1.0 server on 127.0.0.1: answers every request with one fixed response, or
    accepts connections and never answers. */
class LocalHttpServer : public QObject {
public:
    // Answer replies once a request header is complete; Silent keeps each accepted socket open and
    // never writes, so a client can only give up by its own timeout.
    enum class Mode { Answer, Silent };

    // Listens on a port the system picks on the loopback address; site() reports that port.
    explicit LocalHttpServer(Mode mode = Mode::Answer) : m_mode(mode) {
        connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
    }

    // The body is sent byte for byte, with its size as Content-Length; the status defaults to 200
    // OK.
    void setResponse(const QByteArray& body, const QByteArray& status = "200 OK") {
        m_body = body;
        m_status = status;
    }
    QString site() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }
    // The first line of each completed request, in arrival order.
    QStringList requestLines() const { return m_requests; }

private:
    // Drains every pending connection; each socket is parented to the server so it is deleted with
    // it even if it is never answered.
    void accept() {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            if (m_mode == Mode::Silent) {
                continue;  // keeps the connection open and says nothing
            }
            // A request may arrive in several reads, so answer() runs on each readyRead and
            // buffers the bytes per socket.
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    }

    // Adds the new bytes to this socket's buffer and does nothing until the blank line that ends
    // the header has arrived; only then is the request line kept and the fixed response written.
    void answer(QTcpSocket* socket) {
        QByteArray& buffer = m_pending[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n")) {
            return;
        }
        // Everything before the first CRLF, e.g. "GET /SiteList/AllDownloads/AllDownloads.XML
        // HTTP/1.1".
        m_requests << QString::fromLatin1(buffer.left(buffer.indexOf("\r\n")));
        // A complete HTTP/1.0 reply with an explicit length; disconnectFromHost closes only after
        // the queued bytes are written, so the client receives the whole body.
        socket->write("HTTP/1.0 " + m_status + "\r\nContent-Type: text/xml\r\nContent-Length: " +
                      QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
        socket->disconnectFromHost();
    }

    Mode m_mode;
    QTcpServer m_server;
    QByteArray m_body;
    QByteArray m_status;
    QStringList m_requests;
    // Bytes received so far on each socket, keyed by socket pointer.
    QHash<QTcpSocket*, QByteArray> m_pending;
};

/** A catalogue with other tools around the program's entry. */
QByteArray catalogue(const QByteArray& versionCell) {
    // The program's row sits between two other tools, so the lookup must pick it by its path
    // rather than by position; versionCell is inserted unchanged, so a malformed cell can be
    // served.
    return "<?xml version=\"1.0\"?>\n<table>\n"
           "<row><cell>^/Applications/Vrk/Other/Other.html^ifram_a</cell><cell>9.9.9</cell></row>\n"
           "<row><cell>^/Applications/Vrk/Tarvelin/Tarvelin.html^ifram_a</cell><cell>" +
           versionCell +
           "</cell></row>\n"
           "<row><cell>^/Applications/Vrk/Later/Later.html^ifram_a</cell><cell>7.0.0</cell></row>\n"
           "</table>\n";
}

// Expected message when the catalogue cannot be fetched or read, with the site appended at the
// end.
QString unableText(const QString& site) {
    return QStringLiteral(
               "Unable to contact application home page to check for version.  You can access the "
               "home page and check for updated versions of all Brevand Halcyra tools by going "
               "to ") +
           site;
}

// Expected offer when the published version is newer, naming the site mid-sentence.
QString updateText(const QString& site) {
    return QStringLiteral("An updated version of this tool is available on ") + site +
           QStringLiteral(".  Click OK to open the application home page now");
}

// Expected message when the published version is not newer than the running one.
const QString kUpToDate =
    QStringLiteral("You have the most up to date version of this tool installed");

}  // namespace

// Each slot is one test; a slot with a _data partner runs once for each row of that table.
class tst_UpdateCheck : public QObject {
    Q_OBJECT

private slots:
    void padVersionString_data();
    void padVersionString();
    void check_data();
    void check();
    void catalogueIsReadFromTheToolsSite();
    void unreachableOrSilentServer_data();
    void unreachableOrSilentServer();
    void toolsSiteSetting();
    // Has the same name as the function under test, so the body calls updatecheck::runTestBatch
    // qualified.
    void runTestBatch();
};

// Each field is padded with leading zeros to four digits. Longer or non-numeric fields stay as
// written, and an empty field after a trailing dot is dropped. Fewer than three fields give an
// empty result.
void tst_UpdateCheck::padVersionString_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("padded");
    QTest::newRow("running") << "1.0.34"
                             << "0001.0000.0034";
    QTest::newRow("three-digit revision") << "1.0.100"
                                          << "0001.0000.0100";
    QTest::newRow("four digits kept") << "1.9.9999"
                                      << "0001.0009.9999";
    // Padding never cuts a field: 12345 keeps all five digits.
    QTest::newRow("five digits kept") << "12345.1.0"
                                      << "12345.0001.0000";
    QTest::newRow("leading zeros") << "007.01.2"
                                   << "0007.0001.0002";
    QTest::newRow("trailing dot") << "1.0.34."
                                  << "0001.0000.0034";
    QTest::newRow("not a number kept") << "1.b.3"
                                       << "0001.b.0003";
    QTest::newRow("too short") << "1.0"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
}

// QFETCH reads the current row's columns, and padVersion must return the row's padded form.
void tst_UpdateCheck::padVersionString() {
    QFETCH(QString, version);
    QFETCH(QString, padded);
    QCOMPARE(padVersion(version), padded);
}

// Each row pairs a running version with a catalogue body and an HTTP status. answer is the
// scripted reply to the single prompt, and opens says whether the home page must be opened.
void tst_UpdateCheck::check_data() {
    QTest::addColumn<QString>("running");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<int>("answer");        // PromptAnswer for the update offer
    QTest::addColumn<QString>("expected");  // "update", "uptodate" or "unable"
    QTest::addColumn<bool>("opens");

    // Answers are kept as ints in the table and turned back into PromptAnswer in check().
    const int ok = int(PromptAnswer::Ok);
    const int cancel = int(PromptAnswer::Cancel);
    // 1.0.100 is newer only after padding: 0001.0000.0100 beats 0001.0000.0034, whereas comparing
    // the raw text would put "1.0.100" before "1.0.34".
    QTest::newRow("newer, OK opens")
        << "1.0.34" << catalogue("1.0.100") << QByteArray("200 OK") << ok << "update" << true;
    QTest::newRow("newer, Cancel opens nothing")
        << "1.0.34" << catalogue("1.0.100") << QByteArray("200 OK") << cancel << "update" << false;
    // 2.0.1 pads to 0002.0000.0001, above 0001.0009.9999, so an older published version reads as
    // up to date.
    QTest::newRow("older published")
        << "2.0.1" << catalogue("1.9.9999") << QByteArray("200 OK") << ok << "uptodate" << false;
    QTest::newRow("equal") << "1.0.34" << catalogue("1.0.34") << QByteArray("200 OK") << ok
                           << "uptodate" << false;
    // A cell of v1.0.100 gives no usable version and is reported as unable rather than up to date.
    QTest::newRow("letter after cell")
        << "1.0.34" << catalogue("v1.0.100") << QByteArray("200 OK") << ok << "unable" << false;
    // The catalogue is well formed but has no row for the program's home-page path.
    QTest::newRow("no entry for the program")
        << "1.0.34"
        << QByteArray(
               "<table><row><cell>^/Applications/Vrk/Other/Other.html^ifram_a</cell>"
               "<cell>2.0.0</cell></row></table>")
        << QByteArray("200 OK") << ok << "unable" << false;
    // A 404 status with a valid catalogue body still ends as unable, so the status counts and not
    // only the body.
    QTest::newRow("error page") << "1.0.34" << catalogue("1.0.100") << QByteArray("404 Not Found")
                                << ok << "unable" << false;
}

// Exactly one prompt must appear, and its text, title or buttons show which of the three outcomes
// the check took.
void tst_UpdateCheck::check() {
    QFETCH(QString, running);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, status);
    QFETCH(int, answer);
    QFETCH(QString, expected);
    QFETCH(bool, opens);

    LocalHttpServer server;
    server.setResponse(body, status);

    // One answer is queued, because at most one prompt is expected.
    test::ScriptedPrompt prompt;
    prompt.answers.enqueue(PromptAnswer(answer));
    QList<QUrl> opened;
    CheckOptions options;
    options.toolsSite = server.site();
    options.runningVersion = running;
    // Collects every URL the check asks to open, in place of launching a browser.
    options.openUrl = [&opened](const QUrl& url) { opened << url; };

    // The home page on the local site; the program's catalogue row is matched against this
    // address.
    const QString home = homePageAddress(server.site());
    checkForUpdatedVersion(home, prompt, options);

    QCOMPARE(prompt.messages.size(), 1);
    const PromptRecord& shown = prompt.messages.first();
    if (expected == QLatin1String("update")) {
        QCOMPARE(shown.text, updateText(server.site()));
        QCOMPARE(shown.title, QStringLiteral("Updated version is available"));
        QCOMPARE(shown.buttons, PromptButtons::OkCancel);
    } else if (expected == QLatin1String("uptodate")) {
        QCOMPARE(shown.text, kUpToDate);
        QCOMPARE(shown.buttons, PromptButtons::Ok);
    } else {
        QCOMPARE(shown.text, unableText(server.site()));
        QCOMPARE(shown.buttons, PromptButtons::Ok);
    }
    // Only OK on the update offer opens the home page, and it opens it exactly once.
    if (opens) {
        QCOMPARE(opened, QList<QUrl>{QUrl(home)});
    } else {
        QVERIFY(opened.isEmpty());
    }
}

// The catalogue address is built from the home page's host. The request line must show the fixed
// catalogue path, and the version must come back padded.
void tst_UpdateCheck::catalogueIsReadFromTheToolsSite() {
    LocalHttpServer server;
    server.setResponse(catalogue("1.2.3"));
    // The host part here is not 30 characters long: the path is cut by the real host's length.
    QCOMPARE(latestVersion(homePageAddress(server.site()), server.site()),
             QStringLiteral("0001.0002.0003"));
    // Exactly one request, sent as HTTP/1.1 even though the server answers in HTTP/1.0.
    QCOMPARE(server.requestLines(),
             QStringList{QStringLiteral("GET /SiteList/AllDownloads/AllDownloads.XML HTTP/1.1")});
    // A home page without a host part cannot be looked up.
    QCOMPARE(
        latestVersion(QStringLiteral("/Applications/Vrk/Tarvelin/Tarvelin.html"), server.site()),
        QString());
}

// A port with no listener refuses the connection at once; a silent server makes the check wait
// until its timeout.
void tst_UpdateCheck::unreachableOrSilentServer_data() {
    QTest::addColumn<bool>("silent");
    QTest::newRow("nobody listening") << false;
    QTest::newRow("accepts, never answers") << true;
}

void tst_UpdateCheck::unreachableOrSilentServer() {
    QFETCH(bool, silent);
    QString site;
    // Keeps the silent server alive for the whole check; it stays empty when nothing listens.
    std::unique_ptr<LocalHttpServer> server;
    if (silent) {
        server = std::make_unique<LocalHttpServer>(LocalHttpServer::Mode::Silent);
        site = server->site();
    } else {
        QTcpServer closed;  // take a free port, then release it so nothing listens there
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        site = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
    }

    test::ScriptedPrompt prompt;
    CheckOptions options;
    options.toolsSite = site;
    // Limits how long the silent case waits for an answer.
    options.timeoutMs = 1500;
    bool opened = false;
    options.openUrl = [&opened](const QUrl&) { opened = true; };
    checkForUpdatedVersion(homePageAddress(site), prompt, options);

    // texts() lists every message shown, so this also proves no second prompt followed.
    QCOMPARE(prompt.texts(), QStringList{unableText(site)});
    QVERIFY(!opened);
}

// A fresh ini file in a temporary folder has no stored site, so the setting falls back to the
// build's TARVELIN_TOOLS_SITE.
void tst_UpdateCheck::toolsSiteSetting() {
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("tarvelin.ini")), QSettings::IniFormat);
    QCOMPARE(configuredToolsSite(settings), QStringLiteral(TARVELIN_TOOLS_SITE));

    // The trailing slash of the stored site is dropped, so each derived address has exactly one
    // slash before its path.
    settings.setValue(toolsSiteSettingKey(), QStringLiteral("http://intranet.example:8080/"));
    QCOMPARE(configuredToolsSite(settings), QStringLiteral("http://intranet.example:8080"));
    QCOMPARE(
        homePageAddress(configuredToolsSite(settings)),
        QStringLiteral("http://intranet.example:8080/Applications/Vrk/Tarvelin/Tarvelin.html"));
    QCOMPARE(catalogueAddress(configuredToolsSite(settings)),
             QStringLiteral("http://intranet.example:8080/SiteList/AllDownloads/AllDownloads.XML"));
}

// runTestBatch looks for test.bat in the install folder and runs it with the version text and the
// home page as arguments.
void tst_UpdateCheck::runTestBatch() {
    QTemporaryDir dir;
    const QString install = dir.filePath(QStringLiteral("install folder"));
    QVERIFY(QDir().mkpath(install));
    const QString home =
        QStringLiteral("http://tools.example/Applications/Vrk/Tarvelin/Tarvelin.html");

    // Returns false when the folder has no test.bat.
    QVERIFY(!updatecheck::runTestBatch(home, install));  // no test.bat: nothing runs, nothing fails

    // The batch writes each argument on its own line, so a merged or split argument shows.
    const QString out = QDir(install).filePath(QStringLiteral("args.txt"));
    QFile batch(QDir(install).filePath(QStringLiteral("test.bat")));
    QVERIFY(batch.open(QIODevice::WriteOnly));
    // A shell script under the batch name writes one argument per line to args.tmp and then
    // renames it, so args.txt appears only once it is complete.
    batch.write(
        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.tmp\n"
        "mv args.tmp args.txt\n");
    batch.close();
    // The script must be executable for the run to start.
    batch.setPermissions(batch.permissions() | QFileDevice::ExeOwner);

    // The version text contains a shell separator; it must arrive as one argument, with the home
    // page as a second one.
    QVERIFY(updatecheck::runTestBatch(home, install, QStringLiteral("1.0.34 ; touch injected")));
    // The batch's output file is polled for up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
    QFile args(out);
    QVERIFY(args.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(args.readAll()),
             QStringLiteral("1.0.34 ; touch injected\n") + home + QLatin1Char('\n'));
    // No file named injected was created, so the separator was never run as a shell command.
    QVERIFY(!QFile::exists(QDir(install).filePath(QStringLiteral("injected"))));
    // The running version reported here is 1.0.34, the same text passed to the batch above.
    QCOMPARE(runningVersion(), QStringLiteral("1.0.34"));
}

QTEST_GUILESS_MAIN(tst_UpdateCheck)
#include "tst_updatecheck.moc"
