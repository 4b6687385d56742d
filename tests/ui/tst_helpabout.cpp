/*
 * Exercises the help and about features through their widgets: the about box's texts and the
 * language menu it builds from translation files in a scratch install folder, the font family that
 * choosing a language puts on every open window, the single about box that is reused and modal,
 * and the shared help viewer that follows the program language. Helpers in the anonymous namespace
 * build plain windows and find viewers or the about box among the top-level widgets, and cleanup
 * closes every viewer so each test starts with none. Later tests check the help pages on disk, the
 * icons and in-passing notices of the message prompt, and the file dialog that hides templates. A
 * blocking modal call is answered by a zero-delay timer, which fires inside that modal's own event
 * loop.
 */
#include "core/support/Localize.h"
#include "testlib/PseudoTranslator.h"
#include "testlib/TestFolders.h"
#include "ui/common/HelpAndAbout.h"
#include "ui/common/LanguageChoice.h"
#include "ui/common/LanguageFonts.h"
#include "ui/common/SavedNotice.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/DialogPrompt.h"
#include "ui/windows/HelpWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace tarvelin;

namespace {

// Creates or truncates the file name inside dir and gives it some content; a failed open is
// recorded as a test failure, but QVERIFY returns only from this helper, so the caller keeps
// running.
void touch(const QString& dir, const QString& name) {
    QFile file(QDir(dir).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("language resources");
}

/** An ordinary window with a few controls, standing for any open window of the program. */
std::unique_ptr<QWidget> someWindow(const QString& name) {
    auto window = std::make_unique<QWidget>();
    window->setObjectName(name);
    auto* layout = new QVBoxLayout(window.get());
    layout->addWidget(new QLabel(QStringLiteral("Label"), window.get()));
    layout->addWidget(new QLineEdit(QStringLiteral("text"), window.get()));
    // The bold button lets the language tests check that a switch replaces only the family and
    // leaves each control's own weight.
    auto* bold = new QPushButton(QStringLiteral("Button"), window.get());
    QFont font = bold->font();
    font.setBold(true);
    bold->setFont(font);
    layout->addWidget(bold);
    // Shown, so that it counts among the program's open top-level windows.
    window->show();
    return window;
}

// Only visible viewers count: a closed viewer still waiting for its deferred delete is still a
// top-level widget, but it is hidden and left out.
QList<HelpWindow*> openViewers() {
    QList<HelpWindow*> viewers;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (auto* viewer = qobject_cast<HelpWindow*>(window);
            viewer != nullptr && viewer->isVisible()) {
            viewers << viewer;
        }
    }
    return viewers;
}

// Returns the first AboutDialog among the top-level widgets, visible or not, or null if there is
// none; this finds the box that showAboutBox keeps after hiding it.
AboutDialog* theAboutBox() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (auto* box = qobject_cast<AboutDialog*>(window)) {
            return box;
        }
    }
    return nullptr;
}

// The family that choosing Japanese must put on every control; tests compare only the family,
// never the size or weight.
const QString kMsPGothic = QString::fromUtf16(u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF");

}  // namespace

// Each private slot is a test that QtTest runs in declaration order, calling cleanup after each
// one; slots ending in _data supply the rows for the slot of the same name.
class tst_HelpAbout : public QObject {
    Q_OBJECT

private slots:
    // Settings the windows remember go to a test folder, not the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup();
    void aboutBoxContent();
    void languageMenu_data();
    void languageMenu();
    void choosingJapaneseSwitchesEveryWindow();
    void aboutBoxIsOneModalInstance();
    void helpViewerIsSharedAndKeepsItsMinimum();
    void helpViewerFromTheLoginDialogIsModal();
    void missingHelpPageSaysSo();
    void helpViewerFollowsTheLanguage_data();
    void helpViewerFollowsTheLanguage();
    void messageBoxTitleFollowsTheLanguage();
    void helpViewerShowsThePageOfTheLanguage_data();
    void helpViewerShowsThePageOfTheLanguage();
    void helpPagesHoldTheirContents_data();
    void helpPagesHoldTheirContents();
    void messagesShowWhatTheyAre_data();
    void messagesShowWhatTheyAre();
    void openDialogLeavesTheTemplatesOut();
};

