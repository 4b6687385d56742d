/*
 * Tests computeCapacity, which turns a day's port records into per-minute and per-hour occupancy
 * plus day figures such as the peak, busy hour and time with every port busy. It also covers the
 * Erlang B helpers and the text builders that report these figures. callAt builds each call from a
 * UTC start and a length, deriving local times through the same LocalZone the day is computed in,
 * so records and day agree on the clock. The rows fix the counting rules: a call occupies its
 * seconds from start up to but not including its end. Minutes and hours are local clock buckets,
 * which can be shorter or longer on change days. A day without traffic has no peak and no busy
 * hour. The text tests fix the wording, the percent format and the locale handling of the summary
 * sentence and the chart band.
 */
#include "core/reports/Capacity.h"
#include "core/reports/ChartModel.h"

#include <QTest>

#include <limits>

using namespace tarvelin;

namespace {

/** A call starting at \a localStart ("HH:mm:ss" on \a day in \a zone's UTC offset given). */
RawPortRecord callAt(const char* utcStart, qint64 seconds, int type = CallTypeInbound,
                     int available = 10, const LocalZone& zone = LocalZone(QTimeZone::utc())) {
    // Local start and end come from converting UTC through zone, so they match the clock
    // computeCapacity uses; with the default UTC zone, local equals UTC. End is start plus
    // seconds, so a zero-second call has equal start and end.
    RawPortRecord r;
    // Every record shares port 1, yet the tests below still expect overlapping records to count as
    // several busy ports.
    r.port = 1;
    r.callType = type;
    r.startUtc = *parseWallClock(QLatin1String(utcStart));
    r.seconds = seconds;
    r.startTime = zone.utcToLocal(r.startUtc);
    r.endTime = zone.utcToLocal(r.startUtc + seconds);
    // Minute fields are local minutes of day; for example, 10:15:59 gives 615.
    r.startMinute = minuteOfDay(r.startTime);
    r.endMinute = minuteOfDay(r.endTime);
    // everyPortBusy passes 0 here to produce a minute in which the server reported no free lines.
    r.linesAvailableToTakeCalls = available;
    return r;
}

// Expectations for one minute of a row. highest and lowest are busy counts within that minute.
// mean is busy seconds divided by the minute's seconds.
struct Expected {
    int minute = 0;
    std::optional<int> highest;
    std::optional<int> lowest;
    std::optional<double> mean;
};

}  // namespace

// Lets QTest data columns carry these types through QFETCH.
Q_DECLARE_METATYPE(std::vector<RawPortRecord>)
Q_DECLARE_METATYPE(Expected)

class tst_Capacity : public QObject {
    Q_OBJECT

private slots:
    void intervals_data();
    void intervals();
    void changeOfClockDays();
    void dayStartingOffAWholeMinute_data();
    void dayStartingOffAWholeMinute();
    void busyHour_data();
    void busyHour();
    void everyPortBusy();
    void erlangB_data();
    void erlangB();
    void portsNeeded_data();
    void portsNeeded();
    void figuresInWords_data();
    void figuresInWords();
    void busyHourStillRunning_data();
    void busyHourStillRunning();
    void numbersInTheDefaultLocale_data();
    void numbersInTheDefaultLocale();
    void targetTextReadsBack_data();
    void targetTextReadsBack();
};

