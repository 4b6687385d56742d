#pragma once

#include "cli/CommandLine.h"

#include <QString>

#include <functional>
#include <optional>

class QIODevice;

namespace tarvelin {

struct CommandDrawing;

struct Session;

/** Where the command's text goes and what it may read. */
struct ReportCommandIo {
    /** Standard output: CSV when no --output is given. */
    QIODevice* out = nullptr;
    /** Standard input: the password with --password-stdin. */
    QIODevice* in = nullptr;
    /** One line to standard error. */
    std::function<void(const QString&)> err;
    /** Progress lines go to standard error only when it is a terminal. */
    bool progressToTerminal = false;
    /** Read-only files (templates) are found here. */
    QString installDir;
    /** The password of --server without --password-stdin (TARVELIN_PASSWORD). */
    std::optional<QString> passwordFromEnvironment;
    /** The connection-string template setting (used without --odbc-template). */
    QString odbcTemplateSetting;
    /** The user's data folder, where the kept results of trends live. */
    QString dataDir;
    /** Draws charts, heat maps and the day report; a run that asks for one fails without. */
    const CommandDrawing* drawing = nullptr;
};

/** Runs the command: opens the source, loads the day, computes and writes the reports. */
ReportExit runReportCommand(const ReportOptions& options, const ReportCommandIo& io);

}  // namespace tarvelin
