/*
 * Builds a paged PDF from a DayReport. The first page holds a title, a key and value block, a
 * figures paragraph and a list of contents. Each report section then starts on a new page, with a
 * chart or heat map and a summary table that may run on over further pages. Pages walks the whole
 * layout twice: first with no painter, only counting pages and noting where each section starts,
 * then with a QPdfWriter painter that uses those results for "Page n of m" and the contents. Both
 * passes take every measurement and move the cursor alike; only the drawing is skipped when
 * measuring. The finished bytes pass through mendPdfText before they are returned.
 */
#include "chart/DayReport.h"

#include "chart/ChartPainter.h"
#include "chart/DistinctNames.h"
#include "chart/HeatMapPainter.h"
#include "chart/PdfText.h"
#include "core/support/Localize.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvelin {

namespace {

// The document is laid out in logical pixels at 96 to the inch, as charts are on screen,
// so a chart reads the same on paper as in its window.
constexpr int kDpi = 96;
// The same margin on all four sides. The pixel area that Pages lays out in is the page's paint
// rect at kDpi inside these margins.
constexpr double kMarginMm = 15;

constexpr std::uint32_t kTextRgb = 0x202020;
constexpr std::uint32_t kMutedRgb = 0x5A5F66;
constexpr std::uint32_t kRuleRgb = 0xB8BEC6;
constexpr std::uint32_t kHeadRgb = 0xE4E9F0;
constexpr std::uint32_t kStripeRgb = 0xF4F6F8;

QFont docFont(int pixelSize, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Any letter spacing turns ligatures off, so copied and extracted text reads "ffi", not
    // one ligature glyph.
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    return font;
}

// QColor::fromRgb ignores the alpha byte of a QRgb, so the bare 0xRRGGBB constants above give
// opaque colours.
QColor rgb(std::uint32_t value) {
    return QColor::fromRgb(value);
}

QString dayText(const QDate& day) {
    return localize::dayText(day, localize::DayForm::Long);
}

/** The day of a day's report, the first and last day of a range's. */
QString daysText(const DayReport& report) {
    // Without a valid last day the report covers one day; with one, it covers a range, written as
    // "first to last".
    if (!report.lastDay.isValid()) {
        return dayText(report.day);
    }
    //: a range of days; %1 and %2 are dates
    return QCoreApplication::translate("DayReport", "%1 to %2")
        .arg(dayText(report.day), dayText(report.lastDay));
}

QString titleText(const DayReport& report) {
    // An explicit title wins. Otherwise the default depends on whether the report is a range or a
    // single day.
    if (!report.title.isEmpty()) {
        return report.title;
    }
    return report.lastDay.isValid() ? QCoreApplication::translate("DayReport", "Range report")
                                    : QCoreApplication::translate("DayReport", "Port usage report");
}

QString madeText(const QDateTime& at) {
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QLatin1Char(' ') +
           utcOffsetText(at.offsetFromUtc());
}

/**
 * Lays the document out page by page and, given a painter, paints it. Run once without a
 * painter to learn the page count and where each report starts, then again to paint.
 */
class Pages {
public:
    Pages(const DayReport& report, QSizeF area, QPainter* painter, QPagedPaintDevice* device,
          int pageCount, std::vector<int> sectionPages)
        : m_report(report),
          m_area(area),
          m_p(painter),
          m_device(device),
          m_pageCount(pageCount),
          m_sectionPages(std::move(sectionPages)) {}

    void run() {
        m_sectionPages.resize(m_report.sections.size(), 0);
        startPage();
        titlePage();
        for (std::size_t i = 0; i < m_report.sections.size(); ++i) {
            newPage();
            m_sectionPages[i] = m_page;
            section(int(i), m_report.sections[i]);
        }
    }
    int pageCount() const { return m_page; }
    const std::vector<int>& sectionPages() const { return m_sectionPages; }

private:
    static constexpr double kHeaderHeight = 30;
    static constexpr double kFooterHeight = 26;

