/*
 * Tests the navigation functions of the time axis, a day of 1440 minutes, and of the port axis.
 * Each function takes a state plus an action (menu zoom, scroll bar value, centring, pointer zoom
 * or wheel share) and returns a step holding the new state and the visible range. Tests chain
 * actions by feeding each step's state into the next call, some driven by short scripts that parse
 * turns into Action lists. The time levels are whole day, 12 hours, 4 hours and 1 hour; the port
 * axis shows all ports or 24 of them. Scroll values are clamped to [0, maximum], where maximum is
 * the axis length minus the view.
 */
#include "core/reports/PortAxisNavigation.h"
#include "core/reports/TimeAxisNavigation.h"

#include <QTest>

using namespace tarvelin;

namespace {

// A script of menu and scroll bar actions: "zoom N" selects a level (time axis) or
// "none" / "24" (port axis); "scroll N" moves the scroll bar to N.
struct Action {
    // Missing or non-numeric arguments parse as 0, which the port tests read as zoom none.
    QString verb;
    int arg = 0;
};

// Actions are separated by commas and words by single spaces, so "zoom 1, scroll 360" gives zoom
// 1, then scroll 360.
QList<Action> parse(const QString& script) {
    QList<Action> actions;
    const QStringList parts = script.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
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
    void timeScrollAndZoomAgree();
    void liveOpensOnNow_data();
    void liveOpensOnNow();
    void liveViewFollowsNow_data();
    void liveViewFollowsNow();
    void portAxis_data();
    void portAxis();
    void everyPortReachable_data();
    void everyPortReachable();
    void portNavigationThreshold();
    void zoomAroundPointer_data();
    void zoomAroundPointer();
    void portZoomAroundPointer_data();
    void portZoomAroundPointer();
    void wheelScrollsShareOfView_data();
    void wheelScrollsShareOfView();
    void touchpadStepsAddUp();
    void scaledRangeKeepsSpot_data();
    void scaledRangeKeepsSpot();
};

void tst_Navigation::timeAxis_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<double>("xMin");
    QTest::addColumn<double>("xMax");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("scrollEnabled");

    QTest::newRow("window opens") << "zoom 1, scroll 360" << 360.0 << 1080.0 << 360 << true;
    QTest::newRow("12 hours from 0") << "zoom 1" << 0.0 << 720.0 << 0 << true;
    // Zoom 2 starts from the value 700; scrolling to 1300 is then clamped to 1440 - 240 = 1200.
    QTest::newRow("4 hours near the end moves left")
        << "zoom 1, scroll 700, zoom 2, scroll 1300" << 1200.0 << 1440.0 << 1200 << true;
    // From 1300, switching to 12 hours must pull the start back to 1440 - 720 = 720.
    QTest::newRow("zoom out near the end moves left")
        << "zoom 3, scroll 1300, zoom 1" << 720.0 << 1440.0 << 720 << true;
    QTest::newRow("1 hour, first arrow step moves")
        << "zoom 3, scroll 1" << 1.0 << 61.0 << 1 << true;
    // The whole day resets value to 0 and disables the scroll bar.
    QTest::newRow("no zoom from the middle")
        << "zoom 1, scroll 360, zoom 0" << 0.0 << 1440.0 << 0 << false;
    QTest::newRow("1 hour dragged to the end shows 23:00 to 23:59")
        << "zoom 3, scroll 1440" << 1380.0 << 1440.0 << 1380 << true;
    QTest::newRow("12 hours scrolled to the end")
        << "zoom 1, scroll 1440" << 720.0 << 1440.0 << 720 << true;
    QTest::newRow("dragged back to the start")
        << "zoom 3, scroll 1440, scroll 0" << 0.0 << 60.0 << 0 << true;
    QTest::newRow("zoom after a scroll starts at the value")
        << "zoom 3, scroll 600, zoom 2" << 600.0 << 840.0 << 600 << true;
    // Centring puts the minute in the middle: 272 - 240 / 2 = 152. Near the ends it clamps: 272 -
    // 360 is below 0 and gives 0, and 1430 - 30 is above 1380 and gives 1380.
    QTest::newRow("centred on 4:32 at 4 hours")
        << "zoom 2, scroll 900, centre 272" << 152.0 << 392.0 << 152 << true;
    QTest::newRow("centred near the start stops at 0:00")
        << "zoom 1, scroll 360, centre 272" << 0.0 << 720.0 << 0 << true;
    QTest::newRow("centred near the end stops at 23:59")
        << "zoom 3, centre 1430" << 1380.0 << 1440.0 << 1380 << true;
    QTest::newRow("centred without zoom shows the day")
        << "centre 272" << 0.0 << 1440.0 << 0 << false;
}

