#pragma once

#include "cli/ReportCommand.h"

namespace tarvelin {

/** --fleet FILE --report fleet: reads every site of the fleet file and writes the fleet's
    CSV (and --pdf). Sites that cannot be read get their row with the reason and are named on
    standard error; the status is then SitesUnreachable. */
ReportExit runFleetCommand(const ReportOptions& options, const ReportCommandIo& io);

}  // namespace tarvelin
