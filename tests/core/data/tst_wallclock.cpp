/*
 * Checks the wall-clock helpers that turn "yyyy-MM-dd HH:mm:ss" text into WallSeconds and back,
 * and the LocalZone conversions between UTC and a zone's local clock. parseAndFormat runs both
 * parse overloads on each row. When parsing succeeds, it checks both formatters and the date and
 * time splitters against the normalised text. The conversion and day-window tests use IANA zone
 * ids whose change days fall inside the chosen years, so each gap, repeated hour and short or long
 * day is reached. The fast UtcToLocalConverter is checked against LocalZone::utcToLocal on the
 * same input.
 */
#include "core/data/WallClock.h"

#include <QTest>

using namespace tarvelin;

namespace {
// Dereferences the parse result without a check, so callers pass only text the parser accepts.
WallSeconds w(const char* text) {
    return *parseWallClock(QString::fromLatin1(text));
}
QString f(WallSeconds s) {
    return formatWallClock(s);
}
}  // namespace

class TestWallClock : public QObject {
    Q_OBJECT

private slots:
    void parseAndFormat_data() {
        QTest::addColumn<QString>("text");
        // An empty normalised string marks a row the parser must reject; any other value is the
        // exact text that formatting has to give back.
        QTest::addColumn<QString>("normalised");
        QTest::newRow("plain") << QStringLiteral("2026-03-08 07:30:00")
                               << QStringLiteral("2026-03-08 07:30:00");
        QTest::newRow("T separator")
            << QStringLiteral("2026-03-08T07:30:05") << QStringLiteral("2026-03-08 07:30:05");
        // The fraction is accepted but not kept: the 19-character form holds whole seconds only.
        QTest::newRow("fraction dropped")
            << QStringLiteral("2024-02-29 23:59:59.750") << QStringLiteral("2024-02-29 23:59:59");
        QTest::newRow("epoch") << QStringLiteral("1970-01-01 00:00:00")
                               << QStringLiteral("1970-01-01 00:00:00");
        QTest::newRow("before epoch")
            << QStringLiteral("1969-12-31 23:59:59") << QStringLiteral("1969-12-31 23:59:59");
        QTest::newRow("not a date") << QStringLiteral("yesterday") << QString();
        QTest::newRow("bad month") << QStringLiteral("2026-13-01 00:00:00") << QString();
        // A leap day in a year that is not a leap year must fail. The century rows below check the
        // divisible-by-100 and divisible-by-400 rules.
        QTest::newRow("bad day") << QStringLiteral("2025-02-29 00:00:00") << QString();
        QTest::newRow("bad hour") << QStringLiteral("2026-01-01 24:00:00") << QString();
        QTest::newRow("short") << QStringLiteral("2026-01-01 10:00") << QString();
        QTest::newRow("blanks around") << QStringLiteral(" \t2026-01-01 10:00:00 \r\n")
                                       << QStringLiteral("2026-01-01 10:00:00");
        QTest::newRow("leap century")
            << QStringLiteral("2000-02-29 00:00:00") << QStringLiteral("2000-02-29 00:00:00");
        QTest::newRow("no leap century") << QStringLiteral("1900-02-29 00:00:00") << QString();
        QTest::newRow("year zero") << QStringLiteral("0000-01-01 00:00:00") << QString();
        QTest::newRow("fraction not digits")
            << QStringLiteral("2026-01-01 10:00:00.5x") << QString();
    }
    void parseAndFormat() {
        QFETCH(QString, text);
        QFETCH(QString, normalised);
        const auto parsed = parseWallClock(text);
        // has_value must match whether a normalised text was given, so a row with an empty
        // expectation fails if the parser accepts it.
        QCOMPARE(parsed.has_value(), !normalised.isEmpty());
        // The 8-bit form, which the backup read uses, agrees with the text form.
        const QByteArray latin1 = text.toLatin1();
        QCOMPARE(parseWallClock(QLatin1String(latin1)), parsed);
        if (parsed) {
            QCOMPARE(formatWallClock(*parsed), normalised);
            // The buffer overload fills exactly 19 characters with no terminator, so the QString
            // is built with an explicit length.
            char buf[19];
            formatWallClock(*parsed, buf);
            QCOMPARE(QString::fromLatin1(buf, 19), normalised);
            // left(10) is the date; mid(11, 8) skips the separator at index 10 and takes HH:mm:ss.
            QCOMPARE(wallDate(*parsed).toString(Qt::ISODate), normalised.left(10));
            QCOMPARE(wallTime(*parsed).toString(QStringLiteral("HH:mm:ss")), normalised.mid(11, 8));
        }
    }

    void minuteOfDayDropsSeconds() {
        // Minute of day is hours * 60 + minutes, so 10:15:59 gives 10 * 60 + 15 = 615, and
        // 23:59:59 gives 1439, the last minute.
        QCOMPARE(minuteOfDay(w("2026-12-04 10:15:59")), 615);
        QCOMPARE(minuteOfDay(w("2026-12-04 00:00:30")), 0);
        QCOMPARE(minuteOfDay(w("2026-12-04 23:59:59")), 1439);
    }

