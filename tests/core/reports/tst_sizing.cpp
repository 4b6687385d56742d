// Sizing over a range of days: the traffic engineers' busy hours, offered traffic and growth,
// each against answers worked by hand.
#include "core/reports/Sizing.h"
#include "core/reports/SizingReport.h"

#include <QTest>

#include <cmath>
#include <numeric>

using namespace tarvelin;

namespace {

RawPortRecord callFrom(WallSeconds utcStart, qint64 seconds, const LocalZone& zone) {
    RawPortRecord r;
    r.port = 1;
    r.callType = CallTypeInbound;
    r.startUtc = utcStart;
    r.seconds = seconds;
    r.startTime = zone.utcToLocal(r.startUtc);
    r.endTime = zone.utcToLocal(r.startUtc + seconds);
    r.startMinute = minuteOfDay(r.startTime);
    r.endMinute = minuteOfDay(r.endTime);
    r.linesAvailableToTakeCalls = 10;
    return r;
}

RawPortRecord callAt(const char* utcStart, qint64 seconds, const LocalZone& zone) {
    return callFrom(*parseWallClock(QLatin1String(utcStart)), seconds, zone);
}

/** A plain day: 900 real seconds a quarter, \a erlangs carried in quarters \a from ..
    \a from + 3, and \a dbh as its busy hour. */
SizingDay plainDay(QDate day, double dbh, int from = 40, double erlangs = 0) {
    SizingDay d{day, dbh, {}};
    d.quarters.seconds.fill(900);
    for (int q = from; q < from + 4; ++q) {
        d.quarters.busySeconds[q] = std::llround(erlangs * 900);
    }
    return d;
}

/** A plain day whose hours from quarters \a first and \a second carry \a busyFirst and
    \a busySecond call-seconds, spread over their quarters so that every other hour carries
    less. */
SizingDay twoHoursDay(QDate day, int first, qint64 busyFirst, int second, qint64 busySecond) {
    SizingDay d = plainDay(day, 0);
    for (const auto& [from, busy] : {std::pair{first, busyFirst}, std::pair{second, busySecond}}) {
        for (int q = 0; q < 4; ++q) {
            d.quarters.busySeconds[from + q] = busy / 4 + (q < busy % 4 ? 1 : 0);
        }
    }
    return d;
}

/** Weeks of five days from Monday 5 Jan 2026 whose DBH values are \a values[w] each day, plus
    \a wobble added to the first and taken from the second day of odd weeks. */
std::vector<SizingDay> weeks(const std::vector<double>& values, double wobble = 0) {
    std::vector<SizingDay> days;
    const QDate monday(2026, 1, 5);
    for (int w = 0; w < int(values.size()); ++w) {
        for (int d = 0; d < 5; ++d) {
            double v = values[w];
            if (w % 2 == 1 && d < 2) {
                v += d == 0 ? wobble : -wobble;
            }
            days.push_back(plainDay(monday.addDays(7 * w + d), v));
        }
    }
    return days;
}

bool near(double a, double b, double tolerance = 1e-9) {
    return std::abs(a - b) <= tolerance * std::max(1.0, std::abs(b));
}

}  // namespace

class tst_Sizing : public QObject {
    Q_OBJECT

private slots:
    void quartersFollowTheClock();
    void quartersOfHalfHourChanges_data();
    void quartersOfHalfHourChanges();
    void timeConsistentBusyHour();
    void timeConsistentBusyHourOverAHalfHourChange();
    void timeConsistentBusyHourTie();
    void timeConsistentBusyHourExactTie();
    void timeConsistentBusyHourOfOddLengths();
    void timeConsistentBusyHourAtTheDaysEnds_data();
    void timeConsistentBusyHourAtTheDaysEnds();
    void noTrafficHasNoBusyHour();
    void rulesInWordsFormulasBeside();
    void stretchesWithoutRecords_data();
    void stretchesWithoutRecords();
    void normalAndHighLoad_data();
    void normalAndHighLoad();
    void offeredTraffic_data();
    void offeredTraffic();
    void growth_data();
    void growth();
    void runoutOnTheBoundary();
    void studentQuantiles_data();
    void studentQuantiles();
    void erlangsAtTargetInvertsPortsNeeded_data();
    void erlangsAtTargetInvertsPortsNeeded();
    void chartOfTheWeeks_data();
    void chartOfTheWeeks();
};

