/*
 * Checks what is remembered per data source in a QSettings file: the site's time zone and the
 * capacity choice of port count and blocking target. Each is stored under a key made from the
 * source kind and the source's name or path. Values are written through one QSettings object and
 * read back through another, so each lookup goes through the file. Stored values are checked as
 * they are read: an unknown zone id counts as no zone, and an out-of-range count or target falls
 * back. The remaining tests cover the text of UTC offsets, the sorted list of zones, reading a
 * typed zone and the window caption's zone suffix.
 */
#include "core/data/SiteZone.h"
#include "core/data/SourceSettings.h"
#include "testlib/TestFolders.h"

#include <QDir>
#include <QSettings>
#include <QTest>

#include <algorithm>

using namespace tarvelin;
using tarvelin::test::TestFolders;

// Lets SourceKind be used as a QTest data column.
Q_DECLARE_METATYPE(tarvelin::SourceKind)

class TestSiteZone : public QObject {
    Q_OBJECT

private slots:
    // What a source is remembered by: the same server however its name is typed, the same
    // file however its path is written; names and paths with separators stay distinct.
    void rememberedPerSource_data() {
        QTest::addColumn<SourceKind>("kind");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("looked");
        QTest::addColumn<bool>("found");
        TestFolders folders;
        // Server names match ignoring case and surrounding blanks.
        QTest::newRow("server, case and blanks")
            << SourceKind::Server << QStringLiteral("Ostrelle-01.example.com")
            << QStringLiteral("  ostrelle-01.EXAMPLE.com ") << true;
        QTest::newRow("another server")
            << SourceKind::Server << QStringLiteral("site-a") << QStringLiteral("site-b") << false;
        // A server name is only text, even when it looks like a path.
        QTest::newRow("server named like a path")
            << SourceKind::Server << QStringLiteral("/tmp/x.mdb") << QStringLiteral("/tmp/x.mdb")
            << true;
        // Backup paths are compared once made absolute and cleaned, so a/./b.mdb taken from the
        // current folder matches.
        QTest::newRow("backup, relative and absolute")
            << SourceKind::Backup << QDir::current().absoluteFilePath(QStringLiteral("a/b.mdb"))
            << QStringLiteral("a/./b.mdb") << true;
        // The two paths differ only by / against _, and must not share a key.
        QTest::newRow("backup, folder and file differ")
            << SourceKind::Backup << QStringLiteral("/data/a/b.mdb")
            << QStringLiteral("/data/a_b.mdb") << false;
    }
    void rememberedPerSource() {
        QFETCH(SourceKind, kind);
        QFETCH(QString, stored);
        QFETCH(QString, looked);
        QFETCH(bool, found);
        TestFolders folders;
        const QString file = folders.path(QStringLiteral("s.ini"));
        {
            QSettings settings(file, QSettings::IniFormat);
            // Nothing is remembered yet, and capacity is then the default CapacityChoice.
            QVERIFY(!rememberedSiteZone(settings, kind, stored));
            rememberSiteZone(settings, kind, stored, QTimeZone("Pacific/Chatham"));
            QCOMPARE(rememberedCapacity(settings, kind, stored), CapacityChoice{});
            // 20 ports and a blocking target of 0.05.
            rememberCapacity(settings, kind, stored, {20, 0.05});
        }
        QSettings settings(file, QSettings::IniFormat);
        const auto zone = rememberedSiteZone(settings, kind, looked);
        QCOMPARE(zone.has_value(), found);
        if (found) {
            QCOMPARE(zone->id(), QByteArray("Pacific/Chatham"));
        }
        // The Ports and target go by the same rule: one server's count never sizes another.
        const CapacityChoice expected = found ? CapacityChoice{20, 0.05} : CapacityChoice{};
        QCOMPARE(rememberedCapacity(settings, kind, looked), expected);
        // The kind is part of the key, so the same name under the other kind finds nothing.
        const SourceKind other =
            kind == SourceKind::Server ? SourceKind::Backup : SourceKind::Server;
        QVERIFY(!rememberedSiteZone(settings, other, stored));
        QCOMPARE(rememberedCapacity(settings, other, stored), CapacityChoice{});
    }

    void capacityChoiceOutOfRangeFallsBack_data() {
        QTest::addColumn<QString>("ports");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("expectedPorts");
        QTest::addColumn<double>("expectedTarget");
        // The values are strings, as a hand-edited file would hold them.
        QTest::newRow("as stored") << "12"
                                   << "0.002" << 12 << 0.002;
        // Each field falls back on its own: a negative count becomes 0 while a valid target stays.
        QTest::newRow("negative count") << "-3"
                                        << "0.002" << 0 << 0.002;
        QTest::newRow("not numbers") << "many"
                                     << "low" << 0 << 0.01;
        // A target of 1 or of 0 is replaced by 0.01, the same value that unreadable text gets.
        QTest::newRow("target 100%") << "12"
                                     << "1" << 12 << 0.01;
        QTest::newRow("target 0") << "12"
                                  << "0" << 12 << 0.01;
    }
    void capacityChoiceOutOfRangeFallsBack() {
        // A hand-edited settings file must not give a target Erlang B cannot meet.
        QFETCH(QString, ports);
        QFETCH(QString, target);
        QFETCH(int, expectedPorts);
        QFETCH(double, expectedTarget);
        TestFolders folders;
        QSettings settings(folders.path(QStringLiteral("s.ini")), QSettings::IniFormat);
        // The test writes PortCount and BlockingTarget directly under the key that
        // sourceSettingKey makes for the Capacity group.
        const QString key =
            sourceSettingKey(QStringLiteral("Capacity"), SourceKind::Server, QStringLiteral("srv"));
        settings.setValue(key + QStringLiteral("/PortCount"), ports);
        settings.setValue(key + QStringLiteral("/BlockingTarget"), target);
        const CapacityChoice choice =
            rememberedCapacity(settings, SourceKind::Server, QStringLiteral("srv"));
        QCOMPARE(choice.portCount, expectedPorts);
        QCOMPARE(choice.blockingTarget, expectedTarget);
    }

