/*
 * Qt Test cases for the daily summary reports. Per-minute port availability and call traffic rows
 * are condensed into 24 hourly rows, and per-port distribution and time-use rows into one row per
 * dictionary port. Each table is then rendered to CSV bytes. Most cases build rows in memory,
 * condense them, and compare the grid strings, the day totals, the messages list and the CSV
 * output. markSummaryCoverage runs on a condensed table before summaryTotals and summaryCsvBytes
 * so that hours outside the recorded span are blanked. One case copies a database into a test
 * folder, writes the fixture into it, and checks loadSummary against expected CSV files in the
 * source tree.
 */
#include "core/reports/Summaries.h"
#include "testlib/PseudoTranslator.h"
#include "testlib/SummaryFixture.h"
#include "testlib/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QtTest>

using namespace tarvelin;

// Lets ReportKind travel through QTest::addColumn and QFETCH in the data-driven cases.
Q_DECLARE_METATYPE(tarvelin::ReportKind)

namespace {

// An unopenable file yields an empty array, so a missing expected file fails the comparison
// instead of aborting the test.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One row per minute of the day, each with `available` lines free and none in use; the two
// optional fields stay empty.
std::vector<PortAvailabilityRow> flatAvailability(int available) {
    std::vector<PortAvailabilityRow> rows;
    for (int m = 0; m < kMinutesPerDay; ++m) {
        rows.push_back({m, available, 0, std::nullopt, std::nullopt});
    }
    return rows;
}

}  // namespace

class TestSummaries : public QObject {
    Q_OBJECT

private slots:
    void hourRowsCoverTheirMinutes_data();
    void hourRowsCoverTheirMinutes();
    void hoursOutsideTheDataAreEmpty_data();
    void hoursOutsideTheDataAreEmpty();
    void availabilityLabelsAndValues();
    void trafficSumsAnHour();
    void perPortRowsAreLabelledByName();
    void missingPortKeepsOnlyItsLabel();
    void secondsAreWholeNumbers();
    void csvShowsFormulasAsText();
    void headersTranslatedCsvInEnglish_data();
    void headersTranslatedCsvInEnglish();
    void csvMatchesExpectedFiles_data();
    void csvMatchesExpectedFiles();
    void defaultFileName_data();
    void defaultFileName();
};

// Row r covers minutes (r-1)*60 to r*60-1, so minute 59 is still row 1 and minute 1380 = 23*60
// starts row 24.
void TestSummaries::hourRowsCoverTheirMinutes_data() {
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("hourRow");
    QTest::newRow("first minute") << 0 << 1;
    QTest::newRow("last minute of hour 1") << 59 << 1;
    QTest::newRow("first minute of hour 2") << 60 << 2;
    QTest::newRow("first minute of hour 24") << 1380 << 24;
    QTest::newRow("last minute") << 1439 << 24;
}

// Only the hour holding the altered minute may differ. Availability cells are max in use, then min
// free, each with a leading space; traffic cells are the four counters without padding.
void TestSummaries::hourRowsCoverTheirMinutes() {
    QFETCH(int, minute);
    QFETCH(int, hourRow);

    auto availability = flatAvailability(5);
    // With 3 free and 2 in use at this one minute against 5 free elsewhere, the hour must report
    // the worst case: " 2" in use, " 3" free.
    availability[minute].minLinesAvailableToTakeCalls = 3;
    availability[minute].maxLinesInUse = 2;
    const SummaryTable a = condensePortAvailability(availability);

    std::vector<CallTrafficRow> traffic;
    for (int m = 0; m < kMinutesPerDay; ++m) {
        traffic.push_back({m, 0, 0, 0, 0});
    }
    traffic[minute] = {minute, 1, 2, 3, 4};
    const SummaryTable t = condenseCallTraffic(traffic);

    QCOMPARE(a.rows.size(), 24);
    QCOMPARE(t.rows.size(), 24);
    for (int r = 1; r <= 24; ++r) {
        const bool hit = r == hourRow;
        QCOMPARE(a.rows[r - 1].mid(1),
                 hit ? QStringList({QStringLiteral(" 2"), QStringLiteral(" 3")})
                     : QStringList({QStringLiteral(" 0"), QStringLiteral(" 5")}));
        QCOMPARE(t.rows[r - 1].mid(1), hit ? QStringList({QStringLiteral("1"), QStringLiteral("2"),
                                                          QStringLiteral("3"), QStringLiteral("4")})
                                           : QStringList(4, QStringLiteral("0")));
    }
}

