// The manual page and the bash completion of tarvelin-report against its table of options:
// each documents and offers every option, and names none that the command does not take.

#include "cli/CommandOptions.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace tarvelin;

namespace {

QString packagingFile(const char* path) {
    QFile file(QStringLiteral(TARVELIN_PACKAGING_DIR "/") + QLatin1String(path));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("cannot read %s", qPrintable(file.fileName()));
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

/** Every name the command takes, with its dashes: "--backup", "-h". */
QSet<QString> tableNames() {
    QSet<QString> names;
    for (const CommandOption& option : commandOptions()) {
        names << QStringLiteral("--") + QLatin1String(option.name);
        if (option.shortName) {
            names << QStringLiteral("-") + QLatin1String(option.shortName);
        }
    }
    return names;
}

/** The option names in \a text: "--name", and "-x" standing alone. */
QSet<QString> optionNames(const QString& text) {
    static const QRegularExpression name(QStringLiteral("(?<![\\w-])(--[a-z][a-z-]*|-[a-z])\\b"));
    QSet<QString> names;
    for (const QRegularExpressionMatch& m : name.globalMatch(text)) {
        names << m.captured(1);
    }
    return names;
}

/** The "--name" options in \a text (a lone "-x" may be another command's, as date's -d). */
QSet<QString> longNames(const QString& text) {
    QSet<QString> names = optionNames(text);
    erase_if(names, [](const QString& name) { return !name.startsWith(QStringLiteral("--")); });
    return names;
}

QString sorted(const QSet<QString>& names) {
    QStringList list(names.begin(), names.end());
    list.sort();
    return list.join(QLatin1Char(' '));
}

/** The manual page's text with its escaped dashes plain. */
QString manualPage() {
    return packagingFile("man/tarvelin-report.1")
        .replace(QStringLiteral("\\-"), QStringLiteral("-"));
}

/** The tag lines of the items of the OPTIONS section (the line after each .TP or .TQ). */
QStringList manualOptionTags() {
    const QString page = manualPage();
    const qsizetype start = page.indexOf(QStringLiteral("\n.SH OPTIONS\n"));
    const qsizetype end = page.indexOf(QStringLiteral("\n.SH "), start + 1);
    const QStringList lines = page.mid(start, end - start).split(QLatin1Char('\n'));
    QStringList tags;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == QLatin1String(".TP") || lines[i] == QLatin1String(".TQ")) {
            tags << lines[i + 1];
        }
    }
    return tags;
}

/** The words of the completion's list of options: the compgen word list of dashed words. */
QSet<QString> completionOffers(const QString& script) {
    static const QRegularExpression wordList(QStringLiteral("compgen -W '([^']*)'"));
    QSet<QString> offered;
    for (const QRegularExpressionMatch& m : wordList.globalMatch(script)) {
        const QStringList words =
            m.captured(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (!words.isEmpty() && words.front().startsWith(QLatin1Char('-'))) {
            offered.unite(QSet<QString>(words.begin(), words.end()));
        }
    }
    return offered;
}

/** The options the completion's case on the previous word names (their values are completed
    as values, not as options). */
QSet<QString> completionValueCases(QString script) {
    script.replace(QStringLiteral("\\\n"), QStringLiteral(" "));
    static const QRegularExpression pattern(QStringLiteral("^\\s*(-[-a-z |]*)\\)\\s*$"),
                                            QRegularExpression::MultilineOption);
    QSet<QString> names;
    for (const QRegularExpressionMatch& m : pattern.globalMatch(script)) {
        names.unite(optionNames(m.captured(1)));
    }
    return names;
}

}  // namespace

class tst_OptionDocs : public QObject {
    Q_OBJECT

private slots:
    void manualPageDocumentsEveryOption();
    void manualPageNamesOnlyTheOptions();
    void completionOffersEveryOption();
    void completionNamesOnlyTheOptions();
    void completionTakesValuesAfterValueOptions();
};

void tst_OptionDocs::manualPageDocumentsEveryOption() {
    QSet<QString> documented;
    for (const QString& tag : manualOptionTags()) {
        const QSet<QString> names = optionNames(tag);
        documented.unite(names);
        if (names.size() != 1) {
            continue;  // "-h, --help"
        }
        // The value's name as the tag writes it: .BI --port-count " N", .BR --paper " " a4 | letter
        const QString name = *names.begin();
        QString argument = tag.section(QLatin1Char(' '), 1);
        argument.remove(name).remove(QLatin1Char('"')).remove(QLatin1Char(' '));
        const CommandOption& option = commandOption(name.mid(2));
        QCOMPARE(name + QLatin1Char(' ') + argument,
                 name + QLatin1Char(' ') + QLatin1String(option.argument ? option.argument : ""));
    }
    QCOMPARE(sorted(tableNames() - documented), QString());
}

void tst_OptionDocs::manualPageNamesOnlyTheOptions() {
    const QString page = manualPage();
    QVERIFY(!page.isEmpty());
    QCOMPARE(sorted(longNames(page) - tableNames()), QString());
}

void tst_OptionDocs::completionOffersEveryOption() {
    const QString script = packagingFile("completion/tarvelin-report");
    QVERIFY(!script.isEmpty());
    const QSet<QString> offered = completionOffers(script);
    QCOMPARE(sorted(tableNames() - offered), QString());
    QCOMPARE(sorted(offered - tableNames()), QString());
}

void tst_OptionDocs::completionNamesOnlyTheOptions() {
    const QString script = packagingFile("completion/tarvelin-report");
    QCOMPARE(sorted(longNames(script) - tableNames()), QString());
}

void tst_OptionDocs::completionTakesValuesAfterValueOptions() {
    const QSet<QString> cased = completionValueCases(packagingFile("completion/tarvelin-report"));
    QSet<QString> valueOptions;
    for (const CommandOption& option : commandOptions()) {
        if (option.argument) {
            valueOptions << QStringLiteral("--") + QLatin1String(option.name);
        }
    }
    QCOMPARE(sorted(valueOptions - cased), QString());
}

QTEST_GUILESS_MAIN(tst_OptionDocs)
#include "tst_optiondocs.moc"
