/*
 * Tests SavedServers, a per-user list of server logins kept in a SQLite file in the data folder
 * and created from a template in the install folder. Each test builds its own TestFolders and a
 * ScriptedPrompt, and reads any messages shown through messages and texts(). openServerList comes
 * before saves and lookups; once it has failed, saveLogin reports Skipped and lookups come back
 * empty. Expected passwords depend on whether the keyring answered in initTestCase: either stored
 * and read back, or reported as not stored. Helpers open the file directly through QtSql to write
 * layouts or read columns without going through SavedServers.
 */
#include "core/acquire/SavedServers.h"
#include "testlib/ScriptedPrompt.h"
#include "testlib/TestFolders.h"

#include "testlib/KeyringProbe.h"

#include <QDirIterator>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace tarvelin;
using tarvelin::test::ScriptedPrompt;
using tarvelin::test::TestFolders;

namespace {

// Fixed base time for saves; tests add seconds to it so each save gets a distinct, increasing
// timestamp, which drives the newest-first order.
const QDateTime kMonday(QDate(2026, 3, 9), QTime(9, 0));

/** Runs \a sql on a SQLite file outside the code under test. */
void runSql(const QString& path, const QStringList& statements) {
    // A named connection keeps this raw access apart from any connection the code under test
    // opens.
    const QString name = QStringLiteral("tst.raw");
    {
        // The database object lives only inside this block so it is destroyed before
        // removeDatabase; Qt warns and keeps the connection if a QSqlDatabase for the name still
        // exists.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString& sql : statements) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(sql), qPrintable(sql));
        }
        db.close();
    }
    // QVERIFY returns from this helper on failure, so the calling test still records the failure.
    QSqlDatabase::removeDatabase(name);
}

// Lists the Servers table's column names straight from the file, so a test can check the layout
// that openServerList left behind.
QStringList serversColumns(const QString& path) {
    QStringList columns;
    const QString name = QStringLiteral("tst.columns");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA table_info(Servers)"));
        while (q.next()) {
            columns.append(q.value(1).toString());
        }
    }
    QSqlDatabase::removeDatabase(name);
    return columns;
}

// Builds a ServerLogin in its brace order of server, port, login and password. The port defaults
// to "20532" unless a test needs to see a changed port.
ServerLogin entry(const QString& server, const QString& login, const QString& password,
                  const QString& port = QStringLiteral("20532")) {
    return ServerLogin{server, port, login, password};
}

}  // namespace

// m_keyring is set once in initTestCase and picks the expected password in every test that saves
// one.
class TestSavedServers : public QObject {
    Q_OBJECT

    bool m_keyring = false;

private slots:
    // Probing the keyring up front lets each test assert one exact outcome instead of accepting
    // either.
    void initTestCase() {
        m_keyring = tarvelin::test::keyringReachable();
        qInfo("keyring %s", m_keyring ? "reachable: passwords are stored"
                                      : "not reachable: checking the not-stored path");
    }

    // The data file is absent before openServerList and present after it, so the first open
    // creates it from the template.
    void firstRunCopiesTheTemplate() {
        TestFolders folders;
        ScriptedPrompt prompt;
        SavedServers saved(folders.installDir(), folders.dataDir(), prompt, QStringLiteral("ann"));
        QVERIFY(!QFile::exists(saved.filePath()));
        QVERIFY(saved.openServerList());
        QVERIFY(QFile::exists(saved.filePath()));
        QVERIFY(saved.savedServerNames().isEmpty());
        // The lowercase name is expected to match the file's WindowsLoginName column, so the field
        // check must not depend on case.
        QVERIFY(saved.serversFieldExists(QStringLiteral("windowsloginname")));
        QVERIFY(!saved.serversFieldExists(QStringLiteral("NoSuchColumn")));
        QVERIFY(prompt.messages.isEmpty());
    }

