// The whole server path over real ODBC against the PostgreSQL stand-in: connect, load a
// day in the server dialect, fetch a backup, open the copy, load the same day again.
#include "core/acquire/CallDataLoad.h"
#include "core/acquire/OdbcConnection.h"
#include "core/acquire/RawDataBackup.h"
#include "core/acquire/RemoteConnection.h"
#include "core/data/LocalDatabase.h"
#include "core/data/SqlHelpers.h"
#include "core/reports/ReportTables.h"
#include "core/reports/Session.h"
#include "core/support/ProgressSink.h"
#include "testlib/ScriptedPrompt.h"
#include "testlib/TestFolders.h"

#include <QDir>
#include <QTest>

using namespace tarvelin;
using namespace tarvelin::test;

// Connects to a server through an ODBC template and login taken from environment variables and
// loads one day from it. It then fetches a backup from the same server, loads that day again from
// the copy, and requires the same rows, counters and availability.
class TestServerCycle : public QObject {
    Q_OBJECT

    ServerLogin login() const {
        // Host, port, login and password in ServerLogin's field order; each is empty when its
        // variable is unset.
        return {qEnvironmentVariable("TARVELIN_STANDIN_HOST"),
                qEnvironmentVariable("TARVELIN_STANDIN_PORT"),
                qEnvironmentVariable("TARVELIN_STANDIN_LOGIN"),
                qEnvironmentVariable("TARVELIN_STANDIN_PASSWORD")};
    }
    // Connection-string template that the login and database name are filled into.
    QString tmpl() const { return qEnvironmentVariable("TARVELIN_STANDIN_ODBC_TEMPLATE"); }

private slots:
    // Every test is skipped when the port variable is empty.
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("TARVELIN_STANDIN_PORT")) {
            QSKIP(
                "The stand-in server is not running (run the tests through "
                "scripts/with-services.sh).");
        }
    }

    void serverLoadEqualsLoadOfItsCopy() {
        TestFolders folders;
        ScriptedPrompt prompt;
        NullProgress progress;
        LocalDatabase db(folders.installDir(), folders.dataDir());
        QVERIFY(db.prepare(prompt));
        // Keeps the raw port rows in the local database so that both loads can be compared row by
        // row.
        db.setKeepsRawPortData(true);  // compared through the stored table
        // The zone of the seeded data sets where each day begins and ends.
        const QTimeZone zone(qEnvironmentVariable("TARVELIN_STANDIN_TIME_ZONE").toLatin1());
        Session session(folders.installDir(), folders.dataDir(), db, prompt, LocalZone(zone));

        OdbcFailure failure;
        // If the connection fails, its description is printed with the failed check.
        QVERIFY2(session.source.openServer(tmpl(), login(), &failure),
                 qPrintable(failure.description));
        session.sourceText = login().server;
        // Port numbers follow the server's sort order, so Port 10 comes straight after Port 1.
        QCOMPARE(session.source.calls()->readPortList(session.ports, prompt),
                 PortListOutcome::Built);
        QVERIFY(session.ports.size() > 0);
        // Text order, as the server sorts with the C collation.
        QCOMPARE(session.ports.find(QStringLiteral("Port 1")), 1);
        QCOMPARE(session.ports.find(QStringLiteral("Port 10")), 2);

        // The server's stored events must give a valid range before any day is loaded.
        const StoredRange range = storedEventRange(session.source.database());
        QVERIFY(range.valid);

        // The spring-forward day of the seeded zone: a 23-hour window in the server dialect.
        const QDate day =
            QDate::fromString(qEnvironmentVariable("TARVELIN_STANDIN_FIRST_DAY"), Qt::ISODate)
                .addDays(1);
        // The load from the server; its error text is printed if it does not load.
        const LoadOutcome fromServer = session.loadDay(day, progress);
        QVERIFY2(fromServer.status == LoadStatus::Loaded, qPrintable(fromServer.error));
        const auto serverRows = readRawPortData(db.database());
        const CallCounters serverCounts = session.day().counters;
        // More than 20 rows so the comparison means something; the count is printed on failure.
        QVERIFY2(serverRows.size() > 20, qPrintable(QString::number(serverRows.size())));
        for (const RawPortRecord& r : serverRows) {
            // Each start minute lies in 0..1439 and each wall date is the loaded day, even though
            // this day has only 23 hours.
            QVERIFY(r.startMinute >= 0 && r.startMinute < 1440);
            QCOMPARE(wallDate(r.startTime), day);
        }
        const auto serverAvailability =
            computePortAvailability(session.day().records, session.day().maxLinesAvailable);

        QString dirError;
        // The fetch needs a second connection, named dir, to the directory database; it is closed
        // right after the fetch.
        QVERIFY(openOdbcDatabase(
            QStringLiteral("dir"),
            buildOdbcConnectionString(tmpl(), login(), directoryDatabaseName()), &dirError));
        const QString target = backupFilePath(folders.dataDir());
        // Copies the server data into a backup at the data folder's backup path, starting from the
        // clean file in the install folder.
        const FetchOutcome fetched = fetchRawServerData(
            session.source.database(), QSqlDatabase::database(QStringLiteral("dir")),
            QDir(folders.installDir()).filePath(QStringLiteral("RawServerData_clean.mdb")), target);
        closeConnection(QStringLiteral("dir"));
        QVERIFY2(fetched.ok, qPrintable(fetched.message));
        QCOMPARE(fetched.message, QStringLiteral("Data collection done"));

        // The session now reads the copy, and the ports are renumbered from it; Port 10 must keep
        // number 2.
        QVERIFY(session.source.openBackup(target));
        session.sourceText = localFileSourceText();
        buildPortDictionaryFromBackup(session.ports, session.source.database());
        QCOMPARE(session.ports.find(QStringLiteral("Port 10")), 2);
        QCOMPARE(session.loadDay(day, progress).status, LoadStatus::Loaded);
        const auto copyRows = readRawPortData(db.database());
        // The copy must give the same totals and the same rows, in the same order, as the server
        // load.
        QCOMPARE(session.day().counters.total(), serverCounts.total());
        QCOMPARE(copyRows.size(), serverRows.size());
        for (size_t i = 0; i < copyRows.size(); ++i) {
            const RawPortRecord& a = serverRows[i];
            const RawPortRecord& b = copyRows[i];
            QVERIFY2(a.port == b.port && a.callType == b.callType && a.startTime == b.startTime &&
                         a.endTime == b.endTime && a.linesInUse == b.linesInUse &&
                         a.linesAvailableToTakeCalls == b.linesAvailableToTakeCalls,
                     qPrintable(QStringLiteral("row %1 differs").arg(i)));
        }
        // Availability computed from the copy must equal the server's.
        QVERIFY(computePortAvailability(session.day().records, session.day().maxLinesAvailable) ==
                serverAvailability);
        // No prompt was shown anywhere in the cycle.
        QVERIFY(prompt.messages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestServerCycle)
#include "tst_servercycle.moc"