void tst_Sizing::quartersFollowTheClock() {
    const LocalZone newYork(QTimeZone("America/New_York"));
    // Fall back on 1 Nov 2026: the quarters of 01:00-02:00 last 1800 seconds. One call of
    // 600 seconds at 01:30 EDT and one at 01:30 EST fall in quarter 6.
    const CapacityResult fallBack =
        computeCapacity(std::vector{callAt("2026-11-01 05:30:00", 600, newYork),
                                    callAt("2026-11-01 06:30:00", 600, newYork)},
                        newYork, QDate(2026, 11, 1), 48, 0.01);
    const QuarterTraffic q = quarterTrafficOf(fallBack);
    QCOMPARE(q.seconds[3], qint64(900));
    for (int i = 4; i < 8; ++i) {
        QCOMPARE(q.seconds[i], qint64(1800));
    }
    QCOMPARE(q.busySeconds[6], qint64(1200));
    QCOMPARE(std::accumulate(q.seconds.begin(), q.seconds.end(), qint64(0)), qint64(90000));
    // Spring forward on 8 Mar 2026: 02:00-03:00 never happens.
    const CapacityResult spring =
        computeCapacity(std::vector{callAt("2026-03-08 06:50:00", 1200, newYork)}, newYork,
                        QDate(2026, 3, 8), 48, 0.01);
    const QuarterTraffic s = quarterTrafficOf(spring);
    for (int i = 8; i < 12; ++i) {
        QCOMPARE(s.seconds[i], qint64(0));
    }
    // 01:50-02:00 EST, then 03:00-03:10 EDT.
    QCOMPARE(s.busySeconds[7], qint64(600));
    QCOMPARE(s.busySeconds[12], qint64(600));
}

void tst_Sizing::quartersOfHalfHourChanges_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("utcStart");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<int>("quarter");
    QTest::addColumn<qint64>("quarterSeconds");
    QTest::addColumn<qint64>("busySeconds");
    // Lord Howe Island moves its clock by half an hour. On 3 Oct 2027 02:00 becomes 02:30
    // (15:30 UTC): its hour 2 lasts 1800 s, all of them from 02:30 on.
    const QDate spring(2027, 10, 3);
    QTest::newRow("spring: a skipped quarter")
        << spring << "2027-10-02 15:30:00" << qint64(1800) << 8 << qint64(0) << qint64(0);
    QTest::newRow("spring: a quarter after the change")
        << spring << "2027-10-02 15:30:00" << qint64(1800) << 10 << qint64(900) << qint64(900);
    // 01:50 to 02:40 by the clock: 20 minutes.
    QTest::newRow("spring: a call over the change, before")
        << spring << "2027-10-02 15:20:00" << qint64(1200) << 7 << qint64(900) << qint64(600);
    QTest::newRow("spring: a call over the change, after")
        << spring << "2027-10-02 15:20:00" << qint64(1200) << 10 << qint64(900) << qint64(600);
    // On 4 Apr 2027 02:00 becomes 01:30 again (15:00 UTC): 01:30-02:00 comes twice, and its
    // hour 1 lasts 5400 s, not 90 a minute.
    const QDate autumn(2027, 4, 4);
    QTest::newRow("autumn: a quarter before the repeat")
        << autumn << "2027-04-03 14:00:00" << qint64(600) << 4 << qint64(900) << qint64(600);
    QTest::newRow("autumn: a repeated quarter, first time")
        << autumn << "2027-04-03 14:30:00" << qint64(600) << 6 << qint64(1800) << qint64(600);
    QTest::newRow("autumn: a repeated quarter, second time")
        << autumn << "2027-04-03 15:00:00" << qint64(600) << 6 << qint64(1800) << qint64(600);
}