// Only the last step's range and state are compared, plus two rules every step must keep: the
// range is as wide as largeChange, and value never exceeds maximum. Any verb other than zoom or
// centre scrolls.
void tst_Navigation::timeAxis() {
    QFETCH(QString, script);
    QFETCH(double, xMin);
    QFETCH(double, xMax);
    QFETCH(int, value);
    QFETCH(bool, scrollEnabled);

    TimeAxisState state;
    XRange range;
    for (const Action& action : parse(script)) {
        const TimeAxisStep step = action.verb == QLatin1String("zoom") ? timeZoom(state, action.arg)
                                  : action.verb == QLatin1String("centre")
                                      ? timeCentreOn(state, action.arg)
                                      : timeScroll(state, action.arg);
        state = step.state;
        range = step.range;
    }
    QCOMPARE(range.min, xMin);
    QCOMPARE(range.max, xMax);
    QCOMPARE(state.value, value);
    QCOMPARE(state.scrollEnabled, scrollEnabled);
    QCOMPARE(range.max - range.min, double(state.largeChange));
    QVERIFY(state.value <= state.maximum());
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

    // Starting at one hour makes the arrow step 1 before each switch, which is what the whole-day
    // row inherits.
    const TimeAxisState before = timeZoom(TimeAxisState{}, 3).state;
    const TimeAxisStep after = timeZoom(before, index);
    QCOMPARE(after.state.zoomIndex, index);
    QCOMPARE(after.state.largeChange, span);
    QCOMPARE(after.state.smallChange, step);
    QCOMPARE(after.range.max - after.range.min, double(span));
}

// Values step by 7, so many positions off the arrow steps are tried. Level 0 is skipped since it
// cannot scroll. The last position must end at 1440.
void tst_Navigation::timeScrollAndZoomAgree() {
    // Whatever position the scroll bar reaches, choosing the same zoom level again from the
    // menu shows the same minutes.
    for (int level = 1; level < TimeAxisState::kLevelCount; ++level) {
        TimeAxisState state = timeZoom(TimeAxisState{}, level).state;
        for (int value = 0; value <= state.maximum(); value += 7) {
            const TimeAxisStep scrolled = timeScroll(state, value);
            const TimeAxisStep zoomed = timeZoom(scrolled.state, level);
            QCOMPARE(zoomed.range, scrolled.range);
        }
        const TimeAxisStep end = timeScroll(state, state.maximum());
        QCOMPARE(end.range.max, 1440.0);
    }
}

void tst_Navigation::liveOpensOnNow_data() {
    QTest::addColumn<int>("now");  // -1: not live
    QTest::addColumn<int>("first");
    QTest::newRow("a day loaded once") << -1 << 360;
    QTest::newRow("live in the morning") << 6 * 60 + 40 << 360;
    QTest::newRow("live, an hour before 18:00") << 17 * 60 << 360;
    QTest::newRow("live at 17:30") << 17 * 60 + 30 << 390;
    QTest::newRow("live at 20:00") << 20 * 60 << 540;
    QTest::newRow("live at 23:50") << 23 * 60 + 50 << 720;
    QTest::newRow("live at 00:30") << 30 << 0;
}

void tst_Navigation::liveOpensOnNow() {
    // Twelve hours, from 6:00 unless a live day's present time would be outside them or on
    // their last hour.
    QFETCH(int, now);
    QFETCH(int, first);
    // The view always opens at 12 hours. At 17:30 (1050) a view from 6:00 would end 30 minutes
    // later, so it starts at 390 and ends an hour after now. At 20:00 that rule gives 540, at
    // 23:50 the start stops at 720, and at 00:30, before 6:00, it is 0. At 17:00 the view from
    // 6:00 already ends an hour after now and stays.
    const TimeAxisStep step = timeOpening(now < 0 ? std::nullopt : std::optional<int>(now));
    QCOMPARE(step.state.zoomIndex, 1);
    QCOMPARE(step.state.value, first);
    QCOMPARE(step.range, (XRange{double(first), double(first + 720)}));
    if (now >= 0) {
        // When live, now lies in [min, max).
        QVERIFY(now >= step.range.min && now < step.range.max);
    }
}

