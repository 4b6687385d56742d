/*
 * Tests the loading of call data: pairing start and hang-up rows into calls, dividing a server
 * read into time windows, and loading a day through a Session from fixture backups. The CallPairer
 * cases feed rows either to one pairer or to two pairers joined with addLater before pair, and
 * they require identical results. The Session cases go through Fixture, which writes a backup
 * file, opens it as the session's source, rebuilds the port dictionary and calls loadDay; the
 * results are read from the day, its counters and warnings, and the stored RawPortData. The
 * message cases run each text once in English and once under a pseudo language that marks every
 * translated piece.
 */
#include "core/acquire/CallDataLoad.h"
#include "core/acquire/CallPairing.h"
#include "core/acquire/RawDataBackup.h"
#include "core/acquire/ServerEventReader.h"
#include "core/data/LocalDatabase.h"
#include "core/data/SqlHelpers.h"
#include "core/reports/Session.h"
#include "testlib/BackupFixture.h"
#include "testlib/PseudoTranslator.h"
#include "testlib/RecordingProgress.h"
#include "testlib/ScriptedPrompt.h"
#include "testlib/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <random>

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

/** A session over a fixture backup, in a chosen zone. */
struct Fixture {
    // Each Fixture takes a new connection name "local.N" from the shared serial, so its database
    // never reuses an earlier fixture's connection name. Members are built in declaration order,
    // so folders and prompt exist before db and session use them, and db is built before session
    // takes it.
    explicit Fixture(const char* zone = "UTC")
        : db(folders.installDir(), folders.dataDir(),
             QStringLiteral("local.") + QString::number(++serial)),
          session(folders.installDir(), folders.dataDir(), db, prompt, LocalZone(QTimeZone(zone))) {
        // ready records whether prepare succeeded; the tests that depend on it check it.
        ready = db.prepare(prompt);
        db.setKeepsRawPortData(true);  // these cases read the stored table back
    }
    bool open(const std::vector<ActivityRow>& rows, const QStringList& ports = {},
              bool withMediaPort = true) {
        // Every open writes a new file, backup1.mdb, backup2.mdb and so on, so it never writes
        // over an earlier backup of the same fixture.
        const QString path = folders.path(QStringLiteral("backup%1.mdb").arg(++files));
        // Returns false before opening anything when the file cannot be written; otherwise the
        // session opens the file, takes the local file source text and numbers its ports from the
        // backup.
        if (!writeBackup(path, rows, ports, withMediaPort)) {
            return false;
        }
        if (!session.source.openBackup(path)) {
            return false;
        }
        session.sourceText = localFileSourceText();
        buildPortDictionaryFromBackup(session.ports, session.source.database());
        return true;
    }
    // Loads through the fixture's RecordingProgress, which the progress and caption cases read
    // afterwards.
    LoadOutcome load(QDate day) { return session.loadDay(day, progress); }

    static inline int serial = 0;
    int files = 0;
    TestFolders folders;
    ScriptedPrompt prompt;
    LocalDatabase db;
    Session session;
    RecordingProgress progress;
    bool ready = false;
};

/** A message as the program makes it at the moment of the call. */
using MessageOf = QString (*)();

/** \a text as the pseudo language shows one marked text. */
QString wrapped(const QString& text) {
    // PseudoTranslator marks a translated text with open and close markers; this gives one text as
    // it appears after a single such translation.
    return PseudoTranslator::open() + text + PseudoTranslator::close();
}

// Removes every marker, nested ones included, which leaves the plain text.
QString withoutBrackets(QString text) {
    return text.remove(PseudoTranslator::open()).remove(PseudoTranslator::close());
}

}  // namespace

// Registers the function pointer type so that it can serve as a QTest data column.
Q_DECLARE_METATYPE(MessageOf)

/** Windows as offsets from a range's start. */
using Parts = QList<QPair<int, int>>;