    // TestFolders(false) gives folders whose install folder lacks the template, as the expected
    // message shows.
    void missingTemplateLeavesTheListUnusable() {
        TestFolders folders(false);
        ScriptedPrompt prompt;
        SavedServers saved(folders.installDir(), folders.dataDir(), prompt, QStringLiteral("ann"));
        // The open fails and shows exactly one message naming the missing template.
        QVERIFY(!saved.openServerList());
        QCOMPARE(prompt.texts(),
                 QStringList{QStringLiteral("ServerInfo_Clean.MDB file not found in the install "
                                            "folder - try reinstalling TREVIK.")});
        // After the failed open, a save is skipped rather than attempted, and no file is created.
        QCOMPARE(
            saved.saveLogin(entry(QStringLiteral("srv"), QStringLiteral("l"), QStringLiteral("p")))
                .status,
            KeyringStatus::Skipped);
        QVERIFY(saved.savedServerNames().isEmpty());
        QVERIFY(!saved.savedLogin(QStringLiteral("srv")));
        QVERIFY(!QFile::exists(saved.filePath()));
    }

    // Two ways an existing file can be unusable: a valid SQLite file with an older Servers layout
    // holding one row, or a file that is not a database at all.
    void olderOrBrokenFileIsReplaced_data() {
        QTest::addColumn<bool>("olderLayout");
        QTest::newRow("older layout") << true;
        QTest::newRow("not a database") << false;
    }
    void olderOrBrokenFileIsReplaced() {
        QFETCH(bool, olderLayout);
        TestFolders folders;
        ScriptedPrompt prompt;
        SavedServers saved(folders.installDir(), folders.dataDir(), prompt, QStringLiteral("ann"));
        // The bad file is written at filePath before openServerList runs, so the open finds it in
        // place.
        if (olderLayout) {
            runSql(saved.filePath(),
                   {QStringLiteral("CREATE TABLE Servers (ServerName TEXT, LoginName TEXT, "
                                   "Port TEXT, PWHash TEXT, LastConnectTime TEXT)"),
                    QStringLiteral("INSERT INTO Servers VALUES ('old', 'l', '1', 'x', '')")});
        } else {
            QFile f(saved.filePath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("this is not a database file at all, just some text......");
        }
        // The open still succeeds and leaves a file with the current layout. The older row is
        // gone, and the user is not told.
        QVERIFY(saved.openServerList());
        QVERIFY(serversColumns(saved.filePath()).contains(QStringLiteral("WindowsLoginName")));
        QVERIFY(saved.savedServerNames().isEmpty());
        QVERIFY(prompt.messages.isEmpty());
    }

    // Here the template itself has an outdated layout, so replacing the data file cannot help and
    // the open must fail.
    void outdatedTemplateIsRejectedAfterThreeCopies() {
        TestFolders folders(false);
        ScriptedPrompt prompt;
        SavedServers saved(folders.installDir(), folders.dataDir(), prompt, QStringLiteral("ann"));
        // Overwrites the template in the install folder with a Servers table that has only two
        // columns.
        runSql(saved.templatePath(),
               {QStringLiteral("CREATE TABLE Servers (ServerName TEXT, LoginName TEXT)")});
        // The failure shows exactly one message with this prefix, and later saves report Skipped
        // just as with a missing template.
        QVERIFY(!saved.openServerList());
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY(prompt.texts().first().startsWith(QStringLiteral("Error in InitServerInfoDB:")));
        QCOMPARE(
            saved.saveLogin(entry(QStringLiteral("srv"), QStringLiteral("l"), QStringLiteral("p")))
                .status,
            KeyringStatus::Skipped);
    }

    // Save times of 0, 60 and 120 seconds after kMonday give the order gamma, beta, alpha.
    void newestFirstAndALaterLoginMovesToTheTop() {
        TestFolders folders;
        ScriptedPrompt prompt;
        SavedServers saved(folders.installDir(), folders.dataDir(), prompt,
                           tarvelin::test::uniqueUser(QStringLiteral("ann")));
        QVERIFY(saved.openServerList());
        // Without a keyring, saveLogin reports a status here instead of failing, so these saves
        // ignore the result.
        saved.saveLogin(entry(QStringLiteral("alpha"), QStringLiteral("a"), QStringLiteral("pa")),
                        kMonday);
        saved.saveLogin(entry(QStringLiteral("beta"), QStringLiteral("b"), QStringLiteral("pb"),
                              QStringLiteral("1")),
                        kMonday.addSecs(60));
        saved.saveLogin(entry(QStringLiteral("gamma"), QStringLiteral("c"), QStringLiteral("pc")),
                        kMonday.addSecs(120));
        QCOMPARE(saved.savedServerNames(),
                 (QStringList{QStringLiteral("gamma"), QStringLiteral("beta"),
                              QStringLiteral("alpha")}));
        // A later login to a saved server makes it the latest again.
        saved.saveLogin(entry(QStringLiteral("alpha"), QStringLiteral("a2"), QStringLiteral("pa2"),
                              QStringLiteral("2")),
                        kMonday.addSecs(180));
        // Saving alpha again at 180 seconds moves it to the top. The list still has three names,
        // so the save updated the row and added no duplicate.
        QCOMPARE(saved.savedServerNames(),
                 (QStringList{QStringLiteral("alpha"), QStringLiteral("gamma"),
                              QStringLiteral("beta")}));
        const auto alpha = saved.savedLogin(QStringLiteral("alpha"));
        QVERIFY(alpha);
        QCOMPARE(alpha->login, QStringLiteral("a2"));
        QCOMPARE(alpha->port, QStringLiteral("2"));
        // Login and port come back as last saved. The password only comes back when the keyring
        // holds it; otherwise it is an empty QString.
        QCOMPARE(alpha->password, m_keyring ? QStringLiteral("pa2") : QString());
        QVERIFY(!saved.savedLogin(QStringLiteral("delta")));
        QVERIFY(prompt.messages.isEmpty());
    }

    // Two users share one data folder and one server name; each sees only the rows saved under
    // their own user name.
    void eachUserSeesOnlyTheirOwnServers() {
        TestFolders folders;
        ScriptedPrompt prompt;
        const QString annName = tarvelin::test::uniqueUser(QStringLiteral("ann"));
        const QString bobName = tarvelin::test::uniqueUser(QStringLiteral("bob"));
        SavedServers ann(folders.installDir(), folders.dataDir(), prompt, annName);
        // Both objects open the same file, so the separation comes from the user name stored with
        // each row.
        SavedServers bob(folders.installDir(), folders.dataDir(), prompt, bobName);
        QVERIFY(ann.openServerList());
        QVERIFY(bob.openServerList());
        ann.saveLogin(
            entry(QStringLiteral("shared"), QStringLiteral("ann-login"), QStringLiteral("ann-pw")),
            kMonday);
        ann.saveLogin(entry(QStringLiteral("anns"), QStringLiteral("x"), QStringLiteral("y")),
                      kMonday);
        bob.saveLogin(
            entry(QStringLiteral("shared"), QStringLiteral("bob-login"), QStringLiteral("bob-pw")),
            kMonday);
        QCOMPARE(ann.savedServerNames().size(), 2);
        // Bob's list holds only his own save of shared, never Ann's anns.
        QCOMPARE(bob.savedServerNames(), QStringList{QStringLiteral("shared")});
        QCOMPARE(ann.savedLogin(QStringLiteral("shared"))->login, QStringLiteral("ann-login"));
        const auto bobs = bob.savedLogin(QStringLiteral("shared"));
        QCOMPARE(bobs->login, QStringLiteral("bob-login"));
        QCOMPARE(bobs->password, m_keyring ? QStringLiteral("bob-pw") : QString());
        QVERIFY(!bob.savedLogin(QStringLiteral("anns")));
    }

    // Server and user names that need SQL quoting or could be trimmed: single and doubled
    // apostrophes, outer blanks, and text that reads as an SQL condition.
    void quotedNamesAreStoredAndFoundAsTyped_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        QTest::newRow("apostrophe") << QStringLiteral("o'brien-srv") << QStringLiteral("ann");
        QTest::newRow("doubled apostrophes") << QStringLiteral("it''s") << QStringLiteral("ann");
        QTest::newRow("outer blanks") << QStringLiteral(" srv ") << QStringLiteral("ann");
        // The apostrophe in the user name also checks that the user value is quoted in queries.
        QTest::newRow("sql in the name")
            << QStringLiteral("x' OR '1'='1") << QStringLiteral("o'neil");
    }
    // The server is saved twice under that name, 1 and 2 seconds after a plain entry, so the last
    // save must update the same row.
    void quotedNamesAreStoredAndFoundAsTyped() {
        QFETCH(QString, server);
        QFETCH(QString, user);
        TestFolders folders;
        ScriptedPrompt prompt;
        SavedServers saved(folders.installDir(), folders.dataDir(), prompt,
                           tarvelin::test::uniqueUser(user));
        QVERIFY(saved.openServerList());
        saved.saveLogin(entry(QStringLiteral("other"), QStringLiteral("o"), QStringLiteral("po")),
                        kMonday);
        saved.saveLogin(entry(server, QStringLiteral("l"), QStringLiteral("p")),
                        kMonday.addSecs(1));
        saved.saveLogin(entry(server, QStringLiteral("l2"), QStringLiteral("p")),
                        kMonday.addSecs(2));
        // The name is listed exactly once, unchanged (blanks and doubled apostrophes included),
        // and ahead of other as the newer save.
        QCOMPARE(saved.savedServerNames(), (QStringList{server, QStringLiteral("other")}));
        const auto found = saved.savedLogin(server);
        QVERIFY(found);
        // Lookup with the name as typed finds the second save, login l2.
        QCOMPARE(found->login, QStringLiteral("l2"));
        QVERIFY(prompt.messages.isEmpty());
    }