    double width() const { return m_area.width(); }
    double top() const { return kHeaderHeight; }
    double bottom() const { return m_area.height() - kFooterHeight; }

    // Advances the page counter and resets the cursor in both passes, so page numbers agree
    // between them. Only the header and footer drawing is skipped when measuring.
    void startPage() {
        ++m_page;
        m_y = top();
        if (!m_p) {
            return;
        }
        const QFont small = docFont(10);
        const QFontMetricsF fm(small);
        m_p->setFont(small);
        m_p->setPen(rgb(kMutedRgb));
        const QString left =
            !m_report.title.isEmpty() ? m_report.title + QStringLiteral(" · ") + daysText(m_report)
            : m_report.lastDay.isValid()
                //: the heading of every page of a range report; %1 is the range of days
                ? QCoreApplication::translate("DayReport", "Range report · %1")
                      .arg(daysText(m_report))
                //: the heading of every page; %1 is the day
                : QCoreApplication::translate("DayReport", "Port usage report · %1")
                      .arg(dayText(m_report.day));
        // The right 45% holds the source text, elided in the middle so both ends of a long path
        // stay readable. The left heading gets the rest, less a 12-pixel gap. On a 700-pixel area
        // that is 315 pixels on the right and 373 on the left.
        const double rightWidth = width() * 0.45;
        m_p->drawText(QRectF(0, 0, width() - rightWidth - 12, fm.height()),
                      Qt::AlignLeft | Qt::AlignTop,
                      fm.elidedText(left, Qt::ElideRight, width() - rightWidth - 12));
        m_p->drawText(QRectF(width() - rightWidth, 0, rightWidth, fm.height()),
                      Qt::AlignRight | Qt::AlignTop,
                      fm.elidedText(m_report.sourceText, Qt::ElideMiddle, rightWidth));
        m_p->setPen(QPen(rgb(kRuleRgb), 0.75));
        m_p->drawLine(QPointF(0, fm.height() + 4), QPointF(width(), fm.height() + 4));

        // The footer's text sits on the area's last line, with a rule 5 pixels above it.
        const double footTop = m_area.height() - fm.height();
        m_p->drawLine(QPointF(0, footTop - 5), QPointF(width(), footTop - 5));
        m_p->setPen(rgb(kMutedRgb));
        //: the foot of every page; %1 is the program and its version, %2 a date and time
        const QString made = QCoreApplication::translate("DayReport", "%1 · made %2")
                                 .arg(m_report.program, madeText(m_report.madeAt));
        m_p->drawText(QRectF(0, footTop, width() * 0.7, fm.height()), Qt::AlignLeft, made);
        // m_pageCount is the measuring pass's total. In that pass it is 0, but nothing is drawn
        // then.
        const QString page = QCoreApplication::translate("DayReport", "Page %1 of %2")
                                 .arg(QString::number(m_page), QString::number(m_pageCount));
        m_p->drawText(QRectF(width() * 0.5, footTop, width() * 0.5, fm.height()), Qt::AlignRight,
                      page);
    }

    // The device gets a new page only when painting. The first page needs no newPage call, so run
    // starts the title page with startPage directly.
    void newPage() {
        if (m_p) {
            m_device->newPage();
        }
        startPage();
    }

    /** Height of \a text wrapped to \a textWidth in \a font. */
    static double wrappedHeight(const QFont& font, double textWidth, const QString& text,
                                int flags = Qt::TextWordWrap) {
        // A 100000-pixel-tall box lets boundingRect wrap freely and report the full height.
        const QFontMetricsF fm(font);
        return fm.boundingRect(QRectF(0, 0, textWidth, 100000), flags, text).height();
    }

