// The one CSV writer of tables, summaries and trends: how a field is written, quoted and
// guarded against spreadsheets that run text as a formula.

#include "core/support/CsvWriter.h"

#include <QTest>

using namespace tarvelin;

class tst_CsvWriter : public QObject {
    Q_OBJECT

private slots:
    void fields_data();
    void fields();
    void numbers_data();
    void numbers();
    void linesEndInCrLf();
};

namespace {

// Selects the writer entry point the helper calls: text(), cell() or a plain <<.
enum class As { Text, Cell, Field };

// Writes the value between fields a and z and ends the line, so every expected result is "a," +
// field + ",z\r\n" and the commas around a guarded or quoted field are checked too.
QByteArray written(As as, CsvWriter::Quoting quoting, const QString& value) {
    CsvWriter csv(quoting);
    csv << QStringLiteral("a");
    switch (as) {
        case As::Text:
            csv.text(value);
            break;
        case As::Cell:
            csv.cell(value);
            break;
        case As::Field:
            csv << value;
            break;
    }
    csv << QStringLiteral("z");
    csv.endLine();
    return csv.bytes();
}

}  // namespace

void tst_CsvWriter::fields_data() {
    QTest::addColumn<int>("as");
    QTest::addColumn<bool>("quoted");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");

    const auto row = [](const char* name, As as, bool quoted, const QString& value,
                        const QByteArray& field) {
        // The name from qPrintable in each call below lives until the end of that full expression,
        // so it is still valid while newRow reads it.
        QTest::newRow(name) << int(as) << quoted << value << ("a," + field + ",z\r\n");
    };
    // Text that a spreadsheet would run gets a leading ', in every writer.
    const std::pair<const char*, const char*> formulas[] = {
        {"=", "=SUM(A1)"}, {"+", "+1"}, {"-", "-2"}, {"@", "@sum"}, {"tab", "\tx"}};
    // None of these leads comes with a comma, quote, CR or LF, so text() gives the guarded text
    // without quotes in both modes; the tab row shows a tab alone does not force quoting.
    for (const auto& [name, text] : formulas) {
        const QString value = QString::fromLatin1(text);
        const QByteArray guarded = '\'' + QByteArray(text);
        row(qPrintable(QStringLiteral("text %1").arg(QLatin1String(name))), As::Text, true, value,
            guarded);
        row(qPrintable(QStringLiteral("text %1, unquoted").arg(QLatin1String(name))), As::Text,
            false, value, guarded);
    }
    // CR is guarded and also forces quotes, so with quoting on the apostrophe goes inside them;
    // through cell() with quoting off the guarded text stays bare.
    row("text CR, quoted", As::Text, true, QStringLiteral("\rx"), "\"'\rx\"");
    row("text CR, unquoted", As::Cell, false, QStringLiteral("\rx"), "'\rx");
    row("text =, cell", As::Cell, false, QStringLiteral("=1+1"), "'=1+1");
    row("text @, cell", As::Cell, true, QStringLiteral("@x"), "'@x");
    row("text with = inside", As::Text, true, QStringLiteral("a=b"), "a=b");
    row("plain text", As::Text, true, QStringLiteral("Port 1"), "Port 1");
    row("empty text", As::Text, true, QString(), "");
    row("empty cell", As::Cell, false, QString(), "");
    // A cell that is a number stays a number, signs and all; as text it is guarded.
    row("negative number cell", As::Cell, false, QStringLiteral("-2"), "-2");
    row("signed number cell", As::Cell, false, QStringLiteral("+1.5"), "+1.5");
    row("number cell", As::Cell, false, QStringLiteral("0.2500"), "0.2500");
    row("number-like text", As::Text, true, QStringLiteral("-2"), "'-2");
    row("a field as it is", As::Field, true, QStringLiteral("-2"), "-2");
    // Quoting where needed: comma, quote, CR, LF; quotes doubled.
    row("comma", As::Text, true, QStringLiteral("Trunk \"7\", east"), "\"Trunk \"\"7\"\", east\"");
    row("line feed", As::Field, true, QStringLiteral("a\nb"), "\"a\nb\"");
    row("guarded and quoted", As::Text, true, QStringLiteral("=A1,B1"), "\"'=A1,B1\"");
    // Summaries are never quoted.
    row("comma, unquoted", As::Cell, false, QStringLiteral("a, b"), "a, b");
    // A NUL ends the text for many readers: dropped everywhere.
    row("NUL", As::Text, true, QStringLiteral("Nul") + QChar(0) + QStringLiteral("name"),
        "Nulname");
    row("NUL, unquoted", As::Cell, false, QStringLiteral("Nul") + QChar(0) + QStringLiteral("x"),
        "Nulx");
    // The NUL is dropped before the formula check, so the = behind it is still guarded.
    row("NUL before a formula, cell", As::Cell, false, QChar(0) + QStringLiteral("=1"), "'=1");
    // The expected bytes are the UTF-8 encoding of the value.
    row("UTF-8", As::Text, true, QStringLiteral("Zürich"), "Z\xc3\xbcrich");
}

void tst_CsvWriter::fields() {
    QFETCH(int, as);
    QFETCH(bool, quoted);
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);
    // The bool column picks Quoting::WhereNeeded or Quoting::Never.
    QCOMPARE(written(As(as), quoted ? CsvWriter::Quoting::WhereNeeded : CsvWriter::Quoting::Never,
                     value),
             expected);
}

void tst_CsvWriter::numbers_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << 42.0 << QStringLiteral("42");
    QTest::newRow("negative whole") << -3.0 << QStringLiteral("-3");
    // 0.1 comes out with 17 significant digits, enough for the same double to be read back, and
    // 1e16 is written in full rather than in exponent form.
    QTest::newRow("fraction") << 0.1 << QStringLiteral("0.10000000000000001");
    QTest::newRow("large whole") << 1.0e16 << QStringLiteral("10000000000000000");
}

void tst_CsvWriter::numbers() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(csvNumber(value), expected);
}

void tst_CsvWriter::linesEndInCrLf() {
    CsvWriter csv;
    csv.line({QStringLiteral("Name"), QStringLiteral("Value")});
    // An empty optional writes an empty field, hence the two adjacent commas.
    csv << qint64(-7) << std::optional<int>() << std::optional<int>(3) << 5;
    csv.endLine();
    // A second endLine with no fields between writes a bare CR LF line.
    csv.endLine();
    QCOMPARE(csv.bytes(), QByteArray("Name,Value\r\n-7,,3,5\r\n\r\n"));
    QCOMPARE(csvNumber(std::optional<int>()), QString());
}

QTEST_GUILESS_MAIN(tst_CsvWriter)
#include "tst_csvwriter.moc"