// Viewers delete themselves on close, as helpViewerIsSharedAndKeepsItsMinimum shows, but only when
// deferred deletes run; flushing them here leaves no viewer behind for the next test's count.
void tst_HelpAbout::cleanup() {
    for (HelpWindow* viewer : openViewers()) {
        viewer->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Widgets are looked up by object name, and a null result would crash instead of failing, so these
// names must match the dialog's.
void tst_HelpAbout::aboutBoxContent() {
    test::TestFolders folders(false);
    localize::LanguageState languages;
    AboutDialog box(folders.installDir(), languages);
    QCOMPARE(box.windowTitle(), QStringLiteral("Tarvelin for Ostrelle"));
    QCOMPARE(box.findChild<QLabel*>(QStringLiteral("lblVersionTitle"))->text(),
             QStringLiteral("Version:"));
    QCOMPARE(box.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
             QStringLiteral(" 1.0 Build 34"));
    QVERIFY(box.findChild<QLabel*>(QStringLiteral("lblChangeLanguage"))
                ->text()
                .contains(QStringLiteral(">Change Language<")));
    QCOMPARE(box.findChild<QMenu*>(QStringLiteral("mnuSelectLanguage"))->title(),
             QStringLiteral("Select Language"));
    QVERIFY(box.findChild<QPushButton*>(QStringLiteral("cmdOK")) != nullptr);
    QVERIFY(!languages.currentLanguage.isEmpty());  // set from the user's language at load

    // A screenshot is saved only when TARVELIN_SHOTS names a folder; the checks above do not
    // depend on it.
    if (qEnvironmentVariableIsSet("TARVELIN_SHOTS")) {
        box.adjustSize();
        box.grab().save(qEnvironmentVariable("TARVELIN_SHOTS") + QStringLiteral("/about.png"));
    }
}

// Each row lists the files created under the install folder and the captions and data tags the
// menu must show; with no usable translation the menu shows a single placeholder item tagged en.
void tst_HelpAbout::languageMenu_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("tags");
    QTest::newRow("none") << QStringList{} << QStringList{QStringLiteral("No languages loaded")}
                          << QStringList{QStringLiteral("en")};
    // A translation file without the program's prefix is ignored, so the menu is the same as with
    // no files at all.
    QTest::newRow("another program's translation")
        << QStringList{QStringLiteral("translations/qtbase_de.qm")}
        << QStringList{QStringLiteral("No languages loaded")} << QStringList{QStringLiteral("en")};
    // Names match whatever their case, and English always comes first; de is expected before ja
    // even though the ja file is created first.
    QTest::newRow("German and Japanese, folder order")
        << QStringList{QStringLiteral("translations/TARVELIN_ja.QM"),
                       QStringLiteral("translations/tarvelin_de.qm")}
        << QStringList{QStringLiteral("English"), QStringLiteral("Deutsch"),
                       QString::fromUtf16(u"\u65E5\u672C\u8A9E")}
        << QStringList{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("ja")};
}

// Menu items are found by their shared object name and compared with languageItems(), so the
// accessor and the menu hold the same actions in the same order.
void tst_HelpAbout::languageMenu() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, tags);
    test::TestFolders folders(false);
    QVERIFY(QDir(folders.installDir()).mkpath(QStringLiteral("translations")));
    for (const QString& name : files) {
        touch(folders.installDir(), name);
    }
    localize::LanguageState languages;
    AboutDialog box(folders.installDir(), languages);
    QStringList shownCaptions;
    QStringList shownTags;
    const QList<QAction*> items = box.findChildren<QAction*>(QStringLiteral("mnuLanguageList"));
    QCOMPARE(items, box.languageItems());
    for (QAction* item : items) {
        shownCaptions << item->text();
        shownTags << item->data().toString();
    }
    QCOMPARE(shownCaptions, captions);
    QCOMPARE(shownTags, tags);
}