void tst_Navigation::liveViewFollowsNow_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("now");
    QTest::addColumn<int>("expected");
    // At 4 hours from 600 the view ends at 840. With before 700 and now 720 both inside, nothing
    // moves. With before 830 inside and now 845 past the end, the view moves right. A view from
    // 300 never showed 830 and stays. At the end of the day the 12-hour view stops at its maximum,
    // 720.
    QTest::newRow("now still in view") << 2 << 600 << 700 << 720 << 600;
    QTest::newRow("now past the view's end") << 2 << 600 << 830 << 845 << 626;
    QTest::newRow("one hour, a minute past") << 3 << 600 << 659 << 660 << 606;
    QTest::newRow("a view of the morning stays") << 2 << 300 << 830 << 845 << 300;
    QTest::newRow("at the end of the day") << 1 << 700 << 1400 << 1439 << 720;
}

void tst_Navigation::liveViewFollowsNow() {
    // A view that showed the present time keeps showing it as the day grows; a view scrolled
    // elsewhere is left where the user put it.
    QFETCH(int, zoom);
    QFETCH(int, value);
    QFETCH(int, before);
    QFETCH(int, now);
    QFETCH(int, expected);
    TimeAxisState state;
    // value is set before timeZoom, which keeps it, so the view starts there.
    state.value = value;
    state = timeZoom(state, zoom).state;
    const TimeAxisStep step = timeFollow(state, before, now);
    QCOMPARE(step.state.value, expected);
    QCOMPARE(step.state.zoomIndex, zoom);
}

void tst_Navigation::portAxis_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("script");
    QTest::addColumn<double>("xMin");
    QTest::addColumn<double>("xMax");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("scrollEnabled");

    QTest::newRow("25: load shows all") << 25 << "zoom none" << 0.0 << 25.0 << 0 << false;
    QTest::newRow("25: 24 ports from the first")
        << 25 << "zoom none, zoom 24" << 0.0 << 24.0 << 0 << true;
    QTest::newRow("25: first arrow click moves")
        << 25 << "zoom 24, scroll 1" << 1.0 << 25.0 << 1 << true;
    QTest::newRow("25: back to the start shows 24 ports")
        << 25 << "zoom 24, scroll 1, scroll 0" << 0.0 << 24.0 << 0 << true;
    QTest::newRow("40: scroll to 10") << 40 << "zoom 24, scroll 10" << 10.0 << 34.0 << 10 << true;
    // Unlike the time axis, leaving the 24-port view keeps value 10, so zooming back returns to
    // ports 10 to 34.
    QTest::newRow("40: no zoom") << 40 << "zoom 24, scroll 10, zoom none" << 0.0 << 40.0 << 10
                                 << false;
    // 99 is clamped to 40 - 24 = 16.
    QTest::newRow("40: scroll past the end shows the last port")
        << 40 << "zoom 24, scroll 99" << 16.0 << 40.0 << 16 << true;
    QTest::newRow("40: zoom 24 starts where it was left")
        << 40 << "zoom 24, scroll 10, zoom none, zoom 24" << 10.0 << 34.0 << 10 << true;
}

void tst_Navigation::portAxis() {
    QFETCH(int, count);
    QFETCH(QString, script);
    QFETCH(double, xMin);
    QFETCH(double, xMax);
    QFETCH(int, value);
    QFETCH(bool, scrollEnabled);

    // portAxisStart gives the state for count ports. A zoom with argument 24 picks the 24-port
    // view, and any other argument picks the whole axis.
    PortAxisState state = portAxisStart(count);
    XRange range;
    for (const Action& action : parse(script)) {
        PortAxisStep step;
        if (action.verb == QLatin1String("scroll")) {
            step = portScroll(state, action.arg);
        } else {
            step = action.arg == 24 ? portZoom24(state) : portZoomNone(state);
        }
        state = step.state;
        range = step.range;
    }
    QCOMPARE(range.min, xMin);
    QCOMPARE(range.max, xMax);
    QCOMPARE(state.value, value);
    QCOMPARE(state.scrollEnabled, scrollEnabled);
}

void tst_Navigation::everyPortReachable_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("25 ports") << 25;
    QTest::newRow("48 ports") << 48;
    QTest::newRow("250 ports") << 250;
}