void tst_Capacity::intervals_data() {
    QTest::addColumn<std::vector<RawPortRecord>>("calls");
    QTest::addColumn<int>("peak");
    QTest::addColumn<QString>("peakTime");
    QTest::addColumn<Expected>("minute");

    // The first call ends at 10:01:00 exactly when the second begins. Because the end is excluded,
    // two calls are never busy at once, and the peak is the first moment of one busy call,
    // 10:00:00.
    QTest::newRow("touching calls do not overlap")
        << std::vector{callAt("2026-03-10 10:00:00", 60), callAt("2026-03-10 10:01:00", 60)} << 1
        << "10:00:00" << Expected{600, 1, 1, 1.0};
    // Both calls run from 10:00:30, so minute 600 has 30 seconds at 1 and 30 seconds at 2. That
    // gives mean (30 + 60) / 60 = 1.5 and lowest 1.
    QTest::newRow("overlap from the second the second call starts")
        << std::vector{callAt("2026-03-10 10:00:00", 60), callAt("2026-03-10 10:00:30", 60)} << 2
        << "10:00:30" << Expected{600, 2, 1, 1.5};
    // A zero-second call leaves peakBusy at 0 with no peakUtc, yet minute 600 still reports
    // highest 0 and mean 0.
    QTest::newRow("a call of 0 seconds occupies nothing")
        << std::vector{callAt("2026-03-10 10:00:00", 0)} << 0 << "" << Expected{600, 0, 0, 0.0};
    // The call from 10:00:30 to 10:01:30 fills half of minute 600 and half of 601. Each minute
    // therefore has lowest 0 and mean 30 / 60 = 0.5.
    QTest::newRow("a call over a minute boundary: first minute")
        << std::vector{callAt("2026-03-10 10:00:30", 60)} << 1 << "10:00:30"
        << Expected{600, 1, 0, 0.5};
    QTest::newRow("a call over a minute boundary: second minute")
        << std::vector{callAt("2026-03-10 10:00:30", 60)} << 1 << "10:00:30"
        << Expected{601, 1, 0, 0.5};
    // One busy second in minute 1439 gives mean 1 / 60; the end at the next midnight lies outside
    // the day.
    QTest::newRow("the last second of the day")
        << std::vector{callAt("2026-03-10 23:59:59", 1)} << 1 << "23:59:59"
        << Expected{1439, 1, 0, 1.0 / 60};
    // The TRAP record counts as busy and the record with the other type value is left out, so the
    // peak is 1, not 2.
    QTest::newRow("dial-outs count, other types do not")
        << std::vector{callAt("2026-03-10 10:00:00", 60, CallTypeTRAP),
                       callAt("2026-03-10 10:00:00", 60, 7)}
        << 1 << "10:00:00" << Expected{600, 1, 1, 1.0};
}

void tst_Capacity::intervals() {
    QFETCH(std::vector<RawPortRecord>, calls);
    QFETCH(int, peak);
    QFETCH(QString, peakTime);
    QFETCH(Expected, minute);
    const CapacityResult r =
        computeCapacity(calls, LocalZone(QTimeZone::utc()), QDate(2026, 3, 10), 48, 0.01);
    QCOMPARE(r.figures.peakBusy, peak);
    QCOMPARE(r.figures.peakUtc.has_value(), peak > 0);
    if (peak > 0) {
        QCOMPARE(r.figures.peakTime.toString(QStringLiteral("HH:mm:ss")), peakTime);
    }
    // minutes is indexed by local minute of day.
    const CapacityMinute& m = r.minutes[minute.minute];
    QCOMPARE(m.highest, minute.highest);
    QCOMPARE(m.lowest, minute.lowest);
    QVERIFY(m.mean.has_value());
    // Compared within a tolerance because means such as 1 / 60 are not exact in binary.
    QVERIFY(std::abs(*m.mean - *minute.mean) < 1e-9);
    QCOMPARE(r.figures.daySeconds, qint64(86400));
}