    /** Draws \a text wrapped across the page at the current line and moves below it. */
    void paragraph(const QString& text, const QFont& font, std::uint32_t color, double after = 0) {
        // The height is measured in both passes, so the cursor moves the same whether or not
        // anything is drawn.
        const double h = wrappedHeight(font, width(), text);
        if (m_p) {
            m_p->setFont(font);
            m_p->setPen(rgb(color));
            m_p->drawText(QRectF(0, m_y, width(), h), Qt::TextWordWrap | Qt::AlignLeft, text);
        }
        m_y += h + after;
    }

    void titlePage() {
        m_y += 16;
        paragraph(titleText(m_report), docFont(28, true), kTextRgb, 6);
        paragraph(daysText(m_report), docFont(18), kTextRgb, 22);

        const QFont keyFont = docFont(13, true);
        const QFont valueFont = docFont(13);
        const QFontMetricsF keyFm(keyFont);
        std::vector<std::pair<QString, QString>> block = {
            {QCoreApplication::translate("DayReport", "Source"), m_report.sourceText},
            {m_report.lastDay.isValid() ? QCoreApplication::translate("DayReport", "Days")
                                        : QCoreApplication::translate("DayReport", "Day"),
             daysText(m_report)},
            {QCoreApplication::translate("DayReport", "Time zone"), m_report.zoneText},
            {QCoreApplication::translate("DayReport", "Ports"),
             portCountText(m_report.portCount, m_report.portCountSource)},
            {QCoreApplication::translate("DayReport", "Program"), m_report.program},
            //: when the document was made
            {QCoreApplication::translate("DayReport", "Made"), madeText(m_report.madeAt)},
        };
        // Drops the "Ports" entry when there is no port count. The index 3 must stay in step with
        // the order of the entries in block.
        if (m_report.portCount <= 0) {
            block.erase(block.begin() + 3);
        }
        // The key column is as wide as the widest key plus 24 pixels, so all values start at one
        // x.
        double keyWidth = 0;
        for (const auto& [key, value] : block) {
            keyWidth = std::max(keyWidth, keyFm.horizontalAdvance(key));
        }
        keyWidth += 24;
        for (const auto& [key, value] : block) {
            // Each entry is as tall as its wrapped value, and never shorter than one key line.
            // Entries are 6 pixels apart.
            const double h =
                std::max(keyFm.height(), wrappedHeight(valueFont, width() - keyWidth, value));
            if (m_p) {
                m_p->setFont(keyFont);
                m_p->setPen(rgb(kMutedRgb));
                m_p->drawText(QRectF(0, m_y, keyWidth, h), Qt::AlignLeft | Qt::AlignTop, key);
                m_p->setFont(valueFont);
                m_p->setPen(rgb(kTextRgb));
                m_p->drawText(QRectF(keyWidth, m_y, width() - keyWidth, h),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, value);
            }
            m_y += h + 6;
        }

        m_y += 22;
        paragraph(!m_report.figuresHeading.isEmpty() ? m_report.figuresHeading
                  : m_report.lastDay.isValid()
                      ? QCoreApplication::translate("DayReport", "The sizing in words")
                      : QCoreApplication::translate("DayReport", "The day in figures"),
                  docFont(17, true), kTextRgb, 8);
        paragraph(m_report.figuresText, docFont(13), kTextRgb, 26);

        paragraph(QCoreApplication::translate("DayReport", "Contents"), docFont(17, true), kTextRgb,
                  8);
        const QFont line = docFont(13);
        const QFontMetricsF fm(line);
        // Section start pages are only read when painting. By then they hold the measuring pass's
        // results, while in that pass they are still 0.
        for (std::size_t i = 0; i < m_report.sections.size(); ++i) {
            const DayReportSection& s = m_report.sections[i];
            if (m_p) {
                m_p->setFont(line);
                m_p->setPen(rgb(kTextRgb));
                m_p->drawText(QRectF(0, m_y, width() - 80, fm.height()), Qt::AlignLeft,
                              QStringLiteral("%1. %2").arg(i + 1).arg(s.title));
                m_p->drawText(
                    QRectF(width() - 120, m_y, 120, fm.height()), Qt::AlignRight,
                    //: where a report starts, in the list of contents
                    QCoreApplication::translate("DayReport", "page %1").arg(m_sectionPages.at(i)));
            }
            m_y += fm.height() + 6;
        }
    }

