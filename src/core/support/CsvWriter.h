#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvelin {

/**
 * Comma-separated lines as the program writes them everywhere: UTF-8, each line ending in
 * CR LF, NUL characters dropped (they end the text for many readers), and text that a
 * spreadsheet would run as a formula shown as text. Numbers are written straight as bytes,
 * without a string per field, since the result tables are mostly numbers.
 */
class CsvWriter {
public:
    enum class Quoting {
        /** A field with a comma, quote, CR or LF is quoted, quotes doubled. */
        WhereNeeded,
        /** Fields are written as they are: the summary files have always been written so,
            and the desktop's and the command's summaries stay byte for byte the same. */
        Never
    };

    explicit CsvWriter(Quoting quoting = Quoting::WhereNeeded) : m_quoting(quoting) {}

    /** A field as it is: a number, a time, a column name. */
    CsvWriter& operator<<(const QString& field);
    CsvWriter& operator<<(qint64 value);
    CsvWriter& operator<<(int value) { return *this << qint64(value); }
    /** Empty when there is no value. */
    CsvWriter& operator<<(std::optional<int> value);
    CsvWriter& operator<<(double) = delete;  // a real goes through csvNumber()
    /** A text value (a port name, a phone number): guarded by csvText(). */
    CsvWriter& text(const QString& value);
    /** A cell that holds a number or text, such as a summary grid's: numbers as they are,
        text guarded by csvText(). */
    CsvWriter& cell(const QString& value);

    /** \a fields as one line, each as it is. */
    void line(const QStringList& fields);
    void endLine();
    QByteArray bytes() const { return m_bytes; }

private:
    void separate();
    QByteArray m_bytes;
    Quoting m_quoting;
    bool m_lineStart = true;
};

/** One field, quoted when it holds a comma, a quote, CR or LF; NUL characters dropped. */
QString csvField(const QString& text);
/** A text value with a leading ' when it begins with =, +, -, @, a tab or CR, so that
    spreadsheets show it as text, not run it as a formula. */
QString csvText(const QString& text);
/** A number field: whole values without decimals, others with as many digits as needed. */
QString csvNumber(double value);
QString csvNumber(std::optional<int> value);

}  // namespace tarvelin
