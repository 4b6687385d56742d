// New windows open wholly on the screen of the main window, however it is placed.
#include "core/support/WindowPlacement.h"

#include <QTest>

using namespace tarvelin;

// Checks two placement functions with given rectangles and no real screen: cascaded windows stay
// inside the available area, and a dialog is centred on the main window, then pulled onto the
// screen.
class tst_WindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void cascadeStaysOnTheScreen_data();
    void cascadeStaysOnTheScreen();
    void dialogCentredOnTheMainWindow_data();
    void dialogCentredOnTheMainWindow();
};

// Each row gives the usable screen area, the main window's rectangle, the frame to place, and
// whether the first window should open right of the main window.
void tst_WindowPlacement::cascadeStaysOnTheScreen_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<bool>("beside");
    const QRect screen(0, 0, 1280, 800);
    // The largest report window with its menu bar and a desktop's frame.
    const QSize report(720, 640);
    // A main window 540 wide at the left edge leaves 740 pixels, enough for the 720-wide report
    // beside it.
    QTest::newRow("room beside the main window")
        << screen << QRect(0, 0, 540, 700) << report << true;
    QTest::newRow("main window in the middle")
        << screen << QRect(200, 60, 860, 700) << report << false;
    QTest::newRow("main window low on the screen")
        << screen << QRect(300, 500, 860, 700) << report << false;
    QTest::newRow("main window partly off the screen")
        << screen << QRect(-300, 650, 860, 700) << report << false;
    // The usable area starts below a 32-pixel panel, so no window may start above y 32.
    QTest::newRow("a panel along the top")
        << QRect(0, 32, 1280, 768) << QRect(0, 32, 860, 700) << report << false;
    // This area starts at x 1280, so placement must work from the area's origin and not from zero.
    QTest::newRow("a second screen to the right")
        << QRect(1280, 0, 1280, 800) << QRect(1300, 20, 760, 720) << report << false;
    // 1400x900 exceeds 1280x800, so each window is shrunk to the screen.
    QTest::newRow("window larger than the screen")
        << screen << QRect(100, 100, 760, 600) << QSize(1400, 900) << false;
}

void tst_WindowPlacement::cascadeStaysOnTheScreen() {
    QFETCH(QRect, available);
    QFETCH(QRect, anchor);
    QFETCH(QSize, frame);
    QFETCH(bool, beside);
    // Moving on from the previous window is only required when the frame fits with space to spare.
    const bool room = frame.width() < available.width() && frame.height() < available.height();
    QRect previous;
    for (int index = 0; index < 12; ++index) {
        // Indices 0 to 11 stand for twelve windows opened one after another.
        const QRect at = cascadePlacement(available, anchor, frame, index);
        QVERIFY2(available.contains(at), qPrintable(QStringLiteral("window %1 at %2,%3 %4x%5")
                                                        .arg(index)
                                                        .arg(at.x())
                                                        .arg(at.y())
                                                        .arg(at.width())
                                                        .arg(at.height())));
        // The size is the frame, clipped in each dimension to the available area.
        QCOMPARE(at.size(), frame.boundedTo(available.size()));
        if (index == 0) {
            // The first window opens right of the main window exactly when the row says there is
            // room.
            QCOMPARE(at.left() > anchor.right(), beside);
        }
        if (room && index > 0) {
            QVERIFY2(at.topLeft() != previous.topLeft(),
                     qPrintable(QStringLiteral("window %1 covers the one before").arg(index)));
        }
        previous = at;
    }
}

void tst_WindowPlacement::dialogCentredOnTheMainWindow_data() {
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QPoint>("expected");
    // Expected position is the main window's centre less half the dialog, clamped into 1280x800;
    // for the corner row that gives (-340, -70), which clamps to (0, 0).
    const QSize dialog(480, 240);
    // (200 + 190, 50 + 230), i.e. (390, 280).
    QTest::newRow("main window in the middle")
        << QRect(200, 50, 860, 700) << QPoint(200 + (860 - 480) / 2, 50 + (700 - 240) / 2);
    // Centred as near as the screen allows.
    QTest::newRow("main window in the corner") << QRect(-400, -100, 600, 300) << QPoint(0, 0);
    // Centring gives (1190, 930), past the right and bottom edges, so the dialog is pulled back to
    // (800, 560).
    QTest::newRow("main window low right")
        << QRect(1000, 700, 860, 700) << QPoint(1280 - 480, 800 - 240);
}

void tst_WindowPlacement::dialogCentredOnTheMainWindow() {
    QFETCH(QRect, anchor);
    QFETCH(QPoint, expected);
    const QRect screen(0, 0, 1280, 800);
    // The same 1280x800 screen for every row.
    const QRect at = centredPlacement(screen, anchor, QSize(480, 240));
    QCOMPARE(at.topLeft(), expected);
    QVERIFY(screen.contains(at));
}

QTEST_GUILESS_MAIN(tst_WindowPlacement)
#include "tst_windowplacement.moc"