void tst_Sizing::quartersOfHalfHourChanges() {
    QFETCH(QDate, day);
    QFETCH(QString, utcStart);
    QFETCH(qint64, seconds);
    QFETCH(int, quarter);
    QFETCH(qint64, quarterSeconds);
    QFETCH(qint64, busySeconds);
    const LocalZone lordHowe(QTimeZone("Australia/Lord_Howe"));
    const std::vector calls = {callFrom(*parseWallClock(utcStart), seconds, lordHowe)};
    const CapacityResult capacity = computeCapacity(calls, lordHowe, day, 48, 0.01);
    const QuarterTraffic q = quarterTrafficOf(capacity);
    QCOMPARE(q.seconds[quarter], quarterSeconds);
    QCOMPARE(q.busySeconds[quarter], busySeconds);
    QCOMPARE(std::accumulate(q.seconds.begin(), q.seconds.end(), qint64(0)),
             capacity.figures.daySeconds);
    QCOMPARE(std::accumulate(q.busySeconds.begin(), q.busySeconds.end(), qint64(0)), seconds);
}

void tst_Sizing::timeConsistentBusyHour() {
    // Day A: 1 erlang from 10:00. Day B (fall back): 3 erlangs over the repeated 01:00-02:00,
    // its two real hours. Day C (spring forward): 02:00-03:00 skipped, nothing carried.
    // At 01:00: (0 + 3 + 0) / 3 = 1; at 10:00: (1 + 0 + 0) / 3; at 01:30: (0 + 2 + 0) / 3.
    SizingDay a = plainDay(QDate(2026, 10, 30), 1, 40, 1);
    SizingDay b = plainDay(QDate(2026, 11, 1), 3);
    for (int q = 4; q < 8; ++q) {
        b.quarters.seconds[q] = 1800;
        b.quarters.busySeconds[q] = 3 * 1800;
    }
    SizingDay c = plainDay(QDate(2027, 3, 14), 0);
    for (int q = 8; q < 12; ++q) {
        c.quarters.seconds[q] = 0;
    }
    const std::vector days = {a, b, c};
    const SizingResult r = computeSizing(days, {48, 0.01});
    QCOMPARE(r.tcbhStartMinute, std::optional<int>(60));
    QVERIFY(near(r.tcbhErlangs, 1.0));
    QCOMPARE(r.countedDays, 3);
    QCOMPARE(r.busiestDay, std::optional<QDate>(QDate(2026, 11, 1)));
    QCOMPARE(r.portsNeededTcbh, portsNeeded(1.0, 0.01));
}

void tst_Sizing::timeConsistentBusyHourOverAHalfHourChange() {
    // Eight weeks on Lord Howe Island, 20 ports busy from 02:15 to 03:15 each day; on 3 Oct,
    // when 02:00 becomes 02:30, from 02:30. That day's hour from 02:15 has 2700 real seconds,
    // all busy: 20 erlangs like every other day's.
    const LocalZone lordHowe(QTimeZone("Australia/Lord_Howe"));
    const QDate change(2027, 10, 3);
    std::vector<SizingDay> days;
    for (QDate d(2027, 9, 6); d < QDate(2027, 11, 1); d = d.addDays(1)) {
        const WallSeconds from =
            lordHowe.localToUtc(toWallSeconds(d, d == change ? QTime(2, 30) : QTime(2, 15)));
        const WallSeconds to = lordHowe.localToUtc(toWallSeconds(d, QTime(3, 15)));
        const std::vector calls(20, callFrom(from, to - from, lordHowe));
        const CapacityResult capacity = computeCapacity(calls, lordHowe, d, 48, 0.01);
        days.push_back({d, capacity.figures.busyHourErlangs, quarterTrafficOf(capacity)});
    }
    QCOMPARE(days.size(), size_t(56));
    const SizingResult r = computeSizing(days, {48, 0.01});
    QCOMPARE(r.tcbhStartMinute, std::optional<int>(2 * 60 + 15));
    QCOMPARE(r.tcbhErlangs, 20.0);
}

