/*
 * Tests ReportChart on its own. The checks cover one-based series and point numbering, batched
 * repainting between hold and release, and how hidden series and bar layouts change the automatic
 * Y maximum. They also cover tick labels on time and port axes, and saving or printing to image
 * and PDF files. The fill helper builds two constant series inside one hold/release pair.
 * countPages reads page objects straight from the PDF bytes to check that output fits one page.
 */
#include "reports/ReportChart.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvelin;

namespace {

// Two series over \a points X positions 0, 1, ..: series 1 holds \a low, series 2 \a high.
void fill(ReportChart& chart, int points, double low, double high) {
    // The hold and release pair groups the many setters into one update.
    // heldRepaintingRedrawsOnceOnRelease calls this inside an outer hold and expects no replot
    // until the outer release, so holds must nest.
    chart.hold();
    chart.setSeriesCount(2);
    chart.setPointCount(1, points);
    chart.setPointCount(2, points);
    for (int i = 1; i <= points; ++i) {
        // Point i, counted from 1, gets X value i - 1. 1440 points therefore cover minutes 0 to
        // 1439.
        chart.setXValue(i, i - 1);
        chart.setYValue(1, i, low);
        chart.setYValue(2, i, high);
    }
    chart.setSeriesLabel(1, QStringLiteral("Low"));
    chart.setSeriesLabel(2, QStringLiteral("High"));
    chart.release();
}

// Counts "/Type /Page" objects in the PDF but skips "/Type /Pages", the page tree, by checking the
// character right after the 11-character match. A match that ends the data counts as a page.
int countPages(const QByteArray& pdf) {
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0;
         at = pdf.indexOf("/Type /Page", at + 1)) {
        const char next = at + 11 < pdf.size() ? pdf.at(at + 11) : ' ';
        pages += next == 's' ? 0 : 1;
    }
    return pages;
}

}  // namespace

class tst_ReportChart : public QObject {
    Q_OBJECT

private slots:
    void pointsAndValuesAreNumberedFromOne();
    void heldRepaintingRedrawsOnceOnRelease();
    void excludedSeriesLeavesTheScale_data();
    void excludedSeriesLeavesTheScale();
    void overlaidSeriesDoNotAddUp();
    void fixedYMaximumSurvivesToggles();
    void timeAxisLabels_data();
    void timeAxisLabels();
    void crowdedPortLabelsAreRotatedOrThinned_data();
    void crowdedPortLabelsAreRotatedOrThinned();
    void savesImageAtChartSize_data();
    void savesImageAtChartSize();
    void savesPdf();
    void failedSaveKeepsTheOldFile();
    void printsOnePage();
};

void tst_ReportChart::pointsAndValuesAreNumberedFromOne() {
    ReportChart chart;
    fill(chart, 3, 2, 5);
    QCOMPARE(chart.seriesCount(), 2);
    QCOMPARE(chart.pointCount(1), 3);
    QCOMPARE(chart.xValue(1), 0.0);
    QCOMPARE(chart.xValue(3), 2.0);
    QCOMPARE(chart.yValue(2, 3), 5.0);
    // Indexes start at 1 and stop at the counts set. Series 3 of 2, point 4 of 3 and X index 0 are
    // each rejected with false.
    QVERIFY(!chart.setYValue(3, 1, 1.0));
    QVERIFY(!chart.setYValue(1, 4, 1.0));
    QVERIFY(!chart.setXValue(0, 1.0));
    QCOMPARE(chart.legendLabels(), (QStringList{QStringLiteral("Low"), QStringLiteral("High")}));
}

// The replot counter is cleared after showing and one round of events, so repaints caused by the
// window opening are not counted.
void tst_ReportChart::heldRepaintingRedrawsOnceOnRelease() {
    ReportChart chart;
    chart.resize(600, 400);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    QObject* plot = chart.findChild<QObject*>(QStringLiteral("plot"));
    QVERIFY(plot);
    QSignalSpy replots(plot, SIGNAL(afterReplot()));
    QCoreApplication::processEvents();
    replots.clear();

    chart.hold();
    // Header, range and 1440 points are all changed under the hold. The test expects no replot,
    // then exactly one after the outer release.
    fill(chart, 1440, 3, 7);  // nested hold inside
    chart.setHeader(QStringLiteral("Header"));
    chart.setXRange(359, 1078);
    QCoreApplication::processEvents();
    QCOMPARE(replots.count(), 0);
    chart.release();
    QCoreApplication::processEvents();
    QCOMPARE(replots.count(), 1);
}