void TestSummaries::hoursOutsideTheDataAreEmpty_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("emptyRows");
    QTest::addColumn<QList<int>>("partialRows");
    QTest::addColumn<QString>("dayLine");  // port availability: most in use, fewest free
    QTest::newRow("complete") << 0 << 1439 << QList<int>{} << QList<int>{} << "4|1";
    // Records from 10:00 to 18:52: hours 1-10 and 20-24 hold no data; 19 (18:00) only part.
    QList<int> outside;
    for (int r = 1; r <= 10; ++r) {
        outside << r;
    }
    for (int r = 20; r <= 24; ++r) {
        outside << r;
    }
    // 600 = 10*60 starts row 11 on an hour boundary, so row 11 is whole. 1132 = 18*60+52 leaves
    // row 19 short of its last 7 minutes. Minute 300 (row 6) is blanked, so the day line comes
    // from 12:15 alone: 2 in use, 3 free.
    QTest::newRow("10:00 to 18:52") << 600 << 1132 << outside << QList<int>{19} << "2|3";
    // 630 is 10:30, so row 11 (10:00 to 10:59) is partial and rows 1 to 10 are blank. That blanks
    // the 5:00 minute in row 6 again, giving "2|3".
    QTest::newRow("from 10:30") << 630 << 1439 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
                                << QList<int>{11} << "2|3";
}

void TestSummaries::hoursOutsideTheDataAreEmpty() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, emptyRows);
    QFETCH(QList<int>, partialRows);
    QFETCH(QString, dayLine);
    // 5 ports free all day but at 12:15, when 2 are busy and 3 free, and at 5:00, when 4
    // are busy and 1 free: outside the data on a partial day, so not the day's.
    auto availability = flatAvailability(5);
    availability[735].minLinesAvailableToTakeCalls = 3;
    availability[735].maxLinesInUse = 2;
    availability[300].minLinesAvailableToTakeCalls = 1;
    availability[300].maxLinesInUse = 4;
    SummaryTable a = condensePortAvailability(availability);
    // An unmarked copy, to check that rows inside the covered span keep their values.
    const SummaryTable whole = a;
    // Per the checks below, rows outside from..to lose their value cells and rows only partly
    // covered get "(partial)" appended to their label.
    markSummaryCoverage(a, from, to);
    for (int r = 1; r <= 24; ++r) {
        const QStringList& row = a.rows[r - 1];
        if (emptyRows.contains(r)) {
            QCOMPARE(row.mid(1), QStringList(2, QString()));
        } else {
            QCOMPARE(row.mid(1), whole.rows[r - 1].mid(1));
        }
        QCOMPARE(row.first().endsWith(QStringLiteral("(partial)")), partialRows.contains(r));
    }
    // The day's line counts only the hours with data: no "5 free" from an empty hour.
    QCOMPARE(summaryTotals(a).mid(1).join(u'|'), dayLine);
    // The CSV keeps its columns, with the fields of an hour outside the data empty.
    const QList<QByteArray> lines = summaryCsvBytes(a).split('\n');
    for (const int r : emptyRows) {
        QCOMPARE(lines[r].trimmed(), QByteArray::number(r) + ",,");
    }
    // On a complete day, marking must leave the CSV byte-identical to the unmarked table.
    if (emptyRows.isEmpty()) {
        QCOMPARE(summaryCsvBytes(a), summaryCsvBytes(whole));
    }
}