void tst_Sizing::timeConsistentBusyHourTie() {
    // The same traffic at 09:00 and at 15:00 on every day, and two equally busy days: the
    // earliest wins each time.
    std::vector<SizingDay> days = {plainDay(QDate(2026, 6, 2), 4, 36, 2),
                                   plainDay(QDate(2026, 6, 1), 4, 36, 2)};
    for (SizingDay& d : days) {
        for (int q = 60; q < 64; ++q) {
            d.quarters.busySeconds[q] = 2 * 900;
        }
    }
    const SizingResult r = computeSizing(days, {48, 0.01});
    QCOMPARE(r.tcbhStartMinute, std::optional<int>(9 * 60));
    QVERIFY(near(r.tcbhErlangs, 2));
    QCOMPARE(r.busiestDay, std::optional<QDate>(QDate(2026, 6, 1)));
}

void tst_Sizing::timeConsistentBusyHourExactTie() {
    // Over three days the hours from 08:45 and from 12:45 carry 4115 call-seconds each, so
    // both average 4115 / 10800 erlangs: the earlier wins. Summed in doubles day by day, the
    // later one comes out a last bit higher.
    const int morning = 35;
    const int noon = 51;
    const std::vector<SizingDay> days = {twoHoursDay(QDate(2026, 6, 1), morning, 4115, noon, 0),
                                         twoHoursDay(QDate(2026, 6, 2), morning, 0, noon, 78),
                                         twoHoursDay(QDate(2026, 6, 3), morning, 0, noon, 4037)};
    const auto inDoubles = [&days](int from) {
        double sum = 0;
        for (const SizingDay& d : days) {
            double busy = 0;
            for (int q = from; q < from + 4; ++q) {
                busy += double(d.quarters.busySeconds[q]);
            }
            sum += busy / 3600;
        }
        return sum;
    };
    QVERIFY(inDoubles(noon) > inDoubles(morning));
    const SizingResult r = computeSizing(days, {48, 0.01});
    QCOMPARE(r.tcbhStartMinute, std::optional<int>(8 * 60 + 45));
    QVERIFY(near(r.tcbhErlangs, 4115.0 / 10800, 1e-15));
}

void tst_Sizing::timeConsistentBusyHourOfOddLengths() {
    // Hours from 10:00 of lengths no zone has, whose common multiple does not fit in 64 bits,
    // carrying 2 erlangs each day; the hour from 15:00 carries a little less.
    const qint64 odd[] = {7, 11, 13, 17, 19, 23, 29, 31, 37, 41};
    std::vector<SizingDay> days;
    for (int i = 0; i < 10; ++i) {
        SizingDay d = twoHoursDay(QDate(2026, 6, 1).addDays(i), 40, 7200, 60, 7100);
        d.quarters.seconds[40] += odd[i] * 101;
        d.quarters.busySeconds[40] = 2 * d.quarters.seconds[40];
        days.push_back(d);
    }
    const SizingResult r = computeSizing(days, {48, 0.01});
    QCOMPARE(r.tcbhStartMinute, std::optional<int>(10 * 60));
    QVERIFY(near(r.tcbhErlangs, 2.0, 1e-12));
}

void tst_Sizing::timeConsistentBusyHourAtTheDaysEnds_data() {
    QTest::addColumn<int>("quarter");
    QTest::addColumn<QString>("words");
    QTest::newRow("the last hour") << 92 << QStringLiteral("3.00 erlangs from 23:00 to 0:00");
    QTest::newRow("the first hour") << 0 << QStringLiteral("3.00 erlangs from 0:00 to 1:00");
}

void tst_Sizing::timeConsistentBusyHourAtTheDaysEnds() {
    QFETCH(int, quarter);
    QFETCH(QString, words);
    // 3 erlangs in that hour, and a little less in the middle of the day.
    std::vector<SizingDay> days;
    for (int i = 0; i < 3; ++i) {
        SizingDay d = plainDay(QDate(2026, 6, 1).addDays(i), 3, quarter, 3);
        for (int q = 48; q < 52; ++q) {
            d.quarters.busySeconds[q] = 2 * 900;
        }
        days.push_back(d);
    }
    const SizingOptions options{48, 0.01};
    const SizingResult r = computeSizing(days, options);
    QCOMPARE(r.tcbhStartMinute, std::optional<int>(quarter * 15));
    QCOMPARE(r.tcbhErlangs, 3.0);
    QCOMPARE(sizingFigures(r, options)[1].value, words);
}

