// Draws every report and summary window of one loaded day into PNG files, at the opening
// size, at 1280 x 800, at 1920 x 1080 and at the smallest size, for a person to look at. Not
// a test: it judges nothing. TARVELIN_SHOT_LANGUAGE=de shows them in that language.
//
//   tarvelin-screenshots --backup FILE --day YYYY-MM-DD --out DIR [--name PREFIX]
//                        [--time-zone ZONE] [--real-names]

#include "ShotLanguage.h"
#include "core/acquire/CallDataLoad.h"
#include "core/acquire/LiveDay.h"
#include "core/acquire/RawDataBackup.h"
#include "core/data/LocalDatabase.h"
#include "core/reports/Session.h"
#include "core/support/ProgressSink.h"
#include "core/support/StreamPrompt.h"
#include "ui/widgets/ReportChart.h"
#include "ui/windows/CallDistributionWindow.h"
#include "ui/windows/CallTrafficWindow.h"
#include "ui/windows/PortAvailabilityWindow.h"
#include "ui/windows/PortTimeUseWindow.h"
#include "ui/windows/ReportWindowManager.h"
#include "ui/windows/SummaryLauncher.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace tarvelin;

namespace {

/** Port names as real servers have them: channel names, long dial-plan names, CJK names. */
QString realStyleName(int index) {
    // The index cycles through five name styles: 0 gives SIP/400; 7 gives 7 % 5 = 2, the long
    // Local/RG dial-plan name ending in -7; 9 gives Trunk 9 east.
    switch (index % 5) {
        case 0:
            return QStringLiteral("SIP/%1").arg(400 + index);
        case 1:
            return QStringLiteral("PJSIP/VIOrig-%1").arg(index);
        case 2:
            return QStringLiteral("Local/RG-600-9119110445515023672#@from-internal-%1").arg(index);
        case 3:
            return QStringLiteral("语音信箱端口 %1").arg(index);
        default:
            return QStringLiteral("Trunk %1 east").arg(index);
    }
}

/** A copy of \a backup whose "Port N" names are replaced by real-style ones. */
QString renamedCopy(const QString& backup, const QString& folder) {
    // The copy goes into the folder as real-names.mdb, replacing any earlier one. A failed copy or
    // open returns an empty path.
    const QString copy = QDir(folder).filePath(QStringLiteral("real-names.mdb"));
    QFile::remove(copy);
    if (!QFile::copy(backup, copy)) {
        return {};
    }
    // The copy is made readable and writable by its owner, whatever mode it came with, so the
    // UPDATEs below can change it.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rename"));
        db.setDatabaseName(copy);
        if (!db.open()) {
            return {};
        }
        QSqlQuery names(db);
        // Each distinct PortID is read first, and its list index then picks its new name, so port
        // i gets realStyleName(i).
        names.exec(QStringLiteral("SELECT DISTINCT PortID FROM tbl_PortActivity"));
        QStringList old;
        while (names.next()) {
            old << names.value(0).toString();
        }
        // All renames run in one transaction. Each old name is renamed in both tables to the same
        // new name, so a tbl_MediaPort DisplayName that matched a PortID still matches it
        // afterwards.
        db.transaction();
        QSqlQuery update(db);
        update.prepare(QStringLiteral("UPDATE tbl_PortActivity SET PortID = ? WHERE PortID = ?"));
        QSqlQuery list(db);
        list.prepare(
            QStringLiteral("UPDATE tbl_MediaPort SET DisplayName = ? WHERE DisplayName = ?"));
        for (int i = 0; i < old.size(); ++i) {
            for (QSqlQuery* q : {&update, &list}) {
                q->bindValue(0, realStyleName(i));
                q->bindValue(1, old[i]);
                q->exec();
            }
        }
        db.commit();
    }
    // The QSqlDatabase object has left scope before removeDatabase is called, so the named
    // connection is no longer in use when it is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("rename"));
    return copy;
}

