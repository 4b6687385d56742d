/*
 * Tests the time-axis and port-axis navigation functions without any window. They replay short
 * scripts of zoom and scroll actions and pass each returned state into the next call. Only the
 * final visible X range and scroll bar state are compared with the expected numbers. Zoom levels
 * of the time axis are checked on their own for span and arrow step. A last check pins the highest
 * port at which port navigation is offered.
 */
#include "reports/PortAxisNavigation.h"
#include "reports/TimeAxisNavigation.h"

#include <QTest>

using namespace tarvelin;

namespace {

// A script of menu and scroll bar actions: "zoom N" selects a level (time axis) or
// "none" / "24" (port axis); "scroll N" moves the scroll bar to N.
struct Action {
    // Only "zoom" and "scroll" are used. timeAxis treats any verb other than "zoom" as a scroll,
    // and portAxis treats any verb other than "scroll" as a zoom.
    QString verb;
    int arg = 0;
};

// Splits on commas, dropping empty parts, then each part on single spaces. A missing or
// non-numeric second word gives arg 0, because value(1) returns an empty string and toInt of that
// is 0. For example, "zoom none, zoom 24" yields {zoom, 0} and {zoom, 24}.
QList<Action> parse(const QString& script) {
    QList<Action> actions;
    const QStringList parts = script.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // Without trimmed(), the leading space of " zoom 24" left by the comma split would make
        // the verb empty.
        const QStringList words = part.trimmed().split(QLatin1Char(' '));
        actions.append({words.value(0), words.value(1).toInt()});
    }
    return actions;
}

}  // namespace

class tst_Navigation : public QObject {
    Q_OBJECT

private slots:
    void timeAxis_data();
    void timeAxis();
    void timeZoomLevels_data();
    void timeZoomLevels();
    void portAxis_data();
    void portAxis();
    void portNavigationThreshold();
};

// Each row is a script, then the expected minutes of the visible range, the scroll bar value and
// whether scrolling is enabled. The "window opens" row gives the same 359 to 1078 at value 360
// that tst_reportwindows expects when a window first opens.
void tst_Navigation::timeAxis_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<double>("xMin");
    QTest::addColumn<double>("xMax");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("scrollEnabled");

    QTest::newRow("window opens") << "zoom 1, scroll 360" << 359.0 << 1078.0 << 360 << true;
    QTest::newRow("12 hours from 0") << "zoom 1" << 0.0 << 720.0 << 0 << true;
    // With a 240-minute span, value 1300 would run past minute 1440, so the value is pulled back
    // to 1440 - 240 = 1200. The next row reaches 1200 directly and keeps it.
    QTest::newRow("4 hours near the end moves left")
        << "zoom 1, scroll 1300, zoom 2" << 1200.0 << 1440.0 << 1200 << true;
    QTest::newRow("4 hours that fits stays")
        << "zoom 1, scroll 1200, zoom 2" << 1200.0 << 1440.0 << 1200 << true;
    QTest::newRow("1 hour plus one arrow step") << "zoom 3, scroll 1" << 0.0 << 59.0 << 1 << true;
    QTest::newRow("no zoom from the middle")
        << "zoom 1, scroll 360, zoom 0" << 0.0 << 1440.0 << 0 << false;
    // Scrolling to 1440 at the 1-hour level shows the last 60 minutes as 1379 to 1439, not 1380 to
    // 1440.
    QTest::newRow("1 hour dragged to the end")
        << "zoom 3, scroll 1440" << 1379.0 << 1439.0 << 1440 << true;
    QTest::newRow("12 hours scrolled to the end")
        << "zoom 1, scroll 1440" << 719.0 << 1439.0 << 1440 << true;
    // A zoom after a scroll keeps the scroll value and makes it the left edge: 600 plus the 4-hour
    // span of 240 gives 840.
    QTest::newRow("zoom after a scroll starts at the value")
        << "zoom 3, scroll 600, zoom 2" << 600.0 << 840.0 << 600 << true;
}

void tst_Navigation::timeAxis() {
    QFETCH(QString, script);
    QFETCH(double, xMin);
    QFETCH(double, xMax);
    QFETCH(int, value);
    QFETCH(bool, scrollEnabled);

    TimeAxisState state;
    XRange range;
    // Every step returns both a new state and a range. The state feeds the next action, and only
    // the range of the last action is kept.
    for (const Action& action : parse(script)) {
        const TimeAxisStep step = action.verb == QLatin1String("zoom")
                                      ? timeZoom(state, action.arg)
                                      : timeScroll(state, action.arg);
        state = step.state;
        range = step.range;
    }
    QCOMPARE(range.min, xMin);
    QCOMPARE(range.max, xMax);
    QCOMPARE(state.value, value);
    QCOMPARE(state.scrollEnabled, scrollEnabled);
}