void tst_Capacity::changeOfClockDays() {
    const LocalZone newYork(QTimeZone("America/New_York"));
    // Fall back on 2026-11-01: 01:00-01:59 comes twice; both 01:30s share minute 90.
    {
        const std::vector calls = {
            callAt("2026-11-01 05:30:00", 60, CallTypeInbound, 10, newYork),   // 01:30 EDT
            callAt("2026-11-01 06:30:00", 60, CallTypeInbound, 10, newYork)};  // 01:30 EST
        const CapacityResult r = computeCapacity(calls, newYork, QDate(2026, 11, 1), 48, 0.01);
        // 25 hours is 90000 seconds. Hour 1 holds both passes of 01:00-01:59, so it has 7200
        // seconds.
        QCOMPARE(r.figures.daySeconds, qint64(90000));
        QCOMPARE(r.hours[1].seconds, qint64(7200));
        // The two calls are an hour apart in real time and never overlap, so minute 90 has highest
        // 1. Its 120 busy seconds over 120 seconds give mean 1.0.
        QCOMPARE(r.minutes[90].highest, std::optional<int>(1));
        QCOMPARE(r.minutes[90].mean, std::optional<double>(1.0));
        QCOMPARE(r.hours[1].callsStarted, 2);
        // carried is call-seconds over the hour's length: 120 / 7200.
        QVERIFY(std::abs(r.hours[1].carried - 120.0 / 7200) < 1e-12);
    }
    // Spring forward on 2026-03-08: 02:00-02:59 never happens.
    {
        const std::vector calls = {
            callAt("2026-03-08 06:59:30", 60, CallTypeInbound, 10, newYork)};  // 01:59:30 EST
        const CapacityResult r = computeCapacity(calls, newYork, QDate(2026, 3, 8), 48, 0.01);
        // 23 hours is 82800 seconds. Hour 2 has no seconds, and minute 150 (02:30) has neither
        // highest nor mean.
        QCOMPARE(r.figures.daySeconds, qint64(82800));
        QCOMPARE(r.hours[2].seconds, qint64(0));
        QVERIFY(!r.minutes[150].highest);
        QVERIFY(!r.minutes[150].mean);
        // The call runs on into 03:00 EDT: 30 seconds in each local minute.
        QCOMPARE(r.minutes[119].mean, std::optional<double>(0.5));
        QCOMPARE(r.minutes[180].mean, std::optional<double>(0.5));
        // peakTime is the local 01:59:30, not the UTC 06:59:30.
        QCOMPARE(r.figures.peakTime, QTime(1, 59, 30));
    }
}

void tst_Capacity::dayStartingOffAWholeMinute_data() {
    QTest::addColumn<int>("minute");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<qint64>("busySeconds");
    QTest::addColumn<int>("highest");  // -1: the minute has no seconds
    // Monrovia kept UTC-0:44:30 until its clocks jumped from midnight to 00:44:30 on 7 Jan
    // 1972: the day begins half-way through minute 44. A call from 04:59:30 to 05:00:30
    // spends 30 seconds in each of minutes 299 and 300.
    QTest::newRow("skipped") << 43 << qint64(0) << qint64(0) << -1;
    // Minute 44 holds only 00:44:30 to 00:44:59, so it has 30 seconds with no call and highest 0.
    QTest::newRow("first, half a minute") << 44 << qint64(30) << qint64(0) << 0;
    QTest::newRow("the call's first minute") << 299 << qint64(60) << qint64(30) << 1;
    QTest::newRow("the call's second minute") << 300 << qint64(60) << qint64(30) << 1;
    QTest::newRow("the last") << 1439 << qint64(60) << qint64(0) << 0;
}

void tst_Capacity::dayStartingOffAWholeMinute() {
    QFETCH(int, minute);
    QFETCH(qint64, seconds);
    QFETCH(qint64, busySeconds);
    QFETCH(int, highest);
    const LocalZone monrovia(QTimeZone("Africa/Monrovia"));
    const QDate day(1972, 1, 7);
    // The day window opens at local 00:44:30, not at midnight.
    QCOMPARE(monrovia.dayWindow(day).start, toWallSeconds(day, QTime(0, 44, 30)));
    const std::vector calls = {callAt("1972-01-07 04:59:30", 60, CallTypeInbound, 10, monrovia)};
    const CapacityResult r = computeCapacity(calls, monrovia, day, 48, 0.01);
    // The skipped part is 44 * 60 + 30 = 2670 seconds.
    QCOMPARE(r.figures.daySeconds, qint64(86400 - 2670));
    const CapacityMinute& m = r.minutes[minute];
    QCOMPARE(m.seconds, seconds);
    QCOMPARE(m.busySeconds, busySeconds);
    QCOMPARE(m.highest.value_or(-1), highest);
    QCOMPARE(m.mean.has_value(), seconds > 0);
    // The busy hour starts on a whole minute of the clock too.
    QCOMPARE(r.figures.busyHourStart, QTime(4, 1));
    // The 04:00 window would end at 05:00 and hold only 30 of the call's seconds. 04:01 is the
    // earliest whole minute whose hour holds all 60, giving 60 / 3600 erlangs.
    QCOMPARE(r.figures.busyHourErlangs, 60.0 / 3600);
}

