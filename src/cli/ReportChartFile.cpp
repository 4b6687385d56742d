#include "cli/ReportChartFile.h"

namespace tarvelin {

ChartRenderer reportChartRenderer() {
    return {};
}

}  // namespace tarvelin