void tst_HelpAbout::choosingJapaneseSwitchesEveryWindow() {
    test::TestFolders folders(false);
    // The real Japanese translation built beside the test is copied in, since switching to ja
    // needs a file that loads.
    QVERIFY(QDir(folders.installDir()).mkpath(QStringLiteral("translations")));
    QVERIFY(QFile::copy(
        QStringLiteral(TARVELIN_BIN_DIR "/translations/tarvelin_ja.qm"),
        QDir(folders.installDir()).filePath(QStringLiteral("translations/tarvelin_ja.qm"))));
    const auto first = someWindow(QStringLiteral("first"));
    const auto second = someWindow(QStringLiteral("second"));
    // The line edit's family is taken before any switch; after switching back to English every
    // control must have it again.
    const QString ownFamily = first->findChild<QLineEdit*>()->font().family();

    localize::LanguageState languages;
    // Set before the dialog is built, so the test does not depend on the language read from the
    // user's environment at load.
    languages.currentLanguage = QStringLiteral("en");
    AboutDialog box(folders.installDir(), languages);
    const QList<QAction*> items = box.languageItems();
    // English plus the one copied translation.
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(1)->text(), QString::fromUtf16(u"\u65E5\u672C\u8A9E"));

    // trigger() runs the item's handler at once, so the state, the check marks and every window's
    // font are updated before the next line.
    items.at(1)->trigger();
    QCOMPARE(languages.currentLanguage, QStringLiteral("ja"));
    QVERIFY(items.at(1)->isChecked());
    QVERIFY(!items.at(0)->isChecked());
    for (QWidget* window : {first.get(), second.get()}) {
        QList<QWidget*> controls = window->findChildren<QWidget*>();
        // The window itself is checked too, not only its children.
        controls << window;
        for (QWidget* control : controls) {
            QCOMPARE(control->font().family(), kMsPGothic);
        }
        // Size and weight are the control's own.
        QVERIFY(window->findChild<QPushButton*>()->font().bold());
    }

    // Back to English: the controls get their own family again.
    items.at(0)->trigger();
    // Switching back must undo the family on every child while the button stays bold.
    QCOMPARE(languages.currentLanguage, QStringLiteral("en"));
    for (QWidget* window : {first.get(), second.get()}) {
        const QList<QWidget*> controls = window->findChildren<QWidget*>();
        for (QWidget* control : controls) {
            QCOMPARE(control->font().family(), ownFamily);
        }
        QVERIFY(window->findChild<QPushButton*>()->font().bold());
    }
}