void tst_Capacity::busyHour_data() {
    QTest::addColumn<std::vector<RawPortRecord>>("calls");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");
    QTest::addColumn<double>("erlangs");

    // The call from 10:15 to 11:15 alone fills that window: 3600 / 3600 = 1.0. The 14:00 call
    // carries only 600 seconds.
    QTest::newRow("the hour around a long call")
        << std::vector{callAt("2026-03-10 10:15:00", 3600), callAt("2026-03-10 14:00:00", 600)}
        << QTime(10, 15) << QTime(11, 15) << 1.0;
    // Any hour window that contains a whole half-hour call carries 0.5. The earliest such window
    // is 07:30-08:30, ahead of those around the 16:00 call.
    QTest::newRow("a tie goes to the earliest window")
        << std::vector{callAt("2026-03-10 08:00:00", 1800), callAt("2026-03-10 16:00:00", 1800)}
        << QTime(7, 30) << QTime(8, 30) << 0.5;
    // The window for the 23:30 call ends at the next midnight, shown as 00:00.
    QTest::newRow("a window never runs past the end of the day")
        << std::vector{callAt("2026-03-10 23:30:00", 1800)} << QTime(23, 0) << QTime(0, 0) << 0.5;
    // 3600 + 3600 + 1800 = 9000 call-seconds, divided by 3600, gives 2.5 erlangs.
    QTest::newRow("overlapping calls add up")
        << std::vector{callAt("2026-03-10 09:00:00", 3600), callAt("2026-03-10 09:00:00", 3600),
                       callAt("2026-03-10 09:30:00", 1800)}
        << QTime(9, 0) << QTime(10, 0) << 2.5;
    // No traffic, no busy hour: not an empty one at midnight.
    QTest::newRow("a day without traffic has none")
        << std::vector{callAt("2026-03-10 10:00:00", 0)} << QTime() << QTime() << 0.0;
    QTest::newRow("a day without calls has none")
        << std::vector<RawPortRecord>{} << QTime() << QTime() << 0.0;
}

void tst_Capacity::busyHour() {
    QFETCH(std::vector<RawPortRecord>, calls);
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    QFETCH(double, erlangs);
    const CapacityResult r =
        computeCapacity(calls, LocalZone(QTimeZone::utc()), QDate(2026, 3, 10), 48, 0.01);
    QCOMPARE(r.figures.busyHourStart, start);
    QCOMPARE(r.figures.busyHourEnd, end);
    QCOMPARE(r.figures.busyHourErlangs, erlangs);
    // A UTC start must be present exactly when a valid local start is expected.
    QCOMPARE(r.figures.busyHourStartUtc.has_value(), start.isValid());
}