    // UTC <-> local on both change days of two zones; the gap and the repeated hour take
    // the offset in force before the change.
    void conversions_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("utc");
        // False for gap rows: a local time in the gap maps forward, but the UTC result converts
        // back to the post-change clock. For example, 07:30 UTC reads 03:30 in New York, not
        // 02:30.
        QTest::addColumn<bool>("roundTrip");
        QTest::newRow("NY winter")
            << QByteArray("America/New_York") << QStringLiteral("2026-03-08 01:59:59")
            << QStringLiteral("2026-03-08 06:59:59") << true;
        // 02:30 lies in the gap and takes the pre-change offset UTC-5, giving 07:30 UTC.
        QTest::newRow("NY gap") << QByteArray("America/New_York")
                                << QStringLiteral("2026-03-08 02:30:00")
                                << QStringLiteral("2026-03-08 07:30:00") << false;
        QTest::newRow("NY summer")
            << QByteArray("America/New_York") << QStringLiteral("2026-03-08 03:00:00")
            << QStringLiteral("2026-03-08 07:00:00") << true;
        // The repeated 01:30 takes the earlier offset UTC-4, giving 05:30; the second 01:30 would
        // be 06:30.
        QTest::newRow("NY repeated hour")
            << QByteArray("America/New_York") << QStringLiteral("2026-11-01 01:30:00")
            << QStringLiteral("2026-11-01 05:30:00") << true;
        QTest::newRow("NY after fall back")
            << QByteArray("America/New_York") << QStringLiteral("2026-11-01 02:30:00")
            << QStringLiteral("2026-11-01 07:30:00") << true;
        QTest::newRow("Sydney summer")
            << QByteArray("Australia/Sydney") << QStringLiteral("2026-04-05 01:30:00")
            << QStringLiteral("2026-04-04 14:30:00") << true;
        // 02:30 comes twice and takes the earlier +11, giving 15:30 on the previous UTC day; the
        // next row's 03:30 is already at +10, giving 17:30.
        QTest::newRow("Sydney repeated hour")
            << QByteArray("Australia/Sydney") << QStringLiteral("2026-04-05 02:30:00")
            << QStringLiteral("2026-04-04 15:30:00") << true;
        QTest::newRow("Sydney after fall back")
            << QByteArray("Australia/Sydney") << QStringLiteral("2026-04-05 03:30:00")
            << QStringLiteral("2026-04-04 17:30:00") << true;
        QTest::newRow("Sydney gap")
            << QByteArray("Australia/Sydney") << QStringLiteral("2026-10-04 02:30:00")
            << QStringLiteral("2026-10-03 16:30:00") << false;
        QTest::newRow("Sydney after spring")
            << QByteArray("Australia/Sydney") << QStringLiteral("2026-10-04 03:00:00")
            << QStringLiteral("2026-10-03 16:00:00") << true;
    }
    void conversions() {
        QFETCH(QByteArray, zone);
        QFETCH(QString, local);
        QFETCH(QString, utc);
        QFETCH(bool, roundTrip);
        // QTimeZone is built from the IANA id held in the byte array.
        const LocalZone z{QTimeZone(zone)};
        QCOMPARE(f(z.localToUtc(*parseWallClock(local))), utc);
        if (roundTrip) {
            QCOMPARE(f(z.utcToLocal(*parseWallClock(utc))), local);
        }
        UtcToLocalConverter fast(z);
        // The converter is built from the same zone, and both sides receive the identical UTC
        // value.
        QCOMPARE(fast(*parseWallClock(utc)), z.utcToLocal(*parseWallClock(utc)));
    }

    void fastConverterFollowsEveryTransition() {
        const LocalZone z{QTimeZone("America/New_York")};
        UtcToLocalConverter fast(z);
        // Across a whole year, in both directions of time, in steps that straddle changes.
        for (WallSeconds t = w("2026-01-01 00:00:00"); t < w("2027-01-01 00:00:00"); t += 3599) {
            QCOMPARE(fast(t), z.utcToLocal(t));
        }
        // The same converter object, already driven forward, must still answer correctly as time
        // steps back.
        for (WallSeconds t = w("2027-01-01 00:00:00"); t > w("2026-01-01 00:00:00"); t -= 7919) {
            QCOMPARE(fast(t), z.utcToLocal(t));
        }
    }

    void dayWindowIsTheLocalDay_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("hours");
        QTest::newRow("NY spring forward")
            << QByteArray("America/New_York") << QDate(2026, 3, 8) << 23;
        QTest::newRow("NY fall back") << QByteArray("America/New_York") << QDate(2026, 11, 1) << 25;
        QTest::newRow("NY ordinary") << QByteArray("America/New_York") << QDate(2026, 6, 1) << 24;
        QTest::newRow("Sydney spring forward")
            << QByteArray("Australia/Sydney") << QDate(2026, 10, 4) << 23;
        QTest::newRow("Sydney fall back")
            << QByteArray("Australia/Sydney") << QDate(2026, 4, 5) << 25;
    }
    void dayWindowIsTheLocalDay() {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, day);
        QFETCH(int, hours);
        const LocalZone z{QTimeZone(zone)};
        const UtcWindow win = z.dayWindow(day);
        // A 23-hour day is 23 * 3600 = 82800 seconds, and a 25-hour day is 90000.
        QCOMPARE(win.end - win.start, WallSeconds(hours) * 3600);
        // The window's ends must fall on local midnight of this day and of the next.
        QCOMPARE(z.utcToLocal(win.start), toWallSeconds(day, QTime(0, 0)));
        QCOMPARE(z.utcToLocal(win.end), toWallSeconds(day.addDays(1), QTime(0, 0)));
        // Consecutive days tile time: the end of one is the start of the next.
        QCOMPARE(z.dayWindow(day.addDays(1)).start, win.end);
    }
};

// No GUI is needed; the macro creates a QCoreApplication and runs the slots.
QTEST_GUILESS_MAIN(TestWallClock)
#include "tst_wallclock.moc"
