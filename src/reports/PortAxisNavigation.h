#pragma once

#include "reports/TimeAxisNavigation.h"

namespace tarvelin {

/**
 * Zoom and scroll of the two per-port charts, as a value. Navigation exists only when the
 * highest port with a call in the report's time window is kMinimumHighestPort or more.
 */
struct PortAxisState {
    static constexpr int kZoomPorts = 24;
    static constexpr int kMinimumHighestPort = kZoomPorts + 1;
    static constexpr int kMinimum = 1;

    /** mnuZoom24Ports checked; otherwise mnuZoomNone is. */
    bool zoom24 = false;
    /** The scroll bar: maximum is the highest port in the window. */
    int maximum = kMinimum;
    int value = kMinimum;
    int largeChange = kMinimum;
    int smallChange = 1;
    bool scrollEnabled = false;

    bool operator==(const PortAxisState&) const = default;
};

struct PortAxisStep {
    PortAxisState state;
    XRange range;
};

/** Whether a chart whose highest port in the time window is \a highestPort gets navigation. */
constexpr bool portNavigationAvailable(int highestPort) {
    return highestPort >= PortAxisState::kMinimumHighestPort;
}

/** The state the load sets up: value 1 of 1 .. \a highestPort, before "No Zoom" runs. */
PortAxisState portAxisStart(int highestPort);

/** mnuZoomNone_Click: all ports, 1 .. maximum + 1, scroll bar disabled and back at 1. */
PortAxisStep portZoomNone(PortAxisState state);
/** mnuZoom24Ports_Click: 24 ports from the current value, kept inside the maximum. */
PortAxisStep portZoom24(PortAxisState state);
/** RefreshPortAxisRange for the zoom mode that \a state holds. */
PortAxisStep portRefreshRange(PortAxisState state);
/** ScrollBar_Change: shows value - 1 .. value + 23 when zoomed; at the right end
    maximum - 25 .. maximum. */
PortAxisStep portScroll(PortAxisState state, int value);

}  // namespace tarvelin
