// The one save flow of the windows: where its dialog starts, what it offers, the name it
// writes, when it asks before replacing, what it says, and the notice in the saving window.
#include "core/reports/Summaries.h"
#include "core/support/FileSave.h"
#include "core/support/SaveFolders.h"
#include "core/support/WholeFile.h"
#include "testlib/ScriptedPrompt.h"
#include "ui/common/SaveFlow.h"
#include "ui/common/SavedNotice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using namespace tarvelin;
using tarvelin::test::ScriptedPrompt;

// Registers both enum types with Qt's meta-type system, so the QTest data columns and QFETCH below
// can carry SaveKind and PromptAnswer values.
Q_DECLARE_METATYPE(tarvelin::SaveKind)
Q_DECLARE_METATYPE(tarvelin::PromptAnswer)

namespace {

// Gives an empty array when the file cannot be opened, so a missing file shows up as a failed
// comparison rather than an error here.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts as success only when the open works and every byte is written; a short write returns
// false.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

/** A shown window with a content area and a status bar, as the program's windows have. */
std::unique_ptr<QMainWindow> shownWindow() {
    auto window = std::make_unique<QMainWindow>();
    // The central widget is the content area that the saved notice must sit over; the tests
    // compare the notice's geometry against it.
    window->setCentralWidget(new QWidget(window.get()));
    window->statusBar()->hide();  // as the report windows keep it outside live mode
    window->resize(640, 400);
    // The window is shown so that the notice, a child widget, can report isVisible() as true; in
    // Qt a child of a hidden window never does.
    window->show();
    return window;
}

}  // namespace

// QTest runs each private slot in turn, and init runs before every one of them. It removes the
// stored folder and chart settings, so a folder one test remembers never decides where the next
// test's dialog starts.
class TestSaveFlow : public QObject {
    Q_OBJECT

private slots:
    // In test mode, QStandardPaths gives test-only locations, so the folders and settings these
    // tests touch stay apart from the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        // Clears both settings groups before every test function, so saveFolder starts from its
        // default in each one.
        QSettings().remove(QStringLiteral("SaveFolders"));
        QSettings().remove(QStringLiteral("Charts"));
    }

    void firstUsableFolder_data();
    void firstUsableFolder();
    void saveFolderExistsAndIsNotTheProgramsOwn_data();
    void saveFolderExistsAndIsNotTheProgramsOwn();
    void filtersOfferTheKindsOwnTypeFirst_data();
    void filtersOfferTheKindsOwnTypeFirst();
    void completeSavePath_data();
    void completeSavePath();
    void replaceWholeFile();

    void cancelledDialogWritesNothing();
    void savedFileIsNamedAtOnceInTheWindow();
    void replacingAFileTheDialogDidNotAskAbout_data();
    void replacingAFileTheDialogDidNotAskAbout();
    void failureSaysTheFileTheReasonAndWhatToDo();
    void summaryReplacesTheFileOrLeavesIt_data();
    void summaryReplacesTheFileOrLeavesIt();
};

// Each row gives candidate names in priority order, then the folder expected. For example, "gone
// own -" is a folder that was never made, the program's own folder and no setting, so none of them
// can be used and the home folder is expected.
void TestSaveFlow::firstUsableFolder_data() {
    // Names in a scratch folder: a and b are folders, own is the program's, file a file;
    // "-" stands for no setting, "~" for the home folder.
    QTest::addColumn<QString>("candidates");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the remembered folder") << "a b"
                                           << "a";
    QTest::newRow("a remembered folder gone") << "gone b"
                                              << "b";
    QTest::newRow("never the program's own") << "own b"
                                             << "b";
    QTest::newRow("a file is no folder") << "file b"
                                         << "b";
    QTest::newRow("nothing remembered") << "- b"
                                        << "b";
    QTest::newRow("none usable: home") << "gone own -"
                                       << "~";
}

