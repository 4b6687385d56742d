#pragma once

#include "core/reports/ReportKind.h"

class QWidget;

namespace tarvelin {

struct Session;

/** Shows the summary window of \a kind, modeless, one instance each: filled when it opens,
    brought forward when it is open already. */
void showSummaryWindow(ReportKind kind, Session& session, QWidget* anchor);

/** Closes every open summary window (a new load makes them stale). */
void closeSummaryWindows();
/** Closes the summary window of \a kind, if open (its table has just been recomputed). */
void closeSummaryWindow(ReportKind kind);

}  // namespace tarvelin