void tst_Capacity::everyPortBusy() {
    // Two ports; the calls overlap from 10:00:15 to 10:01:00: 45 seconds with both busy.
    const std::vector calls = {callAt("2026-03-10 10:00:00", 60, CallTypeInbound, 1),
                               callAt("2026-03-10 10:00:15", 120, CallTypeMWI, 0)};
    const CapacityResult r =
        computeCapacity(calls, LocalZone(QTimeZone::utc()), QDate(2026, 3, 10), 2, 0.01);
    QCOMPARE(r.figures.allBusySeconds, qint64(45));
    QCOMPARE(r.hours[10].allBusySeconds, qint64(45));
    // The share is taken over the whole day: 45 / 86400.
    QCOMPARE(r.figures.allBusyShare, 45.0 / 86400);
    QCOMPARE(r.figures.serverZeroMinutes, 1);
    QCOMPARE(r.hours[10].highestBusy, 2);
    QCOMPARE(r.hours[10].callsStarted, 2);
    // The inbound call gives 60 seconds over the hour. The MWI call's 120 seconds, all inside hour
    // 10, count as dial-out.
    QVERIFY(std::abs(r.hours[10].inbound - 60.0 / 3600) < 1e-12);
    QVERIFY(std::abs(r.hours[10].dialout - 120.0 / 3600) < 1e-12);
}

void tst_Capacity::erlangB_data() {
    QTest::addColumn<int>("ports");
    QTest::addColumn<double>("traffic");
    QTest::addColumn<double>("blocking");
    QTest::addColumn<double>("tolerance");
    // Published table values.
    QTest::newRow("B(10, 5)") << 10 << 5.0 << 0.018385 << 1e-6;
    QTest::newRow("15 lines at 1% carry 8.108 erlangs") << 15 << 8.108 << 0.01 << 5e-5;
    // Zero ports block everything and zero traffic blocks nothing. These rows compare exactly,
    // with tolerance 0.
    QTest::newRow("no ports block everything") << 0 << 3.0 << 1.0 << 0.0;
    QTest::newRow("no traffic blocks nothing") << 5 << 0.0 << 0.0 << 0.0;
    // B(1, A) = A / (1 + A), so one erlang on one line gives 0.5.
    QTest::newRow("one line, one erlang") << 1 << 1.0 << 0.5 << 1e-12;
    // Port counts far above the traffic, up to the largest int, must give exactly 0.
    QTest::newRow("a billion ports") << 1000000000 << 50.0 << 0.0 << 0.0;
    QTest::newRow("the most ports an int holds")
        << std::numeric_limits<int>::max() << 1000.0 << 0.0 << 0.0;
}

void tst_Capacity::erlangB() {
    QFETCH(int, ports);
    QFETCH(double, traffic);
    QFETCH(double, blocking);
    QFETCH(double, tolerance);
    // On failure, the message prints the computed blocking to 10 significant digits.
    QVERIFY2(std::abs(tarvelin::erlangB(ports, traffic) - blocking) <= tolerance,
             qPrintable(QString::number(tarvelin::erlangB(ports, traffic), 'g', 10)));
}

void tst_Capacity::portsNeeded_data() {
    QTest::addColumn<double>("traffic");
    QTest::addColumn<double>("target");
    QTest::addColumn<int>("ports");
    QTest::newRow("10 erlangs at 1%") << 10.0 << 0.01 << 18;
    QTest::newRow("20 erlangs at 1%") << 20.0 << 0.01 << 30;
    QTest::newRow("50 erlangs at 1%") << 50.0 << 0.01 << 64;
    // Zero traffic needs zero ports, and the minimality checks below are skipped.
    QTest::newRow("no traffic") << 0.0 << 0.01 << 0;
    QTest::newRow("a looser target needs fewer") << 10.0 << 0.05 << 15;
    QTest::newRow("a stricter target needs more") << 10.0 << 0.001 << 21;
}

void tst_Capacity::portsNeeded() {
    QFETCH(double, traffic);
    QFETCH(double, target);
    QFETCH(int, ports);
    QCOMPARE(tarvelin::portsNeeded(traffic, target), ports);
    if (ports > 0) {
        // ports must be the fewest that meet the target: it reaches the target, and one port fewer
        // misses it.
        QVERIFY(tarvelin::erlangB(ports, traffic) <= target);
        QVERIFY(tarvelin::erlangB(ports - 1, traffic) > target);
    }
}