void TestSaveFlow::firstUsableFolder() {
    QFETCH(QString, candidates);
    QFETCH(QString, expected);
    QTemporaryDir scratch;
    const QDir root(scratch.path());
    root.mkpath(QStringLiteral("a"));
    root.mkpath(QStringLiteral("b"));
    root.mkpath(QStringLiteral("own"));
    QVERIFY(writeFile(root.filePath(QStringLiteral("file")), "x"));
    QStringList paths;
    // "-" becomes an empty string, meaning no stored setting; any other name becomes a path inside
    // the scratch folder, even names like "gone" that were never created.
    for (const QString& name : candidates.split(u' ')) {
        paths << (name == QLatin1String("-") ? QString() : root.filePath(name));
    }
    const QString own = root.filePath(QStringLiteral("own"));
    // "~" stands for the home folder, and any other name for a scratch path. In row "own b", own
    // is passed as the program's folder, so it is passed over and b is returned.
    QCOMPARE(tarvelin::firstUsableFolder(paths, own),
             expected == QLatin1String("~") ? QDir::homePath() : root.filePath(expected));
}

void TestSaveFlow::saveFolderExistsAndIsNotTheProgramsOwn_data() {
    // There is one row per save kind, because each kind remembers its own folder.
    QTest::addColumn<SaveKind>("kind");
    QTest::newRow("summary csv") << SaveKind::SummaryCsv;
    QTest::newRow("chart") << SaveKind::ChartImage;
    QTest::newRow("trends csv") << SaveKind::TrendsCsv;
    QTest::newRow("trends chart") << SaveKind::TrendsChart;
    QTest::newRow("report") << SaveKind::DayReport;
}

void TestSaveFlow::saveFolderExistsAndIsNotTheProgramsOwn() {
    // A dialog given a folder that is not there opens in the working folder, often the
    // program's: the first dialog of each kind starts in a folder that exists.
    QFETCH(SaveKind, kind);
    // The test treats the executable's folder as the program's own folder.
    const QString own = QCoreApplication::applicationDirPath();
    QVERIFY(QFileInfo(saveFolder(kind)).isDir());
    QVERIFY(saveFolder(kind) != own);
    // Nor after a save there.
    rememberSaveFolder(kind, QDir(own).filePath(QStringLiteral("chart.png")));
    QVERIFY(QFileInfo(saveFolder(kind)).isDir());
    QVERIFY(saveFolder(kind) != own);
}

void TestSaveFlow::filtersOfferTheKindsOwnTypeFirst_data() {
    QTest::addColumn<SaveKind>("kind");
    QTest::addColumn<QString>("filter");
    // Qt dialog filters are separated by ";;", and the first entry is the one the dialog picks.
    // CSV kinds add "All files", chart kinds offer PNG, BMP and PDF, and a report offers PDF only.
    const QString csv = QStringLiteral("CSV files (*.csv);;All files (*)");
    const QString images =
        QStringLiteral("PNG images (*.png);;BMP images (*.bmp);;PDF documents (*.pdf)");
    QTest::newRow("summary csv") << SaveKind::SummaryCsv << csv;
    QTest::newRow("trends csv") << SaveKind::TrendsCsv << csv;
    QTest::newRow("chart") << SaveKind::ChartImage << images;
    QTest::newRow("trends chart") << SaveKind::TrendsChart << images;
    QTest::newRow("report") << SaveKind::DayReport << QStringLiteral("PDF documents (*.pdf)");
}

void TestSaveFlow::filtersOfferTheKindsOwnTypeFirst() {
    QFETCH(SaveKind, kind);
    QFETCH(QString, filter);
    // The whole string is compared, so the order of the entries counts as well.
    QCOMPARE(saveFileFilter(kind), filter);
}

