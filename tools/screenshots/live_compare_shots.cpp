// Pictures for a person to look at (not a test) of two windows that outlive what they were
// made from, at 1280x800: a capacity window compared with another day after the main window
// moved to another zone, and the main and capacity windows of today followed live while the
// backup is replaced by a copy moved over it, and then deleted. Run through
// scripts/live-compare-shots.sh, which makes a backup whose last day is today.
//
//   tarvelin-live-shots INSTALL_DIR BACKUP OTHER_ZONE OUTPUT_DIR
#include "app/LiveFlow.h"
#include "app/MainWindow.h"
#include "core/data/LocalDatabase.h"
#include "core/data/WallClock.h"
#include "core/reports/Session.h"
#include "core/support/StreamPrompt.h"
#include "ui/widgets/SiteZoneBox.h"
#include "ui/windows/ReportWindow.h"

#include <QApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimeZone>

using namespace tarvelin;

namespace {

void settle(int milliseconds = 0) {
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    } while (timer.elapsed() < milliseconds);
}

bool save(QWidget* widget, const QString& folder, const QString& name) {
    settle(200);
    const QString path = QDir(folder).filePath(name);
    const bool ok = widget->grab().save(path);
    QTextStream(stdout) << (ok ? "wrote " : "could not write ") << path << '\n';
    return ok;
}

QWidget* topLevel(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name && top->isVisible()) {
            return top;
        }
    }
    return nullptr;
}

QString utcText(const QDateTime& at) {
    return at.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

/** Runs \a statements on the SQLite file \a path. */
bool execute(const QString& path, const QStringList& statements) {
    bool ok = false;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("live-shots"));
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            ok = ok && query.exec(statement);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("live-shots"));
    return ok;
}

/** A call of \a seconds that started \a minutesAgo on \a port, as two rows. */
QStringList callRows(const QString& guid, int minutesAgo, int seconds, int port) {
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo);
    const QString insert = QStringLiteral(
        "INSERT INTO tbl_PortActivity (CallGUID, CallType, CreatedDateTime, PhoneNumber, PortID, "
        "PortsAvailableToTakeCalls, PortsInUse) VALUES ('%1', %2, '%3', '', 'Port %4', 20, 4)");
    return {insert.arg(guid).arg(1).arg(utcText(start)).arg(port),
            insert.arg(guid).arg(0).arg(utcText(start.addSecs(seconds))).arg(port)};
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5) {
        QTextStream(stderr) << "usage: " << args.value(0)
                            << " INSTALL_DIR BACKUP OTHER_ZONE OUTPUT_DIR\n";
        return 2;
    }
    const QString installDir = args.at(1);
    const QString backup = args.at(2);
    const QString otherZone = args.at(3);
    const QString out = args.at(4);
    QDir().mkpath(out);
    // Today up to now: the rows the simulation wrote for later today are not written yet.
    if (!execute(backup, {QStringLiteral("DELETE FROM tbl_PortActivity WHERE "
                                         "CreatedDateTime > '%1'")
                              .arg(utcText(QDateTime::currentDateTimeUtc()))})) {
        QTextStream(stderr) << "could not trim " << backup << '\n';
        return 1;
    }

    QTemporaryDir scratch;
    StreamPrompt prompt;
    LocalDatabase localDb(installDir, scratch.path());
    if (!localDb.prepare(prompt)) {
        return 1;
    }
    Session session(installDir, scratch.path(), localDb, prompt);
    const QString settingsFile = scratch.filePath(QStringLiteral("settings.ini"));
    MainWindow w(session, nullptr, std::make_unique<QSettings>(settingsFile, QSettings::IniFormat));
    w.resize(1280, 800);
    w.show();
    if (!w.openBackupAtStart(backup)) {
        return 1;
    }
    bool ok = true;

    // A capacity window of three days ago compared with the day offered, kept open while
    // the main window shows that day in another zone.
    const QDate today = w.dayPicker->date();
    w.dayPicker->setDate(today.addDays(-3));
    w.loadChosenDay();
    w.openReport(ReportKind::Capacity);
    auto* capacity = qobject_cast<ReportWindow*>(topLevel(QStringLiteral("frmCapacity")));
    if (!capacity) {
        return 1;
    }
    capacity->resize(1280, 800);
    capacity->compareWithDay();
    settle(100);
    auto* dialog = capacity->findChild<QDialog*>(QStringLiteral("dlgCompareWithDay"));
    if (!dialog) {
        return 1;
    }
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    settle(200);
    ok &= save(capacity, out, QStringLiteral("compare-before-zone-change.png"));
    if (!w.zoneBox->chooseText(otherZone)) {
        QTextStream(stderr) << "unknown zone " << otherZone << '\n';
        return 1;
    }
    settle(200);
    ok &= save(capacity, out, QStringLiteral("compare-after-zone-change.png"));
    ok &= save(&w, out, QStringLiteral("main-after-zone-change.png"));
    capacity->close();

    // Today, live, in the backup's own zone.
    w.zoneBox->chooseText(QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    w.dayPicker->setDate(today);
    w.loadChosenDay();
    if (!w.live().isActive()) {
        QTextStream(stderr) << "today is not followed live\n";
        return 1;
    }
    w.openReport(ReportKind::Capacity);
    capacity = qobject_cast<ReportWindow*>(topLevel(QStringLiteral("frmCapacity")));
    capacity->resize(1280, 800);
    ok &= save(&w, out, QStringLiteral("live-main.png"));
    ok &= save(capacity, out, QStringLiteral("live-capacity.png"));

    // A copy with three more calls, moved over the backup as scripts refresh one.
    const QString copy = backup + QStringLiteral(".new");
    QFile::remove(copy);
    ok &= QFile::copy(backup, copy);
    ok &= execute(copy, callRows(QStringLiteral("late-1"), 4, 200, 1) +
                            callRows(QStringLiteral("late-2"), 3, 150, 2) +
                            callRows(QStringLiteral("late-3"), 2, 100, 3));
    settle(1500);  // a refresh a second later than the first read
    ok &= std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(backup).constData()) ==
          0;
    settle(2500);
    ok &= save(&w, out, QStringLiteral("live-renamed-over-main.png"));
    ok &= save(capacity, out, QStringLiteral("live-renamed-over-capacity.png"));

    QFile::remove(backup);
    settle(2500);
    ok &= save(&w, out, QStringLiteral("live-deleted-main.png"));
    ok &= save(capacity, out, QStringLiteral("live-deleted-capacity.png"));
    return ok ? 0 : 1;
}