// showAboutBox blocks in a modal loop; the timer set just before it runs inside that loop, finds
// the box, records whether it is visible and modal, and clicks OK to end the loop.
void tst_HelpAbout::aboutBoxIsOneModalInstance() {
    test::TestFolders folders(false);
    QWidget owner;
    owner.show();

    // A QPointer goes null if its object is deleted, so it can tell a box that was hidden from one
    // that was destroyed.
    QPointer<AboutDialog> seen;
    bool wasModal = false;
    auto pressOk = [&] {
        seen = theAboutBox();
        QVERIFY(seen);
        wasModal = seen->isVisible() && seen->isModal();
        QTest::mouseClick(seen->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    };

    QTimer::singleShot(0, this, pressOk);
    showAboutBox(folders.installDir(), &owner);
    QVERIFY(seen);
    QVERIFY(wasModal);
    QVERIFY(!seen->isVisible());  // hidden, not destroyed
    // Kept as a plain pointer only to compare identity after the second call.
    const AboutDialog* firstBox = seen;

    // A second call must show the very same object again instead of building a new box.
    QTimer::singleShot(0, this, pressOk);
    showAboutBox(folders.installDir(), &owner);
    QCOMPARE(seen.data(), firstBox);
}

void tst_HelpAbout::helpViewerIsSharedAndKeepsItsMinimum() {
    test::TestFolders folders(false);
    // The real help page is copied so the viewer has a document with a title to show.
    QVERIFY(QFile::copy(QDir(test::binDir()).filePath(QStringLiteral("Tarvelin.htm")),
                        QDir(folders.installDir()).filePath(QStringLiteral("Tarvelin.htm"))));
    const auto first = someWindow(QStringLiteral("first"));
    const auto second = someWindow(QStringLiteral("second"));

    showHelpViewer(folders.installDir(), first.get());
    QCOMPARE(openViewers().size(), 1);
    HelpWindow* viewer = openViewers().first();
    // A call from another window must raise the existing viewer, not open a second one.
    showHelpViewer(folders.installDir(), second.get());
    QCOMPARE(openViewers(), QList<HelpWindow*>{viewer});
    // Opened without the modal flag, the viewer stays non-modal.
    QVERIFY(!viewer->isModal());

    QCOMPARE(viewer->windowTitle(), QStringLiteral("Tarvelin for Ostrelle"));
    auto* browser = viewer->findChild<QTextBrowser*>(QStringLiteral("browserHelp"));
    QVERIFY(browser != nullptr);
    QCOMPARE(browser->source(), HelpWindow::helpPageUrl(folders.installDir()));
    QCOMPARE(browser->documentTitle(), QStringLiteral("Tarvelin for Ostrelle - Help"));

    // The page fills the window at its smallest and at any larger size.
    viewer->resize(40, 30);
    // A request below the minimum is clamped to kMinimumSize, and the browser still covers the
    // window's whole rect.
    QCOMPARE(viewer->size(), HelpWindow::kMinimumSize);
    QCOMPARE(browser->geometry(), viewer->rect());

    viewer->resize(700, 500);
    // At a larger size the browser fills the window exactly, with no margin.
    QCOMPARE(browser->geometry(), QRect(0, 0, 700, 500));

    if (qEnvironmentVariableIsSet("TARVELIN_SHOTS")) {
        viewer->resize(760, 900);
        viewer->grab().save(qEnvironmentVariable("TARVELIN_SHOTS") + QStringLiteral("/help.png"));
        browser->scrollToAnchor(QStringLiteral("trouble"));
        viewer->grab().save(qEnvironmentVariable("TARVELIN_SHOTS") + QStringLiteral("/help2.png"));
    }

    // Closing destroys it; the next Help opens a fresh one.
    QPointer<HelpWindow> closed = viewer;
    // Closing only schedules deletion; flushing deferred deletes makes it happen, and the null
    // QPointer proves it.
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(closed.isNull());
    // With the old viewer gone, the next call builds a new one.
    showHelpViewer(folders.installDir(), first.get());
    QCOMPARE(openViewers().size(), 1);
}

// With the third argument true, showHelpViewer blocks until the viewer closes, so the timer does
// the checking and closing from inside that loop.
void tst_HelpAbout::helpViewerFromTheLoginDialogIsModal() {
    test::TestFolders folders(false);
    QWidget login;
    login.show();

    bool wasModal = false;
    QTimer::singleShot(0, this, [&] {
        QCOMPARE(openViewers().size(), 1);
        wasModal = openViewers().first()->isModal();
        openViewers().first()->close();
    });
    showHelpViewer(folders.installDir(), &login, true);  // returns when the viewer is closed
    QVERIFY(wasModal);
    // Flushed so that the closed viewer is destroyed and no longer counts among the top-level
    // widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(openViewers().isEmpty());

    // Already open without being modal: brought forward, the call does not block.
    showHelpViewer(folders.installDir(), &login);
    // A modal request while a non-modal viewer is already open returns at once; if it blocked, the
    // test would hang, because no timer is set to close it.
    showHelpViewer(folders.installDir(), &login, true);
    QCOMPARE(openViewers().size(), 1);
}

void tst_HelpAbout::missingHelpPageSaysSo() {
    test::TestFolders folders(false);
    // No page was copied and there is no parent; the viewer still opens and explains the problem
    // in its own text.
    showHelpViewer(folders.installDir(), nullptr);
    QCOMPARE(openViewers().size(), 1);
    const QString text = openViewers().first()->helpBrowser->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("Help page not found")), qPrintable(text));
    // The message names the install folder in the platform's native separators.
    QVERIFY(text.contains(QDir::toNativeSeparators(folders.installDir())));
}

void tst_HelpAbout::helpViewerFollowsTheLanguage_data() {
    QTest::addColumn<bool>("withPage");
    QTest::newRow("help page") << true;
    QTest::newRow("no help page") << false;
}

