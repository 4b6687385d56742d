// Makes pictures of the main window for a person to look at: a backup opened with the site's
// zone chosen, at the smallest size (every tab) and at 1920x1080, the zone list searched, and
// a report window of the zone's day. Run through scripts/main-window-shots.sh; with
// TARVELIN_SHOT_LANGUAGE=de (a translation's locale) the windows are shown in that language.
#include "app/MainWindow.h"
#include "core/acquire/CallDataLoad.h"
#include "core/data/LocalDatabase.h"
#include "core/reports/Session.h"
#include "core/support/StreamPrompt.h"
#include "ui/common/LanguageChoice.h"
#include "ui/widgets/SiteZoneBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCompleter>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

using namespace tarvelin;

namespace {

// Runs five passes of processEvents with no waiting, so only events already queued, such as layout
// and paint work, are handled before a grab.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

// A failed save is logged and returns false. Callers fold it into ok, so one missing picture makes
// the exit code 1 while the other pictures are still made.
bool save(QWidget* widget, const QString& folder, const QString& name) {
    settle();
    const QString path = QDir(folder).filePath(name);
    const bool ok = widget->grab().save(path);
    QTextStream(stdout) << (ok ? "wrote " : "could not write ") << path << '\n';
    return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5) {
        QTextStream(stderr) << "usage: " << args.value(0)
                            << " INSTALL_DIR BACKUP ZONE OUTPUT_DIR\n";
        return 2;
    }
    const QString installDir = args.at(1);
    const QString backup = args.at(2);
    const QString zone = args.at(3);
    const QString out = args.at(4);
    QDir().mkpath(out);

    QTemporaryDir scratch;
    StreamPrompt prompt;
    LocalDatabase localDb(installDir, scratch.path());
    if (!localDb.prepare(prompt)) {
        return 1;
    }
    Session session(installDir, scratch.path(), localDb, prompt);
    const QString settingsFile = scratch.filePath(QStringLiteral("settings.ini"));
    const QString language = qEnvironmentVariable("TARVELIN_SHOT_LANGUAGE");
    // The language is switched before MainWindow exists, through a settings file in the scratch
    // folder. found stays false when no installed translation has that locale or the switch fails,
    // which ends the run with exit code 1.
    if (!language.isEmpty()) {
        QSettings settings(settingsFile, QSettings::IniFormat);
        auto& languages = localize::programLanguageState();
        bool found = false;
        for (const auto& translation : localize::findTranslations(installDir)) {
            if (translation.localeName == language) {
                found = localize::switchProgramLanguage(languages, installDir,
                                                        translation.localeName, settings);
            }
        }
        if (!found) {
            QTextStream(stderr) << "no translation " << language << " in " << installDir << '\n';
            return 1;
        }
    }
    MainWindow w(session, nullptr, std::make_unique<QSettings>(settingsFile, QSettings::IniFormat));
    // The backup is opened before the zone is chosen, and the window is shrunk to its minimum size
    // before it is first shown.
    if (!w.openBackupAtStart(backup)) {
        return 1;
    }
    if (!w.zoneBox->chooseText(zone)) {
        QTextStream(stderr) << "unknown zone " << zone << '\n';
        return 1;
    }

    w.resize(w.minimumSize());
    w.show();
    bool ok = true;
    // The file names follow the tab order availability, distribution, timeuse, traffic, capacity,
    // so index 1 below is distribution and index 4 is capacity.
    const QStringList tabs{QStringLiteral("availability"), QStringLiteral("distribution"),
                           QStringLiteral("timeuse"), QStringLiteral("traffic"),
                           QStringLiteral("capacity")};
    for (int i = 0; i < w.reportTabs->count(); ++i) {
        w.reportTabs->setCurrentIndex(i);
        ok &= save(&w, out, QStringLiteral("frmMain-minimum-%1.png").arg(tabs.at(i)));
    }
    // The longest load message, as a day with only unreported codes gives it.
    const QString summary = w.summaryText->toPlainText();
    w.summaryText->setPlainText(noPortUsageText(w.dayPicker->date()));
    ok &= save(&w, out, QStringLiteral("frmMain-minimum-longest-message.png"));
    w.summaryText->setPlainText(summary);

    // The day picker's calendar: days with data bold, partial days italic, the rest grey.
    QCalendarWidget* calendar = w.dayPicker->calendarWidget();
    calendar->setSelectedDate(w.dayPicker->date());
    // The calendar is grabbed on its own, at least 320 x 220, with the picker's date selected.
    calendar->resize(calendar->sizeHint().expandedTo(QSize(320, 220)));
    ok &= save(calendar, out, QStringLiteral("frmMain-day-picker.png"));

    w.reportTabs->setCurrentIndex(1);
    w.resize(1920, 1080);
    ok &= save(&w, out, QStringLiteral("frmMain-1920x1080.png"));
    w.reportTabs->setCurrentIndex(4);
    w.resize(1280, 800);
    ok &= save(&w, out, QStringLiteral("frmMain-1280x800.png"));
    {
        // Before any source: what to do.
        MainWindow empty(session, nullptr,
                         std::make_unique<QSettings>(settingsFile, QSettings::IniFormat));
        empty.resize(1280, 800);
        empty.show();
        ok &= save(&empty, out, QStringLiteral("frmMain-1280x800-empty.png"));
    }

    // The zone list, searched for part of a name.
    w.resize(w.minimumSize());
    settle();
    w.zoneBox->setFocus();
    w.zoneBox->lineEdit()->setText(QStringLiteral("new"));
    w.zoneBox->completer()->setCompletionPrefix(QStringLiteral("new"));
    w.zoneBox->completer()->complete();
    settle();
    ok &= save(w.zoneBox->completer()->popup(), out, QStringLiteral("zone-search-new.png"));
    w.zoneBox->completer()->popup()->hide();
    w.zoneBox->chooseText(zone);

    w.openReport(ReportKind::CallTraffic);
    settle();
    // Report windows are found by objectName among the visible top-level windows. If none matches,
    // no picture is taken and ok is unchanged.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("frmCallTraffic") && top->isVisible()) {
            ok &= save(top, out, QStringLiteral("frmCallTraffic-zone.png"));
        }
    }
    w.openReport(ReportKind::PortAvailability);
    settle();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("frmPortAvailability") && top->isVisible()) {
            ok &= save(top, out, QStringLiteral("frmPortAvailability-zone.png"));
        }
    }

    // A port count set by hand: named beside the control and in the capacity window.
    w.reportTabs->setCurrentIndex(4);
    // The port count is set to 20 by hand before the capacity window opens, so both the main
    // window and that report are pictured with the hand-set count.
    w.portCountBox->setValue(20);
    settle();
    ok &= save(&w, out, QStringLiteral("frmMain-minimum-capacity-by-hand.png"));
    w.openReport(ReportKind::Capacity);
    settle();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("frmCapacity") && top->isVisible()) {
            ok &= save(top, out, QStringLiteral("frmCapacity-by-hand.png"));
        }
    }
    return ok ? 0 : 1;
}
