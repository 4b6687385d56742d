/*
 * Drives RemoteConnectionController and loadServerPortDictionary against a live server described
 * by StandinServer, checking the connect step end to end. init reloads the server description
 * before each test and skips when none is configured, so the tests can rely on m_server. Each
 * controller test writes the ODBC template into a fresh QSettings file under TestFolders, calls
 * fillFields, then overwrites the fields with a login. It then calls connect and checks the
 * controller flag, the DataSource and the messages captured by ScriptedPrompt. The port-list tests
 * call loadServerPortDictionary directly and check its outcome, the prompt texts and the resulting
 * PortDictionary.
 */
#include "core/acquire/DataSource.h"
#include "core/acquire/RemoteConnection.h"
#include "core/data/PortDictionary.h"
#include "testlib/BackupFixture.h"
#include "testlib/ScriptedPrompt.h"
#include "testlib/TestFolders.h"

#include "testlib/KeyringProbe.h"
#include "testlib/StandinServer.h"

#include <QSettings>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>

using namespace tarvelin;
using tarvelin::test::ScriptedPrompt;
using tarvelin::test::StandinServer;
using tarvelin::test::TestFolders;

namespace {

// Returns the server process id of the source's connection, or -1 when the query fails or yields
// no row. Tests compare these ids to tell whether connect opened a new session.
qint64 backendPid(const DataSource& source) {
    QSqlQuery q(source.database());
    if (!q.exec(QStringLiteral("SELECT pg_backend_pid()")) || !q.next()) {
        return -1;
    }
    return q.value(0).toLongLong();
}

}  // namespace

/** The login and the port list of the connect step, over ODBC against the stand-in. */
class TestOdbcLogin : public QObject {
    Q_OBJECT

    std::optional<StandinServer> m_server;

    // Dereferences m_server without a check, so it is only valid after init has found a server.
    ServerLogin goodLogin() const {
        return ServerLogin{m_server->host, m_server->port, m_server->login, m_server->password};
    }

private slots:
    // Qt runs init before every test function, so each test sees a fresh server description or is
    // skipped.
    void init() {
        m_server = StandinServer::fromEnvironment();
        if (!m_server) {
            QSKIP(tarvelin::test::kNoStandin);
        }
    }