void tst_Capacity::figuresInWords_data() {
    QTest::addColumn<qint64>("allBusySeconds");
    QTest::addColumn<QString>("allBusy");
    // A day that never filled every port says so in words, not as a count of nothing.
    QTest::newRow("never all busy")
        << qint64(0) << QStringLiteral("No moment with every port busy.");
    QTest::newRow("all busy a while") << qint64(90) << QStringLiteral("Every port busy for 90 s.");
}

void tst_Capacity::figuresInWords() {
    QFETCH(qint64, allBusySeconds);
    QFETCH(QString, allBusy);
    // Figures are built by hand, without computeCapacity. The UTC fields only need to hold a
    // value; the expected words use the local times set beside them.
    CapacityFigures f;
    f.allBusySeconds = allBusySeconds;
    f.portCount = 48;
    f.peakBusy = 31;
    f.peakUtc = 1;
    f.peakTime = QTime(10, 42, 7);
    f.busyHourStartUtc = 1;
    f.busyHourStart = QTime(10, 15);
    f.busyHourEnd = QTime(11, 15);
    f.busyHourErlangs = 18.6;
    f.blockingAtPortCount = tarvelin::erlangB(48, 18.6);
    f.blockingTarget = 0.01;
    f.portsNeeded = tarvelin::portsNeeded(18.6, 0.01);
    // arg fills %1 with the computed blocking percent and %2 with the row's all-busy wording. 28
    // is the count portsNeeded gives for 18.6 erlangs at 1%.
    QCOMPARE(capacitySentence(f),
             QStringLiteral("Peak 31 of 48 ports busy at 10:42:07. Busy hour 10:15\u201311:15 "
                            "carried 18.6 erlangs. %2 At the busy hour's "
                            "18.6 erlangs, 48 ports block %1 of calls; 28 ports are the fewest "
                            "for 1%.")
                 .arg(percentText(f.blockingAtPortCount), allBusy));
    // Trailing zeros are dropped, so 0.01 reads "1%"; 1e-25 is below the smallest shown step and
    // reads "less than".
    QCOMPARE(percentText(0.01), QStringLiteral("1%"));
    QCOMPARE(percentText(0.000001), QStringLiteral("0.0001%"));
    QCOMPARE(percentText(0.0123), QStringLiteral("1.23%"));
    QCOMPARE(percentText(1e-25), QStringLiteral("less than 0.000001%"));
}

void tst_Capacity::busyHourStillRunning_data() {
    QTest::addColumn<QString>("asOf");  // empty: a day loaded once
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("band");
    const QString ended = QStringLiteral("Busy hour 19:02\u201320:02 carried 2.0 erlangs.");
    const QString endedBand = QStringLiteral("Busy hour 19:02\u201320:02");
    const QString running =
        QStringLiteral("Busy hour from 19:02, still running, carried 2.0 erlangs so far.");
    const QString runningBand = QStringLiteral("Busy hour from 19:02 so far");
    QTest::newRow("loaded once") << QString() << ended << endedBand;
    // At exactly 20:02:00 the hour has ended; one second earlier, the next row expects it still
    // running.
    QTest::newRow("live, read up to its end")
        << QStringLiteral("2026-03-10 20:02:00") << ended << endedBand;
    QTest::newRow("live, a second before its end")
        << QStringLiteral("2026-03-10 20:01:59") << running << runningBand;
    QTest::newRow("live, two minutes in")
        << QStringLiteral("2026-03-10 19:04:00") << running << runningBand;
}