namespace {

/** Rows of many calls that put every pairing rule to work, in a fixed scrambled order. */
std::vector<ActivityEvent> scrambledRows(std::vector<std::string>& keys, const UtcWindow& day) {
    std::vector<ActivityEvent> rows;
    // row splits a key into a guid and a port: the last two characters ("P0" to "P9") are the port
    // and the rest is the guid. Both are taken as string_view slices of keys, which is why keys
    // lives in the caller's vector.
    const auto row = [&](size_t key, std::optional<int> type, std::optional<WallSeconds> time,
                         std::optional<int> available = 5, std::optional<int> inUse = 1) {
        ActivityEvent e;
        e.guid = std::string_view(keys[key]).substr(0, keys[key].size() - 2);
        e.port = std::string_view(keys[key]).substr(keys[key].size() - 2);
        e.callType = type;
        e.time = time;
        e.portsAvailable = available;
        e.portsInUse = inUse;
        rows.push_back(e);
    };
    // More keys than a block of keys holds; one call id longer than a block of bytes.
    const size_t calls = 70000;
    for (size_t i = 0; i < calls; ++i) {
        // Keys look like "12-callP2": the call number, then a port from P0 to P9 chosen by its
        // last digit.
        keys.push_back(QStringLiteral("%1-call").arg(i).toStdString() + "P" + char('0' + i % 10));
    }
    keys.push_back(std::string(ChunkedBytes::kBlock + 10, 'g') + "P1");
    for (size_t i = 0; i < keys.size(); ++i) {
        // Starts spread over the day and wrap at 86000 s: key 20000 starts 20000*7 % 86000 = 54000
        // s after day.start.
        const WallSeconds start = day.start + WallSeconds(i * 7 % 86000);
        // i % 9 picks a case, and 8 falls to default, a plain call of 100 s.
        switch (i % 9) {
            case 0:  // a duplicate start with other port counts: the first read counts
                row(i, 1, start, 7, 2);
                row(i, 1, start, 9, 3);
                row(i, 0, start + 30);
                break;
            case 1:  // a hang-up before its start
                row(i, 0, start - 5);
                row(i, 3, start);
                break;
            case 2:  // open at the end of the day
                row(i, 4, start);
                break;
            case 3:  // a hang-up whose time cannot be read
                row(i, 1, start);
                row(i, 0, std::nullopt);
                break;
            case 4:  // a start whose port counts cannot be read
                row(i, 5, start, std::nullopt, 1);
                row(i, 0, start + 60);
                break;
            case 5:  // two calls one after the other
                // The second start shares its second with its hang-up, so a 0 s call follows a 10
                // s one.
                row(i, 1, start);
                row(i, 0, start + 10);
                row(i, 1, start + 20);
                row(i, 0, start + 20);
                break;
            case 6:  // a hang-up without a start at the beginning
                row(i, 0, start);
                break;
            case 7:  // a row with no call type
                // Only the row without a type is unreadable; the start and hang-up after it still
                // make a 1 s call.
                row(i, std::nullopt, start);
                row(i, 1, start);
                row(i, 0, start + 1);
                break;
            default:
                row(i, 1, start);
                row(i, 0, start + 100);
                break;
        }
    }
    // A fixed scramble: the parts of a call land on either side of any split.
    std::mt19937 random(29);
    std::shuffle(rows.begin(), rows.end(), random);
    return rows;
}

// Prints every field of every call, with -99 for a missing port count and the guid cut to 40
// characters because of the long key, then the set-aside counts and both wantsEvents flags. Two
// equal texts mean two equal pairings.
QString callsText(const CallPairer& p) {
    QStringList out;
    for (const PairedCall& c : p.calls()) {
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                   .arg(c.startUtc)
                   .arg(c.hangupUtc)
                   .arg(c.serverCallType)
                   .arg(c.portsAvailable.value_or(-99))
                   .arg(c.portsInUse.value_or(-99))
                   .arg(QString::fromStdString(std::string(p.guidOf(c)).substr(0, 40)))
                   .arg(QString::fromStdString(std::string(p.portOf(c))))
                   .arg(c.inProgress);
    }
    const SetAsideCounts& a = p.setAside();
    out << QStringLiteral("aside %1 %2 %3 wants %4 %5")
               .arg(a.unreadable)
               .arg(a.endBeforeStart)
               .arg(a.duplicateStarts)
               .arg(p.wantsEventsAfter())
               .arg(p.wantsEventsBefore());
    return out.join(QLatin1Char('\n'));
}

/** Rows of one call id on one port, "S 10:00:00, H 10:05:00" (S a start, H a hang-up), on
    \a day. */
std::vector<ActivityEvent> rowsOfOneCallId(const QString& text, QDate day) {
    // Every row shares the guid "reused" and the port "Port 1", so all rows belong to one call id.
    static const std::string guid = "reused";
    static const std::string port = "Port 1";
    std::vector<ActivityEvent> rows;
    for (const QString& row : text.split(QStringLiteral(", "))) {
        ActivityEvent e;
        e.guid = guid;
        e.port = port;
        // mid(2) skips the letter and the space, so "H 10:05:00" becomes a type-0 row at 10:05:00
        // on day, and "S ..." a type-1 row.
        e.callType = row.startsWith(QLatin1Char('H')) ? 0 : 1;
        e.time = toWallSeconds(day, QTime::fromString(row.mid(2), Qt::ISODate));
        e.portsAvailable = 5;
        e.portsInUse = 1;
        rows.push_back(e);
    }
    return rows;
}

/** The calls of \a p as "10:00:00 300" (start, seconds), then what it set aside. */
QString pairedText(const CallPairer& p) {
    QStringList out;
    for (const PairedCall& c : p.calls()) {
        // mid(11) keeps the time after the date and its space, and the duration is hang-up minus
        // start, so a 10:00:00 start ending at 10:05:00 reads "10:00:00 300".
        out << formatWallClock(c.startUtc).mid(11) + QLatin1Char(' ') +
                   QString::number(c.hangupUtc - c.startUtc);
    }
    return out.join(QStringLiteral(", ")) + QStringLiteral("; duplicates %1, open %2")
                                                .arg(p.setAside().duplicateStarts)
                                                .arg(p.wantsEventsAfter());
}

}  // namespace

