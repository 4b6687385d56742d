/*
 * Defines the summary show and close entry points; both bodies are empty.
 */
#include "reports/SummaryLauncher.h"

namespace tarvelin {

void showSummaryWindow(ReportKind, Session&, QWidget*) {}
void closeSummaryWindows() {}

}  // namespace tarvelin