void TestSummaries::availabilityLabelsAndValues() {
    // Labels are the hour number with a leading space (" 1" to " 24"), like the value cells.
    const SummaryTable table = condensePortAvailability(flatAvailability(12));
    QCOMPARE(table.caption, QStringLiteral("Port Availability Summary Information"));
    QCOMPARE(table.rows.first(),
             QStringList({QStringLiteral(" 1"), QStringLiteral(" 0"), QStringLiteral(" 12")}));
    QCOMPARE(table.rows.last().first(), QStringLiteral(" 24"));

    // A server with more than a thousand free ports shows its own least number, not the
    // starting value of the search.
    QCOMPARE(condensePortAvailability(flatAvailability(1200)).rows.first().last(),
             QStringLiteral(" 1200"));

    // An hour without rows keeps the starting values.
    const SummaryTable empty = condensePortAvailability({});
    QCOMPARE(empty.rows[5],
             QStringList({QStringLiteral(" 6"), QStringLiteral(" 0"), QStringLiteral(" 1000")}));
}

// Minutes 120 to 179 form hour 3 (index 2): inbound 2 + 0 + 1 = 3. The trap count 40000 shows that
// large sums print without digit grouping.
void TestSummaries::trafficSumsAnHour() {
    std::vector<CallTrafficRow> traffic;
    for (int m = 0; m < kMinutesPerDay; ++m) {
        traffic.push_back({m, 0, 0, 0, 0});
    }
    traffic[120].inboundCalls = 2;
    traffic[150].inboundCalls = 0;
    traffic[179].inboundCalls = 1;
    traffic[130].trapDialouts = 40000;
    const SummaryTable table = condenseCallTraffic(traffic);
    QCOMPARE(table.rows[2],
             QStringList({QStringLiteral(" 3"), QStringLiteral("3"), QStringLiteral("0"),
                          QStringLiteral("0"), QStringLiteral("40000")}));
}

// In the grid, rows carry the port's name from the dictionary. The CSV writes the row's ordinal
// (1, 2, 3) in the first column instead.
void TestSummaries::perPortRowsAreLabelledByName() {
    const PortDictionary ports = test::summaryFixturePorts();
    const auto raw = test::summaryFixtureCalls();
    const SummaryTable distribution =
        condenseCallDistribution(computeCallDistribution(raw, {0, 1439}, 3, ports), ports);
    const SummaryTable time =
        condensePortTimeUse(computePortTimeUsage(raw, {0, 1439}, 3, ports), ports);
    for (const SummaryTable* table : {&distribution, &time}) {
        QCOMPARE(table->rows.size(), 3);
        QCOMPARE(table->rows[0][0], QStringLiteral("Port A"));
        QCOMPARE(table->rows[1][0], QStringLiteral("Port B"));
        QCOMPARE(table->rows[2][0], QStringLiteral("Port C"));
        QVERIFY(table->messages.isEmpty());
        const QList<QByteArray> lines = summaryCsvBytes(*table).split('\n');
        QVERIFY(lines[1].startsWith("1,"));
        QVERIFY(lines[2].startsWith("2,"));
        QVERIFY(lines[3].startsWith("3,"));
    }
}

// Input skips port 2 and adds port 5, which is not in the dictionary. The table keeps exactly the
// dictionary's 3 rows, drops Port E, and leaves Port B with its label and four empty cells.
void TestSummaries::missingPortKeepsOnlyItsLabel() {
    const PortDictionary ports = test::summaryFixturePorts();
    const std::vector<CallDistributionRow> distribution = {
        {1, QStringLiteral("Port A"), 1, 2, 3, 4},
        {3, QStringLiteral("Port C"), 5, 6, 7, 8},
        {5, QStringLiteral("Port E"), 0, 0, 0, 0}};
    const SummaryTable table = condenseCallDistribution(distribution, ports);
    QCOMPARE(table.rows.size(), 3);
    QCOMPARE(table.rows[1], QStringList({QStringLiteral("Port B"), {}, {}, {}, {}}));
    // Row 2 is Port C, so its first value is the 5 given above, showing the rows after the gap are
    // not shifted.
    QCOMPARE(table.rows[2][1], QStringLiteral("5"));
    QCOMPARE(table.messages,
             QStringList({QStringLiteral(
                 "Error, could not find port #2 in the Call Distribution database.")}));
    // In the CSV the missing port's row keeps its number with empty fields, and lines end in CRLF.
    QVERIFY(summaryCsvBytes(table).contains("\r\n2,,,,\r\n"));

    // Only port 2 is given; the expected list holds a single message, naming port #1 in this
    // table's own wording.
    const SummaryTable time =
        condensePortTimeUse({{2, QStringLiteral("Port B"), 0, 1, 0, 0, 0, 0, 0, 0}}, ports);
    QCOMPARE(time.messages, QStringList({QStringLiteral(
                                "Error, could not find port #1 in the PortTimeUsage database.")}));
}