// With no extension, the kind's default is added, so out becomes out.csv. An extension the kind
// writes is kept as typed, such as .CSV or .PDF. A CSV table keeps any extension, even .txt. A
// chart or report with an extension it does not write gets its default added, so chart.jpg becomes
// chart.jpg.png.
void TestSaveFlow::completeSavePath_data() {
    QTest::addColumn<SaveKind>("kind");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("csv without extension") << SaveKind::SummaryCsv << "/d/out"
                                           << "/d/out.csv";
    QTest::newRow("csv") << SaveKind::TrendsCsv << "/d/out.CSV"
                         << "/d/out.CSV";
    QTest::newRow("a table to any file") << SaveKind::SummaryCsv << "/d/out.txt"
                                         << "/d/out.txt";
    QTest::newRow("chart without extension") << SaveKind::ChartImage << "/d/chart"
                                             << "/d/chart.png";
    QTest::newRow("chart as bmp") << SaveKind::ChartImage << "/d/chart.bmp"
                                  << "/d/chart.bmp";
    QTest::newRow("chart as PDF") << SaveKind::TrendsChart << "/d/chart.PDF"
                                  << "/d/chart.PDF";
    QTest::newRow("chart of a type not drawn") << SaveKind::ChartImage << "/d/chart.jpg"
                                               << "/d/chart.jpg.png";
    // The dot is in the folder name, not the file name, so "day" still has no extension and gets
    // .pdf.
    QTest::newRow("report without extension") << SaveKind::DayReport << "/d.x/day"
                                              << "/d.x/day.pdf";
    QTest::newRow("report as png") << SaveKind::DayReport << "/d/day.png"
                                   << "/d/day.png.pdf";
}

void TestSaveFlow::completeSavePath() {
    QFETCH(SaveKind, kind);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(tarvelin::completeSavePath(kind, chosen), written);
}

// These checks run in one scratch folder, and the listing at the end checks what each write left
// behind.
void TestSaveFlow::replaceWholeFile() {
    QTemporaryDir scratch;
    const QDir root(scratch.path());
    QString error;
    // A new file.
    const QString path = root.filePath(QStringLiteral("out.csv"));
    // If the write fails, QVERIFY2 prints the error text it returned.
    QVERIFY2(tarvelin::replaceWholeFile(path, "new", &error), qPrintable(error));
    QCOMPARE(readAll(path), QByteArray("new"));
    // A file replaced keeps its mode.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    QVERIFY2(tarvelin::replaceWholeFile(path, "newer", &error), qPrintable(error));
    QCOMPARE(readAll(path), QByteArray("newer"));
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    // The mask keeps only the permission and special bits, and drops the file-type bits that
    // st_mode also holds.
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    // Through a link, the file it names; the link stays.
    const QString link = root.filePath(QStringLiteral("link.csv"));
    QVERIFY(QFile::link(path, link));
    QVERIFY2(tarvelin::replaceWholeFile(link, "linked", &error), qPrintable(error));
    // Writing through the link changes the file it points to, and the link must still be a link
    // afterwards, not a regular file.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readAll(path), QByteArray("linked"));
    // A folder is refused, and a folder that is not there said so.
    root.mkpath(QStringLiteral("folder"));
    QVERIFY(!tarvelin::replaceWholeFile(root.filePath(QStringLiteral("folder")), "x", &error));
    // For a folder, the exact error text is checked. For a missing parent folder, any non-empty
    // reason is enough.
    QCOMPARE(error, QStringLiteral("it is not a regular file"));
    QVERIFY(QFileInfo(root.filePath(QStringLiteral("folder"))).isDir());
    error.clear();
    QVERIFY(
        !tarvelin::replaceWholeFile(root.filePath(QStringLiteral("gone/out.csv")), "x", &error));
    QVERIFY(!error.isEmpty());
    // The listing includes hidden entries and is sorted by name. It must hold only the three
    // entries made here, so no write, failed or not, leaves an extra file behind.
    QCOMPARE(root.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringLiteral("folder link.csv out.csv").split(u' '));
}

