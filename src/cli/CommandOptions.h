#pragma once

#include <QAnyStringView>
#include <QString>

#include <span>

namespace tarvelin {

struct ReportOptions;

/** The usage lines of tarvelin-report: the one-day reports, the three range reports and the
    fleet. */
enum CommandForm : unsigned {
    DayForm = 1u << 0,
    TrendsForm = 1u << 1,
    CoverageForm = 1u << 2,
    SizingForm = 1u << 3,
    RangeForms = TrendsForm | CoverageForm | SizingForm,
    AllForms = DayForm | RangeForms,
    /** A fleet: many sites, each its own source; not among AllForms, which name one. */
    FleetForm = 1u << 4,
};

/** The headings of --help an option is listed under, in their order. */
enum class HelpSection { Source, Report, Output, Alerts, Other };

/** How an option stands in a usage line. */
enum class UsageShape {
    Optional,        // [--name ARG]
    Required,        // --name ARG
    OrPrevious,      // the other choice of the option before it: [--a | --b]
    InsidePrevious,  // only with the option before it: [--a FILE [--b ARG]]
};

/**
 * One option of tarvelin-report. The command line is parsed, and --help written, from the
 * table of these; the manual page and the bash completion are checked against it.
 */
struct CommandOption {
    /** Without its dashes: "backup". */
    const char* name;
    /** The name of its value ("FILE"); null for a switch. */
    const char* argument;
    HelpSection section;
    /** The usage lines it is shown on; a range report names it in its refusal when the option
        belongs to range reports only. */
    unsigned forms;
    UsageShape shape;
    /** Its text in --help, broken into lines as --help shows it; null where it shares the
        text of the option before it (each option of the group heads one of its lines). */
    const char* help;
    /** Checks the value and stores it in the request; the error, naming \a option (e.g.
        "--port-count"), or empty. Null for --help and --version, which stop the parse. */
    QString (*read)(const QString& option, const QString& value, ReportOptions& o);
    /** A one-letter name beside the long one ("h"), or null. */
    const char* shortName = nullptr;
};

/** Every option, in the order --help lists them within a section and usage lines show them. */
std::span<const CommandOption> commandOptions();

/** The option named \a name (without dashes); it must be one. */
const CommandOption& commandOption(QAnyStringView name);

/** "trends", "trends, coverage or sizing": the range reports among \a forms. */
QString rangeReportNames(unsigned forms);

/** The usage lines of --help. */
QString commandUsageText();

/** The options of --help under their headings, with the notes of the headings. */
QString commandOptionsText();

/** True when \a path ends in .png, .bmp or .pdf, in any case. */
bool hasChartExtension(const QString& path);

}  // namespace tarvelin