// Whole seconds print as integers even at 123456789, where a default six-digit double format would
// switch to exponent notation. The fractional 1.5 keeps its fraction.
void TestSummaries::secondsAreWholeNumbers() {
    const PortDictionary ports = test::summaryFixturePorts();
    const SummaryTable table = condensePortTimeUse(
        {{1, QStringLiteral("Port A"), 1, 86400.0, 1, 0.0, 1, 1.5, 1, 123456789.0}}, ports);
    QCOMPARE(table.rows[0].mid(1),
             QStringList({QStringLiteral("86400"), QStringLiteral("0"), QStringLiteral("1.5"),
                          QStringLiteral("123456789")}));
}

void TestSummaries::csvShowsFormulasAsText() {
    // Cells are trimmed and never quoted; text a spreadsheet would run is shown as text,
    // numbers stay numbers.
    SummaryTable table = emptySummaryTable(ReportKind::CallTraffic);
    // Expected output traced: the label column becomes the row ordinal. "=HYPERLINK(1)" gains a
    // leading apostrophe, " -5 " is trimmed and stays a number, " @x " becomes "'@x", and the
    // embedded NUL is dropped to give "ab". The short row is padded with empty fields to the
    // column count, and "+1" passes as a number.
    table.rows = {{QStringLiteral("label"), QStringLiteral("=HYPERLINK(1)"), QStringLiteral(" -5 "),
                   QStringLiteral(" @x "), QStringLiteral("a") + QChar(0) + QStringLiteral("b")},
                  {QStringLiteral("short row"), QStringLiteral("+1")}};
    QCOMPARE(
        summaryCsvBytes(table),
        QByteArray("Hour, Inbound Calls, MWI Dialouts, Notification Dialouts, TRAP Dialouts\r\n"
                   "1,'=HYPERLINK(1),-5,'@x,ab\r\n2,+1,,,\r\n"));
}

void TestSummaries::headersTranslatedCsvInEnglish_data() {
    QTest::addColumn<ReportKind>("kind");
    QTest::addColumn<QByteArray>("csvHeader");
    QTest::newRow("port availability")
        << ReportKind::PortAvailability
        << QByteArray("Hour, Max ports in use, Minimum ports available to take calls");
    QTest::newRow("call traffic")
        << ReportKind::CallTraffic
        << QByteArray("Hour, Inbound Calls, MWI Dialouts, Notification Dialouts, TRAP Dialouts");
    QTest::newRow("call distribution")
        << ReportKind::CallDistribution
        << QByteArray("Port, Inbound Calls, MWI Dialouts, Notification Dialouts, TRAP Dialouts");
    QTest::newRow("port time use") << ReportKind::PortTimeUse
                                   << QByteArray(
                                          "Port, Inbound Call Seconds, MWI Dialout Seconds, "
                                          "Notification Dialout Seconds, TRAP Dialout Seconds");
    QTest::newRow("capacity") << ReportKind::Capacity
                              << QByteArray(
                                     "Hour, Highest busy ports, Carried erlangs, Inbound erlangs, "
                                     "Dial-out erlangs, Calls started, Seconds with every port "
                                     "busy");
}