class TestCallLoad : public QObject {
    Q_OBJECT

private slots:
    // One call id on one port, read in every order and split in two parts at every row: a
    // start takes the first hang-up from its second on, and a hang-up ends a call before a
    // start in its second begins the next.
    void pairingOfOneCallId_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("calls");
        QTest::newRow("hang-up and the next start in one second")
            << "S 10:00:00, H 10:05:00, S 10:05:00, H 10:07:00"
            << "10:00:00 300, 10:05:00 120; duplicates 0, open 0";
        // The last start finds no hang-up, so it stays open and wantsEventsAfter shows 1.
        QTest::newRow("the next call still open") << "S 10:00:00, H 10:05:00, S 10:05:00"
                                                  << "10:00:00 300; duplicates 0, open 1";
        // The start at 10:05:00 takes the first hang-up in its own second, so the second call
        // lasts 0 s.
        QTest::newRow("two hang-ups in the next start's second")
            << "S 10:00:00, H 10:05:00, S 10:05:00, H 10:05:00"
            << "10:00:00 300, 10:05:00 0; duplicates 0, open 0";
        // The two starts at 10:05:00 make one call and one duplicate.
        QTest::newRow("a duplicate start in the hang-up's second")
            << "S 10:00:00, H 10:05:00, S 10:05:00, S 10:05:00, H 10:07:00"
            << "10:00:00 300, 10:05:00 120; duplicates 1, open 0";
        QTest::newRow("a call of 0 s") << "S 10:00:00, H 10:00:00"
                                       << "10:00:00 0; duplicates 0, open 0";
        QTest::newRow("a call of 0 s after another")
            << "S 10:00:00, H 10:01:00, S 10:05:00, H 10:05:00"
            << "10:00:00 60, 10:05:00 0; duplicates 0, open 0";
    }

    void pairingOfOneCallId() {
        QFETCH(QString, rows);
        QFETCH(QString, calls);
        const QDate day(2026, 3, 10);
        const UtcWindow window{toWallSeconds(day, QTime(0, 0)),
                               toWallSeconds(day.addDays(1), QTime(0, 0))};
        const std::vector<ActivityEvent> events = rowsOfOneCallId(rows, day);
        std::vector<size_t> order(events.size());
        // order begins sorted, so next_permutation visits every order exactly once, 5! = 120
        // orders for five rows.
        std::iota(order.begin(), order.end(), size_t(0));
        do {
            // split runs from 0 to the row count inclusive, so either part may be empty; the rows
            // before split go to first.
            for (size_t split = 0; split <= order.size(); ++split) {
                CallPairer first(window);
                CallPairer second(window);
                for (size_t i = 0; i < order.size(); ++i) {
                    (i < split ? first : second).add(events[order[i]]);
                }
                // Joining second into first before pair must give the same text for every order
                // and every split.
                first.addLater(std::move(second));
                first.pair();
                QCOMPARE(pairedText(first), calls);
            }
        } while (std::next_permutation(order.begin(), order.end()));
    }

    // A day's rows paired in two parts, joined before pairing, give what one pairer gives,
    // wherever the rows are split.
    void pairingInTwoPartsEqualsPairingInOne_data() {
        QTest::addColumn<double>("share");
        QTest::newRow("nothing in the first part") << 0.0;
        // -1 stands for a split after exactly one row, which no share of the row count would give.
        QTest::newRow("one row in the first part") << -1.0;
        QTest::newRow("a third") << 1.0 / 3;
        QTest::newRow("the middle") << 0.5;
        QTest::newRow("nothing in the second part") << 1.0;
    }

    void pairingInTwoPartsEqualsPairingInOne() {
        QFETCH(double, share);
        const UtcWindow day{1'700'000'000, 1'700'086'400};
        std::vector<std::string> keys;
        keys.reserve(80000);
        const std::vector<ActivityEvent> rows = scrambledRows(keys, day);
        // The split is the share of the row count rounded down: 0.5 puts the first half of the
        // scrambled rows into first, and 1.0 puts all of them there.
        const size_t split = share < 0 ? 1 : size_t(share * double(rows.size()));

        CallPairer one(day);
        for (const ActivityEvent& e : rows) {
            one.add(e);
        }
        one.pair();
        CallPairer first(day);
        CallPairer second(day);
        for (size_t i = 0; i < rows.size(); ++i) {
            (i < split ? first : second).add(rows[i]);
        }
        first.addLater(std::move(second));
        first.pair();
        // Requiring more than 40000 calls keeps the comparison from passing on two nearly empty
        // results.
        QVERIFY(one.calls().size() > 40000);
        QCOMPARE(first.calls().size(), one.calls().size());
        QCOMPARE(callsText(first), callsText(one));
    }

    // A server is read in parts that cover the range exactly, without overlap, in reading
    // order; the search outside a day starts with a short window at midnight.
    void serverReadsInParts_data() {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("length");
        QTest::addColumn<Parts>("parts");
        const int stored = int(RowOrder::Stored);
        const int ascending = int(RowOrder::Ascending);
        const int descending = int(RowOrder::Descending);
        // A day in two-hour parts: each part of a driver's buffered result stays small.
        Parts day;
        for (int h = 0; h < 24; h += 2) {
            day.append({h * 3600, (h + 2) * 3600});
        }
        QTest::newRow("a day") << stored << 86400 << day;
        // Twenty-three hours: the first eleven two-hour parts, then one hour from 79200 to 82800
        // s.
        Parts shortDay = day.mid(0, 11);
        shortDay.append({79200, 82800});
        QTest::newRow("a 23-hour day") << stored << 82800 << shortDay;
        // Outside a day the parts grow from the start: 600, 3000, 10800 and 28800 s cover twelve
        // hours.
        QTest::newRow("after the day")
            << ascending << 43200 << Parts{{0, 600}, {600, 3600}, {3600, 14400}, {14400, 43200}};
        // A descending read mirrors that from the end, so its first part is the last 600 s.
        QTest::newRow("before the day")
            << descending << 43200
            << Parts{{42600, 43200}, {39600, 42600}, {28800, 39600}, {0, 28800}};
        // When the range ends before the steps do, the last part is cut short at the range end.
        QTest::newRow("shorter than the steps")
            << ascending << 1800 << Parts{{0, 600}, {600, 1800}};
        QTest::newRow("one step long") << descending << 600 << Parts{{0, 600}};
        // An empty range yields no parts at all.
        QTest::newRow("empty") << ascending << 0 << Parts{};
    }

    void serverReadsInParts() {
        QFETCH(int, order);
        QFETCH(int, length);
        QFETCH(Parts, parts);
        const WallSeconds start = toWallSeconds(QDate(2026, 3, 8), QTime(5, 0));
        Parts got;
        for (const UtcWindow& w : serverReadParts({start, start + length}, RowOrder(order))) {
            // Each window is recorded as offsets in seconds from the range start.
            got.append({int(w.start - start), int(w.end - start)});
        }
        QCOMPARE(got, parts);
    }

    void serverCodesAreMappedAndCounted() {
        Fixture fx;
        QVERIFY(fx.ready);
        std::vector<ActivityRow> rows;
        // Codes 0 to 6 each start one call, code seconds after 10:00:00, so the stored order
        // follows the code order of the calls that are kept.
        for (int code = 0; code <= 6; ++code) {
            append(rows, call(QStringLiteral("g%1").arg(code), code,
                              QStringLiteral("2026-12-04 10:00:0%1").arg(code),
                              QStringLiteral("2026-12-04 10:05:00"), QStringLiteral("Port 1")));
        }
        QVERIFY(fx.open(rows, {QStringLiteral("Port 1")}));
        QCOMPARE(fx.load(QDate(2026, 12, 4)).status, LoadStatus::Loaded);
        const CallCounters& c = fx.session.day().counters;
        QCOMPARE(c.inbound, 1);
        QCOMPARE(c.mwi, 1);
        QCOMPARE(c.notification, 1);
        QCOMPARE(c.trap, 1);
        QList<int> types;
        for (const RawPortRecord& r : readRawPortData(fx.db.database())) {
            types.append(r.callType);
        }
        // Stored order follows the start time: codes 1, 3, 4, 5 -> 1, 3, 2, 4.
        QCOMPARE(types, (QList<int>{1, 3, 2, 4}));
        QCOMPARE(fx.session.day().day, QDate(2026, 12, 4));
    }

    // Nothing reads RawPortData back, so unless asked the load keeps its calls in memory only.
    void rawPortDataIsStoredOnlyWhenKept() {
        // A new fixture for each setting, so the second pass sees none of the first pass's rows.
        for (const bool keep : {false, true}) {
            Fixture fx;
            fx.db.setKeepsRawPortData(keep);
            QVERIFY(fx.open(call(QStringLiteral("a"), 1, QStringLiteral("2026-12-04 10:15:59"),
                                 QStringLiteral("2026-12-04 10:16:01"), QStringLiteral("Port 1")),
                            {QStringLiteral("Port 1")}));
            QCOMPARE(fx.load(QDate(2026, 12, 4)).status, LoadStatus::Loaded);
            QCOMPARE(fx.session.day().records.size(), size_t(1));
            QCOMPARE(readRawPortData(fx.db.database()).size(), keep ? size_t(1) : size_t(0));
        }
    }

    void recordFields() {
        Fixture fx;
        // With the port list "Port 1", "Port 10", "Port 2", the call on "Port 2" becomes port 3,
        // its place in that list.
        QVERIFY(fx.open(
            call(QStringLiteral("a"), 1, QStringLiteral("2026-12-04 10:15:59"),
                 QStringLiteral("2026-12-04 10:16:01"), QStringLiteral("Port 2"), 17, 5),
            {QStringLiteral("Port 1"), QStringLiteral("Port 10"), QStringLiteral("Port 2")}));
        QCOMPARE(fx.load(QDate(2026, 12, 4)).status, LoadStatus::Loaded);
        const auto rows = readRawPortData(fx.db.database());
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].port, 3);
        // 10:15:59 falls in minute 10*60+15 = 615 and 10:16:01 in minute 616; the call lasts 2 s.
        QCOMPARE(rows[0].startMinute, 615);
        QCOMPARE(rows[0].endMinute, 616);
        QCOMPARE(rows[0].seconds, 2);
        QCOMPARE(rows[0].linesAvailableToTakeCalls, 17);
        QCOMPARE(rows[0].linesInUse, 5);
        // The day's maxima come from its only call: 17 lines available and port 3.
        QCOMPARE(fx.session.day().maxLinesAvailable, 17);
        QCOMPARE(fx.session.day().maxPortId, 3);
        QCOMPARE(fx.session.day().records.size(), size_t(1));
    }

    // A call belongs to the local day in which both its events lie, and to no other.
    void localDayWindow_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QTime>("localStart");
        QTest::addColumn<int>("dayOffset");  // day of the call relative to `day`
        QTest::addColumn<bool>("inDay");
        // For each zone, one day on which the clocks go forward and one on which they go back.
        const QList<std::pair<QByteArray, QDate>> days{{"America/New_York", QDate(2026, 3, 8)},
                                                       {"America/New_York", QDate(2026, 11, 1)},
                                                       {"Australia/Sydney", QDate(2026, 10, 4)},
                                                       {"Australia/Sydney", QDate(2026, 4, 5)}};
        for (const auto& [zone, day] : days) {
            const QByteArray tag = zone + ' ' + day.toString(Qt::ISODate).toLatin1();
            QTest::newRow((tag + " 23:30 own day").constData())
                << zone << day << QTime(23, 30) << 0 << true;
            QTest::newRow((tag + " 23:30 seen from next day").constData())
                << zone << day.addDays(1) << QTime(23, 30) << -1 << false;
            QTest::newRow((tag + " 00:30 next day").constData())
                << zone << day << QTime(0, 30) << 1 << false;
            // Midnight belongs to the day it begins; the same instant seen from the day before
            // lies outside that day.
            QTest::newRow((tag + " midnight own day").constData())
                << zone << day << QTime(0, 0) << 0 << true;
            QTest::newRow((tag + " midnight seen from day before").constData())
                << zone << day.addDays(-1) << QTime(0, 0) << 1 << false;
        }
    }
    void localDayWindow() {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, day);
        QFETCH(QTime, localStart);
        QFETCH(int, dayOffset);
        QFETCH(bool, inDay);
        Fixture fx(zone.constData());
        const LocalZone& z = fx.session.zone;
        // The local start on the shifted day is turned into UTC through the session's zone before
        // the backup is written.
        const WallSeconds start = z.localToUtc(toWallSeconds(day.addDays(dayOffset), localStart));
        QVERIFY(fx.open(call(QStringLiteral("c"), 1, formatWallClock(start),
                             formatWallClock(start + 20 * 60), QStringLiteral("Port 1"))));
        const LoadStatus status = fx.load(day).status;
        QCOMPARE(status == LoadStatus::Loaded, inDay);
        if (inDay) {
            // startMinute is local time: a 23:30 start gives 23*60+30 = 1410.
            QCOMPARE(fx.session.day().records.front().startMinute,
                     localStart.hour() * 60 + localStart.minute());
        }
    }

    void callOverMidnightIsInNeitherDay() {
        Fixture fx;
        // The call runs from 23:59:50 to 00:00:20, across midnight, so each load finds no call
        // data.
        QVERIFY(fx.open(call(QStringLiteral("m"), 1, QStringLiteral("2026-12-04 23:59:50"),
                             QStringLiteral("2026-12-05 00:00:20"), QStringLiteral("Port 1"))));
        QCOMPARE(fx.load(QDate(2026, 12, 4)).status, LoadStatus::NoCallData);
        QCOMPARE(fx.load(QDate(2026, 12, 5)).status, LoadStatus::NoCallData);
    }

    void noPortUsageWhenNothingIsAccepted() {
        Fixture fx;
        // Only codes 2 and 6 are used, and neither is counted or stored, so the load reports
        // NoPortUsage rather than NoCallData.
        QVERIFY(fx.open(call(QStringLiteral("x"), 2, QStringLiteral("2026-12-04 09:00:00"),
                             QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 1")) +
                        call(QStringLiteral("y"), 6, QStringLiteral("2026-12-04 09:00:00"),
                             QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 1"))));
        QCOMPARE(fx.load(QDate(2026, 12, 4)).status, LoadStatus::NoPortUsage);
        QCOMPARE(fx.session.day().counters.total(), 0);
        QVERIFY(readRawPortData(fx.db.database()).empty());
    }

    void messages() {
        CallCounters c;
        c.inbound = 5;
        c.notification = 2;
        c.trap = 1;
        QCOMPARE(loadSummaryText(c), QStringLiteral("Inbound Calls= 5, MWI Dialouts= 0, "
                                                    "Notification Dialouts= 2, TRAP Dialouts= 1"));
        QCOMPARE(noCallDataText(QDate(2026, 12, 4)),
                 QStringLiteral("No call data found for 2026-12-04"));
        QVERIFY(noPortUsageText(QDate(2026, 12, 4))
                    .startsWith(QStringLiteral("No port usage data found in the logs parsed for "
                                               "2026-12-04\r\nThis could mean simply")));
        // A count of zero gives no message at all.
        QVERIFY(skippedRowsText(0).isEmpty());
        QVERIFY(emptyPortNamesText(0).isEmpty());
    }

    void messagesFollowTheLanguage_data() {
        QTest::addColumn<MessageOf>("message");
        QTest::addColumn<QString>("english");
        // Every marked piece in brackets: a word outside them would stay English.
        QTest::addColumn<QString>("pseudo");

        // Pieces of the expected English, reused to build both the English texts and the nested
        // pseudo texts below.
        const QString unreadable = QStringLiteral(
            "row(s) of call data could not be read (a time, call type or port count was missing, "
            "not a whole number, negative or too large)");
        const QString ended = QStringLiteral("call(s) ended before they started");
        const QString duplicate =
            QStringLiteral("duplicate start row(s) of a call were counted once");
        const QString crossed =
            QStringLiteral("call(s) crossed midnight, so they belong to neither day");
        const QString leftOut = QStringLiteral(
            "; these were left out of this load. The other calls were loaded; check the source if "
            "the counts look low.");
        const QString noPortUsage = QStringLiteral(
            "No port usage data found in the logs parsed for 2026-12-04\r\nThis could mean simply "
            "that there was no call activity for the time(s) selected or that the logs you are "
            "pointing at were generated with a version of Halcyra Ostrelle earlier than 1.1.");
        const QString emptyPorts = QStringLiteral(
            "Invalid empty PortName value passed into iGetPortIDFromName function: 7 call(s) had "
            "an empty port name. They are counted, and stored with port number -1, so they "
            "appear in no per-port report.");
        const QString noSource = QStringLiteral(
            "No call data source is open. Connect to a server (Connect...) or open a backup "
            "(Debug > Load raw server data from backup), then load the day again.");
        const QString summary = QStringLiteral(
            "Inbound Calls= 5, MWI Dialouts=-1, Notification Dialouts= 0, TRAP Dialouts= 12");

        QTest::newRow("no call data")
            << MessageOf(+[] { return noCallDataText(QDate(2026, 12, 4)); })
            << QStringLiteral("No call data found for 2026-12-04")
            << wrapped(QStringLiteral("No call data found for 2026-12-04"));
        QTest::newRow("no port usage")
            << MessageOf(+[] { return noPortUsageText(QDate(2026, 12, 4)); }) << noPortUsage
            << wrapped(noPortUsage);
        QTest::newRow("unreadable rows")
            << MessageOf(+[] { return skippedRowsText(3); })
            << QStringLiteral("3 ") + unreadable + leftOut
            << wrapped(wrapped(QStringLiteral("3 ") + unreadable) + leftOut);
        QTest::newRow("two set aside")
            << MessageOf(+[] {
                   LoadWarnings load;
                   load.endBeforeStart = 1;
                   load.crossedMidnight = 2;
                   return setAsideText(load);
               })
            << QStringLiteral("1 ") + ended + QStringLiteral(" and 2 ") + crossed + leftOut
            << wrapped(wrapped(wrapped(QStringLiteral("1 ") + ended) + QStringLiteral(" and ") +
                               wrapped(QStringLiteral("2 ") + crossed)) +
                       leftOut);
        QTest::newRow("everything set aside")
            << MessageOf(+[] {
                   LoadWarnings load;
                   load.skippedRows = 2;
                   load.endBeforeStart = 1;
                   load.duplicateStarts = 3;
                   load.crossedMidnight = 4;
                   return setAsideText(load);
               })
            << QStringLiteral("2 ") + unreadable + QStringLiteral(", 1 ") + ended +
                   QStringLiteral(", 3 ") + duplicate + QStringLiteral(" and 4 ") + crossed +
                   leftOut
            << wrapped(wrapped(wrapped(wrapped(wrapped(QStringLiteral("2 ") + unreadable) +
                                               QStringLiteral(", ") +
                                               wrapped(QStringLiteral("1 ") + ended)) +
                                       QStringLiteral(", ") +
                                       wrapped(QStringLiteral("3 ") + duplicate)) +
                               QStringLiteral(" and ") + wrapped(QStringLiteral("4 ") + crossed)) +
                       leftOut);
        QTest::newRow("load summary") << MessageOf(+[] {
            CallCounters c;
            c.inbound = 5;
            // A negative count is printed right after "=", as "=-1", while the other counts follow
            // a space, as in "= 5" and "= 12".
            c.mwi = -1;
            c.trap = 12;
            return loadSummaryText(c);
        }) << summary << wrapped(summary);
        QTest::newRow("empty port names") << MessageOf(+[] { return emptyPortNamesText(7); })
                                          << emptyPorts << wrapped(emptyPorts);
        QTest::newRow("no source open") << MessageOf(+[] {
            Fixture fx;
            // A fixture with no source open returns the no-source error from its load.
            return fx.load(QDate(2026, 12, 4)).error;
        }) << noSource << wrapped(noSource);
        QTest::newRow("progress caption") << MessageOf(+[] {
            Fixture fx;
            if (!fx.open(call(QStringLiteral("a"), 1, QStringLiteral("2026-12-04 08:00:00"),
                              QStringLiteral("2026-12-04 08:01:00"), QStringLiteral("Port 1")))) {
                return QString();
            }
            fx.load(QDate(2026, 12, 4));
            // The first caption the load gave its progress.
            return fx.progress.captions.value(0);
        }) << QStringLiteral("Reading report database...")
                                          << wrapped(QStringLiteral("Reading report database..."));
    }

    void messagesFollowTheLanguage() {
        // The desktop shows these in the chosen language; the headless command, which installs
        // no translator, prints them in English byte for byte.
        QFETCH(MessageOf, message);
        QFETCH(QString, english);
        QFETCH(QString, pseudo);
        // Checks the data row itself: removing the markers from the pseudo text must give the
        // English text.
        QCOMPARE(withoutBrackets(pseudo), english);
        QCOMPARE(message(), english);
        {
            // The pseudo language applies only inside this scope, and after it the English text
            // must come back.
            PseudoLanguage language;
            QCOMPARE(message(), pseudo);
        }
        QCOMPARE(message(), english);
    }

    void progressMovesEvery200Rows() {
        Fixture fx;
        std::vector<ActivityRow> rows;
        // 450 calls on one port, ten seconds apart, each five seconds long.
        for (int i = 0; i < 450; ++i) {
            const QString t = formatWallClock(*parseWallClock(u"2026-12-04 08:00:00") + i * 10);
            const QString h = formatWallClock(*parseWallClock(u"2026-12-04 08:00:00") + i * 10 + 5);
            append(rows, call(QStringLiteral("p%1").arg(i, 4, 10, QLatin1Char('0')), 1, t, h,
                              QStringLiteral("Port 1")));
        }
        QVERIFY(fx.open(rows));
        QCOMPARE(fx.load(QDate(2026, 12, 4)).status, LoadStatus::Loaded);
        QCOMPARE(fx.progress.captions, QStringList{QStringLiteral("Reading report database...")});
        // The maximum is 450, yet the value moves only at 200 and 400 and not at the final row;
        // ended shows that the progress was closed.
        QCOMPARE(fx.progress.max, 450);
        QCOMPARE(fx.progress.values, (QList<int>{200, 400}));
        QVERIFY(fx.progress.ended);
    }

    void unreadableRowsAreSkippedAndCounted() {
        Fixture fx;
        std::vector<ActivityRow> rows =
            call(QStringLiteral("ok"), 1, QStringLiteral("2026-12-04 08:00:00"),
                 QStringLiteral("2026-12-04 08:01:00"), QStringLiteral("Port 1"), 20, 3);
        // The "bad" start has no port counts, so it cannot be read, and its hang-up on Port 2 is
        // left without a start.
        rows = rows + std::vector<ActivityRow>{
                          {QStringLiteral("bad"), 1, QStringLiteral("2026-12-04 08:00:30"),
                           QStringLiteral("Port 2"), QVariant(), QVariant()},
                          {QStringLiteral("bad"), 0, QStringLiteral("2026-12-04 08:02:00"),
                           QStringLiteral("Port 2"), 1, 1}};
        QVERIFY(fx.open(rows));
        QCOMPARE(fx.load(QDate(2026, 12, 4)).status, LoadStatus::Loaded);
        // Only the unreadable row counts as skipped, and the one stored row is the good call with
        // its 20 lines available.
        QCOMPARE(fx.session.day().warnings.skippedRows, 1);
        const auto stored = readRawPortData(fx.db.database());
        QCOMPARE(stored.size(), size_t(1));
        QCOMPARE(stored[0].linesAvailableToTakeCalls, 20);
        QVERIFY(skippedRowsText(1).startsWith(
            QStringLiteral("1 row(s) of call data could not be read")));
    }

    void emptyPortNamesAreStoredAndCountedOnce() {
        Fixture fx;
        std::vector<ActivityRow> rows;
        // 500 calls whose port name is a single space.
        for (int i = 0; i < 500; ++i) {
            rows =
                rows + call(QStringLiteral("e%1").arg(i), 1, QStringLiteral("2026-12-04 09:00:00"),
                            QStringLiteral("2026-12-04 09:00:09"), QStringLiteral(" "));
        }
        QVERIFY(fx.open(rows));
        QCOMPARE(fx.load(QDate(2026, 12, 4)).status, LoadStatus::Loaded);
        QCOMPARE(fx.session.day().warnings.emptyPortRows, 500);
        QCOMPARE(fx.session.day().records.size(), size_t(500));
        QCOMPARE(fx.session.day().records.front().port, -1);
        QVERIFY(fx.prompt.messages.isEmpty());  // the window shows one message, not 500
    }

    void eachLoadStartsFromNothing() {
        Fixture fx;
        std::vector<ActivityRow> rows;
        for (int p = 1; p <= 30; ++p) {  // busy day: 30 ports, 40 available
            rows =
                rows + call(QStringLiteral("b%1").arg(p), 1, QStringLiteral("2026-12-04 09:00:00"),
                            QStringLiteral("2026-12-04 09:10:00"), QStringLiteral("Port %1").arg(p),
                            40, p);
        }
        // One quiet call on the next day, on Port 1 with 4 lines available.
        append(rows, call(QStringLiteral("q"), 1, QStringLiteral("2026-12-05 09:00:00"),
                          QStringLiteral("2026-12-05 09:10:00"), QStringLiteral("Port 1"), 4, 1));
        QVERIFY(fx.open(rows));
        QCOMPARE(fx.load(QDate(2026, 12, 4)).status, LoadStatus::Loaded);
        QCOMPARE(fx.session.day().maxLinesAvailable, 40);
        // The second load's maxima and counters come only from its own call, and the stored table
        // holds just that call.
        QCOMPARE(fx.load(QDate(2026, 12, 5)).status, LoadStatus::Loaded);
        QCOMPARE(fx.session.day().maxLinesAvailable, 4);
        QCOMPARE(fx.session.day().maxPortId, 1);
        QCOMPARE(fx.session.day().counters.total(), 1);
        QCOMPARE(readRawPortData(fx.db.database()).size(), size_t(1));
    }

    void notADatabaseLeavesNoSource() {
        Fixture fx;
        const QString path = fx.folders.path(QStringLiteral("notes.mdb"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x': a file with the backup extension that is not a database.
        f.write(QByteArray(4096, 'x'));
        f.close();
        QString error;
        QVERIFY(!fx.session.source.openBackup(path, &error));
        QVERIFY(!fx.session.source.isOpen());
        QVERIFY(!error.isEmpty());
        // With no source open, the load fails.
        QCOMPARE(fx.load(QDate(2026, 12, 4)).status, LoadStatus::Failed);
    }

    void backupWithoutPortListNumbersPortsByName() {
        Fixture fx;
        QVERIFY(fx.open(call(QStringLiteral("1"), 1, QStringLiteral("2026-12-04 09:00:00"),
                             QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 2")) +
                            call(QStringLiteral("2"), 1, QStringLiteral("2026-12-04 09:00:10"),
                                 QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 10")) +
                            call(QStringLiteral("3"), 1, QStringLiteral("2026-12-04 09:00:20"),
                                 QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 1")),
                        {}, /*withMediaPort=*/false));
        // Without a port list the names come from the calls, sorted as text, so "Port 10" comes
        // before "Port 2" and the numbering follows that order.
        QCOMPARE(fx.session.ports.names(),
                 (QStringList{QStringLiteral("Port 1"), QStringLiteral("Port 10"),
                              QStringLiteral("Port 2")}));
        QCOMPARE(fx.load(QDate(2026, 12, 4)).status, LoadStatus::Loaded);
        QList<int> ports;
        for (const RawPortRecord& r : fx.session.day().records) {
            ports.append(r.port);
        }
        // The calls on Port 2, Port 10 and Port 1, in start order, get the numbers 3, 2 and 1.
        QCOMPARE(ports, (QList<int>{3, 2, 1}));
    }

    void storedRangeGivesBothEnds() {
        Fixture fx;
        QVERIFY(
            fx.open(call(QStringLiteral("1"), 1, QStringLiteral("2026-12-01 23:00:00"),
                         QStringLiteral("2026-12-01 23:01:00"), QStringLiteral("P")) +
                    call(QStringLiteral("2"), 1, QStringLiteral("2026-12-04 09:00:00"),
                         QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("P")) +
                    // Unreadable times sort before and after every date as text.
                    std::vector<ActivityRow>{
                        {QStringLiteral("z"), 1, QStringLiteral("garbage"), QStringLiteral("P")},
                        {QStringLiteral("y"), 1, QStringLiteral(" "), QStringLiteral("P")}}));
        // The range runs from the earliest start to the latest hang-up, and the rows with the
        // times "garbage" and " " become neither end.
        const StoredRange r = storedEventRange(fx.session.source.database());
        QVERIFY(r.valid);
        QCOMPARE(r.minUtc, QStringLiteral("2026-12-01 23:00:00"));
        QCOMPARE(r.maxUtc, QStringLiteral("2026-12-04 09:01:00"));
    }
};

QTEST_GUILESS_MAIN(TestCallLoad)
#include "tst_callload.moc"