void tst_Navigation::everyPortReachable() {
    QFETCH(int, count);

    // Arrow clicks from the first view to the end, then back: every port is shown on the
    // way, every view holds 24 ports, and each click moves by exactly one.
    PortAxisStep step = portZoom24(portAxisStart(count));
    QSet<int> seen;
    int previous = -1;
    // count + 1 clicks are more than the count - 24 needed, so the last clicks land on the maximum
    // and must leave it there. The value check skips clicks that do not move.
    for (int click = 0; click <= count; ++click) {
        QCOMPARE(step.range.max - step.range.min, 24.0);
        QVERIFY(step.range.min >= 0 && step.range.max <= count);
        // Ports are whole numbers from min up to max - 1, so a full sweep sees exactly count of
        // them.
        for (int p = int(step.range.min); p < int(step.range.max); ++p) {
            seen.insert(p);
        }
        if (previous >= 0 && step.state.value != previous) {
            QCOMPARE(step.state.value, previous + 1);
        }
        previous = step.state.value;
        step = portScroll(step.state, step.state.value + step.state.smallChange);
    }
    QCOMPARE(seen.size(), count);
    QCOMPARE(step.range.max, double(count));
    QCOMPARE(step.state.value, step.state.maximum());
    for (int click = 0; click <= count; ++click) {
        step = portScroll(step.state, step.state.value - step.state.smallChange);
    }
    QCOMPARE(step.range, (XRange{0.0, 24.0}));
}

void tst_Navigation::portNavigationThreshold() {
    // Navigation is available only above 24 ports, when the 24-port view cannot show them all.
    QVERIFY(!portNavigationAvailable(0));
    QVERIFY(!portNavigationAvailable(24));
    QVERIFY(portNavigationAvailable(25));
}

void tst_Navigation::zoomAroundPointer_data() {
    QTest::addColumn<int>("fromLevel");
    QTest::addColumn<int>("fromValue");
    QTest::addColumn<int>("toLevel");
    QTest::addColumn<double>("across");
    QTest::addColumn<int>("value");

    // The minute under the pointer is value + across * span before and after, unless the
    // day's ends forbid it.
    QTest::newRow("whole day to 12 hours, pointer at 18:00") << 0 << 0 << 1 << 0.75 << 540;
    QTest::newRow("12 hours to 4 hours, pointer in the middle") << 1 << 360 << 2 << 0.5 << 600;
    QTest::newRow("4 hours to 1 hour, pointer at the left edge") << 2 << 600 << 3 << 0.0 << 600;
    QTest::newRow("4 hours to 1 hour, pointer at the right edge") << 2 << 600 << 3 << 1.0 << 780;
    QTest::newRow("1 hour out to 4 hours, pointer a third across")
        << 3 << 700 << 2 << 1.0 / 3 << 640;
    QTest::newRow("out near midnight stops at 0:00") << 2 << 0 << 1 << 0.1 << 0;
    QTest::newRow("out near the end stops at the last view") << 3 << 1380 << 2 << 0.9 << 1200;
    QTest::newRow("out to the whole day") << 3 << 700 << 0 << 0.5 << 0;
}

void tst_Navigation::zoomAroundPointer() {
    QFETCH(int, fromLevel);
    QFETCH(int, fromValue);
    QFETCH(int, toLevel);
    QFETCH(double, across);
    QFETCH(int, value);

    TimeAxisState state = timeZoom(TimeAxisState{}, fromLevel).state;
    state = timeScroll(state, fromValue).state;
    // This is the minute under the pointer before the zoom, passed with its share across the view.
    const double minute = state.value + across * state.largeChange;
    const TimeAxisStep step = timeZoomAround(state, toLevel, {minute, across});
    QCOMPARE(step.state.zoomIndex, toLevel);
    QCOMPARE(step.state.value, value);
    QCOMPARE(step.range.max - step.range.min, double(timeZoomSpan(toLevel)));
    QVERIFY(step.range.min >= 0 && step.range.max <= TimeAxisState::kMinutes);
    // At a clamped end the minute may move, so only inner results are checked, with half a minute
    // allowed for rounding to whole minutes.
    if (value > 0 && value < step.state.maximum()) {
        // Away from the ends the minute stays under the pointer (to the minute).
        QVERIFY(std::abs(step.range.min + across * timeZoomSpan(toLevel) - minute) <= 0.5);
    }
}

void tst_Navigation::portZoomAroundPointer_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("port");
    QTest::addColumn<double>("across");
    QTest::addColumn<int>("value");

    // The view is 24 ports wide. Port 50 in the middle starts it at 50 - 12 = 38, and port 80 a
    // quarter across starts it at 80 - 6 = 74. Near the ends the start clamps to 0 and to 100 - 24
    // = 76.
    QTest::newRow("100 ports, port 50 in the middle") << 100 << 50.0 << 0.5 << 38;
    QTest::newRow("100 ports, port 80 at a quarter") << 100 << 80.0 << 0.25 << 74;
    QTest::newRow("near the first port") << 100 << 3.0 << 0.5 << 0;
    QTest::newRow("near the last port") << 100 << 99.0 << 0.5 << 76;
}