void TestSaveFlow::cancelledDialogWritesNothing() {
    // No file is queued, so the dialog returns no choice. The flow must then not call the writer,
    // show no message and add no notice.
    ScriptedPrompt prompt;
    auto window = shownWindow();
    bool written = false;
    const QString saved =
        saveFromWindow(window.get(), prompt,
                       {SaveKind::SummaryCsv, QStringLiteral("Save"), QStringLiteral("out.csv")},
                       [&](const QString&, QString*) { return written = true; });
    QVERIFY(saved.isEmpty());
    QVERIFY(!written);
    QVERIFY(prompt.messages.isEmpty());
    QVERIFY(!window->findChild<SavedNotice*>());
}

void TestSaveFlow::savedFileIsNamedAtOnceInTheWindow() {
    ScriptedPrompt prompt;
    QTemporaryDir scratch;
    auto window = shownWindow();
    // The test waits until the window is on screen, so the visibility and geometry of the notice
    // are real values.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The starting folder is read before the save, because a successful save changes it.
    const QString start = saveFolder(SaveKind::TrendsCsv);
    // The queued name has no extension, so the flow should write days.csv.
    prompt.files.enqueue(QDir(scratch.path()).filePath(QStringLiteral("days")));
    const QString saved = saveFromWindow(
        window.get(), prompt,
        {SaveKind::TrendsCsv, QStringLiteral("Save days"), QStringLiteral("Trends_1.csv")},
        bytesWriter([] { return QByteArray("Day,Calls\r\n"); }));
    const QString path = QDir(scratch.path()).filePath(QStringLiteral("days.csv"));
    QCOMPARE(saved, path);
    QCOMPARE(readAll(path), QByteArray("Day,Calls\r\n"));
    // Each recorded dialog is a pair: its title first, then the path it started at.
    QCOMPARE(prompt.fileDialogs.size(), 1);
    QCOMPARE(prompt.fileDialogs[0].first, QStringLiteral("Save days"));
    QCOMPARE(prompt.fileDialogs[0].second, QDir(start).filePath(QStringLiteral("Trends_1.csv")));
    QCOMPARE(prompt.fileFilters[0], saveFileFilter(SaveKind::TrendsCsv));
    QVERIFY(prompt.messages.isEmpty());
    // After a successful save, the kind's remembered folder is the folder the file went into.
    QCOMPARE(saveFolder(SaveKind::TrendsCsv), scratch.path());

    // Seen at once, over the window's content, though its status bar is hidden.
    auto* notice = window->findChild<SavedNotice*>();
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    // The notice names only the file, using the name as completed, with .csv added.
    QCOMPARE(notice->label()->text(), QStringLiteral("Saved days.csv"));
    QVERIFY(window->centralWidget()->geometry().contains(notice->geometry()));
    // The button asks the prompt to show the folder; the prompt records the request in
    // shownFolders.
    notice->openFolderButton()->click();
    QCOMPARE(prompt.shownFolders, QStringList{scratch.path()});
    // It follows the window, and goes by itself.
    window->resize(800, 500);
    // QTRY_VERIFY keeps checking until the resize has been handled and the notice has moved with
    // the window.
    QTRY_VERIFY(window->centralWidget()->geometry().contains(notice->geometry()));
    // The notice's bottom edge sits 10 pixels above the bottom of the content area.
    QCOMPARE(notice->geometry().bottom(), window->centralWidget()->geometry().bottom() - 10);
    QVERIFY(notice->timer()->isActive());
    QCOMPARE(notice->timer()->interval(), SavedNotice::kShownMs);
    // Restarting the timer with a 1 ms interval makes it time out now, instead of after kShownMs.
    notice->timer()->start(1);
    QTRY_VERIFY(!notice->isVisible());

    // A later save names its own file, in the same notice.
    prompt.files.enqueue(QDir(scratch.path()).filePath(QStringLiteral("more.csv")));
    saveFromWindow(window.get(), prompt,
                   {SaveKind::TrendsCsv, QStringLiteral("Save days"), QStringLiteral("x")},
                   bytesWriter([] { return QByteArray("x"); }));
    // The window keeps a single notice: the second save reuses it rather than adding another.
    QCOMPARE(window->findChildren<SavedNotice*>().size(), 1);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->label()->text(), QStringLiteral("Saved more.csv"));
}