void save(QWidget* window, const QString& path) {
    // qWait runs the event loop for 30 ms so pending resizes and repaints are done before the
    // grab. A failed save is reported on stderr and the run goes on.
    QTest::qWait(30);
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    } else {
        std::printf("%s\n", qPrintable(path));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // When the caller has not chosen a platform, the offscreen one is used, so the pictures can be
    // drawn with no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brevand"));
    QCoreApplication::setApplicationName(QStringLiteral("TarvelinScreenshots"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption backupOption(QStringLiteral("backup"), QStringLiteral("Backup file."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption dayOption(QStringLiteral("day"), QStringLiteral("Day to load."),
                                       QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption outOption(
        QStringLiteral("out"), QStringLiteral("Folder for the PNGs."), QStringLiteral("DIR"));
    const QCommandLineOption nameOption(QStringLiteral("name"), QStringLiteral("File name prefix."),
                                        QStringLiteral("PREFIX"), QStringLiteral("day"));
    const QCommandLineOption zoneOption(QStringLiteral("time-zone"), QStringLiteral("IANA zone."),
                                        QStringLiteral("ZONE"));
    const QCommandLineOption realNames(
        QStringLiteral("real-names"),
        QStringLiteral("Rename the ports as real servers name them."));
    const QCommandLineOption liveOption(
        QStringLiteral("live"),
        QStringLiteral("Show the day live, read up to this local time (calls in progress)."),
        QStringLiteral("HH:MM"));
    parser.addOptions(
        {backupOption, dayOption, outOption, nameOption, zoneOption, realNames, liveOption});
    parser.process(app);
    const QDate day = QDate::fromString(parser.value(dayOption), Qt::ISODate);
    // A missing backup or output folder, or a day that is not a valid ISO date, prints the help
    // and exits with code 2.
    if (!parser.isSet(backupOption) || !day.isValid() || !parser.isSet(outOption)) {
        parser.showHelp(2);
    }
    const QDir out(parser.value(outOption));
    QDir().mkpath(out.path());
    // The prefix defaults to day, so files are named like day-frmCapacity-minimum.png.
    const QString prefix = parser.value(nameOption);

    QTemporaryDir work;
    const QString installDir = QCoreApplication::applicationDirPath();
    StreamPrompt prompt(
        [](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); });
    LocalDatabase db(installDir, work.path());
    if (!db.prepare(prompt)) {
        return 3;
    }
    // Without --time-zone the system zone is used. The zone is fixed into the Session, so every
    // report window shows the day in that zone.
    const QTimeZone zone = parser.isSet(zoneOption) ? QTimeZone(parser.value(zoneOption).toUtf8())
                                                    : QTimeZone::systemTimeZone();
    if (!shots::applyShotLanguage(installDir, work.filePath(QStringLiteral("settings.ini")))) {
        return 3;
    }
    Session session(installDir, work.path(), db, prompt, LocalZone(zone));
    QString backup = parser.value(backupOption);
    // With --real-names, the renamed copy in the temporary folder is opened instead of the given
    // backup, which stays unchanged.
    if (parser.isSet(realNames)) {
        backup = renamedCopy(backup, work.path());
    }
    QString why;
    if (!session.source.openBackup(backup, &why)) {
        std::fprintf(stderr, "could not open %s: %s\n", qPrintable(backup), qPrintable(why));
        return 3;
    }
    buildPortDictionaryFromBackup(session.ports, session.source.database());
    NullProgress progress;
    std::optional<LiveDay> live;
    // An unset --live gives an empty string, hence an invalid time and an ordinary whole-day load.
    // A time such as 14:30 makes a LiveDay, and the day is read only up to 14:30 on that day,
    // passed through the session zone's localToUtc.
    const QTime liveTime = QTime::fromString(parser.value(liveOption), QStringLiteral("HH:mm"));
    if (liveTime.isValid()) {
        live.emplace(session.zone, day);
    }
    const LoadStatus loaded =
        live ? session.refreshLive(*live, session.zone.localToUtc(toWallSeconds(day, liveTime)))
                   .status
             : session.loadDay(day, progress).status;
    // Any status other than Loaded is reported as no calls and ends with exit code 1.
    if (loaded != LoadStatus::Loaded) {
        std::fprintf(stderr, "no calls on %s\n", qPrintable(day.toString(Qt::ISODate)));
        return 1;
    }

    // The anchor is never shown. It is handed to the report manager and to showSummaryWindow.
    QWidget anchor;
    anchor.setGeometry(0, 0, 400, 300);
    ReportWindowManager reports(session, progress, &anchor);
    if (live) {
        reports.setLiveMark(QCoreApplication::translate("LiveFlow", "Live · updated %1")
                                .arg(liveTime.toString(QStringLiteral("HH:mm:ss"))));
    }
    // The distribution and time-use reports are opened with this range, 00:00 to 23:59.
    const TimeRangeSource wholeDay = [] { return std::pair{QTime(0, 0), QTime(23, 59)}; };
    reports.open(ReportKind::PortAvailability);
    reports.open(ReportKind::CallTraffic);
    reports.open(ReportKind::CallDistribution, wholeDay);
    reports.open(ReportKind::PortTimeUse, wholeDay);
    reports.open(ReportKind::Capacity);
    const auto file = [&](const QWidget* w, const char* suffix) {
        return out.filePath(QStringLiteral("%1-%2%3.png")
                                .arg(prefix, w->objectName(), QString::fromLatin1(suffix)));
    };
    // Each window is saved four times, ending at 1920 x 1080. The shots after the loop rely on
    // that size being kept.
    for (QWidget* w :
         {reports.window(ReportKind::PortAvailability), reports.window(ReportKind::CallTraffic),
          reports.window(ReportKind::CallDistribution), reports.window(ReportKind::PortTimeUse),
          reports.window(ReportKind::Capacity)}) {
        save(w, file(w, ""));
        w->resize(w->minimumSize());
        save(w, file(w, "-minimum"));
        w->resize(1280, 800);
        save(w, file(w, "-1280x800"));
        w->resize(1920, 1080);
        save(w, file(w, "-1920x1080"));
    }
    // The per-minute reports at the whole day with every series shown.
    auto* availability =
        qobject_cast<PortAvailabilityWindow*>(reports.window(ReportKind::PortAvailability));
    availability->availabilityBoxes[1]->setChecked(true);
    availability->zoomTo(0);
    save(availability, file(availability, "-whole-day-1920x1080"));
    auto* traffic = qobject_cast<CallTrafficWindow*>(reports.window(ReportKind::CallTraffic));
    traffic->zoomTo(3);
    traffic->scrollTo(600);
    save(traffic, file(traffic, "-one-hour-1920x1080"));
    auto* distribution =
        qobject_cast<CallDistributionWindow*>(reports.window(ReportKind::CallDistribution));
    distribution->setPortOrder(PortOrder::Busiest);
    save(distribution, file(distribution, "-busiest-1920x1080"));
    auto* capacity = qobject_cast<TimeAxisReportWindow*>(reports.window(ReportKind::Capacity));
    capacity->zoomTo(0);
    save(capacity, file(capacity, "-whole-day-1920x1080"));
    auto* timeUse = qobject_cast<PortTimeUseWindow*>(reports.window(ReportKind::PortTimeUse));
    // This writes to the same path as the loop's -minimum shot of the time-use window. The later
    // picture, taken after the window went to 1920 x 1080 and back, replaces the earlier one.
    timeUse->resize(timeUse->minimumSize());
    save(timeUse, file(timeUse, "-minimum"));

    // One summary window is opened per report kind. They are then found among the visible
    // top-level windows by an objectName ending in Summary, and only those are saved.
    for (ReportKind kind :
         {ReportKind::PortAvailability, ReportKind::CallTraffic, ReportKind::CallDistribution,
          ReportKind::PortTimeUse, ReportKind::Capacity}) {
        showSummaryWindow(kind, session, &anchor);
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName().endsWith(QLatin1String("Summary"))) {
            save(w, file(w, ""));
            w->resize(w->minimumSize());
            save(w, file(w, "-minimum"));
        }
    }
    // Summary windows are closed before the report windows, while the session and anchor still
    // exist.
    closeSummaryWindows();
    reports.closeAll();
    return 0;
}