void tst_Navigation::portZoomAroundPointer() {
    QFETCH(int, count);
    QFETCH(double, port);
    QFETCH(double, across);
    QFETCH(int, value);

    // Zooming around the pointer must end in the 24-port view.
    const PortAxisStep step = portZoom24Around(portAxisStart(count), {port, across});
    QVERIFY(step.state.zoom24);
    QCOMPARE(step.state.value, value);
    QCOMPARE(step.range.max - step.range.min, 24.0);
}

void tst_Navigation::wheelScrollsShareOfView_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("from");
    QTest::addColumn<double>("notches");
    QTest::addColumn<int>("value");

    // A notch is a tenth of the view whatever the zoom.
    QTest::newRow("12 hours, one notch later") << 1 << 360 << 1.0 << 432;
    QTest::newRow("4 hours, three notches earlier") << 2 << 600 << -3.0 << 528;
    QTest::newRow("1 hour, one notch later") << 3 << 600 << 1.0 << 606;
    QTest::newRow("1 hour, half a notch of a fine wheel") << 3 << 600 << 0.5 << 603;
    QTest::newRow("stops at the end") << 3 << 1375 << 2.0 << 1380;
    QTest::newRow("stops at the start") << 2 << 10 << -1.0 << 0;
}

void tst_Navigation::wheelScrollsShareOfView() {
    QFETCH(int, level);
    QFETCH(int, from);
    QFETCH(double, notches);
    QFETCH(int, value);

    TimeAxisState state = timeScroll(timeZoom(TimeAxisState{}, level).state, from).state;
    // carry holds the part of a minute not yet moved. It starts at 0, so nothing left over from
    // earlier adds in.
    double carry = 0;
    const TimeAxisStep step = timeScrollShare(state, notches * kWheelNotchShare, carry);
    QCOMPARE(step.state.value, value);
    QCOMPARE(step.range.min, double(value));
}

void tst_Navigation::touchpadStepsAddUp() {
    // A touchpad sends many movements of a few pixels, each less than a minute at one hour
    // over 600 pixels: together they must move as far as one big movement.
    TimeAxisState state = timeScroll(timeZoom(TimeAxisState{}, 3).state, 600).state;
    double carry = 0;
    // Each movement is 3 / 600 of a 60-minute view, 0.3 minutes, which alone would round to
    // nothing. Carried over, 60 of them add up to 18 minutes, and 60 back return to 600.
    for (int i = 0; i < 60; ++i) {
        state = timeScrollShare(state, 3.0 / 600, carry).state;
    }
    QCOMPARE(state.value, 618);
    for (int i = 0; i < 60; ++i) {
        state = timeScrollShare(state, -3.0 / 600, carry).state;
    }
    QCOMPARE(state.value, 600);

    // The same on the port axis.
    PortAxisState ports = portZoom24(portAxisStart(100)).state;
    double portCarry = 0;
    // Each step is 0.05 of 24 ports, 1.2 ports, so ten steps move 12.
    for (int i = 0; i < 10; ++i) {
        ports = portScrollShare(ports, 0.05, portCarry).state;
    }
    QCOMPARE(ports.value, 12);
}

void tst_Navigation::scaledRangeKeepsSpot_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("across");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");

    // 30 days shown 10 .. 20, pointer over day 12.5 (a quarter across).
    QTest::newRow("in around a quarter") << 0.5 << 0.25 << 11.25 << 16.25;
    QTest::newRow("out runs into the start") << 4.0 << 0.25 << 0.0 << 30.0;
    QTest::newRow("in stops at the smallest width") << 0.1 << 0.25 << 11.75 << 14.75;
}

void tst_Navigation::scaledRangeKeepsSpot() {
    QFETCH(double, factor);
    QFETCH(double, across);
    QFETCH(double, min);
    QFETCH(double, max);

    // The arguments are the shown range, the factor, the point under the pointer with its share
    // across, the axis length 30 and the smallest width 3.
    const XRange range = scaledRangeAround({10, 20}, factor, {12.5, across}, 30, 3);
    QCOMPARE(range.min, min);
    QCOMPARE(range.max, max);
}

// The tested functions run without any application object.
QTEST_APPLESS_MAIN(tst_Navigation)
#include "tst_navigation.moc"
