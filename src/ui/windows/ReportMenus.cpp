/*
 * Builds, once per program run, the menu layout of each report kind: the object names of menus,
 * items and separators, and which optional items appear. perMinuteMenus is the base that
 * callTrafficMenus and portAvailabilityMenus copy and rename. The distribution and time-use
 * layouts stand alone and carry the 24-port zoom item instead of four zoom levels.
 * reportMenuLayout indexes a static array by the numeric value of the kind.
 */
#include "ui/windows/ReportMenus.h"

#include <QCoreApplication>

namespace tarvelin {

namespace {

ReportMenuLayout perMinuteMenus() {
    ReportMenuLayout m;
    m.file = QStringLiteral("File");
    m.print = QStringLiteral("PrintChart");
    m.save = QStringLiteral("SaveChartToBitmap");
    m.saveCaption = ReportMenuTexts::saveChart;
    // Only this layout and those copied from it get the "Compare with day" item; buildMenus adds
    // it only when this flag is set.
    m.compare = true;
    m.summary = QStringLiteral("mnuSummaryInfo");
    m.summaryCaption = QT_TRANSLATE_NOOP("ReportMenus", "Show Summary &Information");
    m.exit = QStringLiteral("Exit");
    m.zoom = QStringLiteral("Zoom");
    // Four captions to fill the four-entry array; addZoomItems turns entry i into zoom level i.
    m.zoomLevels = {QT_TRANSLATE_NOOP("ReportMenus", "&No Zoom"),
                    QT_TRANSLATE_NOOP("ReportMenus", "Show 1&2 Hours"),
                    QT_TRANSLATE_NOOP("ReportMenus", "Show &4 Hours"),
                    QT_TRANSLATE_NOOP("ReportMenus", "Show &1 Hour")};
    m.help = QStringLiteral("HelpMenu");
    m.helpItem = QStringLiteral("Help");
    m.about = QStringLiteral("About");
    return m;
}

ReportMenuLayout callTrafficMenus() {
    ReportMenuLayout m = perMinuteMenus();
    // Names left empty in other layouts make addSeparator keep its default object name.
    m.firstSeparator = QStringLiteral("seperator2");
    m.summary = QStringLiteral("mnuSummaryData");
    m.secondSeparator = QStringLiteral("spacer");
    m.helpSeparator = QStringLiteral("spacer2");
    return m;
}

ReportMenuLayout portAvailabilityMenus() {
    ReportMenuLayout m = perMinuteMenus();
    m.file = QStringLiteral("mnuFile");
    m.print = QStringLiteral("mnuPrintChart");
    m.firstSeparator = QStringLiteral("mnuSkip2");
    m.secondSeparator = QStringLiteral("mnuSkip1");
    m.exit = QStringLiteral("mnuExit");
    m.zoom = QStringLiteral("mnuZoomMenu");
    m.help = QStringLiteral("mnuHelp");
    m.helpItem = QStringLiteral("mnuShowHelp");
    m.about = QStringLiteral("mnuAbout");
    m.helpSeparator = QStringLiteral("mnuSkip");
    return m;
}

ReportMenuLayout callDistributionMenus() {
    ReportMenuLayout m;
    m.file = QStringLiteral("mnuFile");
    m.print = QStringLiteral("mnuPrintChart");
    m.save = QStringLiteral("SaveChartAsBitmap");
    m.saveCaption = ReportMenuTexts::saveChart;
    m.summary = QStringLiteral("mnuSummaryInfo");
    m.summaryCaption = QT_TRANSLATE_NOOP("ReportMenus", "Show Summary &Information");
    m.exit = QStringLiteral("mnuExit");
    // Port-axis layouts leave zoom and zoomLevels empty; their Zoom menu gets its own fixed name
    // from PortAxisReportWindow.
    m.zoom24Ports = QT_TRANSLATE_NOOP("ReportMenus", "Show &24 Ports");
    m.help = QStringLiteral("mnuHelp");
    m.helpItem = QStringLiteral("mnuHelpFile");
    m.about = QStringLiteral("mnuAbout");
    return m;
}

ReportMenuLayout portTimeUseMenus() {
    ReportMenuLayout m;
    m.file = QStringLiteral("File");
    m.print = QStringLiteral("PrintChart");
    m.save = QStringLiteral("SaveChartToBitmap");
    m.saveCaption = ReportMenuTexts::saveChart;
    m.summary = QStringLiteral("mnuShowSummary");
    m.summaryCaption = QT_TRANSLATE_NOOP("ReportMenus", "Show Summary &Information");
    m.exit = QStringLiteral("Exit");
    m.zoom24Ports = QT_TRANSLATE_NOOP("ReportMenus", "Show &24 Ports");
    m.help = QStringLiteral("HelpMenu");
    m.helpItem = QStringLiteral("Help");
    m.about = QStringLiteral("About");
    return m;
}

}  // namespace

const ReportMenuLayout& reportMenuLayout(ReportKind kind) {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The array is indexed without a check, so each entry must sit at its ReportKind's
    // numeric value, and there must be kReportKindCount of them.
    static const std::array<ReportMenuLayout, kReportKindCount> layouts = {
        portAvailabilityMenus(), callTrafficMenus(), callDistributionMenus(), portTimeUseMenus(),
        perMinuteMenus()};
    return layouts[static_cast<int>(kind)];
}

}  // namespace tarvelin
