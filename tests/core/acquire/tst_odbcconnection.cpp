/*
 * Checks how ODBC connection strings are built and how login failures become user-facing text,
 * first as pure functions driven by QTest data tables. When a StandinServer is configured in the
 * environment, it then opens real ODBC connections to confirm three things: a password holding
 * special characters survives quoting, a wrong password yields the driver's native code and text,
 * and port numbers follow the server's sorted order. Each _data slot fills a table whose rows the
 * slot of the same name without the suffix reads with QFETCH. The live tests register a named
 * QSqlDatabase connection and remove it at the end, with their queries scoped so they are
 * destroyed first.
 */
#include "core/acquire/OdbcConnection.h"
#include "core/data/PortDictionary.h"
#include "testlib/ScriptedPrompt.h"

#include "testlib/StandinServer.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace tarvelin;
using tarvelin::test::StandinServer;

class TestOdbcConnection : public QObject {
    Q_OBJECT

private slots:
    // Per these rows, odbcValue wraps a value in braces only when it holds ; or = or a brace, or
    // starts or ends with a blank. Inner blanks alone leave it bare, an empty value stays empty,
    // and each closing brace inside is doubled while an opening one is not, so "{ab" becomes
    // "{{ab}".
    void valuesAreQuotedOnlyWhenNeeded_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << QStringLiteral("srv-01.example")
                               << QStringLiteral("srv-01.example");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("inner blank") << QStringLiteral("a b") << QStringLiteral("a b");
        QTest::newRow("semicolon") << QStringLiteral("pa;ss") << QStringLiteral("{pa;ss}");
        QTest::newRow("equals") << QStringLiteral("a=b") << QStringLiteral("{a=b}");
        QTest::newRow("closing brace doubled") << QStringLiteral("a}b") << QStringLiteral("{a}}b}");
        QTest::newRow("opening brace") << QStringLiteral("{ab") << QStringLiteral("{{ab}");
        QTest::newRow("leading blank") << QStringLiteral(" ab") << QStringLiteral("{ ab}");
        QTest::newRow("trailing blank") << QStringLiteral("ab ") << QStringLiteral("{ab }");
        // Doubling the } keeps "x};UID=admin" a single value. Undoubled, that brace would end the
        // braced value early and UID=admin would be read as a separate key.
        QTest::newRow("key injection")
            << QStringLiteral("x};UID=admin") << QStringLiteral("{x}};UID=admin}");
    }
    void valuesAreQuotedOnlyWhenNeeded() {
        QFETCH(QString, value);
        QFETCH(QString, quoted);
        QCOMPARE(odbcValue(value), quoted);
    }

    // Each row gives a template, a password and the exact expected string. Host srv, port 20532
    // and user informix are fixed in the test body, and the database comes from
    // reportingDatabaseName(). The default template row shows srv landing in Host, 20532 in
    // Service and the reporting name in Database.
    void connectionStringFromTemplate_data() {
        QTest::addColumn<QString>("tmpl");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default template")
            << defaultOdbcTemplate() << QStringLiteral("secret")
            << QStringLiteral(
                   "Driver=IBM INFORMIX ODBC DRIVER;Host=srv;Server=brevandhalcyra;"
                   "Service=20532;Protocol=onsoctcp;Database=HalcyraRptDB;UID=informix;"
                   "PWD=secret;DB_LOCALE=en_us.utf8");
        // "a;b}c" needs braces for its ; and gets its } doubled, giving PWD={a;b}}c}, while every
        // other field stays bare.
        QTest::newRow("password with ; and }")
            << defaultOdbcTemplate() << QStringLiteral("a;b}c")
            << QStringLiteral(
                   "Driver=IBM INFORMIX ODBC DRIVER;Host=srv;Server=brevandhalcyra;"
                   "Service=20532;Protocol=onsoctcp;Database=HalcyraRptDB;UID=informix;"
                   "PWD={a;b}}c};DB_LOCALE=en_us.utf8");
        // Only known placeholders are filled. Braces around the driver name and the unknown
        // {other} pass through untouched.
        QTest::newRow("other braces stay")
            << QStringLiteral(
                   "Driver={PostgreSQL Unicode};Server={server};Port={port};"
                   "Database={database};UID={login};PWD={password};X={other}")
            << QStringLiteral("p")
            << QStringLiteral(
                   "Driver={PostgreSQL Unicode};Server=srv;Port=20532;"
                   "Database=HalcyraRptDB;UID=informix;PWD=p;X={other}");
        // Inserted text is not scanned again. The password "{login}" starts with { and holds }, so
        // it is quoted to {{login}}}, and the {login} inside it is not then replaced by the user
        // name.
        QTest::newRow("placeholder text in a value is not replaced")
            << QStringLiteral("PWD={password};UID={login}") << QStringLiteral("{login}")
            << QStringLiteral("PWD={{login}}};UID=informix");
    }
    void connectionStringFromTemplate() {
        QFETCH(QString, tmpl);
        QFETCH(QString, password);
        QFETCH(QString, expected);
        // ServerLogin takes host, port, user and password in that order, as the expected strings
        // bear out.
        const ServerLogin login{QStringLiteral("srv"), QStringLiteral("20532"),
                                QStringLiteral("informix"), password};
        QCOMPARE(buildOdbcConnectionString(tmpl, login, reportingDatabaseName()), expected);
    }

    // The number after "Error number=" follows the = directly when negative and after a blank when
    // zero or positive, as in " 5", " 0" and " 101". The native code picks a help paragraph for
    // -908, -930, -11048 and -27001. Any other code prints as "System error " plus its signed text
    // and the driver's description, which gives two blanks before 101. Every row ends with the
    // same hint.
    void loginFailureTexts_data() {
        const QString head =
            QStringLiteral("Login to remote Ostrelle server via ODBC failed\r\nError number=");
        const QString hint = QStringLiteral(
            " Please review the help file for configuration and troubleshooting assistance.");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("native");
        QTest::addColumn<QString>("expected");
        // The number and native code differ here, showing that the help paragraph follows the
        // native code while Error number= prints the other value.
        QTest::newRow("-908") << -2147467259 << -908
                              << head +
                                     QStringLiteral(
                                         "-2147467259\r\nSystem error -908 This usually means "
                                         "the server is not found or that the ODBC Proxy is "
                                         "not enabled or cannot be reached on port 20532.  "
                                         "Make sure that port is not being blocked, that the "
                                         "database proxy service is currently active and "
                                         "running and that the server name can be resolved "
                                         "properly from this Windows machine.\r\n") +
                                     hint;
        QTest::newRow("-930") << -930 << -930
                              << head +
                                     QStringLiteral(
                                         "-930\r\nSystem error -930 This usually means the "
                                         "server is not found.  Make sure that the server "
                                         "name can be resolved properly from this Windows "
                                         "machine.\r\n") +
                                     hint;
        QTest::newRow("-11048")
            << 5 << -11048
            << head +
                   QStringLiteral(
                       " 5\r\nSystem error -11048 This usually means the ODBC driver is not "
                       "installed properly or it can sometimes mean the PATH environment "
                       "variable is too long - try moving the INFORMIXDIR/bin reference to the "
                       "beginning of the PATH.\r\n") +
                   hint;
        QTest::newRow("-27001")
            << 0 << -27001
            << head +
                   QStringLiteral(
                       " 0\r\nSystem error -27001 This usually means the user name or password "
                       "are wrong or that they correspond to a user that does not have the "
                       "Remote Database Access role assigned to them or that the user's "
                       "password has expired or is set to require a reset at next login or the "
                       "account has been locked.\r\n") +
                   hint;
        QTest::newRow("other native code")
            << 101 << 101
            << head + QStringLiteral(" 101\r\nSystem error  101 bad things\r\n") + hint;
        QTest::newRow("negative other code")
            << -1 << -1 << head + QStringLiteral("-1\r\nSystem error -1 bad things\r\n") + hint;
    }
    void loginFailureTexts() {
        QFETCH(int, number);
        QFETCH(int, native);
        QFETCH(QString, expected);
        QCOMPARE(loginFailureMessage(number, native, QStringLiteral("bad things")), expected);
    }

    // The help table's number for what a driver reports; drivers other than the server's own
    // give their reason as a SQLSTATE or, for 08001, only in their text.
    void helpTableNumbers_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("native");
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("listed");  // 0: none
        // The server's own driver already reports a listed number as its native code, so that
        // number is used directly.
        QTest::newRow("the server's own driver") << "HY000" << -930 << "host?" << -930;
        // For other drivers the SQLSTATE decides: IM002 and a driver-manager text about a library
        // that cannot be opened give -11048, 28000 gives -27001 and HYT00 gives -908. For 08001
        // the text chooses among -27001, -930 and -908.
        QTest::newRow("no data source or driver") << "IM002" << 0 << "not found" << -11048;
        QTest::newRow("driver library missing")
            << "01000" << 0 << "[unixODBC][Driver Manager]Can't open lib 'X' : file not found"
            << -11048;
        QTest::newRow("credentials refused") << "28000" << 1 << "denied" << -27001;
        QTest::newRow("password in the text")
            << "08001" << 101 << "FATAL: password authentication failed for user" << -27001;
        QTest::newRow("unknown host")
            << "08001" << 101 << "could not translate host name \"nowhere\"" << -930;
        QTest::newRow("refused") << "08001" << 101 << "Connection refused" << -908;
        QTest::newRow("time-out") << "HYT00" << 0 << "Login timeout expired" << -908;
        // An unlisted code under HY000 yields an empty optional, so the test expects the raw
        // fallback form.
        QTest::newRow("something else") << "HY000" << 7 << "general error" << 0;
    }
    void helpTableNumbers() {
        QFETCH(QString, state);
        QFETCH(int, native);
        QFETCH(QString, said);
        QFETCH(int, listed);
        // OdbcFailure is built from the text, the SQLSTATE and the native code, in that order.
        const OdbcFailure failure{said, state, native};
        // value_or(0) turns the empty optional into the table's 0 for none.
        QCOMPARE(helpTableNumber(failure).value_or(0), listed);
        const QString text = loginFailureMessage(failure);
        // With a listed number, the message carries that help paragraph plus the driver's own
        // words and SQLSTATE. Without one, it falls back to the signed native code with the
        // description, then the SQLSTATE on its own line.
        if (listed != 0) {
            QVERIFY2(
                text.contains(QStringLiteral("System error %1 This usually means").arg(listed)),
                qPrintable(text));
            QVERIFY2(text.contains(
                         QStringLiteral("The driver said: %1 (SQLSTATE %2)\r\n").arg(said, state)),
                     qPrintable(text));
        } else {
            QVERIFY2(text.contains(QStringLiteral("\r\nSystem error %1 %2\r\nSQLSTATE %3\r\n")
                                       .arg(signedNumberText(native), said, state)),
                     qPrintable(text));
        }
    }

    // An empty native code drops the whole System error line, so the message runs straight from
    // the error number to the hint.
    void loginFailureWithoutNativeError() {
        QCOMPARE(loginFailureMessage(-1, std::nullopt, QStringLiteral("ignored")),
                 QStringLiteral("Login to remote Ostrelle server via ODBC failed\r\nError "
                                "number=-1\r\n Please review the help file for configuration and "
                                "troubleshooting assistance."));
    }

    // The password of the stand-in holds ; and }: it must arrive unchanged.
    void passwordWithSpecialCharactersLogsIn() {
        // fromEnvironment gives an empty optional when no server is configured, and the test is
        // then skipped rather than failed.
        const auto server = StandinServer::fromEnvironment();
        if (!server) {
            QSKIP(tarvelin::test::kNoStandin);
        }
        // These checks guard the premise of the test: without ; and } in the password, a
        // successful login would prove nothing about quoting.
        QVERIFY(server->password.contains(QLatin1Char(';')));
        QVERIFY(server->password.contains(QLatin1Char('}')));
        const ServerLogin login{server->host, server->port, server->login, server->password};
        QString error;
        std::optional<int> native;
        const QString name = QStringLiteral("tst.odbc");
        // Passing error and native lets a failed open print the driver's text through QVERIFY2.
        QVERIFY2(openOdbcDatabase(name,
                                  buildOdbcConnectionString(server->odbcTemplate, login,
                                                            reportingDatabaseName()),
                                  &error, &native),
                 qPrintable(error));
        {
            // open=false fetches the connection openOdbcDatabase already opened, without reopening
            // it. The query lives in its own scope so it is gone before removeDatabase, which Qt
            // otherwise reports as a connection still in use.
            QSqlQuery q(QSqlDatabase::database(name, false));
            QVERIFY(q.exec(QStringLiteral("SELECT current_database(), current_user")));
            QVERIFY(q.next());
            // The server's own view of its database and user confirms each value reached the right
            // key.
            QCOMPARE(q.value(0).toString(), reportingDatabaseName());
            QCOMPARE(q.value(1).toString(), server->login);
        }
        QSqlDatabase::removeDatabase(name);
    }

    // psqlODBC reports 101 for every failed connect; the reason is in the description.
    void wrongPasswordGivesTheDriversError() {
        const auto server = StandinServer::fromEnvironment();
        if (!server) {
            QSKIP(tarvelin::test::kNoStandin);
        }
        // The ; in the wrong password also exercises quoting on the failure path.
        const ServerLogin login{server->host, server->port, server->login,
                                QStringLiteral("wrong;pass")};
        QString error;
        std::optional<int> native;
        const QString name = QStringLiteral("tst.odbc.wrong");
        QVERIFY(!openOdbcDatabase(
            name, buildOdbcConnectionString(server->odbcTemplate, login, reportingDatabaseName()),
            &error, &native));
        // A failed open must not leave the named connection registered.
        QVERIFY(!QSqlDatabase::contains(name));
        QCOMPARE(native, std::optional<int>(101));
        QVERIFY2(error.contains(QStringLiteral("password authentication failed")),
                 qPrintable(error));
    }

    // The server sorts the names (C collation), and the numbers follow its order.
    void portNumbersFollowTheServersTextOrder() {
        const auto server = StandinServer::fromEnvironment();
        if (!server) {
            QSKIP(tarvelin::test::kNoStandin);
        }
        const ServerLogin login{server->host, server->port, server->login, server->password};
        const QString name = QStringLiteral("tst.odbc.ports");
        QVERIFY(openOdbcDatabase(
            name, buildOdbcConnectionString(server->odbcTemplate, login, directoryDatabaseName())));
        {
            tarvelin::test::ScriptedPrompt prompt;
            PortDictionary ports;
            // With ORDER BY under C collation, the rows arrive as Port 1, Port 10, Port 2 and are
            // numbered 1, 2, 3 in that order. A numeric sort would have given Port 2 the number 2
            // instead. The return value is the row count.
            const int rows = buildPortDictionary(
                ports, QSqlDatabase::database(name, false), prompt,
                QStringLiteral("SELECT DisplayName FROM (VALUES ('Port 2'), ('Port 10'), "
                               "('Port 1')) AS t(DisplayName) ORDER BY DisplayName"));
            QCOMPARE(rows, 3);
            QCOMPARE(ports.find(QStringLiteral("Port 1")), 1);
            QCOMPARE(ports.find(QStringLiteral("Port 10")), 2);
            QCOMPARE(ports.find(QStringLiteral("Port 2")), 3);
            // An empty prompt shows that building raised no warning or error.
            QVERIFY(prompt.messages.isEmpty());
        }
        QSqlDatabase::removeDatabase(name);
    }
};

// Runs the slots without a GUI application. The moc include supplies the Q_OBJECT code for a class
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestOdbcConnection)
#include "tst_odbcconnection.moc"
