// The day report document on a session of its own: what it leaves of the kept tables, how a
// long port list flows over the pages, the paper of the locale and the language of its words.

#include "chart/DayReport.h"
#include "core/data/LocalDatabase.h"
#include "core/reports/ReportEngine.h"
#include "core/reports/Session.h"
#include "testlib/PseudoTranslator.h"
#include "testlib/ScriptedPrompt.h"
#include "testlib/TestFolders.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

const QDate kDay(2026, 12, 4);

struct Fixture {
    Fixture() : db(folders.installDir(), folders.dataDir()) {
        ok = db.prepare(prompt);
        session = std::make_unique<Session>(folders.installDir(), folders.dataDir(), db, prompt,
                                            LocalZone(QTimeZone::utc()));
        day.day = kDay;
        day.zone = LocalZone(QTimeZone::utc());
        publish();
    }
    /** Hands the day as put together so far to the reports. */
    void publish() { session->engine.setDay(std::make_shared<const LoadedDay>(day)); }
    /** \a count ports named "Port 1" .. ("Port 10" sorts before "Port 2" as text), each with
        one inbound call at 08:00 + port minutes, of port × 10 seconds. */
    void addPortsWithCalls(int count, QStringList names = {}) {
        for (int i = names.size() + 1; i <= count; ++i) {
            names << QStringLiteral("Port %1").arg(i);
        }
        QStringList sorted = names;
        sorted.sort();
        for (int id = 1; id <= count; ++id) {
            session->ports.insert(sorted[id - 1], id);
        }
        day.maxPortId = count;
        for (int id = 1; id <= count; ++id) {
            const int minute = 480 + id;
            RawPortRecord r;
            r.port = id;
            r.callType = CallTypeInbound;
            r.startMinute = minute;
            r.endMinute = minute;
            r.seconds = 10 * id % 50 + 5;
            r.startUtc = toWallSeconds(kDay, QTime(0, 0)) + minute * 60;
            r.startTime = r.startUtc;
            r.endTime = r.startUtc + r.seconds;
            r.linesInUse = 1;
            r.linesAvailableToTakeCalls = count - 1;
            day.records.push_back(r);
        }
        day.maxLinesAvailable = count;
        publish();
    }
    TestFolders folders;
    ScriptedPrompt prompt;
    LocalDatabase db;
    std::unique_ptr<Session> session;
    LoadedDay day;
    bool ok = false;
};

