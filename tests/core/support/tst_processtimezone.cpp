// The zone names the programs take: every form of TZ the C library reads, and every zone
// name the zone database knows, links included.

#include "core/support/ProcessTimeZone.h"

#include <QTest>

using namespace tarvelin;

class tst_ProcessTimeZone : public QObject {
    Q_OBJECT

private slots:
    void zoneOfTz_data();
    void zoneOfTz();
    void knownZones_data();
    void knownZones();
};

void tst_ProcessTimeZone::zoneOfTz_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<QByteArray>("name");
    // A leading colon and a leading zone-folder path are removed, as is the posix subfolder, so
    // the path rows below give the same names as the bare forms.
    QTest::newRow("name") << QByteArray("Asia/Tokyo") << QByteArray("Asia/Tokyo");
    QTest::newRow("colon and name") << QByteArray(":Asia/Tokyo") << QByteArray("Asia/Tokyo");
    QTest::newRow("path") << QByteArray("/usr/share/zoneinfo/Asia/Tokyo")
                          << QByteArray("Asia/Tokyo");
    QTest::newRow("colon and path")
        << QByteArray(":/usr/share/zoneinfo/America/New_York") << QByteArray("America/New_York");
    QTest::newRow("posix folder") << QByteArray("/usr/share/zoneinfo/posix/Europe/Berlin")
                                  << QByteArray("Europe/Berlin");
    // A link is named as it was given, not as the zone it leads to.
    QTest::newRow("link by path") << QByteArray("/usr/share/zoneinfo/US/Eastern")
                                  << QByteArray("US/Eastern");
    // Left to the C library and Qt as they are: both read these themselves.
    QTest::newRow("system file") << QByteArray(":/etc/localtime") << QByteArray();
    QTest::newRow("POSIX rule") << QByteArray("JST-9") << QByteArray("JST-9");
    QTest::newRow("unknown path") << QByteArray("/usr/share/zoneinfo/Mars/Olympus") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void tst_ProcessTimeZone::zoneOfTz() {
    QFETCH(QByteArray, tz);
    QFETCH(QByteArray, name);
    QCOMPARE(zoneNameOfTz(tz), name);
}

void tst_ProcessTimeZone::knownZones_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("known");
    // Names the zone database knows, links included, must each give a valid zone whose id is
    // exactly the name asked for.
    for (const char* name : {"Europe/Berlin", "Etc/UTC", "Etc/GMT+5", "Europe/Kiev", "US/Eastern",
                             "GMT", "EST5EDT", "UTC", "America/Argentina/Buenos_Aires"}) {
        QTest::newRow(name) << QByteArray(name) << true;
    }
    // Unknown names, the empty name, relative paths leading upward, absolute paths, a trailing
    // slash and free text with a space are all rejected.
    for (const char* name : {"Mars/Olympus", "", "../../etc/passwd", "/usr/share/zoneinfo/UTC",
                             "Europe/", "europe berlin"}) {
        // An empty data tag would be unreadable in the log, so that row is called "empty".
        QTest::newRow(*name ? name : "empty") << QByteArray(name) << false;
    }
}

void tst_ProcessTimeZone::knownZones() {
    QFETCH(QByteArray, name);
    QFETCH(bool, known);
    const std::optional<QTimeZone> zone = knownTimeZone(name);
    QCOMPARE(zone.has_value(), known);
    if (known) {
        QVERIFY(zone->isValid());
        // The id check shows a link name is not replaced by the zone it leads to.
        QCOMPARE(zone->id(), name);
    }
}

QTEST_GUILESS_MAIN(tst_ProcessTimeZone)
#include "tst_processtimezone.moc"