void tst_Sizing::noTrafficHasNoBusyHour() {
    // Calls of 0 seconds only: no day carried anything, so none is the busiest and no hour
    // is the busy hour, as a single day without traffic has none.
    const std::vector days = {plainDay(QDate(2026, 6, 2), 0), plainDay(QDate(2026, 6, 1), 0)};
    const SizingOptions options{48, 0.01};
    const SizingResult r = computeSizing(days, options);
    QCOMPARE(r.countedDays, 2);
    QCOMPARE(r.busiestDay, std::nullopt);
    QCOMPARE(r.tcbhStartMinute, std::nullopt);
    QCOMPARE(r.portsNeededBusiestDay, 0);
    QCOMPARE(r.portsNeededTcbh, 0);
    const std::vector<SizingFigure> figures = sizingFigures(r, options);
    for (const int i : {0, 1}) {
        QCOMPARE(figures[i].value, QStringLiteral("None: no traffic carried"));
        QCOMPARE(figures[i].ports, QString());
    }
}

void tst_Sizing::rulesInWordsFormulasBeside() {
    std::vector<SizingDay> days;
    for (int i = 0; i < 60; ++i) {
        days.push_back(plainDay(QDate(2026, 3, 2).addDays(i), 10 + i * 0.1, 40, 10 + i * 0.1));
    }
    const SizingOptions options{48, 0.01};
    const std::vector<SizingFigure> figures = sizingFigures(computeSizing(days, options), options);
    QCOMPARE(figures.size(), size_t(7));
    // An administrator reads the rule; the traffic engineer's terms and formulas are kept
    // for the tooltip and the range report.
    const QStringList terms{QStringLiteral("DBH"),     QStringLiteral("TCBH"),
                            QStringLiteral("B(N"),     QStringLiteral("least-squares"),
                            QStringLiteral("Student"), QStringLiteral("lost calls")};
    for (const SizingFigure& f : figures) {
        QVERIFY2(!f.rule.isEmpty() && !f.formula.isEmpty(), qPrintable(f.name));
        for (const QString& term : terms) {
            QVERIFY2(!f.rule.contains(term, Qt::CaseInsensitive), qPrintable(f.rule));
        }
    }
    QVERIFY(figures[0].formula.contains(QStringLiteral("daily busy hour (DBH)")));
    QCOMPARE(figures[2].rule,
             QStringLiteral("The busiest hour, averaged over the 30 busiest days"));
    QVERIFY(figures[4].formula.contains(QStringLiteral("A (1 - B(N, A))")));
    QCOMPARE(
        figures[6].rule,
        QStringLiteral("When the growing traffic needs more than the 48 ports at 1% blocking"));
}

void tst_Sizing::stretchesWithoutRecords_data() {
    QTest::addColumn<QList<QDate>>("silent");     // the counted days without any record
    QTest::addColumn<QList<QDate>>("stretches");  // first and last of each
    QTest::addColumn<QString>("words");
    const QDate monday(2026, 3, 2);
    QTest::newRow("every day recorded") << QList<QDate>{} << QList<QDate>{} << QString();
    QList<QDate> weeks;
    for (const int week : {0, 2, 4}) {
        for (int d = 0; d < 7; ++d) {
            weeks << monday.addDays(7 * week + d);
        }
    }
    QTest::newRow("three weeks")
        << weeks
        << QList<QDate>{monday,
                        monday.addDays(6),
                        monday.addDays(14),
                        monday.addDays(20),
                        monday.addDays(28),
                        monday.addDays(34)}
        << QStringLiteral(
               "3 stretches of whole days without any record (21 days), possibly "
               "outages: 2 Mar 2026 \u2013 8 Mar 2026, 16 Mar 2026 \u2013 22 Mar "
               "2026, 30 Mar 2026 \u2013 5 Apr 2026");
    QTest::newRow("a day alone")
        << QList<QDate>{monday.addDays(3)} << QList<QDate>{monday.addDays(3), monday.addDays(3)}
        << QStringLiteral(
               "1 stretch of whole days without any record (1 day), possibly an "
               "outage: 5 Mar 2026");
    // Given in any order; a day alone is a stretch of its own.
    QTest::newRow("one day and two")
        << QList<QDate>{monday.addDays(11), monday, monday.addDays(10)}
        << QList<QDate>{monday, monday, monday.addDays(10), monday.addDays(11)}
        << QStringLiteral(
               "2 stretches of whole days without any record (3 days), possibly "
               "outages: 2 Mar 2026, 12 Mar 2026 \u2013 13 Mar 2026");
}