    /** Cell texts of \a row as printed: an hourly row is labelled with its clock hour. */
    static QStringList shownRow(const SummaryTable& table, int row) {
        // An hourly table's first cell is replaced by its clock-hour label. An empty row is left
        // as it is.
        QStringList cells = table.rows.at(row);
        if (isHourlySummary(table.kind) && !cells.isEmpty()) {
            cells[0] = clockHourLabel(table, row);
        }
        return cells;
    }

    struct TableLayout {
        std::vector<double> columns;  // widths
        double headerHeight = 0;
        double rowHeight = 0;
    };

    // The label column is as wide as the widest of its bold header and its row labels, plus 16,
    // capped at 40% of the width. The other columns share the rest equally, each at most 150
    // pixels unless wide is set. For example, on a 700-pixel width with a 120-pixel label, 5
    // columns give (700−120)/4 = 145 each, but 3 columns give 150 each instead of 290. A single
    // column takes the whole width.
    TableLayout tableLayout(const SummaryTable& table, bool wide = false) const {
        const QFont font = docFont(11);
        const QFont bold = docFont(11, true);
        const QFontMetricsF fm(font);
        const QFontMetricsF boldFm(bold);
        TableLayout t;
        // Four pixels over the line height, rounded up.
        t.rowHeight = std::ceil(fm.height() + 4);
        const int count = int(table.columns.size());
        double label = boldFm.horizontalAdvance(table.columns.value(0).header);
        for (int r = 0; r < table.rows.size(); ++r) {
            label = std::max(label, fm.horizontalAdvance(shownRow(table, r).value(0)));
        }
        label = std::min(label + 16, width() * 0.4);
        // Numbers stay near their headings: a short table does not stretch across the page.
        const double rest =
            count > 1 ? std::min((width() - label) / (count - 1), wide ? width() : 150.0) : 0;
        t.columns.push_back(count > 1 ? label : width());
        for (int c = 1; c < count; ++c) {
            t.columns.push_back(rest);
        }
        for (int c = 0; c < count; ++c) {
            t.headerHeight = std::max(
                t.headerHeight, wrappedHeight(bold, t.columns[c] - 10, table.columns[c].header));
        }
        // The header is as tall as the tallest heading wrapped within its column's 5-pixel side
        // padding, plus 8, rounded up.
        t.headerHeight = std::ceil(t.headerHeight + 8);
        return t;
    }

    void tableRow(const TableLayout& t, const QStringList& cells, const QFont& font, double height,
                  std::uint32_t background, bool header) {
        if (m_p) {
            // White rows are left unfilled; any other background fills a band across the table's
            // width.
            if (background != 0xFFFFFF) {
                m_p->fillRect(QRectF(0, m_y, tableWidth(t), height), rgb(background));
            }
            m_p->setFont(font);
            m_p->setPen(rgb(kTextRgb));
            double x = 0;
            for (int c = 0; c < int(t.columns.size()); ++c) {
                const double w = t.columns[c];
                // Labels align left and numbers right. Headings wrap and align to the bottom, so
                // headings with different line counts end on one line above the rule.
                const int align = (c == 0 ? Qt::AlignLeft : Qt::AlignRight) |
                                  (header ? Qt::AlignBottom | Qt::TextWordWrap : Qt::AlignVCenter);
                // Body cells that do not fit end in "…", never cut off silently; port names
                // come already shortened to what tells them apart.
                const QString text =
                    header ? cells.value(c)
                           : QFontMetricsF(font).elidedText(cells.value(c), Qt::ElideRight, w - 10);
                m_p->drawText(QRectF(x + 5, m_y, w - 10, height), align, text);
                x += w;
            }
        }
        m_y += height;
    }