QString pdfText(const QByteArray& pdf, const QString& folder) {
    const QString path = folder + QStringLiteral("/day.pdf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
        return {};
    }
    file.close();
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class tst_DayReport : public QObject {
    Q_OBJECT

private slots:
    void keptPerPortTableIsPutBack();
    void longPortListGoesOnOverPages();
    void partialDaySaysWhereItsDataEnds_data();
    void partialDaySaysWhereItsDataEnds();
    void paperOfTheLocale_data();
    void paperOfTheLocale();
    void portNamesComeBackAsWritten_data();
    void portNamesComeBackAsWritten();
    void wordsFollowTheLanguage_data();
    void wordsFollowTheLanguage();

private:
    /** The text of a three-port day report, made while the pseudo language is installed or
        not; made once each. */
    QString documentText(bool pseudo);
    QString m_texts[2];
};

void tst_DayReport::keptPerPortTableIsPutBack() {
    // An open Call Distribution window shows 08:00 to 08:05; its summary reads the stored
    // table, so the whole-day document must leave that table as it found it.
    Fixture fx;
    QVERIFY(fx.ok);
    fx.addPortsWithCalls(12);
    const MinuteWindow morning{480, 485};
    const ReportTable shown = fx.session->engine.run(ReportKind::CallDistribution, morning);
    const DayReport report = collectDayReport(fx.session->engine, fx.session->ports,
                                              QStringLiteral("Backup file x.mdb"));

    const auto& stored = fx.session->engine.storedReports();
    const auto it = std::find_if(stored.begin(), stored.end(), [](const StoredReport& s) {
        return s.kind == ReportKind::CallDistribution;
    });
    QVERIFY(it != stored.end());
    QCOMPARE(it->startMinute, morning.startMinute);
    QCOMPARE(it->endMinute, morning.endMinute);
    QString error;
    const SummaryTable kept =
        loadSummary(ReportKind::CallDistribution, fx.db.database(), fx.session->ports, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(kept.rows, condenseCallDistribution(shown.callDistribution, fx.session->ports).rows);

    // The document itself covers the whole day: every port's call.
    QCOMPARE(report.sections.size(), std::size_t(5));
    const DayReportSection& distribution = report.sections[2];
    QCOMPARE(distribution.kind, ReportKind::CallDistribution);
    QCOMPARE(summaryTotals(distribution.summary).value(1), QStringLiteral("12"));
    QCOMPARE(report.portCount, 12);
    QVERIFY(report.figuresText.startsWith(QStringLiteral("Peak 1 of 12 ports busy at 8:01:00.")));
}

void tst_DayReport::partialDaySaysWhereItsDataEnds_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("sentence");  // empty: a whole day, as before
    QTest::addColumn<QStringList>("partialHours");
    QTest::newRow("a whole day") << 0 << 1439 << QString() << QStringList{};
    QTest::newRow("a backup taken at 18:52")
        << 0 << 1132
        << QStringLiteral("The source's records cover this day from 0:00 to 18:52 only; the "
                          "time outside is not counted.")
        << QStringList{QStringLiteral("18:00\u201318:59 (partial)")};
    QTest::newRow("records from 6:12 to 18:52")
        << 372 << 1132
        << QStringLiteral("The source's records cover this day from 6:12 to 18:52 only; the "
                          "time outside is not counted.")
        << QStringList{QStringLiteral("06:00\u201306:59 (partial)"),
                       QStringLiteral("18:00\u201318:59 (partial)")};
}

void tst_DayReport::partialDaySaysWhereItsDataEnds() {
    // The title page says where a partial day's data begins and ends, and the hours it
    // covers in part are marked in every hourly summary, as the windows mark them.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QSKIP("pdftotext is not installed (Debian package poppler-utils)");
    }
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, sentence);
    QFETCH(QStringList, partialHours);
    Fixture fx;
    QVERIFY(fx.ok);
    fx.day.cover = DayCover{from == 0 && to == 1439 ? DayCoverage::Complete : DayCoverage::Partial,
                            from, to, (to - from + 1) * 60};
    fx.addPortsWithCalls(3);
    const DayReport report = collectDayReport(fx.session->engine, fx.session->ports,
                                              QStringLiteral("Backup file x.mdb"));
    if (sentence.isEmpty()) {
        QVERIFY(report.figuresText.startsWith(QStringLiteral("Peak ")));
    } else {
        QVERIFY2(report.figuresText.startsWith(sentence + QLatin1Char(' ')),
                 qPrintable(report.figuresText));
    }
    const QString text =
        pdfText(dayReportPdf(report, QPageSize(QPageSize::A4)), fx.folders.path(QString()));
    // Three hourly summaries: port availability, call traffic and capacity.
    for (const QString& hour : partialHours) {
        QCOMPARE(text.count(hour), 3);
    }
    QCOMPARE(text.count(QStringLiteral("(partial)")), 3 * int(partialHours.size()));
}

void tst_DayReport::portNamesComeBackAsWritten_data() {
    QTest::addColumn<QString>("name");
    // CJK fonts draw these ideographs with the glyphs of Kangxi radicals (音, 口, 一).
    QTest::newRow("Chinese") << QStringLiteral("语音信箱端口一号");
    QTest::newRow("Japanese") << QStringLiteral("音声メール口一");
    QTest::newRow("Latin") << QStringLiteral("Müller-Leitung");
}

void tst_DayReport::portNamesComeBackAsWritten() {
    // Copied or searched, the PDF gives back the characters the name has.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QSKIP("pdftotext is not installed (Debian package poppler-utils)");
    }
    QFETCH(QString, name);
    Fixture fx;
    QVERIFY(fx.ok);
    fx.addPortsWithCalls(3, {name});
    const DayReport report = collectDayReport(fx.session->engine, fx.session->ports,
                                              QStringLiteral("Backup file x.mdb"));
    const QString text =
        pdfText(dayReportPdf(report, QPageSize(QPageSize::A4)), fx.folders.path(QString()));
    QVERIFY(!text.isEmpty());
    QVERIFY2(text.contains(name), qPrintable(text.left(3000)));
    for (const QChar c : text) {
        QVERIFY2(!(c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF),
                 qPrintable(QStringLiteral("a radical in place of an ideograph")));
    }
}