void tst_Sizing::stretchesWithoutRecords() {
    QFETCH(QList<QDate>, silent);
    QFETCH(QList<QDate>, stretches);
    QFETCH(QString, words);
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    // Six weeks of days from 2 March, given from the last; the silent ones carry nothing.
    std::vector<SizingDay> days;
    for (int i = 41; i >= 0; --i) {
        const QDate day = QDate(2026, 3, 2).addDays(i);
        SizingDay d = plainDay(day, 5, 40, 5);
        if (silent.contains(day)) {
            d = plainDay(day, 0);
            d.hasRecords = false;
        }
        days.push_back(d);
    }
    const SizingOptions options{48, 0.01};
    const SizingResult r = computeSizing(days, options);
    QList<QDate> got;
    for (const DayStretch& s : r.withoutRecords) {
        got << s.first << s.last;
    }
    QCOMPARE(got, stretches);
    // Still counted, as quiet days.
    QCOMPARE(r.countedDays, 42);
    QCOMPARE(withoutRecordsText(r), words);
    QVERIFY(sizingSummaryText(r, options).endsWith(words));
    QLocale::setDefault(before);
}

void tst_Sizing::normalAndHighLoad_data() {
    QTest::addColumn<int>("dayCount");
    QTest::addColumn<double>("normal");
    QTest::addColumn<double>("high");
    // DBH values 1, 2, ..., n erlangs.
    QTest::newRow("40 days") << 40 << 25.5 << 38.0;  // means of 11..40 and of 36..40
    QTest::newRow("30 days") << 30 << 15.5 << 28.0;
    QTest::newRow("4 days") << 4 << 2.5 << 2.5;  // fewer than either count: all of them
    QTest::newRow("1 day") << 1 << 1.0 << 1.0;
}

void tst_Sizing::normalAndHighLoad() {
    QFETCH(int, dayCount);
    QFETCH(double, normal);
    QFETCH(double, high);
    std::vector<SizingDay> days;
    for (int i = dayCount; i >= 1; --i) {
        days.push_back(plainDay(QDate(2026, 1, 1).addDays(i), i));
    }
    const SizingResult r = computeSizing(days, {48, 0.01});
    QVERIFY(near(r.normalLoadErlangs, normal));
    QVERIFY(near(r.highLoadErlangs, high));
    QVERIFY(near(r.busiestDayErlangs, dayCount));
    QCOMPARE(r.portsNeededNormal, portsNeeded(normal, 0.01));
    QCOMPARE(r.portsNeededHigh, portsNeeded(high, 0.01));
    QCOMPARE(r.portsNeededBusiestDay, portsNeeded(dayCount, 0.01));
}

void tst_Sizing::offeredTraffic_data() {
    QTest::addColumn<int>("ports");
    QTest::addColumn<double>("carried");
    QTest::addColumn<int>("state");
    QTest::addColumn<double>("offered");
    // 5 erlangs offered to 5 ports: B = 0.28487, so 5 (1 - B) = 3.57564 carried.
    const double blocked = 5 * (1 - erlangB(5, 5.0));
    QTest::newRow("blocked group") << 5 << blocked << int(OfferedState::Estimated) << 5.0;
    // 2 erlangs on 48 ports: nothing is lost, the two are one.
    QTest::newRow("ample group") << 48 << 2.0 << int(OfferedState::SameAsCarried) << 2.0;
    QTest::newRow("saturated group") << 5 << 5.0 << int(OfferedState::Saturated) << 5.0;
}