    // The password has to reach the keyring and never the data folder, whichever keyring path this
    // run takes.
    void passwordGoesToTheKeyringOnly() {
        TestFolders folders;
        ScriptedPrompt prompt;
        // The password includes ; and } characters, so any step that joins text must still keep it
        // whole.
        const QString password = QStringLiteral("Very;Secret}Pw-4711");
        SavedServers saved(folders.installDir(), folders.dataDir(), prompt,
                           tarvelin::test::uniqueUser(QStringLiteral("ann")));
        QVERIFY(saved.openServerList());
        const KeyringResult r =
            saved.saveLogin(entry(QStringLiteral("srv"), QStringLiteral("l"), password), kMonday);
        if (m_keyring) {
            QCOMPARE(r.status, KeyringStatus::Ok);
            QVERIFY(keyringNotStoredText(r).isEmpty());
            // Reads the entry back through a separate PasswordKeyring, using the key built from
            // user, server and login.
            PasswordKeyring keyring;
            // The key depends on the login name, so a new login for the same server needs a new
            // key.
            const QString key = PasswordKeyring::entryKey(saved.userName(), QStringLiteral("srv"),
                                                          QStringLiteral("l"));
            QCOMPARE(keyring.read(key).password, password);
            // A new login name for the server takes the password along; the old entry goes.
            saved.saveLogin(entry(QStringLiteral("srv"), QStringLiteral("l2"), password),
                            kMonday.addSecs(5));
            // After the save with login l2, the entry under the old key is gone.
            QCOMPARE(keyring.read(key).status, KeyringStatus::NotFound);
            // Removes the entry stored under l2 so the keyring holds nothing from this test
            // afterwards.
            keyring.remove(PasswordKeyring::entryKey(saved.userName(), QStringLiteral("srv"),
                                                     QStringLiteral("l2")));
        } else {
            // Without a keyring, the save reports Unavailable or Failed and gives a non-empty text
            // telling the user the password was not stored.
            QVERIFY(r.status == KeyringStatus::Unavailable || r.status == KeyringStatus::Failed);
            QVERIFY(!keyringNotStoredText(r).isEmpty());
        }
        // PWHash stays empty and no file holds the password in any encoding.
        QDirIterator it(folders.dataDir(), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        // Every file in the data folder, hidden ones and subfolders included, is searched for the
        // password as UTF-8 and as two-byte UTF-16 units.
        int files = 0;
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            QVERIFY2(!bytes.contains(password.toUtf8()), qPrintable(f.fileName()));
            // utf16() gives the string's 16-bit units in host byte order; size() times 2 is their
            // length in bytes.
            QVERIFY2(!bytes.contains(QByteArray(reinterpret_cast<const char*>(password.utf16()),
                                                password.size() * 2)),
                     qPrintable(f.fileName()));
            ++files;
        }
        // At least one file must have been read, or the search would prove nothing.
        QVERIFY(files > 0);
    }
};

// Runs the tests on a core application with no GUI. The moc include below is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_GUILESS_MAIN(TestSavedServers)
#include "tst_savedservers.moc"