void tst_DayReport::longPortListGoesOnOverPages() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QSKIP("pdftotext is not installed (Debian package poppler-utils)");
    }
    Fixture fx;
    QVERIFY(fx.ok);
    fx.addPortsWithCalls(90);
    const DayReport report =
        collectDayReport(fx.session->engine, fx.session->ports, QStringLiteral("Server ostrelle1"));
    int pages = 0;
    const QByteArray pdf = dayReportPdf(report, QPageSize(QPageSize::A4), &pages);
    const QString text = pdfText(pdf, fx.folders.path(QString()));
    QVERIFY(!text.isEmpty());

    // 90 rows do not fit under a chart: both per-port summaries go on over more pages, with
    // their headings again, and every page says how many there are.
    QVERIFY2(pages > 6, qPrintable(QString::number(pages)));
    QCOMPARE(text.count(QStringLiteral("Page %1 of %1").arg(pages)), 1);
    QVERIFY(text.contains(QStringLiteral("Call Distribution Summary (continued)")));
    QVERIFY(text.contains(QStringLiteral("Port Time Use Summary (continued)")));
    // The contents name where each report starts; the last report starts on its own page.
    QVERIFY(
        text.contains(QRegularExpression(QStringLiteral("5\\. Capacity\\s+page %1").arg(pages))));

    // Ports in name order, as the charts show them: Port 9 before Port 10, Port 90 last.
    const qsizetype table = text.indexOf(QStringLiteral("Call Distribution Summary"));
    const auto row = [&](int port) {
        return text.indexOf(QRegularExpression(QStringLiteral("\\n\\s*Port %1 ").arg(port)), table);
    };
    QVERIFY(row(9) > 0);
    QVERIFY(row(9) < row(10));
    QVERIFY(row(10) < row(11));
    QVERIFY(row(89) < row(90));
}

void tst_DayReport::paperOfTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("paper");
    QTest::newRow("United States") << QStringLiteral("en_US") << int(QPageSize::Letter);
    QTest::newRow("Britain") << QStringLiteral("en_GB") << int(QPageSize::A4);
    QTest::newRow("Germany") << QStringLiteral("de_DE") << int(QPageSize::A4);
    QTest::newRow("Canada, French") << QStringLiteral("fr_CA") << int(QPageSize::A4);
}

void tst_DayReport::paperOfTheLocale() {
    QFETCH(QString, locale);
    QFETCH(int, paper);
    QCOMPARE(int(localePaperSize(QLocale(locale)).id()), paper);
}

QString tst_DayReport::documentText(bool pseudo) {
    QString& text = m_texts[pseudo ? 1 : 0];
    if (text.isEmpty()) {
        std::optional<PseudoLanguage> language;
        if (pseudo) {
            language.emplace();
        }
        Fixture fx;
        fx.addPortsWithCalls(3);
        const DayReport report = collectDayReport(
            fx.session->engine, fx.session->ports,
            dayReportSourceText(SourceKind::Backup, QStringLiteral("/srv/copies/SampleData.mdb")));
        text = pdfText(dayReportPdf(report, QPageSize(QPageSize::A4)), fx.folders.path(QString()));
    }
    return text;
}

void tst_DayReport::wordsFollowTheLanguage_data() {
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("pseudo");
    const auto wrapped = [](const char* text) {
        return PseudoTranslator::open() + QString::fromUtf8(text) + PseudoTranslator::close();
    };
    QTest::newRow("title") << QStringLiteral("Port usage report") << wrapped("Port usage report");
    QTest::newRow("field name") << QStringLiteral("Time zone") << wrapped("Time zone");
    QTest::newRow("source") << QStringLiteral("Backup file SampleData.mdb")
                            << wrapped("Backup file SampleData.mdb");
    QTest::newRow("figures heading")
        << QStringLiteral("The day in figures") << wrapped("The day in figures");
    QTest::newRow("contents") << QStringLiteral("Contents") << wrapped("Contents");
    QTest::newRow("report title") << QStringLiteral("2. Call Traffic")
                                  << QStringLiteral("2. ") + wrapped("Call Traffic");
    QTest::newRow("report description")
        << QStringLiteral("Calls of each type started in each minute.")
        << wrapped("Calls of each type started in each minute.");
    QTest::newRow("page foot") << QStringLiteral("Page 1 of 6") << wrapped("Page 1 of 6");
}

void tst_DayReport::wordsFollowTheLanguage() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QSKIP("pdftotext is not installed (Debian package poppler-utils)");
    }
    QFETCH(QString, english);
    QFETCH(QString, pseudo);
    const QString plain = documentText(false);
    QVERIFY2(plain.contains(english), qPrintable(plain));
    QVERIFY(!plain.contains(PseudoTranslator::open()));
    const QString translated = documentText(true);
    QVERIFY2(translated.contains(pseudo), qPrintable(translated));
}

QTEST_MAIN(tst_DayReport)
#include "tst_dayreport.moc"