void tst_ReportChart::excludedSeriesLeavesTheScale_data() {
    QTest::addColumn<ReportChart::BarLayout>("layout");
    QTest::newRow("stacked") << ReportChart::BarLayout::Stacked;
    QTest::newRow("grouped") << ReportChart::BarLayout::Grouped;
    QTest::newRow("overlaid") << ReportChart::BarLayout::Overlaid;
}

// Runs for all three bar layouts. With both series shown the maximum is at least 200. With only
// the series of 10 shown, it drops into the range 10 to under 20 and the hidden label leaves the
// legend. Showing the series again restores exactly the first maximum.
void tst_ReportChart::excludedSeriesLeavesTheScale() {
    QFETCH(ReportChart::BarLayout, layout);
    ReportChart chart;
    chart.setBarLayout(layout);
    fill(chart, 10, 10, 200);
    const double both = chart.yAxisMax();
    QVERIFY(both >= 200);

    chart.setSeriesShown(2, false);
    QVERIFY(!chart.isSeriesShown(2));
    QVERIFY2(chart.yAxisMax() >= 10 && chart.yAxisMax() < 20,
             qPrintable(QString::number(chart.yAxisMax())));
    QCOMPARE(chart.legendLabels(), QStringList{QStringLiteral("Low")});

    chart.setSeriesShown(2, true);
    QCOMPARE(chart.yAxisMax(), both);
    QCOMPARE(chart.legendLabels().size(), 2);
}

// Two series of 100 on the same points stack to 200. Overlaid, only the taller bar counts, so the
// scale must come out lower.
void tst_ReportChart::overlaidSeriesDoNotAddUp() {
    ReportChart chart;
    fill(chart, 10, 100, 100);  // two series of 100 on the same points
    chart.setBarLayout(ReportChart::BarLayout::Stacked);
    const double stacked = chart.yAxisMax();
    chart.setBarLayout(ReportChart::BarLayout::Overlaid);
    const double overlaid = chart.yAxisMax();
    QVERIFY2(overlaid < stacked, qPrintable(QStringLiteral("%1 %2").arg(overlaid).arg(stacked)));
}

// A fixed maximum of 3600 stays while a series is hidden and shown. setAutoYAxisMax brings back
// the automatic value computed with both series visible.
void tst_ReportChart::fixedYMaximumSurvivesToggles() {
    ReportChart chart;
    fill(chart, 10, 10, 200);
    const double automatic = chart.yAxisMax();
    chart.setYAxisMax(3600);
    chart.setSeriesShown(2, false);
    QCOMPARE(chart.yAxisMax(), 3600.0);
    chart.setSeriesShown(2, true);
    chart.setAutoYAxisMax();
    QCOMPARE(chart.yAxisMax(), automatic);
}

void tst_ReportChart::timeAxisLabels_data() {
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<QStringList>("labels");

    // X values are minutes. The whole day gets a tick every 180 minutes, and 1440 is shown as
    // 24:00.
    QTest::newRow("whole day") << 0.0 << 1440.0
                               << QStringLiteral(
                                      "0:00 3:00 6:00 9:00 12:00 15:00 18:00 21:00 24:00")
                                      .split(QLatin1Char(' '));
    // For 359 to 419, ticks fall every 10 minutes from 360 (6:00) to 410 (6:50). 420 (7:00) lies
    // past the end of the range, so it is not listed.
    QTest::newRow("one hour")
        << 359.0 << 419.0
        << QStringLiteral("6:00 6:10 6:20 6:30 6:40 6:50").split(QLatin1Char(' '));
}

void tst_ReportChart::timeAxisLabels() {
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QStringList, labels);
    ReportChart chart;
    chart.resize(800, 500);
    fill(chart, 1440, 1, 2);
    chart.setTimeAxisLabels();
    chart.setXRange(min, max);
    QCOMPARE(chart.xTickLabels(), labels);
}

