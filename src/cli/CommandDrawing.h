#pragma once

#include "core/reports/ChartModel.h"
#include "core/reports/DayReportContent.h"
#include "core/reports/TrendsChart.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <vector>

class QCoreApplication;

namespace tarvelin {

enum class Paper;

/**
 * What the command draws with: charts, the heat map and the day report. Drawing needs Qt's
 * painting and fonts, which a run that writes tables only never loads: the executable finds
 * these in a module of its own (see loadCommandDrawing) when a run asks for a drawing.
 * Plain function pointers, so the table crosses the module boundary as it is.
 */
struct CommandDrawing {
    /** The program version the module was built with: values cross the boundary as they are,
        so a module of another version is refused rather than trusted. */
    const char* version;
    /** The application object a drawing run needs (fonts, painting; offscreen unless the
        caller chose a platform). */
    QCoreApplication* (*makeApplication)(int& argc, char** argv);
    /** The whole of \a model at \a size into \a path (PNG, BMP or PDF by its suffix). */
    bool (*saveChart)(const ChartModel& model, QSize size, const QString& path, QString* why);
    /** \a models one under another, each at \a each. */
    bool (*saveChartSheet)(const std::vector<ChartModel>& models, QSize each, const QString& path,
                           QString* why);
    bool (*saveHeatMap)(const HeatMap& map, QSize size, const QString& path, QString* why);
    /** The day report as PDF bytes; empty when it could not be made. */
    QByteArray (*dayReportPdf)(const DayReport& report, Paper paper);
};

/** The drawing functions, linked in (for the tests, and inside the module). */
const CommandDrawing& linkedCommandDrawing();

/** The module's file name, beside the executable or in the install's library folder. */
QString commandDrawingModuleName();

/** Where the module is looked for: beside the executable in \a exeFolder (a build tree), then
    in the library folder the install puts it in. */
std::vector<QString> commandDrawingCandidates(const QString& exeFolder);

/**
 * Loads the drawing module from \a candidates in turn (the first that loads wins) and returns
 * its table, or nullptr with what went wrong in \a why. Called before the application object
 * exists, so the candidates are plain paths.
 */
const CommandDrawing* loadCommandDrawing(const std::vector<QString>& candidates, QString* why);

/** "1.0.34": what a module must have been built as to be used. */
const char* commandDrawingVersion();

/** The text a module carries (in its exported symbol tarvelin_drawing_mark) before its
    version, so that a file can be checked before it is loaded. */
#define TARVELIN_DRAWING_MARK "tarvelin-report-drawing version "

/** Why the file at \a path cannot be the drawing module of this version, found without
    loading it (so that nothing of another library runs, a cut file cannot fault when mapped
    and a FIFO cannot block); empty when it may be loaded. */
QString drawingModuleFileProblem(const QString& path);

}  // namespace tarvelin