// The viewer's own words change with the language; the help page stays the page it is.
void tst_HelpAbout::helpViewerFollowsTheLanguage() {
    // Each row runs the check with and without a real page, since the not-found text is the
    // viewer's own words and translates, while a real page must not change.
    QFETCH(bool, withPage);
    test::TestFolders folders(false);
    if (withPage) {
        QVERIFY(QFile::copy(QDir(test::binDir()).filePath(QStringLiteral("Tarvelin.htm")),
                            QDir(folders.installDir()).filePath(QStringLiteral("Tarvelin.htm"))));
    }
    showHelpViewer(folders.installDir(), nullptr);
    QCOMPARE(openViewers().size(), 1);
    HelpWindow* viewer = openViewers().first();
    const QString page = viewer->helpBrowser->toPlainText();
    const QUrl source = viewer->helpBrowser->source();
    {
        // While this object lives, translated texts come back wrapped in the PseudoTranslator
        // markers, as the title comparison shows; leaving the block restores plain English.
        test::PseudoLanguage language;
        // Lets the language change reach the viewer before it is checked.
        QCoreApplication::processEvents();
        QCOMPARE(viewer->windowTitle(), test::PseudoTranslator::open() +
                                            QStringLiteral("Tarvelin for Ostrelle") +
                                            test::PseudoTranslator::close());
        const QString shown = viewer->helpBrowser->toPlainText();
        if (withPage) {
            QCOMPARE(shown, page);
            QCOMPARE(viewer->helpBrowser->source(), source);
        } else {
            QVERIFY2(shown.startsWith(test::PseudoTranslator::open()) &&
                         shown.contains(QStringLiteral("Help page not found")),
                     qPrintable(shown));
            QVERIFY(shown.contains(QDir::toNativeSeparators(folders.installDir())));
        }
    }
    // Again lets the change back to English arrive before the checks.
    QCoreApplication::processEvents();
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Tarvelin for Ostrelle"));
    QCOMPARE(viewer->helpBrowser->toPlainText(), page);
}

// A message shown without a title of its own takes the program's name, in the language
// of the moment.
void tst_HelpAbout::messageBoxTitleFollowsTheLanguage() {
    // The DialogPrompt is used through the Prompt base; each message call blocks, and the timer
    // set just before it answers that box.
    DialogPrompt dialogs;
    Prompt& prompt = dialogs;  // as the program calls it
    QStringList titles;
    auto answer = [&titles] {
        // The message box that the blocking call is showing is the active modal widget.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        titles << box->windowTitle();
        box->done(QMessageBox::Ok);
    };
    QTimer::singleShot(0, this, answer);
    prompt.message(QStringLiteral("first"));
    {
        test::PseudoLanguage language;
        QTimer::singleShot(0, this, answer);
        prompt.message(QStringLiteral("second"));
        QTimer::singleShot(0, this, answer);
        // A title given by the caller is kept as it is, untranslated, under the pseudo language.
        prompt.message(QStringLiteral("third"), QStringLiteral("Own title"));
    }
    QCOMPARE(titles,
             (QStringList{QStringLiteral("Tarvelin for Ostrelle"),
                          test::PseudoTranslator::open() + QStringLiteral("Tarvelin for Ostrelle") +
                              test::PseudoTranslator::close(),
                          QStringLiteral("Own title")}));
}

// Each row gives a language tag, the page file the viewer must show for it, and a word that page's
// contents list must hold.
void tst_HelpAbout::helpViewerShowsThePageOfTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("contents");
    QTest::newRow("English") << "en"
                             << "Tarvelin.htm"
                             << "Contents";
    QTest::newRow("German") << "de"
                            << "Tarvelin_de.htm"
                            << "Inhalt";
    QTest::newRow("Japanese") << "ja"
                              << "Tarvelin_ja.htm" << QString::fromUtf16(u"\u76EE\u6B21");
}

