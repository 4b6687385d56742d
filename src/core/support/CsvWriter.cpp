/*
 * Builds CSV bytes field by field: each operator<< first calls separate(), which writes a comma
 * unless a line just began, then appends the field as UTF-8, and endLine() closes the line with CR
 * LF. The quoting mode fixed at construction decides whether QString fields are quoted where
 * needed or only lose NUL characters. text() and cell() add the formula guard before that same
 * path.
 */
#include "core/support/CsvWriter.h"

#include <charconv>
#include <cmath>

namespace tarvelin {

CsvWriter& CsvWriter::operator<<(const QString& field) {
    separate();
    if (m_quoting == Quoting::WhereNeeded) {
        m_bytes += csvField(field).toUtf8();
    } else if (field.contains(QChar(0))) {
        m_bytes += QString(field).remove(QChar(0)).toUtf8();
    } else {
        m_bytes += field.toUtf8();
    }
    return *this;
}

CsvWriter& CsvWriter::operator<<(qint64 value) {
    separate();
    // Any qint64 with its sign takes at most 20 characters, so to_chars always fits in 24.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    m_bytes.append(digits, end - digits);
    return *this;
}

CsvWriter& CsvWriter::operator<<(std::optional<int> value) {
    if (value) {
        return *this << qint64(*value);
    }
    // An absent value still writes its separator, so later columns keep their places behind an
    // empty field.
    separate();
    return *this;
}

CsvWriter& CsvWriter::text(const QString& value) {
    return *this << csvText(value);
}

CsvWriter& CsvWriter::cell(const QString& value) {
    QString text = value;
    text.remove(QChar(0));
    bool number = false;
    // "-5" parses as a number and is written as it is; "-x" does not, so it gets a leading quote.
    text.toDouble(&number);
    return *this << (number ? text : csvText(text));
}

void CsvWriter::line(const QStringList& fields) {
    for (const QString& field : fields) {
        *this << field;
    }
    endLine();
}

void CsvWriter::endLine() {
    m_bytes.append("\r\n", 2);
    m_lineStart = true;
}

void CsvWriter::separate() {
    if (!m_lineStart) {
        m_bytes += ',';
    }
    m_lineStart = false;
}

QString csvText(const QString& text) {
    // A spreadsheet reads a cell that begins with one of these as a formula.
    static const QString formulaStart = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formulaStart.contains(text.front())) {
        return QLatin1Char('\'') + text;
    }
    return text;
}

QString csvField(const QString& input) {
    bool quote = false;
    bool nul = false;
    for (const QChar c : input) {
        switch (c.unicode()) {
            case 0:
                nul = true;
                break;
            case ',':
            case '"':
            case '\r':
            case '\n':
                quote = true;
                break;
            default:
                break;
        }
    }
    if (!quote && !nul) {
        return input;
    }
    QString text = input;
    text.remove(QChar(0));
    // Only NUL characters were found, so the text is returned unquoted.
    if (!quote) {
        return text;
    }
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString csvNumber(double value) {
    // Below 9e15 the cast to qint64 is exact, so 3.0 gives "3"; 2.5 goes through 'g' and gives
    // "2.5".
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15) {
        return QString::number(static_cast<qint64>(value));
    }
    return QString::number(value, 'g', 17);
}

QString csvNumber(std::optional<int> value) {
    return value ? QString::number(*value) : QString();
}

}  // namespace tarvelin