    void zoneNoLongerKnownIsForgotten() {
        TestFolders folders;
        QSettings settings(folders.path(QStringLiteral("s.ini")), QSettings::IniFormat);
        // An id that no time zone database knows is read back as no zone.
        settings.setValue(siteZoneSettingKey(SourceKind::Server, QStringLiteral("srv")),
                          QStringLiteral("Mars/Olympus_Mons"));
        QVERIFY(!rememberedSiteZone(settings, SourceKind::Server, QStringLiteral("srv")));
    }

    void offsetText_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTC") << 0 << QStringLiteral("UTC+00:00");
        // The sign is always shown, and hours and minutes take two digits each.
        QTest::newRow("New York winter") << -5 * 3600 << QStringLiteral("UTC-05:00");
        QTest::newRow("India") << 5 * 3600 + 1800 << QStringLiteral("UTC+05:30");
        // A negative offset keeps its minutes positive: -12600 seconds is -03:30.
        QTest::newRow("Newfoundland") << -(3 * 3600 + 1800) << QStringLiteral("UTC-03:30");
        // 49500 seconds, an offset beyond 12 hours.
        QTest::newRow("Chatham summer") << 13 * 3600 + 45 * 60 << QStringLiteral("UTC+13:45");
    }
    void offsetText() {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(utcOffsetText(seconds), text);
    }

    void listEntriesShowTheOffsetOfTheMoment() {
        const QTimeZone ny("America/New_York");
        // The offset is taken at the given moment: -05:00 in January and -04:00 in July.
        QCOMPARE(siteZoneText(ny, QDateTime(QDate(2026, 1, 15), QTime(12, 0), QTimeZone::utc())),
                 QStringLiteral("America/New_York (UTC-05:00)"));
        QCOMPARE(siteZoneText(ny, QDateTime(QDate(2026, 7, 15), QTime(12, 0), QTimeZone::utc())),
                 QStringLiteral("America/New_York (UTC-04:00)"));
        // Every entry carries the offset at that moment, and the list is sorted by id.
        const auto choices =
            siteZoneChoices(QDateTime(QDate(2026, 7, 15), QTime(12, 0), QTimeZone::utc()));
        const auto it = std::find_if(choices.begin(), choices.end(), [](const SiteZoneChoice& c) {
            return c.id == "Asia/Kolkata";
        });
        QVERIFY(it != choices.end());
        QCOMPARE(it->text, QStringLiteral("Asia/Kolkata (UTC+05:30)"));
        QVERIFY(std::is_sorted(choices.begin(), choices.end(),
                               [](const auto& a, const auto& b) { return a.id < b.id; }));
    }

    void typedText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("zone");  // empty: no zone
        QTest::newRow("name") << QStringLiteral("Europe/Helsinki") << QByteArray("Europe/Helsinki");
        // Names match whole, in any case, with surrounding blanks trimmed.
        QTest::newRow("any case, blanks")
            << QStringLiteral("  europe/HELSINKI ") << QByteArray("Europe/Helsinki");
        QTest::newRow("list entry")
            << QStringLiteral("Europe/Helsinki (UTC+03:00)") << QByteArray("Europe/Helsinki");
        // The bracketed offset is ignored, so an entry copied in another season still names its
        // zone.
        QTest::newRow("list entry, stale offset")
            << QStringLiteral("Europe/Helsinki (UTC+02:00)") << QByteArray("Europe/Helsinki");
        // Part of a name matches nothing.
        QTest::newRow("part of a name") << QStringLiteral("Helsinki") << QByteArray();
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("unknown") << QStringLiteral("Atlantis/Capital") << QByteArray();
    }
    void typedText() {
        QFETCH(QString, text);
        QFETCH(QByteArray, zone);
        const auto found = siteZoneFromText(text);
        QCOMPARE(found.has_value(), !zone.isEmpty());
        if (found) {
            QCOMPARE(found->id(), zone);
        }
    }

    void captionNamesOnlyAnotherZone() {
        const QTimeZone system("Europe/Berlin");
        // A site zone equal to the system zone gives no suffix. Another zone adds its id in
        // brackets.
        QCOMPARE(zoneCaptionSuffix(LocalZone(QTimeZone("Europe/Berlin")), system), QString());
        QCOMPARE(zoneCaptionSuffix(LocalZone(QTimeZone("America/New_York")), system),
                 QStringLiteral(" (America/New_York)"));
        // Given only the zone, the system's own zone also gives no suffix.
        QCOMPARE(zoneCaptionSuffix(LocalZone(QTimeZone::systemTimeZone())), QString());
    }
};

QTEST_MAIN(TestSiteZone)
#include "tst_sitezone.moc"