void tst_Sizing::offeredTraffic() {
    QFETCH(int, ports);
    QFETCH(double, carried);
    QFETCH(int, state);
    QFETCH(double, offered);
    const std::vector days = {plainDay(QDate(2026, 6, 1), carried)};
    const SizingResult r = computeSizing(days, {ports, 0.01});
    QCOMPARE(int(r.offeredState), state);
    QVERIFY2(near(r.offeredErlangs, offered, 1e-7), qPrintable(QString::number(r.offeredErlangs)));
}

void tst_Sizing::growth_data() {
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<double>("wobble");
    QTest::addColumn<int>("state");
    QTest::addColumn<double>("slope");
    std::vector<double> rising;
    for (int w = 0; w < 10; ++w) {
        rising.push_back(20 + 1.5 * w);
    }
    QTest::newRow("rising 1.5 a week") << rising << 0.0 << int(GrowthState::RunsOut) << 1.5;
    // A wobble on two days of odd weeks moves the week's three busiest: the slope is still
    // found within its interval.
    QTest::newRow("rising, wobbling") << rising << 2.0 << int(GrowthState::RunsOut) << 1.5;
    QTest::newRow("flat") << std::vector<double>(8, 20.0) << 0.0 << int(GrowthState::NotGrowing)
                          << 0.0;
    QTest::newRow("five weeks") << std::vector<double>{20, 21, 22, 23, 24} << 0.0
                                << int(GrowthState::NotEnoughWeeks) << 0.0;
    std::vector<double> slow;
    for (int w = 0; w < 8; ++w) {
        slow.push_back(10 + 0.01 * w);
    }
    QTest::newRow("too slow for two years")
        << slow << 0.0 << int(GrowthState::NotWithinTwoYears) << 0.01;
}

void tst_Sizing::growth() {
    QFETCH(std::vector<double>, values);
    QFETCH(double, wobble);
    QFETCH(int, state);
    QFETCH(double, slope);
    const std::vector<SizingDay> days = weeks(values, wobble);
    const SizingResult r = computeSizing(days, {48, 0.01});
    QCOMPARE(int(r.growth), state);
    if (r.growth == GrowthState::NotEnoughWeeks) {
        QVERIFY(!r.runoutWeek);
        return;
    }
    QCOMPARE(int(r.weeks.size()), int(values.size()));
    QVERIFY(r.slopeLow <= slope + 1e-9 && slope - 1e-9 <= r.slopeHigh);
    if (wobble == 0) {
        QVERIFY2(near(r.slope, slope, 1e-6), qPrintable(QString::number(r.slope)));
    }
    if (r.growth == GrowthState::RunsOut) {
        // The run-out week is the first after the last counted week that needs more than 48
        // ports; the week before it does not.
        QVERIFY(r.runoutWeek > r.weeks.back().monday);
        QVERIFY(portsNeeded(growthLineAt(r, *r.runoutWeek), 0.01) > 48);
        const QDate before = r.runoutWeek->addDays(-7);
        QVERIFY(before == r.weeks.back().monday ||
                portsNeeded(growthLineAt(r, before), 0.01) <= 48);
        QVERIFY(r.runoutEarliest && *r.runoutEarliest <= *r.runoutWeek);
        QVERIFY(!r.runoutLatest || *r.runoutLatest >= *r.runoutWeek);
    }
}

void tst_Sizing::runoutOnTheBoundary() {
    // A target equal to the blocking of 48 ports at week k's value on the line: week k is
    // exactly at the target and so still enough; the run-out is week k + 1.
    std::vector<double> rising;
    for (int w = 0; w < 8; ++w) {
        rising.push_back(30 + 1.0 * w);
    }
    const std::vector<SizingDay> days = weeks(rising);
    const SizingResult first = computeSizing(days, {48, 0.01});
    const QDate weekK = first.weeks.back().monday.addDays(7 * 5);
    const double target = erlangB(48, growthLineAt(first, weekK));
    const SizingResult r = computeSizing(days, {48, target});
    QCOMPARE(r.runoutWeek, std::optional<QDate>(weekK.addDays(7)));
}

void tst_Sizing::studentQuantiles_data() {
    QTest::addColumn<int>("degrees");
    QTest::addColumn<double>("quantile");
    // Published values of t(0.95).
    QTest::newRow("1") << 1 << 6.313752;
    QTest::newRow("4") << 4 << 2.131847;
    QTest::newRow("10") << 10 << 1.812461;
    QTest::newRow("30") << 30 << 1.697261;
    QTest::newRow("120") << 120 << 1.657651;
}

