#pragma once

#include "app/DayLoadFlow.h"
#include "app/MainWindowState.h"
#include "app/MainWindowTexts.h"
#include "app/MainWindowUi.h"
#include "core/data/SourceSettings.h"
#include "core/support/ProgressSink.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QSettings>
#include <QTimeZone>

#include <functional>
#include <memory>
#include <optional>

namespace tarvelin {

class FleetWindow;
class TrendsWindow;
class LiveFlow;

struct Session;
class ReportWindowManager;
class LoginDialog;

/**
 * The main window: source and day, the report tabs, the status panel. Wiring only: the
 * controls are built by MainWindowUi, the state and its decisions live in MainWindowState,
 * what a load shows and a source's days in DayLoadFlow, the load and the reports in core.
 */
class MainWindow : public QMainWindow, public MainWindowUi, private ProgressSink {
    Q_OBJECT

public:
    /** \a settings keeps what the window remembers (last login, the zone of each source);
        the user's settings when none is given. */
    explicit MainWindow(Session& session, QWidget* parent = nullptr,
                        std::unique_ptr<QSettings> settings = {});
    ~MainWindow() override;

    /** Opens \a path as the data source (the backup command's work without its dialog)
        and, when that succeeds, loads the latest day with calls that it holds. */
    bool openBackupAtStart(const QString& path);

    ProgressSink& progressSink() { return *this; }
    Session& session() { return m_session; }
    LiveFlow& live() { return *m_live; }
    MainState state() const { return m_flow.state(); }
    SourceKind sourceKind() const { return m_flow.sourceKind(); }

public slots:
    void loadChosenDay();
    /** A day chosen in the day picker: loads it, unless it is the day tried last. */
    void dayChosen(const QDate& day);
    void connectToServer();
    /** Debug > Load raw server data from backup: opens the backup chosen, loads nothing. */
    void chooseBackup();
    /** File > Open backup: opens the backup chosen and loads its latest day with calls. */
    void openBackupFromMenu();
    void copyServerData();
    void disconnectServer();
    /** Opens the trends window (one at a time). */
    void showTrends();
    /** The fleet window: many sites read at once, from a fleet file. */
    void showFleet();
    /** Runs the report \a kind and shows its window; a per-port report only for a time
        window whose start lies before its end. */
    void openReport(ReportKind kind);
    /** Saves every report of the loaded day as one PDF document. */
    void saveDayReport();
    void closeSourceAndQuit();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // ProgressSink: the status box and its progress bar.
    void begin(const QString& caption, int maximum) override;
    void setValue(int value) override;
    int value() const override;
    void yield() override;
    void end() override;

    /** Starts the status panel with a caption of this window's own, asked again when the
        language changes. */
    void beginStatus(const std::function<QString()>& caption, int maximum);
    void showStatus(const QString& caption, int maximum);

    /** Connects the controls and menu items to their work. */
    void wireControls();
    /** The capacity report's settings: remembered between runs, read from the session. */
    void wireCapacitySettings();
    /** Sets every text of the window in the current language. */
    void retranslateUi();
    /** Lists the installed languages in Help > Language, the current one checked. */
    void fillLanguageMenu();
    /** The source field: the server's name, or the backup marker in the window's language. */
    void showSourceText();
    /** Enters \a state and sets every enabled flag from it. */
    void setState(MainState state);
    void updateActions();
    /** Runs \a open with everything that could start another operation disabled. */
    void runReport(const std::function<void()>& open);
    bool openBackup(const QString& path);
    bool openBackupAndLoad(const QString& path);
    /** The backup file dialog; an empty path when cancelled. */
    QString askForBackup(const QString& title);
    /** Lists the backups opened last in File > Open recent. */
    void fillRecentMenu();
    /** After a server or a backup has been opened: its zone, its days, its latest day. */
    void sourceOpened(SourceKind kind, const QString& sourceId);
    /** Shows \a choice in the Ports and target controls without remembering it again. */
    void applyCapacityChoice(const CapacityChoice& choice);
    /** Bounds the day picker by the source's stored days; returns them. */
    std::optional<SourceDays> runDayRangeStep();
    /** Reads the source's span and shows it: the span text and the day picker's marks. */
    void showDataSpan();
    /** Shows the span known, in the present language. */
    void presentDataSpan();
    /** Today followed live: the span grows with the calls each refresh reads. */
    void followLiveSpan();
    /** A new source: the loaded day can no longer be reported. */
    void retirePreviousLoad();
    /** Shows the load's summary; \a text is asked again when the language changes. */
    void showSummary(const std::function<QString()>& text);
    void clearSummary();
    void setSourceLost();
    void siteZoneChosen(const QTimeZone& zone);
    void applySiteZone(const QTimeZone& zone);

    Session& m_session;
    QElapsedTimer m_sinceYield;
    std::unique_ptr<ReportWindowManager> m_reports;
    std::unique_ptr<QSettings> m_settings;  // what the login dialog and the zones remember
    std::unique_ptr<LoginDialog> m_login;
    MainWindowState m_flow;
    /** The open source's first and last record; none without records or source. */
    std::optional<DataSpan> m_dataSpan;
    bool m_spanKnown = false;
    bool m_applyingCapacity = false;
    /** The day of the last load, loaded or not. */
    QDate m_triedDay;
    QPointer<TrendsWindow> m_trends;
    QPointer<FleetWindow> m_fleet;
    /** Today followed live: refreshed on a timer and when a backup file changes. */
    std::unique_ptr<LiveFlow> m_live;
    /** What the status panel's caption and the load summary are made from, when they are
        this window's own texts. */
    std::function<QString()> m_caption;
    std::function<QString()> m_summary;
};

}  // namespace tarvelin
