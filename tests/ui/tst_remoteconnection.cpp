#include "core/acquire/DataSource.h"
#include "core/acquire/SavedServers.h"
#include "core/support/WindowPlacement.h"
#include "core/support/WorkStationInfo.h"
#include "testlib/ScriptedPrompt.h"
#include "testlib/TestFolders.h"
#include "ui/dialogs/LoginDialog.h"

#include "testlib/KeyringProbe.h"
#include "testlib/StandinServer.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <memory>

using namespace tarvelin;
using tarvelin::test::ScriptedPrompt;
using tarvelin::test::StandinServer;
using tarvelin::test::TestFolders;

namespace {

const QString kLoginMessage =
    QStringLiteral("You must provide a login name to connect to the remote database");

/** One dialog with its own folders, settings file, source and prompt. */
struct Fixture {
    // Declared before settings on purpose: members are built in declaration order, and the
    // settings initializer needs folders.path.
    TestFolders folders;
    ScriptedPrompt prompt;
    DataSource source;
    QSettings settings{folders.path(QStringLiteral("settings.ini")), QSettings::IniFormat};
    QString user = tarvelin::test::uniqueUser(QStringLiteral("ann"));
    // Set by open(); replacing it destroys the dialog built before.
    std::unique_ptr<LoginDialog> dlg;

    // A non-empty template is stored under odbcTemplateSettingKey before any dialog exists, so the
    // dialog finds it when built.
    explicit Fixture(const QString& odbcTemplate = QString()) {
        if (!odbcTemplate.isEmpty()) {
            settings.setValue(odbcTemplateSettingKey(), odbcTemplate);
        }
    }
    // Builds a dialog with no parent; an empty name falls back to the fixture's user. Calling it
    // again replaces the dialog.
    LoginDialog& open(const QString& userName = QString()) {
        dlg = std::make_unique<LoginDialog>(source, prompt, settings, folders.installDir(),
                                            folders.dataDir(), nullptr,
                                            userName.isEmpty() ? user : userName);
        return *dlg;
    }
    template <typename T>
    T* child(const char* name) const {
        return dlg->findChild<T*>(QString::fromLatin1(name));
    }
    QComboBox* server() const { return child<QComboBox>("txtServer"); }
    QLineEdit* port() const { return child<QLineEdit>("txtPort"); }
    QLineEdit* login() const { return child<QLineEdit>("txtLogin"); }
    QLineEdit* password() const { return child<QLineEdit>("txtPassword"); }
    QPushButton* ok() const { return child<QPushButton>("cmdConnect"); }
    QPushButton* cancel() const { return child<QPushButton>("cmdCancel"); }
    QLabel* keyringLabel() const { return child<QLabel>("lblKeyring"); }

    // setEditText only changes the combo's text and does not emit activated, so typing a server
    // does not pull in a saved entry's values.
    void fill(const QString& s, const QString& p, const QString& l, const QString& pw) {
        server()->setEditText(s);
        port()->setText(p);
        login()->setText(l);
        password()->setText(pw);
    }
    // Waits until the dialog is really active, so focus checks after this see the dialog's own
    // widgets.
    void showActive() {
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    }
};

}  // namespace

class TestRemoteConnection : public QObject {
    Q_OBJECT

    bool m_keyring = false;

private slots:
    // Over the middle of the main window, not its corner, and wide enough for its title.
    void centredOnTheMainWindowWithItsWholeTitle() {
        QWidget main;  // outlives the dialog it parents
        Fixture f;
        const QRect room = main.screen()->availableGeometry();
        // The main window is centred in the available area at three quarters of its size, so a
        // dialog centred on it must fit on the screen.
        main.setGeometry(room.x() + room.width() / 8, room.y() + room.height() / 8,
                         room.width() * 3 / 4, room.height() * 3 / 4);
        main.show();
        f.dlg =
            std::make_unique<LoginDialog>(f.source, f.prompt, f.settings, f.folders.installDir(),
                                          f.folders.dataDir(), &main, f.user);
        f.dlg->show();
        QFont bold = f.dlg->font();
        bold.setBold(true);
        // The title is measured in bold, and widthForTitle turns that width into the least width
        // the dialog may have.
        QVERIFY(f.dlg->width() >=
                widthForTitle(QFontMetrics(bold).horizontalAdvance(f.dlg->windowTitle())));
        const QRect at = f.dlg->frameGeometry();
        QVERIFY(room.contains(at));
        const QPoint off = at.center() - main.frameGeometry().center();
        // Two pixels are allowed for rounding when halving sizes.
        QVERIFY2(qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2,
                 qPrintable(QStringLiteral("%1,%2 from the centre").arg(off.x()).arg(off.y())));
        f.dlg->reject();
    }

