#include "chart/DistinctNames.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace tarvelin {

namespace {

const QString kEllipsis = QStringLiteral("\u2026");

qsizetype commonPrefix(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[i] == b[i]) {
        ++i;
    }
    return i;
}

/** For each name, the longest start it shares with another name: its neighbours in sorted
    order share the longest. */
std::vector<qsizetype> sharedStarts(const QStringList& names) {
    std::vector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return names[a] < names[b]; });
    std::vector<qsizetype> shared(names.size(), 0);
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        const qsizetype common = commonPrefix(names[order[i]], names[order[i + 1]]);
        shared[order[i]] = std::max(shared[order[i]], common);
        shared[order[i + 1]] = std::max(shared[order[i + 1]], common);
    }
    return shared;
}

QString reversed(const QString& text) {
    QString r = text;
    std::reverse(r.begin(), r.end());
    return r;
}

/** \a name shortened around its telling part [first, last): \a head characters of its start
    and \a tail of its end are kept beside it. */
QString compose(const QString& name, qsizetype first, qsizetype last, qsizetype head,
                qsizetype tail) {
    QString text = head >= first ? name.left(first) : name.left(head) + kEllipsis;
    text += name.mid(first, last - first);
    const qsizetype after = name.size() - last;
    text += tail >= after ? name.right(after) : kEllipsis + name.right(tail);
    return text;
}

QString elideOne(const QString& name, qsizetype first, qsizetype last, const QFontMetricsF& metrics,
                 double width) {
    if (metrics.horizontalAdvance(name) <= width) {
        return name;
    }
    const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= width; };
    if (!fits(compose(name, first, last, 0, 0))) {
        // Even the telling part is too wide: keep its start.
        return metrics.elidedText(kEllipsis + name.mid(first), Qt::ElideRight, width);
    }
    // Grow the kept start and end in turn while the text fits.
    qsizetype head = 0;
    qsizetype tail = 0;
    bool grown = true;
    while (grown) {
        grown = false;
        if (head < first && fits(compose(name, first, last, head + 1, tail))) {
            ++head;
            grown = true;
        }
        if (tail < name.size() - last && fits(compose(name, first, last, head, tail + 1))) {
            ++tail;
            grown = true;
        }
    }
    return compose(name, first, last, head, tail);
}

}  // namespace

QStringList elideDistinct(const QStringList& names, const QFontMetricsF& metrics, double width) {
    const std::vector<qsizetype> starts = sharedStarts(names);
    QStringList backwards;
    for (const QString& name : names) {
        backwards << reversed(name);
    }
    const std::vector<qsizetype> ends = sharedStarts(backwards);
    QStringList shortened;
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        // The telling part starts where the shared start ends, at least one character long,
        // and ends where the shared end begins; a name inside another keeps its end.
        qsizetype first = std::min(starts[i], std::max<qsizetype>(name.size() - 1, 0));
        qsizetype last = std::min(std::max(first + 1, name.size() - ends[i]), name.size());
        // A differing digit keeps its whole number, a letter its word: "600", not "0".
        const auto sameKind = [](QChar a, QChar b) {
            return (a.isDigit() && b.isDigit()) || (a.isLetter() && b.isLetter());
        };
        while (first > 0 && first < name.size() && sameKind(name[first - 1], name[first])) {
            --first;
        }
        while (last < name.size() && last > 0 && sameKind(name[last - 1], name[last])) {
            ++last;
        }
        shortened << elideOne(name, first, last, metrics, width);
    }
    return shortened;
}

}  // namespace tarvelin