// An open viewer turns to the page of the language chosen, and back.
void tst_HelpAbout::helpViewerShowsThePageOfTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, page);
    QFETCH(QString, contents);
    test::TestFolders folders(false);
    const QDir install(folders.installDir());
    QVERIFY(install.mkpath(QStringLiteral("translations")));
    for (const QString& name :
         {QStringLiteral("Tarvelin.htm"), QStringLiteral("Tarvelin_de.htm"),
          QStringLiteral("Tarvelin_ja.htm"), QStringLiteral("translations/tarvelin_de.qm"),
          QStringLiteral("translations/tarvelin_ja.qm")}) {
        // All three pages and both translations are copied so that each switch can find its page
        // and its language.
        QVERIFY(QFile::copy(QDir(test::binDir()).filePath(name), install.filePath(name)));
    }
    // Settings go to a file in the test folder, which switchProgramLanguage is given to write to.
    QSettings settings(folders.path(QStringLiteral("settings.ini")), QSettings::IniFormat);
    // This is the language state of the whole program, which the open viewer follows; the test
    // starts it on en and leaves it on en at the end.
    localize::LanguageState& state = localize::programLanguageState();
    QVERIFY(localize::switchProgramLanguage(state, install.path(), QStringLiteral("en"), settings));
    showHelpViewer(install.path(), nullptr);
    HelpWindow* viewer = openViewers().value(0);
    QVERIFY(viewer != nullptr);
    QCOMPARE(viewer->helpBrowser->source().fileName(), QStringLiteral("Tarvelin.htm"));

    // For the English row this switches to en once more, and the page must stay Tarvelin.htm.
    QVERIFY(localize::switchProgramLanguage(state, install.path(), language, settings));
    QCoreApplication::processEvents();
    // The switch is followed once events are processed: the source becomes the page of the chosen
    // language, not a translation of the English one.
    QCOMPARE(viewer->helpBrowser->source().fileName(), page);
    QVERIFY2(viewer->helpBrowser->toPlainText().contains(contents),
             qPrintable(viewer->helpBrowser->toPlainText().left(400)));

    QVERIFY(localize::switchProgramLanguage(state, install.path(), QStringLiteral("en"), settings));
    QCoreApplication::processEvents();
    QCOMPARE(viewer->helpBrowser->source().fileName(), QStringLiteral("Tarvelin.htm"));
}

void tst_HelpAbout::helpPagesHoldTheirContents_data() {
    QTest::addColumn<QString>("page");
    QTest::newRow("English") << "Tarvelin.htm";
    QTest::newRow("German") << "Tarvelin_de.htm";
    QTest::newRow("Japanese") << "Tarvelin_ja.htm";
}

// The contents list every section by the number it carries, in order, and every link of a
// page leads somewhere on it; the three pages have the same sections.
void tst_HelpAbout::helpPagesHoldTheirContents() {
    QFETCH(QString, page);
    // The shipped pages are read from the build folder, not from a test copy.
    QFile file(QDir(test::binDir()).filePath(page));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());

    const QRegularExpression listed(QStringLiteral("<li><a href=\"#(\\w+)\">"));
    // The contents list is taken as everything before the first closing ol tag; if there is none,
    // indexOf gives -1 and left(-1) returns the whole text.
    const qsizetype contentsEnd = html.indexOf(QStringLiteral("</ol>"));
    QStringList contents;
    for (const auto& m : listed.globalMatch(html.left(contentsEnd))) {
        contents << m.captured(1);
    }
    // Captures each section's anchor and the number written before its title, as in the second
    // heading of the form "2. ".
    const QRegularExpression heading(QStringLiteral("<h2><a name=\"(\\w+)\"></a>(\\d+)\\. "));
    QStringList sections;
    for (const auto& m : heading.globalMatch(html)) {
        // Numbers must run 1, 2, 3 in the order the headings appear, so the third heading found
        // must carry 3.
        QCOMPARE(m.captured(2).toInt(), int(sections.size()) + 1);
        sections << m.captured(1);
    }
    // The contents must name the same anchors as the headings, in the same order.
    QCOMPARE(contents, sections);
    // These three sections must exist on every page.
    for (const char* needed : {"live", "coverage", "sizing"}) {
        QVERIFY2(sections.contains(QLatin1String(needed)), needed);
    }
    // No heading of a section without its anchor and number.
    QCOMPARE(html.count(QStringLiteral("<h2")), sections.size());

    // Every in-page link must have an anchor of exactly the form <a name="x"> somewhere on the
    // page.
    const QRegularExpression link(QStringLiteral("href=\"#(\\w+)\""));
    for (const auto& m : link.globalMatch(html)) {
        QVERIFY2(html.contains(QStringLiteral("<a name=\"%1\">").arg(m.captured(1))),
                 qPrintable(m.captured(1)));
    }
    // Translated pages must keep the English page's anchors in the same order, so links and
    // contents line up across languages.
    if (page != QLatin1String("Tarvelin.htm")) {
        QFile english(QDir(test::binDir()).filePath(QStringLiteral("Tarvelin.htm")));
        QVERIFY(english.open(QIODevice::ReadOnly));
        QStringList englishSections;
        for (const auto& m : heading.globalMatch(QString::fromUtf8(english.readAll()))) {
            englishSections << m.captured(1);
        }
        QCOMPARE(sections, englishSections);
    }
}