// The caption and every column header must begin with the pseudo translator's opening marker,
// showing they went through translation. The CSV header is still compared against plain English.
void TestSummaries::headersTranslatedCsvInEnglish() {
    // The grid and the day report show the caption and headers in the user's language; the
    // CSV file's header stays English whatever the language.
    QFETCH(ReportKind, kind);
    QFETCH(QByteArray, csvHeader);
    const test::PseudoLanguage pseudo;
    // A table with no rows renders as the header line alone, ending in CRLF.
    const SummaryTable table = emptySummaryTable(kind);
    QVERIFY2(table.caption.startsWith(test::PseudoTranslator::open()), qPrintable(table.caption));
    for (const SummaryColumn& column : table.columns) {
        QVERIFY2(column.header.startsWith(test::PseudoTranslator::open()),
                 qPrintable(column.header));
    }
    QCOMPARE(summaryCsvBytes(table), csvHeader + "\r\n");
}

void TestSummaries::csvMatchesExpectedFiles_data() {
    QTest::addColumn<ReportKind>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("port availability")
        << ReportKind::PortAvailability << QStringLiteral("PortAvailabilitySummary.csv");
    QTest::newRow("call traffic") << ReportKind::CallTraffic
                                  << QStringLiteral("CallTrafficSummary.csv");
    QTest::newRow("call distribution")
        << ReportKind::CallDistribution << QStringLiteral("CallDistributionSummary.csv");
    QTest::newRow("port time use")
        << ReportKind::PortTimeUse << QStringLiteral("PortTimeUseSummary.csv");
}

// The database case reads every report from one written fixture and must produce no error text and
// no port messages.
void TestSummaries::csvMatchesExpectedFiles() {
    QFETCH(ReportKind, kind);
    QFETCH(QString, expected);
    test::TestFolders folders;
    const QString dbPath = folders.path(QStringLiteral("PortData.mdb"));
    QVERIFY(QFile::copy(QDir(folders.installDir()).filePath(QStringLiteral("PortData_clean.mdb")),
                        dbPath));
    // Owner read and write, so the copied file can be written even if the installed original is
    // read-only.
    QFile::setPermissions(dbPath, QFile::ReadOwner | QFile::WriteOwner);
    {
        // The connection is named by the file path. The inner block ends this handle before
        // removeDatabase runs, since Qt warns when a connection is removed while still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), dbPath);
        db.setDatabaseName(dbPath);
        QVERIFY(db.open());
        QVERIFY(test::writeSummaryFixture(db));

        QString error;
        const SummaryTable table = loadSummary(kind, db, test::summaryFixturePorts(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(table.messages.isEmpty());
        QCOMPARE(summaryCsvBytes(table),
                 readAll(test::sourceDir() + QStringLiteral("/tests/ui/expected/") + expected));
        db.close();
    }
    QSqlDatabase::removeDatabase(dbPath);
}

void TestSummaries::defaultFileName_data() {
    QTest::addColumn<ReportKind>("kind");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("name");
    // ISO dates: the files of a folder sort by their day.
    QTest::newRow("port availability") << ReportKind::PortAvailability << QDate(2012, 3, 7)
                                       << QStringLiteral("PortAvailabilitySummary_2012-03-07.csv");
    QTest::newRow("call traffic") << ReportKind::CallTraffic << QDate(2024, 12, 31)
                                  << QStringLiteral("CallTrafficSummary_2024-12-31.csv");
    QTest::newRow("call distribution") << ReportKind::CallDistribution << QDate(2025, 1, 10)
                                       << QStringLiteral("CallDistributionSummary_2025-01-10.csv");
    QTest::newRow("port time use") << ReportKind::PortTimeUse << QDate(2026, 10, 5)
                                   << QStringLiteral("PortTimeUseSummary_2026-10-05.csv");
}

// The file name is joined to the folder with exactly one slash, with the day in ISO form after the
// report's base name.
void TestSummaries::defaultFileName() {
    QFETCH(ReportKind, kind);
    QFETCH(QDate, day);
    QFETCH(QString, name);
    QCOMPARE(defaultCsvFileName(kind, day, QStringLiteral("/home/u/Documents")),
             QStringLiteral("/home/u/Documents/") + name);
}

// Runs the test object without a GUI application, since the cases only build tables and bytes.
QTEST_GUILESS_MAIN(TestSummaries)
#include "tst_summaries.moc"