    static double tableWidth(const TableLayout& t) {
        double sum = 0;
        for (const double w : t.columns) {
            sum += w;
        }
        return sum;
    }

    void rule(double weight, double length) {
        if (m_p) {
            m_p->setPen(QPen(rgb(kRuleRgb), weight));
            m_p->drawLine(QPointF(0, m_y), QPointF(length, m_y));
        }
    }

    // A one-line caption plus the 6-pixel gap tableHead leaves after it. This is used to judge
    // whether a table's start fits on the page.
    double captionHeight() const { return QFontMetricsF(docFont(14, true)).height() + 6; }

    void tableHead(const SummaryTable& table, const TableLayout& t, bool continued) {
        //: a table's caption on the pages it goes on over
        paragraph(
            continued
                ? QCoreApplication::translate("DayReport", "%1 (continued)").arg(table.caption)
                : table.caption,
            docFont(14, true), kTextRgb, 6);
        QStringList headers;
        for (const SummaryColumn& column : table.columns) {
            headers << column.header;
        }
        tableRow(t, headers, docFont(11, true), t.headerHeight, kHeadRgb, true);
        rule(0.75, tableWidth(t));
    }

    void summaryTable(const SummaryTable& table, bool totals, bool wide) {
        const TableLayout t = tableLayout(table, wide);
        // Starts a new page unless the caption, the header and at least two rows fit, so a heading
        // is not left alone at a page's foot.
        if (m_y + captionHeight() + t.headerHeight + 2 * t.rowHeight > bottom()) {
            newPage();
        }
        tableHead(table, t, false);
        const QFont font = docFont(11);
        QStringList labels;
        for (int r = 0; r < table.rows.size(); ++r) {
            labels << shownRow(table, r).value(0);
        }
        // The row labels are shortened together to the first column's text width, rather than one
        // by one, before any row is drawn.
        labels = elideDistinct(labels, QFontMetricsF(font), t.columns.front() - 10);
        for (int r = 0; r < table.rows.size(); ++r) {
            // A row that would cross the footer band goes to a new page, under a repeated
            // "(continued)" caption and column headings.
            if (m_y + t.rowHeight > bottom()) {
                newPage();
                tableHead(table, t, true);
            }
            QStringList cells = shownRow(table, r);
            if (!cells.isEmpty()) {
                cells[0] = labels[r];
            }
            tableRow(t, cells, font, t.rowHeight, r % 2 ? kStripeRgb : 0xFFFFFF, false);
        }
        if (!totals) {
            rule(1, tableWidth(t));
            return;
        }
        // The totals row gets the same page check, so when it moves it comes under a repeated
        // heading rather than alone.
        if (m_y + t.rowHeight > bottom()) {
            newPage();
            tableHead(table, t, true);
        }
        rule(1, tableWidth(t));
        tableRow(t, summaryTotals(table), docFont(11, true), t.rowHeight, kHeadRgb, false);
    }