// Each row gives the prompt call to make, whether the main window is shown, and the icon of the
// box that must appear.
void tst_HelpAbout::messagesShowWhatTheyAre_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("windowShown");
    QTest::addColumn<int>("icon");  // of the box; -1 when none is shown
    QTest::newRow("a message") << "message" << true << int(QMessageBox::Information);
    QTest::newRow("a failure") << "warning" << true << int(QMessageBox::Warning);
    // Said in passing: over the window, with nothing to click away.
    QTest::newRow("in passing") << "notice" << true << -1;
    // With the window hidden, the notice falls back to an information box.
    QTest::newRow("in passing, no window yet")
        << "notice" << false << int(QMessageBox::Information);
}

void tst_HelpAbout::messagesShowWhatTheyAre() {
    QFETCH(QString, kind);
    QFETCH(bool, windowShown);
    QFETCH(int, icon);
    auto window = someWindow(QStringLiteral("main"));
    if (!windowShown) {
        window->hide();
    }
    // The prompt is given the window, on which a notice is placed.
    DialogPrompt dialogs(window.get());
    Prompt& prompt = dialogs;
    int shownIcon = -1;
    // Answers a box only if one is modal; for a notice on a shown window nothing blocks and
    // shownIcon stays -1.
    QTimer::singleShot(0, this, [&shownIcon] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shownIcon = box->icon();
            box->done(QMessageBox::Ok);
        }
    });
    const QString text = QStringLiteral("12 call(s) crossed midnight");
    if (kind == QLatin1String("message")) {
        prompt.message(text);
    } else if (kind == QLatin1String("warning")) {
        prompt.warning(text);
    } else {
        prompt.notice(text);
    }
    // Lets the timer fire even when no blocking call ran its own loop.
    QCoreApplication::processEvents();
    QCOMPARE(shownIcon, icon);
    auto* notice = window->findChild<SavedNotice*>();
    // The notice must be visible exactly when no box is expected.
    QCOMPARE(notice != nullptr && notice->isVisible(), icon == -1);
    if (notice != nullptr && icon == -1) {
        QCOMPARE(notice->label()->text(), text);
        // A plain notice hides the button that opens a folder.
        QVERIFY(notice->openFolderButton()->isHidden());
    }
}

// The program's empty templates lie beside the shipped sample: the dialog that opens a
// backup lists the sample and the user's backups, and no template.
void tst_HelpAbout::openDialogLeavesTheTemplatesOut() {
    QTemporaryDir folder;
    // Three of these are templates ending in _clean.mdb; site.MDB checks that the upper-case
    // extension still passes the filter.
    for (const char* name : {"SampleData.mdb", "PortData_clean.mdb", "ServerInfo_clean.mdb",
                             "RawServerData_clean.mdb", "site.MDB"}) {
        touch(folder.path(), QString::fromLatin1(name));
    }
    // A folder whose name matches the hiding pattern must still be listed.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("older_clean.mdb")));
    DialogPrompt dialogs;
    QStringList listed;
    QTimer::singleShot(0, this, [&listed] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        // The list is found by the object name the widget-based QFileDialog gives its list view.
        auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        QVERIFY(list != nullptr);
        // The folder is read on another thread.
        QVERIFY(
            QTest::qWaitFor([list] { return list->model()->rowCount(list->rootIndex()) >= 3; }));
        // A short extra wait lets late rows arrive, so a template shown by mistake would be
        // caught.
        QTest::qWait(100);
        for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r) {
            listed << list->model()->index(r, 0, list->rootIndex()).data().toString();
        }
        // Rejecting makes the call return an empty string.
        dialog->reject();
    });
    const QString chosen =
        dialogs.openFileHiding(QStringLiteral("Open backup"), folder.path(),
                               QStringLiteral("MDB Data Files (*.mdb *.MDB);;All files (*)"),
                               {QStringLiteral("*_clean.mdb")});
    QVERIFY(chosen.isEmpty());
    // Sorted without regard to case so the comparison does not depend on the view's order.
    listed.sort(Qt::CaseInsensitive);
    // A folder keeps its place, whatever its name.
    QCOMPARE(listed, (QStringList{QStringLiteral("older_clean.mdb"),
                                  QStringLiteral("SampleData.mdb"), QStringLiteral("site.MDB")}));
}

QTEST_MAIN(tst_HelpAbout)
#include "tst_helpabout.moc"