    // Probed once for the whole run; tests use it to expect a saved password or an empty one.
    void initTestCase() { m_keyring = tarvelin::test::keyringReachable(); }
    // Clears the user name set by eachUserSeesOnlyTheirOwnServers, so later dialogs go back to the
    // fixture's user.
    void cleanup() { WorkStationInfo::setUserNameOverride(QString()); }

    // Nothing is saved yet: the server list is empty, the port shows its default, and focus starts
    // on the server.
    void firstRun() {
        Fixture f;
        LoginDialog& dlg = f.open();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Brevand Halcyra Ostrelle Remote Login"));
        QVERIFY(f.server()->isEditable());
        QCOMPARE(f.server()->currentText(), QString());
        QCOMPARE(f.server()->count(), 0);
        QCOMPARE(f.port()->text(), QStringLiteral("20532"));
        QCOMPARE(f.login()->text(), QString());
        QCOMPARE(f.password()->text(), QString());
        QCOMPARE(f.password()->echoMode(), QLineEdit::Password);
        QCOMPARE(f.ok()->text(), QStringLiteral("&OK"));
        QCOMPARE(f.cancel()->text(), QStringLiteral("&Cancel"));
        QCOMPARE(f.child<QPushButton>("cmdHelp")->text(), QStringLiteral("&Help"));
        QVERIFY(!dlg.connectAttempted());
        f.showActive();
        QCOMPARE(QApplication::focusWidget(), f.server());
        QVERIFY(f.keyringLabel()->isHidden());
        QVERIFY(f.prompt.messages.isEmpty());
        dlg.grab().save(QStringLiteral("/tmp/tarvelin-login-first-run.png"));
    }

    // The settings name a server and port, but entries in the saved list take their place, newest
    // first.
    void savedServersNewestFirstOverrideTheSettings() {
        Fixture f;
        f.settings.setValue(QStringLiteral("SOFTWARE/brevand/VELDO/ServerName"),
                            QStringLiteral("from-settings"));
        f.settings.setValue(QStringLiteral("SOFTWARE/brevand/VELDO/Port"), QStringLiteral("1111"));
        {
            // Scoped so that this SavedServers is gone before the dialog reads the list.
            SavedServers saved(f.folders.installDir(), f.folders.dataDir(), f.prompt, f.user);
            QVERIFY(saved.openServerList());
            const QDateTime t(QDate(2026, 3, 9), QTime(9, 0));
            saved.saveLogin({QStringLiteral("old"), QStringLiteral("1"),
                             QStringLiteral("old-login"), QStringLiteral("old-pw")},
                            t);
            // Saved a minute after the first entry, so it must come first.
            saved.saveLogin({QStringLiteral("new"), QStringLiteral("2"),
                             QStringLiteral("new-login"), QStringLiteral("new-pw")},
                            t.addSecs(60));
        }
        f.open();
        QCOMPARE(f.server()->count(), 2);
        QCOMPARE(f.server()->itemText(0), QStringLiteral("new"));
        QCOMPARE(f.server()->itemText(1), QStringLiteral("old"));
        QCOMPARE(f.server()->currentText(), QStringLiteral("new"));
        QCOMPARE(f.port()->text(), QStringLiteral("2"));
        QCOMPARE(f.login()->text(), QStringLiteral("new-login"));
        // The password comes back only when the keyring could keep it.
        QCOMPARE(f.password()->text(), m_keyring ? QStringLiteral("new-pw") : QString());
        f.showActive();
        // With server, port and login filled in, focus goes to the password.
        QCOMPARE(QApplication::focusWidget(), f.password());

        // Choosing the other entry fills in its values.
        f.server()->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which the dialog handles, so the signal is
        // emitted by hand as a user's choice would.
        emit f.server()->activated(1);
        QCOMPARE(f.login()->text(), QStringLiteral("old-login"));
        QCOMPARE(f.port()->text(), QStringLiteral("1"));
        QCOMPARE(f.password()->text(), m_keyring ? QStringLiteral("old-pw") : QString());
        QVERIFY(f.prompt.messages.isEmpty());
    }