    void section(int index, const DayReportSection& s) {
        paragraph(QStringLiteral("%1. %2").arg(index + 1).arg(s.title), docFont(19, true), kTextRgb,
                  2);
        paragraph(s.description, docFont(12), kMutedRgb, 10);

        // The chart takes the page's width and the height the summary leaves, within
        // proportions that keep it readable; a long summary goes on over the next pages.
        const bool summary = !s.summary.columns.isEmpty();
        // A section without a chart shows only its summary table, if it has columns.
        if (!s.hasChart) {
            if (summary) {
                summaryTable(s.summary, s.totals, s.wideColumns);
            }
            return;
        }
        const TableLayout t = tableLayout(s.summary, s.wideColumns);
        const double gap = 14;
        // The table's full height if it stayed on one page: caption, header, every row, the totals
        // row if any, and 2 pixels for the rules.
        const double table =
            summary ? captionHeight() + t.headerHeight +
                          (s.summary.rows.size() + (s.totals ? 1 : 0)) * t.rowHeight + 2
                    : 0;
        const double room = bottom() - m_y;
        const double least = width() * 0.4;
        const double most = width() * 0.72;
        // The chart takes what the table leaves, within 40% to 72% of the width and never more
        // than the room left. For example, with width 700 and room 900: a 300-pixel table leaves
        // 586, clamped to 504. An 800-pixel table leaves 86, below 280, so the chart takes 420 and
        // the table goes on over the next pages.
        double chartHeight = room - table - gap;
        if (chartHeight < least) {
            chartHeight = width() * 0.6;
        }
        chartHeight = std::clamp(chartHeight, 1.0, std::min(most, room));
        // A heat map ignores the table and sizes by its rows: 18 pixels each plus 140. For
        // example, 20 rows give 500, kept between 40% of the width and the room left.
        if (s.heatMap) {
            // As tall as its rows need, within the page.
            chartHeight = std::clamp(double(s.heatMap->rows.size()) * 18 + 140, width() * 0.4,
                                     std::max(1.0, room));
        }
        if (m_p) {
            m_p->save();
            // Moving the origin to the cursor lets the chart painters draw from (0, 0). save and
            // restore undo the move and any state they set.
            m_p->translate(0, m_y);
            if (s.heatMap) {
                HeatMapPainter(*s.heatMap, QSizeF(width(), chartHeight)).paint(*m_p);
            } else {
                ChartPainter(s.chart, ChartView::whole(s.chart), QSizeF(width(), chartHeight))
                    .paint(*m_p);
            }
            m_p->restore();
        }
        // The cursor advances in both passes, so the table below lands at the same place when
        // measuring and when painting.
        m_y += chartHeight + gap;
        if (summary) {
            summaryTable(s.summary, s.totals, s.wideColumns);
        }
    }

    const DayReport& m_report;
    QSizeF m_area;
    QPainter* m_p;
    QPagedPaintDevice* m_device;
    int m_pageCount;
    std::vector<int> m_sectionPages;
    int m_page = 0;
    double m_y = 0;
};

// Portrait, with the same margin on every side.
QPageLayout pageLayout(const QPageSize& paper) {
    return QPageLayout(paper, QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                       QPageLayout::Millimeter);
}

}  // namespace

QPageSize localePaperSize(const QLocale& locale) {
    // US imperial locales get Letter; every other measurement system gets A4.
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

QByteArray dayReportPdf(const DayReport& report, const QPageSize& paper, int* pageCount) {
    const QPageLayout layout = pageLayout(paper);
    // The writer's resolution is set to kDpi below, so this pixel area matches what the painter
    // sees. The measuring pass uses the same area and so breaks pages alike.
    const QSizeF area = layout.paintRectPixels(kDpi).size();

    Pages measure(report, area, nullptr, nullptr, 0, {});
    // The measuring pass has no painter or device. It only yields the page total and the page each
    // section starts on.
    measure.run();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kDpi);
        writer.setPageLayout(layout);
        writer.setCreator(report.program);
        writer.setTitle(
            !report.title.isEmpty() ? report.title + QLatin1Char(' ') + daysText(report)
            : report.lastDay.isValid()
                //: the range report's title, shown by PDF readers; %1 is the range of days
                ? QCoreApplication::translate("DayReport", "Range report for %1")
                      .arg(daysText(report))
                //: the document's title, shown by PDF readers; %1 is the day
                : QCoreApplication::translate("DayReport", "Port usage report for %1")
                      .arg(dayText(report.day)));
        QPainter painter(&writer);
        Pages pages(report, area, &painter, &writer, measure.pageCount(), measure.sectionPages());
        pages.run();
        painter.end();
        // pageCount is optional; when given, it receives the painted pass's total.
        if (pageCount != nullptr) {
            *pageCount = pages.pageCount();
        }
    }
    buffer.close();
    mendPdfText(bytes);
    return bytes;
}

}  // namespace tarvelin
