#pragma once

namespace tarvelin {

/** The four reports; each has a chart window and a summary window. */
enum class ReportKind { PortAvailability, CallTraffic, CallDistribution, PortTimeUse };

}  // namespace tarvelin