    void eachUserSeesOnlyTheirOwnServers() {
        Fixture f;
        const QString ann = tarvelin::test::uniqueUser(QStringLiteral("ann"));
        const QString bob = tarvelin::test::uniqueUser(QStringLiteral("bob"));
        // Both users save into the same folders, each under their own name.
        for (const QString& user : {ann, bob}) {
            SavedServers saved(f.folders.installDir(), f.folders.dataDir(), f.prompt, user);
            QVERIFY(saved.openServerList());
            saved.saveLogin(
                {user + QStringLiteral("-srv"), QStringLiteral("1"), user, QStringLiteral("pw")});
        }
        for (const QString& user : {ann, bob}) {
            WorkStationInfo::setUserNameOverride(user);
            // Built without a user name argument, the dialog takes the name from the override set
            // just above.
            auto dlg = std::make_unique<LoginDialog>(f.source, f.prompt, f.settings,
                                                     f.folders.installDir(), f.folders.dataDir());
            auto* combo = dlg->findChild<QComboBox*>(QStringLiteral("txtServer"));
            QCOMPARE(combo->count(), 1);
            QCOMPARE(combo->itemText(0), user + QStringLiteral("-srv"));
            QCOMPARE(dlg->findChild<QLineEdit*>(QStringLiteral("txtLogin"))->text(), user);
        }
    }