void tst_Sizing::studentQuantiles() {
    QFETCH(int, degrees);
    QFETCH(double, quantile);
    QVERIFY2(std::abs(studentT(0.95, degrees) - quantile) < 1e-5,
             qPrintable(QString::number(studentT(0.95, degrees), 'f', 8)));
}

void tst_Sizing::erlangsAtTargetInvertsPortsNeeded_data() {
    QTest::addColumn<int>("ports");
    QTest::addColumn<double>("target");
    for (const int ports : {1, 10, 48, 240}) {
        for (const double target : {0.01, 0.001}) {
            QTest::addRow("%d ports at %g", ports, target) << ports << target;
        }
    }
}

void tst_Sizing::erlangsAtTargetInvertsPortsNeeded() {
    // The port-count line of the chart: the most traffic the ports carry at the target, so
    // exactly that many ports are needed for it, and one more for a little more.
    QFETCH(int, ports);
    QFETCH(double, target);
    const double carried = erlangsAtTarget(ports, target);
    QCOMPARE(portsNeeded(carried, target), ports);
    QCOMPARE(portsNeeded(carried * (1 + 1e-6), target), ports + 1);
}

void tst_Sizing::chartOfTheWeeks_data() {
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<int>("categories");
    QTest::addColumn<int>("series");  // week values and port count; with a line, three more
    QTest::addColumn<QString>("words");
    std::vector<double> rising;
    for (int w = 0; w < 10; ++w) {
        rising.push_back(20 + 1.5 * w);
    }
    // 48 ports carry 36.1 erlangs at 1 %: the line (20 + 1.5 w) passes it in week 11, and
    // so do the edges of its band, which has no width here. The chart reaches two weeks past
    // the latest run-out and at least eight past the last counted week (week 9).
    QTest::newRow("runs out") << rising << 18 << 5
                              << QStringLiteral("The 48 ports run out in the week of");
    QTest::newRow("flat") << std::vector<double>(8, 20.0) << 16 << 5
                          << QStringLiteral("The traffic is not growing");
    QTest::newRow("five weeks") << std::vector<double>{20, 21, 22, 23, 24} << 5 << 2
                                << QStringLiteral("5 of the 6 needed");
}

void tst_Sizing::chartOfTheWeeks() {
    QFETCH(std::vector<double>, values);
    QFETCH(int, categories);
    QFETCH(int, series);
    QFETCH(QString, words);
    const SizingOptions options{48, 0.01};
    const SizingResult r = computeSizing(weeks(values), options);
    const ChartModel m = sizingChart(r, options, QString());
    QCOMPARE(m.categoryCount(), categories);
    QCOMPARE(int(m.series.size()), series);
    QVERIFY2(runoutText(r, options).contains(words), qPrintable(runoutText(r, options)));
    QCOMPARE(m.header.value(1),
             QStringLiteral("Ports run out: ") + sizingFigures(r, options).back().shortValue);
    const int counted = int(values.size());
    for (int c = 0; c < categories; ++c) {
        const QDate monday = QDate(2026, 1, 5).addDays(7 * c);
        QCOMPARE(m.series.front().values[c], c < counted ? values[c] : 0.0);
        QCOMPARE(m.series.back().values[c], erlangsAtTarget(48, 0.01));
        if (series == 5) {
            QVERIFY(near(m.series[1].values[c], growthLineAt(r, monday)));
            QVERIFY(m.series[2].values[c] <= m.series[1].values[c] + 1e-9);
            QVERIFY(m.series[3].values[c] >= m.series[1].values[c] - 1e-9);
        }
    }
    // The weeks ahead are shaded as the forecast, to the chart's end.
    QCOMPARE(m.band.has_value(), series == 5);
    if (m.band) {
        QCOMPARE(m.band->first, double(counted));
        QCOMPARE(m.band->last, double(categories));
    }
}

QTEST_APPLESS_MAIN(tst_Sizing)
#include "tst_sizing.moc"