void TestSaveFlow::replacingAFileTheDialogDidNotAskAbout_data() {
    // The dialog asks about the name typed; the flow about the file the extension made.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<QByteArray>("left");
    // For "out", the flow adds .csv and so reaches the existing out.csv, which the dialog never
    // saw; the flow must ask. For "out.csv", the dialog already asked about that name, so the flow
    // does not ask again.
    QTest::newRow("extension added: replaced")
        << "out" << true << PromptAnswer::Yes << QByteArray("new");
    QTest::newRow("extension added: declined")
        << "out" << true << PromptAnswer::No << QByteArray("old");
    QTest::newRow("the name the dialog asked about")
        << "out.csv" << false << PromptAnswer::Yes << QByteArray("new");
}

void TestSaveFlow::replacingAFileTheDialogDidNotAskAbout() {
    QFETCH(QString, chosen);
    QFETCH(bool, asked);
    QFETCH(PromptAnswer, answer);
    QFETCH(QByteArray, left);
    ScriptedPrompt prompt;
    QTemporaryDir scratch;
    const QDir root(scratch.path());
    const QString existing = root.filePath(QStringLiteral("out.csv"));
    QVERIFY(writeFile(existing, "old"));
    auto window = shownWindow();
    const QString offered =
        QDir(saveFolder(SaveKind::SummaryCsv)).filePath(QStringLiteral("x.csv"));
    prompt.files.enqueue(root.filePath(chosen));
    // The queued answer is used only when the flow asks.
    prompt.answers.enqueue(answer);
    saveFromWindow(window.get(), prompt,
                   {SaveKind::SummaryCsv, QStringLiteral("Save"), QStringLiteral("x.csv")},
                   bytesWriter([] { return QByteArray("new"); }));
    QCOMPARE(readAll(existing), left);
    QCOMPARE(prompt.messages.size(), asked ? 1 : 0);
    if (asked) {
        // The question names the completed path, out.csv, not the name that was typed.
        QCOMPARE(prompt.messages[0].text, replaceFileQuestion(existing));
        QCOMPARE(prompt.messages[0].buttons, PromptButtons::YesNo);
    }
    // Declined, the dialog comes back on that file (and is cancelled here).
    QCOMPARE(prompt.fileDialogs.size(), answer == PromptAnswer::No ? 2 : 1);
    // After a No, the second dialog starts at the existing file. Nothing is queued for it, so it
    // ends as cancelled.
    QCOMPARE(prompt.fileDialogs.last().second, answer == PromptAnswer::No ? existing : offered);
}

void TestSaveFlow::failureSaysTheFileTheReasonAndWhatToDo() {
    ScriptedPrompt prompt;
    QTemporaryDir scratch;
    auto window = shownWindow();
    // A failed save must leave the remembered folder as it was.
    const QString before = saveFolder(SaveKind::ChartImage);
    const QString path = QDir(scratch.path()).filePath(QStringLiteral("chart.png"));
    prompt.files.enqueue(path);
    const QString saved =
        saveFromWindow(window.get(), prompt,
                       {SaveKind::ChartImage, QStringLiteral("Save"), QStringLiteral("c.png")},
                       [](const QString&, QString* error) {
                           *error = QStringLiteral("No space left on device");
                           return false;
                       });
    QVERIFY(saved.isEmpty());
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages[0].tone, PromptTone::Warning);
    // The message gives the native form of the path, the writer's reason, that no earlier file was
    // changed, and what to do next.
    QCOMPARE(prompt.texts(),
             QStringList{QStringLiteral("The file ") + QDir::toNativeSeparators(path) +
                         QStringLiteral(" could not be saved: No space left on device. Any "
                                        "earlier file of that name was left unchanged. Choose "
                                        "another folder or file name and save again.")});
    QVERIFY(!window->findChild<SavedNotice*>());
    QCOMPARE(saveFolder(SaveKind::ChartImage), before);
}