void tst_Navigation::timeZoomLevels_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("step");

    // The arrow step of "no Zoom" is whatever the previous level left (here 1 hour's 1).
    QTest::newRow("no zoom") << 0 << 1440 << 1;
    QTest::newRow("12 hours") << 1 << 720 << 30;
    QTest::newRow("4 hours") << 2 << 240 << 10;
    QTest::newRow("1 hour") << 3 << 60 << 1;
}

void tst_Navigation::timeZoomLevels() {
    QFETCH(int, index);
    QFETCH(int, span);
    QFETCH(int, step);

    // Every row starts from a state already at the 1-hour level, so each row tests a switch away
    // from that level.
    const TimeAxisState before = timeZoom(TimeAxisState{}, 3).state;
    const TimeAxisStep after = timeZoom(before, index);
    QCOMPARE(after.state.zoomIndex, index);
    QCOMPARE(after.state.largeChange, span);
    QCOMPARE(after.state.smallChange, step);
    // The visible width always equals the page step, for example 720 minutes for 12 hours.
    QCOMPARE(after.range.max - after.range.min, double(span));
}

void tst_Navigation::portAxis_data() {
    QTest::addColumn<int>("highestPort");
    QTest::addColumn<QString>("script");
    QTest::addColumn<double>("xMin");
    QTest::addColumn<double>("xMax");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("scrollEnabled");

    // With 25 ports, no zoom shows positions 1 to 26 with scrolling off. The 24-port view shows 1
    // to 25, and returning to value 1 shifts the range to 0 to 24.
    QTest::newRow("25: load shows all") << 25 << "zoom none" << 1.0 << 26.0 << 1 << false;
    QTest::newRow("25: 24 ports from 1") << 25 << "zoom none, zoom 24" << 1.0 << 25.0 << 1 << true;
    QTest::newRow("25: scroll to 2")
        << 25 << "zoom none, zoom 24, scroll 2" << 1.0 << 25.0 << 2 << true;
    QTest::newRow("25: back to 1")
        << 25 << "zoom none, zoom 24, scroll 2, scroll 1" << 0.0 << 24.0 << 1 << true;
    // With 40 ports, scrolling to 30 shows 15 to 40. Zooming to 24 again sets the value to 17,
    // which is 41 - 24, and shows 17 to 41.
    QTest::newRow("40: scroll to 30")
        << 40 << "zoom none, zoom 24, scroll 30" << 15.0 << 40.0 << 30 << true;
    QTest::newRow("40: zoom again after 30")
        << 40 << "zoom none, zoom 24, scroll 30, zoom 24" << 17.0 << 41.0 << 17 << true;
    QTest::newRow("40: no zoom") << 40 << "zoom none, zoom 24, scroll 30, zoom none" << 1.0 << 41.0
                                 << 1 << false;
    QTest::newRow("40: scroll to the end")
        << 40 << "zoom none, zoom 24, scroll 40" << 15.0 << 40.0 << 40 << true;
    // A scroll past the maximum is clamped to 40, the highest port, and gives the same view as
    // scrolling exactly to 40.
    QTest::newRow("40: scroll past the maximum")
        << 40 << "zoom none, zoom 24, scroll 99" << 15.0 << 40.0 << 40 << true;
    QTest::newRow("40: zoom 24 starts where no zoom left")
        << 40 << "zoom none, zoom 24, scroll 10, zoom none, zoom 24" << 1.0 << 25.0 << 1 << true;
}

void tst_Navigation::portAxis() {
    QFETCH(int, highestPort);
    QFETCH(QString, script);
    QFETCH(double, xMin);
    QFETCH(double, xMax);
    QFETCH(int, value);
    QFETCH(bool, scrollEnabled);

    // The state starts from the highest port, and the test expects maximum to stay equal to it
    // after any script.
    PortAxisState state = portAxisStart(highestPort);
    XRange range;
    for (const Action& action : parse(script)) {
        PortAxisStep step;
        if (action.verb == QLatin1String("scroll")) {
            step = portScroll(state, action.arg);
        } else {
            // Any zoom argument other than 24, including the 0 that "none" parses to, selects no
            // zoom.
            step = action.arg == 24 ? portZoom24(state) : portZoomNone(state);
        }
        state = step.state;
        range = step.range;
    }
    QCOMPARE(range.min, xMin);
    QCOMPARE(range.max, xMax);
    QCOMPARE(state.value, value);
    QCOMPARE(state.scrollEnabled, scrollEnabled);
    QCOMPARE(state.maximum, highestPort);
}

void tst_Navigation::portNavigationThreshold() {
    // Navigation is expected from 25 ports on; 24 or fewer fit without it.
    QVERIFY(!portNavigationAvailable(0));
    QVERIFY(!portNavigationAvailable(24));
    QVERIFY(portNavigationAvailable(25));
}

QTEST_APPLESS_MAIN(tst_Navigation)
#include "tst_navigation.moc"