    // Each row fills the four fields and names the one message and the widget that must get focus;
    // together the rows show the checking order of login, password, port, then server.
    void missingFieldsInTheirOrder_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString s = QStringLiteral("srv");
        const QString p = QStringLiteral("20532");
        QTest::newRow("login and password empty")
            << s << p << QString() << QString() << kLoginMessage << QStringLiteral("txtLogin");
        QTest::newRow("password empty")
            << s << p << QStringLiteral("l") << QString()
            << QStringLiteral("You must provide a password to connect to the remote database")
            << QStringLiteral("txtPassword");
        QTest::newRow("port empty")
            << QString() << QString() << QStringLiteral("l") << QStringLiteral("pw")
            << QStringLiteral("You must supply a port to connect to the remote database")
            << QStringLiteral("txtPort");
        QTest::newRow("server empty")
            << QString() << p << QStringLiteral("l") << QStringLiteral("pw")
            << QStringLiteral("You must provide the name or IP address of the remote server")
            << QStringLiteral("txtServer");
        // A server of one blank counts as filled in, so the check moves on to the port, and a
        // letter in it is refused.
        QTest::newRow("blank server is content, port with a letter is not")
            << QStringLiteral(" ") << QStringLiteral("12a") << QStringLiteral("l")
            << QStringLiteral("pw") << QStringLiteral("Only digits allow for port number")
            << QStringLiteral("txtPort");
    }
    void missingFieldsInTheirOrder() {
        QFETCH(QString, server);
        QFETCH(QString, port);
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Fixture f;
        f.open();
        f.showActive();
        f.fill(server, port, login, password);
        QTest::mouseClick(f.ok(), Qt::LeftButton);
        QCOMPARE(f.prompt.texts(), QStringList{message});
        QVERIFY(f.dlg->isVisible());
        QVERIFY(!f.dlg->connectAttempted());
        QVERIFY(f.ok()->isEnabled());
        QVERIFY(f.cancel()->isEnabled());
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused != nullptr);
        // Focus may sit on the combo's unnamed inner line edit, so its parent's name is used
        // instead.
        const QString focusedName = focused->objectName().isEmpty()
                                        ? focused->parentWidget()->objectName()
                                        : focused->objectName();
        QCOMPARE(focusedName, focus);
        // Nothing is saved for a refused OK.
        QVERIFY(!f.settings.contains(QStringLiteral("SOFTWARE/brevand/VELDO/ServerName")));
    }

    // Each row gives the typed port and whether leaving the field accepts it; blanks around digits
    // are allowed and the text is kept as typed.
    void portValidation_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("letter") << QStringLiteral("12a") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("sign") << QStringLiteral("-5") << false;
        QTest::newRow("digits") << QStringLiteral("20532") << true;
        QTest::newRow("digits with blanks") << QStringLiteral(" 20532 ") << true;
    }
    void portValidation() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        Fixture f;
        f.open();
        f.showActive();
        f.fill(QStringLiteral("srv"), text, QString(), QString());
        f.port()->setFocus(Qt::OtherFocusReason);
        // Leaving the field by Tab is what starts the port check.
        QTest::keyClick(f.port(), Qt::Key_Tab);
        if (accepted) {
            // Lets any queued check run before asserting that no message came.
            QTest::qWait(0);
            QVERIFY(f.prompt.messages.isEmpty());
            QCOMPARE(f.port()->text(), text);
            QCOMPARE(QApplication::focusWidget(), f.login());
        } else {
            // The message may be shown by a queued check, so the comparison is retried until it
            // appears.
            QTRY_COMPARE(f.prompt.texts(),
                         QStringList{QStringLiteral("Only digits allow for port number")});
            // A refused port is cleared and focus stays on it.
            QCOMPARE(f.port()->text(), QString());
            QCOMPARE(QApplication::focusWidget(), f.port());
        }
    }

    void cancelClearsTheFlag() {
        Fixture f;
        f.open();
        f.showActive();
        QTest::mouseClick(f.cancel(), Qt::LeftButton);
        QVERIFY(!f.dlg->isVisible());
        QCOMPARE(f.dlg->result(), int(QDialog::Rejected));
        QVERIFY(!f.dlg->connectAttempted());
    }

    // The last server and port are kept for retyping, but a login that failed does not
    // join the saved list, and its password goes nowhere.
    void failedLoginIsNotSavedAndTheDialogStays() {
        const auto server = StandinServer::fromEnvironment();
        // Without the stand-in the default template's driver is missing: a failure too.
        Fixture f(server ? server->odbcTemplate : QString());
        f.open();
        f.showActive();
        const QString host = server ? server->host : QStringLiteral("127.0.0.1");
        const QString port = server ? server->port : QStringLiteral("1");
        // Contains characters that have meaning in an ODBC connection string; the checks below
        // look for it in every file written.
        const QString secret = QStringLiteral("Wrong;Secret}4711");
        {
            // An earlier, working login to another server.
            SavedServers saved(f.folders.installDir(), f.folders.dataDir(), f.prompt, f.user);
            QVERIFY(saved.openServerList());
            saved.saveLogin({QStringLiteral("earlier"), QStringLiteral("20532"),
                             QStringLiteral("l"), QStringLiteral("p")});
        }
        f.fill(host, port, QStringLiteral("tarvelin"), secret);
        QTest::mouseClick(f.ok(), Qt::LeftButton);
        // Exactly one message, which carries the error number, system error and help advice.
        QCOMPARE(f.prompt.messages.size(), 1);
        const QString text = f.prompt.texts().first();
        QVERIFY2(text.startsWith(QStringLiteral(
                     "Login to remote Ostrelle server via ODBC failed\r\nError number=")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("\r\nSystem error ")));
        if (server) {
            // The help table's number for refused credentials, with the driver's own words.
            QVERIFY(text.contains(QStringLiteral("Error number=-27001\r\n")));
            QVERIFY(text.contains(QStringLiteral("password authentication failed")));
            QVERIFY(text.contains(QStringLiteral("(SQLSTATE 08001)")));
        }
        QVERIFY(text.endsWith(QStringLiteral(
            " Please review the help file for configuration and troubleshooting assistance.")));
        QVERIFY(f.dlg->isVisible());
        QVERIFY(!f.dlg->connectAttempted());
        QVERIFY(f.ok()->isEnabled());
        QVERIFY(f.cancel()->isEnabled());
        // The data source is left closed after the refusal.
        QVERIFY(!f.source.isOpen());

        // The settings keep what was typed; the saved list is as it was.
        f.settings.sync();
        QCOMPARE(f.settings.value(QStringLiteral("SOFTWARE/brevand/VELDO/ServerName")).toString(),
                 host);
        QCOMPARE(f.settings.value(QStringLiteral("SOFTWARE/brevand/VELDO/Port")).toString(), port);
        SavedServers saved(f.folders.installDir(), f.folders.dataDir(), f.prompt, f.user);
        QVERIFY(saved.openServerList());
        QCOMPARE(saved.savedServerNames(), QStringList{QStringLiteral("earlier")});
        // No saved entry exists for the server that refused the login.
        QVERIFY(!saved.savedLogin(host));
        QVERIFY(f.keyringLabel()->isHidden());
        // Searches the data folder and the whole test folder, hidden files included, for the
        // password in UTF-8 and in the UTF-16 bytes of the string.
        for (const QString& folder : {f.folders.dataDir(), f.folders.path(QString())}) {
            QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QByteArray bytes = file.readAll();
                QVERIFY2(!bytes.contains(secret.toUtf8()), qPrintable(file.fileName()));
                QVERIFY2(!bytes.contains(QByteArray(reinterpret_cast<const char*>(secret.utf16()),
                                                    secret.size() * 2)),
                         qPrintable(file.fileName()));
            }
        }
    }

    void loginWithSpecialPasswordThenReconnectThenCancel() {
        const auto server = StandinServer::fromEnvironment();
        if (!server) {
            QSKIP(tarvelin::test::kNoStandin);
        }
        Fixture f(server->odbcTemplate);
        LoginDialog& dlg = f.open();
        f.showActive();
        f.fill(server->host, server->port, server->login, server->password);
        QTest::mouseClick(f.ok(), Qt::LeftButton);
        QVERIFY2(f.prompt.messages.isEmpty(), qPrintable(f.prompt.texts().join(QLatin1Char('|'))));
        QVERIFY(dlg.connectAttempted());
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(f.source.isOpen());
        QCOMPARE(dlg.serverText(), server->host);
        // The dialog still holds the password typed, even after accepting.
        QCOMPARE(dlg.loginValues().password, server->password);
        {
            SavedServers saved(f.folders.installDir(), f.folders.dataDir(), f.prompt, f.user);
            QVERIFY(saved.openServerList());
            QCOMPARE(saved.savedServerNames(), QStringList{server->host});
            const auto entry = saved.savedLogin(server->host);
            QVERIFY(entry);
            QCOMPARE(entry->login, server->login);
            // The saved entry holds the password only when the keyring could keep it.
            QCOMPARE(entry->password, m_keyring ? server->password : QString());
        }

        // Shown again: the entries are still there, with a word when the password could not
        // be kept; a second OK connects again.
        f.showActive();
        QCOMPARE(f.password()->text(), server->password);
        // The keyring label is shown exactly when the password could not be kept.
        QCOMPARE(f.keyringLabel()->isVisible(), !m_keyring);
        QCOMPARE(QApplication::focusWidget(), f.password());
        // A second OK on the same dialog connects again without any message.
        QTest::mouseClick(f.ok(), Qt::LeftButton);
        QVERIFY(f.prompt.messages.isEmpty());
        QVERIFY(!dlg.isVisible());
        QVERIFY(f.source.isOpen());

        f.showActive();
        // Cancel clears connectAttempted even after earlier successful connections.
        QTest::mouseClick(f.cancel(), Qt::LeftButton);
        QVERIFY(!dlg.connectAttempted());
    }
};

QTEST_MAIN(TestRemoteConnection)
#include "tst_remoteconnection.moc"
