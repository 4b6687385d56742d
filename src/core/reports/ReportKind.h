#pragma once

namespace tarvelin {

/** The reports; each has a chart window and a summary window. */
enum class ReportKind { PortAvailability, CallTraffic, CallDistribution, PortTimeUse, Capacity };

inline constexpr int kReportKindCount = 5;

}  // namespace tarvelin