    void loginThenReconnect() {
        TestFolders folders;
        ScriptedPrompt prompt;
        QSettings settings(folders.path(QStringLiteral("settings.ini")), QSettings::IniFormat);
        // The controller reads its ODBC template from these settings under
        // odbcTemplateSettingKey(), so each test chooses the driver and keys through this value.
        settings.setValue(odbcTemplateSettingKey(), m_server->odbcTemplate);
        DataSource source;
        RemoteConnectionController c(source, prompt, settings, folders.installDir(),
                                     folders.dataDir(),
                                     tarvelin::test::uniqueUser(QStringLiteral("ann")));
        c.fillFields();
        // fields is assigned after fillFields, so the login used is goodLogin's whatever
        // fillFields loaded.
        c.fields = goodLogin();
        QCOMPARE(c.connect(), RemoteConnectionController::ConnectResult::Connected);
        QVERIFY(c.connected);
        QVERIFY(source.isOpen());
        QVERIFY(prompt.messages.isEmpty());
        const qint64 first = backendPid(source);
        // A positive pid proves the source now holds a live server session.
        QVERIFY(first > 0);
        {
            QSqlQuery q(source.database());
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM vw_PortActivity")));
            QVERIFY(q.next());
            // A nonzero count shows the connection reaches the view's data, not merely that it
            // opened.
            QVERIFY(q.value(0).toLongLong() > 0);
        }

        // A second OK closes the open connection and opens a new one.
        QCOMPARE(c.connect(), RemoteConnectionController::ConnectResult::Connected);
        const qint64 second = backendPid(source);
        QVERIFY(second > 0);
        // A different pid shows the second connect replaced the session instead of keeping the old
        // one.
        QVERIFY(second != first);

        // A failed attempt leaves the flag and the open connection as they were.
        c.fields.password = QStringLiteral("Wr0ng-pass");
        QCOMPARE(c.connect(), RemoteConnectionController::ConnectResult::Failed);
        QVERIFY(c.connected);
        QVERIFY(source.isOpen());
        QCOMPARE(backendPid(source), second);
        QCOMPARE(prompt.messages.size(), 1);
        const QString text = prompt.texts().first();
        // A password failure yields -27001, placed right after the =. The next check confirms that
        // the driver's own words follow in the message.
        QVERIFY2(
            text.startsWith(QStringLiteral("Login to remote Ostrelle server via ODBC failed\r\n"
                                           "Error number=-27001\r\nSystem error -27001 ")),
            qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("password authentication failed")));
        QVERIFY(text.endsWith(QStringLiteral(
            "\r\n Please review the help file for configuration and troubleshooting assistance.")));
        // The typed password must never be echoed back in the message.
        QVERIFY(!text.contains(QStringLiteral("Wr0ng-pass")));
    }

    // A login that fails leaves the open backup as it was, and says why in the driver's words
    // with the number the help table lists for it.
    void failedLoginKeepsTheOpenSource_data() {
        // In port and password, "{good}" means keep goodLogin's value; an empty driver means keep
        // the template's own driver.
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("words");
        const QString good = QStringLiteral("{good}");
        // An unknown driver name must map to -11048, and the message must quote the driver's text,
        // which names that driver.
        QTest::newRow("no driver")
            << QStringLiteral("Tarvelin Missing Driver") << good << good
            << QStringList{QStringLiteral("Error number=-11048\r\nSystem error -11048 "),
                           QStringLiteral("The driver said: "),
                           QStringLiteral("Tarvelin Missing Driver"), QStringLiteral("(SQLSTATE ")};
        QTest::newRow("wrong password")
            << QString() << good << QStringLiteral("Wr0ng-pass")
            << QStringList{QStringLiteral("Error number=-27001\r\nSystem error -27001 "),
                           QStringLiteral("password authentication failed"),
                           QStringLiteral("(SQLSTATE 08001)")};
        // Port 1 makes the connect refused, which the 08001 text maps to -908.
        QTest::newRow("nothing listens on the port")
            << QString() << QStringLiteral("1") << good
            << QStringList{QStringLiteral("Error number=-908\r\nSystem error -908 "),
                           QStringLiteral("Connection refused"),
                           QStringLiteral("(SQLSTATE 08001)")};
    }
    void failedLoginKeepsTheOpenSource() {
        QFETCH(QString, driver);
        QFETCH(QString, port);
        QFETCH(QString, password);
        QFETCH(QStringList, words);
        TestFolders folders;
        const QString backup = folders.path(QStringLiteral("kept.mdb"));
        // An open backup file is the state a failed login must leave in place.
        QVERIFY(tarvelin::test::writeBackup(
            backup,
            tarvelin::test::call(QStringLiteral("a"), 1, QStringLiteral("2026-12-04 10:00:00"),
                                 QStringLiteral("2026-12-04 10:01:00"), QStringLiteral("P1")),
            {QStringLiteral("P1")}));
        DataSource source;
        QVERIFY(source.openBackup(backup));

        ScriptedPrompt prompt;
        QSettings settings(folders.path(QStringLiteral("settings.ini")), QSettings::IniFormat);
        QString tmpl = m_server->odbcTemplate;
        if (!driver.isEmpty()) {
            // TARVELIN_STANDIN_DRIVER holds the driver name used in the configured template, so
            // replacing it swaps only the driver.
            tmpl.replace(qEnvironmentVariable("TARVELIN_STANDIN_DRIVER"), driver);
        }
        settings.setValue(odbcTemplateSettingKey(), tmpl);
        RemoteConnectionController c(source, prompt, settings, folders.installDir(),
                                     folders.dataDir(),
                                     tarvelin::test::uniqueUser(QStringLiteral("bea")));
        c.fillFields();
        c.fields = goodLogin();
        if (port != QStringLiteral("{good}")) {
            c.fields.port = port;
        }
        if (password != QStringLiteral("{good}")) {
            c.fields.password = password;
        }
        QCOMPARE(c.connect(), RemoteConnectionController::ConnectResult::Failed);
        QVERIFY(!c.connected);
        QVERIFY(source.isOpen());
        // Dialect, path and row count together show the source is still the backup opened above.
        QCOMPARE(source.dialect(), SourceDialect::LocalFile);
        QCOMPARE(source.filePath(), backup);
        QSqlQuery q(source.database());
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM tbl_PortActivity")) && q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        QCOMPARE(prompt.messages.size(), 1);
        const QString text = prompt.texts().first();
        for (const QString& word : words) {
            QVERIFY2(text.contains(word), qPrintable(text));
        }
        // Neither the configured password nor the wrong one may appear in the message.
        QVERIFY(!text.contains(m_server->password));
        QVERIFY(!text.contains(QStringLiteral("Wr0ng-pass")));
    }

    void portDictionaryFollowsTheServersOrder() {
        ScriptedPrompt prompt;
        PortDictionary ports;
        // A stale entry checks that loading clears the dictionary before filling it.
        ports.insert(QStringLiteral("stale"), 1);
        QCOMPARE(
            loadServerPortDictionary(ports,
                                     buildOdbcConnectionString(m_server->odbcTemplate, goodLogin(),
                                                               directoryDatabaseName()),
                                     QStringLiteral("tst.ports"), prompt),
            PortListOutcome::Built);
        QVERIFY(prompt.messages.isEmpty());
        QVERIFY(ports.find(QStringLiteral("stale")) < 0);
        // C collation: a byte-wise sort, so "Port 10" comes before "Port 2".
        QStringList sorted = ports.names();
        // Comparing UTF-8 bytes reproduces C collation, so names() must already be in this order.
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
        QCOMPARE(ports.names(), sorted);
        QCOMPARE(ports.find(QStringLiteral("Port 1")), 1);
        QCOMPARE(ports.find(QStringLiteral("Port 10")), 2);
        QVERIFY(ports.find(QStringLiteral("Port 2")) > ports.find(QStringLiteral("Port 10")));
        // Numbers are 1-based positions in names(), with no gaps.
        for (int i = 0; i < ports.size(); ++i) {
            QCOMPARE(ports.find(ports.names().at(i)), i + 1);
        }
    }

    void serverWithoutPorts() {
        ScriptedPrompt prompt;
        PortDictionary ports;
        QString tmpl = m_server->odbcTemplate;
        // The {database} placeholder is replaced by a fixed name before building, so the login
        // goes to that database instead of directoryDatabaseName().
        tmpl.replace(QStringLiteral("{database}"), QStringLiteral("HalcyraEmptyDirDB"));
        QCOMPARE(loadServerPortDictionary(
                     ports, buildOdbcConnectionString(tmpl, goodLogin(), directoryDatabaseName()),
                     QStringLiteral("tst.ports"), prompt),
                 PortListOutcome::NoPorts);
        // NoPorts comes with exactly one message, noPortsMessage(), and leaves the dictionary
        // empty.
        QCOMPARE(prompt.texts(), QStringList{noPortsMessage()});
        QVERIFY(ports.isEmpty());
    }

    void portListLoginFailureIsReported() {
        ScriptedPrompt prompt;
        PortDictionary ports;
        ServerLogin login = goodLogin();
        // A wrong password makes the port-list login itself fail, before any names are read.
        login.password = QStringLiteral("wrong");
        QCOMPARE(loadServerPortDictionary(ports,
                                          buildOdbcConnectionString(m_server->odbcTemplate, login,
                                                                    directoryDatabaseName()),
                                          QStringLiteral("tst.ports"), prompt),
                 PortListOutcome::Failed);
        QCOMPARE(prompt.messages.size(), 1);
        // This failure is reported in the port list's own format, with native code 101 and the
        // procedure name, rather than the login help text.
        QVERIFY2(prompt.texts().first().startsWith(QStringLiteral("Error 101 (")),
                 qPrintable(prompt.texts().first()));
        QVERIFY(prompt.texts().first().endsWith(
            QStringLiteral(") in procedure ConstructPortDictionary of Module modMain")));
        QVERIFY(ports.isEmpty());
    }
};

// Runs the slots without a GUI application. The moc include supplies the Q_OBJECT code for a class
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestOdbcLogin)
#include "tst_odbclogin.moc"