void tst_ReportChart::crowdedPortLabelsAreRotatedOrThinned_data() {
    QTest::addColumn<int>("ports");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("rotated");
    QTest::addColumn<bool>("thinned");

    QTest::newRow("8 ports, wide") << 8 << 900 << false << false;
    QTest::newRow("48 ports, wide") << 48 << 1100 << true << false;
    QTest::newRow("48 ports, narrow") << 48 << 600 << true << true;
    QTest::newRow("200 ports") << 200 << 700 << true << true;
}

void tst_ReportChart::crowdedPortLabelsAreRotatedOrThinned() {
    QFETCH(int, ports);
    QFETCH(int, width);
    QFETCH(bool, rotated);
    QFETCH(bool, thinned);
    ReportChart chart;
    chart.resize(width, 500);
    fill(chart, ports, 1, 2);
    for (int i = 1; i <= ports; ++i) {
        chart.addValueLabel(i - 1, QStringLiteral("Line %1").arg(i, 3, 10, QLatin1Char('0')));
    }
    chart.xTickLabels();  // lays out once
    const QStringList labels = chart.xTickLabels();
    QCOMPARE(chart.xTickLabelRotation() != 0, rotated);
    // Thinning is detected by getting fewer labels than ports.
    QCOMPARE(labels.size() < ports, thinned);
    QCOMPARE(labels.first(), QStringLiteral("Line 001"));
}

void tst_ReportChart::savesImageAtChartSize_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("bmp") << "chart.bmp" << QByteArray("bmp");
    // The format follows the extension whatever its case. An unknown extension such as ".img" is
    // written as BMP.
    QTest::newRow("BMP") << "chart.BMP" << QByteArray("bmp");
    QTest::newRow("png") << "chart.png" << QByteArray("png");
    QTest::newRow("other extension is BMP") << "chart.img" << QByteArray("bmp");
}

void tst_ReportChart::savesImageAtChartSize() {
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QTemporaryDir dir;
    ReportChart chart;
    chart.resize(640, 420);
    fill(chart, 1440, 3, 4);
    chart.setTimeAxisLabels();
    // A header with a CR LF line break must not stop the save.
    chart.setHeader(QStringLiteral("Title\r\nSecond line"));
    QString error;
    const QString path = dir.filePath(name);
    QVERIFY2(chart.saveToFile(path, &error), qPrintable(error));
    QImage image;
    QVERIFY(image.load(path, format.constData()));
    // The image has the chart widget's own size, 640 by 420.
    QCOMPARE(image.size(), QSize(640, 420));
    // Only the named file may be left in the folder, so saving leaves no other file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
}

void tst_ReportChart::savesPdf() {
    QTemporaryDir dir;
    ReportChart chart;
    chart.resize(640, 420);
    fill(chart, 30, 3, 4);
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    QString error;
    QVERIFY2(chart.saveToFile(path, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    // A path ending in ".pdf" gives a PDF of exactly one page.
    QCOMPARE(countPages(pdf), 1);
}

void tst_ReportChart::failedSaveKeepsTheOldFile() {
    QTemporaryDir dir;
    ReportChart chart;
    chart.resize(300, 200);
    fill(chart, 5, 1, 2);
    QString error;
    // A save into a folder that does not exist must fail with a non-empty error text.
    QVERIFY(!chart.saveToFile(dir.filePath(QStringLiteral("missing/chart.bmp")), &error));
    QVERIFY(!error.isEmpty());

    // A folder that cannot be written to: the old file stays as it was.
    const QString path = dir.filePath(QStringLiteral("old.bmp"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();
    // The folder is made read-only and executable for the owner, without write. Permissions are
    // restored before any check so QTemporaryDir can still remove it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool saved = chart.saveToFile(path, &error);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // When the process can write anyway, as root can, the failure cannot be produced, so the test
    // is skipped instead of failing.
    if (saved) {
        QSKIP("running with rights that ignore folder permissions");
    }
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old content"));
}

void tst_ReportChart::printsOnePage() {
    QTemporaryDir dir;
    ReportChart chart;
    // printTo must scale a chart wider than the page onto a single page of the high-resolution
    // PDF.
    chart.resize(1400, 500);  // wider than a page: scaled down
    fill(chart, 1440, 3, 4);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir.filePath(QStringLiteral("print.pdf"));
    printer.setOutputFileName(path);
    QString error;
    QVERIFY2(chart.printTo(printer, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(countPages(pdf), 1);
}

QTEST_MAIN(tst_ReportChart)
#include "tst_reportchart.moc"