void TestSaveFlow::summaryReplacesTheFileOrLeavesIt_data() {
    // Where the summary goes, the file there before, and whether it is replaced.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("oldFile");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("a longer file") << "summary.csv"
                                   << "summary.csv" << true;
    // The user confirmed it in the dialog.
    QTest::newRow("a read-only file") << "locked.csv"
                                      << "locked.csv" << true;
    // The target names an existing folder: the folder and what it holds stay as they were.
    QTest::newRow("target is a folder") << "taken.csv"
                                        << "taken.csv/old.csv" << false;
    QTest::newRow("folder does not exist") << "missing/summary.csv"
                                           << "summary.csv" << false;
    // The root user ignores permission bits, so a read-only folder would still accept the file;
    // the row runs only for other users.
    if (::geteuid() != 0) {
        QTest::newRow("read-only folder") << "shut/summary.csv"
                                          << "shut/summary.csv" << false;
    }
}

void TestSaveFlow::summaryReplacesTheFileOrLeavesIt() {
    QFETCH(QString, target);
    QFETCH(QString, oldFile);
    QFETCH(bool, replaced);
    QTemporaryDir scratch;
    const QDir root(scratch.path());
    const QString old = root.filePath(oldFile);
    QVERIFY(root.mkpath(QFileInfo(old).absolutePath()));
    // The old content is far longer than the empty summary's CSV, so any bytes left over from it
    // would show after a replace.
    const QByteArray before(100000, 'x');
    QVERIFY(writeFile(old, before));
    if (target == QLatin1String("locked.csv")) {
        // The file is made read-only for its owner, yet this row expects it to be replaced anyway.
        QVERIFY(QFile::setPermissions(old, QFile::ReadOwner));
    }
    const QString shut = root.filePath(QStringLiteral("shut"));
    if (target.startsWith(QLatin1String("shut/"))) {
        // Without write permission on the folder, no file can be created in it.
        QVERIFY(QFile::setPermissions(shut, QFile::ReadOwner | QFile::ExeOwner));
    }
    ScriptedPrompt prompt;
    auto window = shownWindow();
    // Condensing no records gives an empty summary table; only its CSV bytes matter here.
    const SummaryTable table = condenseCallTraffic({});
    const QString path = root.filePath(target);
    prompt.files.enqueue(path);
    const QString saved =
        saveFromWindow(window.get(), prompt,
                       {SaveKind::SummaryCsv, QStringLiteral("Save"), QStringLiteral("x.csv")},
                       bytesWriter([&table] { return summaryCsvBytes(table); }));
    // Write permission comes back so QTemporaryDir can delete the folder afterwards. In rows where
    // shut does not exist, the call fails without effect.
    QFile::setPermissions(shut, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A path is returned exactly when the file was replaced.
    QCOMPARE(saved.isEmpty(), !replaced);
    if (replaced) {
        QCOMPARE(readAll(old), summaryCsvBytes(table));
        QVERIFY(prompt.messages.isEmpty());
        // The notice says what a summary's save has always said.
        auto* notice = window->findChild<SavedNotice*>();
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->label()->text(), QStringLiteral("Summary information saved"));
        // The tooltip gives the full native path, which the short label text leaves out.
        QCOMPARE(notice->label()->toolTip(),
                 QStringLiteral("Saved as ") + QDir::toNativeSeparators(path));
    } else {
        // When the save fails, the old 100000 bytes must be left exactly as they were.
        QCOMPARE(readAll(old), before);
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.messages[0].tone, PromptTone::Warning);
        QVERIFY2(prompt.messages[0].text.contains(QDir::toNativeSeparators(path)),
                 qPrintable(prompt.messages[0].text));
    }
}

// QTEST_MAIN creates the application object the widgets need, then runs every slot of the class.
QTEST_MAIN(TestSaveFlow)
#include "tst_saveflow.moc"