void tst_Capacity::busyHourStillRunning() {
    // Live: the busy hour that has not ended by the time the day was read up to is the busy
    // hour so far, never one that ends later than the data.
    QFETCH(QString, asOf);
    QFETCH(QString, sentence);
    QFETCH(QString, band);
    // Two concurrent one-hour calls from 19:02 make the busy hour 19:02-20:02 at 7200 / 3600 = 2.0
    // erlangs.
    const std::vector calls = {callAt("2026-03-10 19:02:00", 3600),
                               callAt("2026-03-10 19:02:00", 3600)};
    const CapacityResult r =
        computeCapacity(calls, LocalZone(QTimeZone::utc()), QDate(2026, 3, 10), 4, 0.01);
    QCOMPARE(r.figures.busyHourStart, QTime(19, 2));
    std::optional<WallSeconds> asOfUtc;
    if (!asOf.isEmpty()) {
        asOfUtc = *parseWallClock(asOf);
    }
    // Checked by containment, because the sentence also carries the peak and blocking parts.
    const QString words = capacitySentence(r.figures, {}, asOfUtc);
    QVERIFY2(words.contains(sentence), qPrintable(words));
    ChartContext context;
    context.day = QDate(2026, 3, 10);
    context.liveAsOfUtc = asOfUtc;
    const ChartModel m = capacityChart(r, context);
    QVERIFY(m.band);
    QCOMPARE(m.band->name, band);
}

void tst_Capacity::targetTextReadsBack_data() {
    QTest::addColumn<double>("target");
    QTest::addColumn<QString>("text");
    // At least four decimals are shown, with more as needed. 1/3 takes 16 digits to read back as
    // the same double.
    QTest::newRow("1%") << 0.01 << QStringLiteral("0.0100");
    QTest::newRow("5%") << 0.05 << QStringLiteral("0.0500");
    QTest::newRow("0.501951%") << 0.00501951 << QStringLiteral("0.00501951");
    QTest::newRow("0.0001%") << 0.000001 << QStringLiteral("0.000001");
    QTest::newRow("1e-12%") << 1e-12 / 100 << QStringLiteral("0.00000000000001");
    QTest::newRow("1/3") << 1.0 / 3 << QStringLiteral("0.3333333333333333");
}

void tst_Capacity::targetTextReadsBack() {
    QFETCH(double, target);
    QFETCH(QString, text);
    QCOMPARE(targetText(target), text);
    QCOMPARE(targetText(target).toDouble(), target);
}

void tst_Capacity::numbersInTheDefaultLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("erlangs");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("tiny");
    QTest::newRow("C") << "C"
                       << "5.7"
                       << "0.838%"
                       << "less than 0.000001%";
    QTest::newRow("English") << "en_US"
                             << "5.7"
                             << "0.838%"
                             << "less than 0.000001%";
    QTest::newRow("German") << "de_DE"
                            << "5,7"
                            << "0,838%"
                            << "less than 0,000001%";
    QTest::newRow("Japanese") << "ja_JP"
                              << "5.7"
                              << "0.838%"
                              << "less than 0.000001%";
}

void tst_Capacity::numbersInTheDefaultLocale() {
    // The windows set the default locale to their language; the command keeps C.
    QFETCH(QString, locale);
    QFETCH(QString, erlangs);
    QFETCH(QString, percent);
    QFETCH(QString, tiny);
    // The default locale is saved and restored before any QCOMPARE. A failing compare returns from
    // the slot and would leave the locale changed for later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    CapacityFigures f;
    f.portCount = 12;
    // Any value marks the busy hour as present; the sentence then reports the 5.7 erlangs and the
    // blocking.
    f.busyHourStartUtc = 0;
    f.busyHourErlangs = 5.7;
    f.blockingAtPortCount = 0.00838;
    f.blockingTarget = 0.01;
    f.portsNeeded = 12;
    const QString words = capacitySentence(f);
    const QString blocked = percentText(0.00838);
    const QString tinyBlocked = percentText(1e-25);
    QLocale::setDefault(before);
    QCOMPARE(blocked, percent);
    QCOMPARE(tinyBlocked, tiny);
    // Erlangs use one decimal with the locale's separator, while the words around them, such as
    // "less than", stay English.
    QVERIFY2(words.contains(QStringLiteral(" %1 erlangs").arg(erlangs)), qPrintable(words));
    QVERIFY2(words.contains(percent), qPrintable(words));
}

QTEST_APPLESS_MAIN(tst_Capacity)
#include "tst_capacity.moc"
