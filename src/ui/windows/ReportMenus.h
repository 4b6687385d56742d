#pragma once

#include "core/reports/ReportKind.h"

#include <QString>

#include <array>

namespace tarvelin {

/** The translation context of every report window's menu texts. */
inline constexpr char kReportMenusContext[] = "ReportMenus";

/**
 * A report window's menu bar: File, Zoom, Help. The items and their captions are the same
 * in every window; their object names are the ones each window has always had. Captions
 * are source texts in the kReportMenusContext context, translated whenever they are shown.
 */
struct ReportMenuLayout {
    QString file;
    QString print;
    QString save;
    const char* saveCaption = "";
    /** "Compare with day..." after the save item (the per-minute and capacity windows). */
    bool compare = false;
    QString firstSeparator;
    QString summary;
    const char* summaryCaption = "";
    QString secondSeparator;
    QString exit;
    /** Per minute: the Zoom menu's name and its four levels; per port: the 24-port item. */
    QString zoom;
    std::array<const char*, 4> zoomLevels = {};
    const char* zoom24Ports = "";
    QString help;
    QString helpItem;
    QString about;
    QString helpSeparator;
};

/** The menu bar of \a kind's window. */
const ReportMenuLayout& reportMenuLayout(ReportKind kind);

/** The texts every report window's menus share, as source texts of kReportMenusContext. */
struct ReportMenuTexts {
    static constexpr const char* file = QT_TRANSLATE_NOOP("ReportMenus", "&File");
    static constexpr const char* print = QT_TRANSLATE_NOOP("ReportMenus", "&Print Chart");
    static constexpr const char* preview = QT_TRANSLATE_NOOP("ReportMenus", "Print Pre&view\u2026");
    static constexpr const char* compare =
        QT_TRANSLATE_NOOP("ReportMenus", "&Compare with day\u2026");
    static constexpr const char* exit = QT_TRANSLATE_NOOP("ReportMenus", "E&xit");
    static constexpr const char* saveChart =
        QT_TRANSLATE_NOOP("ReportMenus", "&Save Chart to Bitmap");
    /** The title of the dialog the save item opens. */
    static constexpr const char* saveChartTitle =
        QT_TRANSLATE_NOOP("ReportMenus", "Save Chart to Bitmap");
    /** The summary windows' save item. */
    static constexpr const char* saveCsv = QT_TRANSLATE_NOOP("ReportMenus", "&Save As CSV File");
    static constexpr const char* zoom = QT_TRANSLATE_NOOP("ReportMenus", "&Zoom");
    static constexpr const char* noZoom = QT_TRANSLATE_NOOP("ReportMenus", "&No Zoom");
    static constexpr const char* goToPeak = QT_TRANSLATE_NOOP("ReportMenus", "&Go to Peak");
    static constexpr const char* help = QT_TRANSLATE_NOOP("ReportMenus", "&Help");
    static constexpr const char* about = QT_TRANSLATE_NOOP("ReportMenus", "&About");
};

}  // namespace tarvelin
