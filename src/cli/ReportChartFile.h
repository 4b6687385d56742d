#pragma once

#include "cli/ReportCommand.h"

namespace tarvelin {

/** The chart drawing of this build for --chart; empty when the build has no charts. */
ChartRenderer reportChartRenderer();

}  // namespace tarvelin
