#include "chart/PdfText.h"

#include <QList>
#include <QString>

#include <cstring>

namespace tarvelin {

namespace {

bool isRadical(char16_t c) {
    return (c >= 0x2E80 && c <= 0x2EFF) || (c >= 0x2F00 && c <= 0x2FDF);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

/** The four hex digits at \a at ("<XXXX>" starting at \a at - 1), or -1. */
int codeAt(const QByteArray& pdf, qsizetype at) {
    if (at + 5 > pdf.size() || pdf[at - 1] != '<' || pdf[at + 4] != '>') {
        return -1;
    }
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = hexValue(pdf[at + i]);
        if (digit < 0) {
            return -1;
        }
        value = value * 16 + digit;
    }
    return value;
}

/** Replaces the target "<XXXX>" whose digits start at \a at when it is a radical that has
    an ideograph of its own. */
void mendTarget(QByteArray& pdf, qsizetype at) {
    const int code = codeAt(pdf, at);
    if (code < 0 || !isRadical(char16_t(code))) {
        return;
    }
    const QString ideograph =
        QString(QChar(char16_t(code))).normalized(QString::NormalizationForm_KC);
    if (ideograph.size() != 1 || isRadical(ideograph.front().unicode())) {
        return;
    }
    const QByteArray digits =
        QByteArray::number(ideograph.front().unicode(), 16).toUpper().rightJustified(4, '0');
    std::memcpy(pdf.data() + at, digits.constData(), 4);
}

/** The offsets of the "<" of each hex token on the line \a from .. \a to. */
QList<qsizetype> tokens(const QByteArray& pdf, qsizetype from, qsizetype to) {
    QList<qsizetype> found;
    for (qsizetype i = from; i < to; ++i) {
        if (pdf[i] == '<') {
            found << i;
        }
    }
    return found;
}

/** Each line between \a begin and \a end: \a mendLine gets its bounds. */
template <typename MendLine>
void eachSectionLine(QByteArray& pdf, const char* begin, const char* end, MendLine mendLine) {
    qsizetype at = 0;
    while ((at = pdf.indexOf(begin, at)) >= 0) {
        const qsizetype stop = pdf.indexOf(end, at);
        if (stop < 0) {
            return;
        }
        qsizetype line = pdf.indexOf('\n', at);
        while (line >= 0 && line < stop) {
            const qsizetype next = pdf.indexOf('\n', line + 1);
            const qsizetype lineEnd = next < 0 || next > stop ? stop : next;
            mendLine(line + 1, lineEnd);
            line = next;
        }
        at = stop;
    }
}

}  // namespace

void mendPdfText(QByteArray& pdf) {
    // "<src> <dst>": the second token is the text.
    eachSectionLine(pdf, "beginbfchar", "endbfchar", [&](qsizetype from, qsizetype to) {
        const QList<qsizetype> t = tokens(pdf, from, to);
        if (t.size() == 2) {
            mendTarget(pdf, t[1] + 1);
        }
    });
    // "<lo> <hi> [<d1> <d2> ...]" names each code's text; "<lo> <hi> <d>" a run from d,
    // mended only for a single code.
    eachSectionLine(pdf, "beginbfrange", "endbfrange", [&](qsizetype from, qsizetype to) {
        const QList<qsizetype> t = tokens(pdf, from, to);
        if (t.size() < 3) {
            return;
        }
        const bool array = pdf.indexOf('[', from) >= 0 && pdf.indexOf('[', from) < to;
        if (array) {
            for (qsizetype i = 2; i < t.size(); ++i) {
                mendTarget(pdf, t[i] + 1);
            }
        } else if (t.size() == 3 && codeAt(pdf, t[0] + 1) == codeAt(pdf, t[1] + 1)) {
            mendTarget(pdf, t[2] + 1);
        }
    });
}

}  // namespace tarvelin
