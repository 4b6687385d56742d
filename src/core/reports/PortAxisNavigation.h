#pragma once

#include "core/reports/TimeAxisNavigation.h"

namespace tarvelin {

/**
 * Zoom and scroll of the two per-port charts, as a value. Ports are the chart's positions
 * 0 .. count - 1; the scroll bar's value is the first port shown, so its end shows the last
 * port and one step moves by one port. Navigation exists from kMinimumPorts ports on.
 */
struct PortAxisState {
    static constexpr int kZoomPorts = 24;
    static constexpr int kMinimumPorts = kZoomPorts + 1;

    /** Number of ports on the chart. */
    int count = 0;
    /** "Show 24 Ports" checked; otherwise "No Zoom" is. */
    bool zoom24 = false;
    /** First port shown (the scroll bar's value). */
    int value = 0;
    int largeChange = 0;
    int smallChange = 1;
    bool scrollEnabled = false;

    /** The scroll bar's maximum: the first port of the last full view. */
    int maximum() const { return zoom24 ? count - kZoomPorts : 0; }
    bool operator==(const PortAxisState&) const = default;
};

struct PortAxisStep {
    PortAxisState state;
    XRange range;
};

/** Whether a chart of \a count ports gets navigation. */
constexpr bool portNavigationAvailable(int count) {
    return count >= PortAxisState::kMinimumPorts;
}

/** The state of a freshly drawn chart of \a count ports: every port shown. */
PortAxisState portAxisStart(int count);

/** Every port, scroll bar disabled; the first port is remembered for the next zoom. */
PortAxisStep portZoomNone(PortAxisState state);
/** 24 ports from the current first port, kept inside the chart. */
PortAxisStep portZoom24(PortAxisState state);
/** The scroll bar now reads \a value. */
PortAxisStep portScroll(PortAxisState state, int value);
/** 24 ports with the port under the pointer kept under it, as near as the ends allow. */
PortAxisStep portZoom24Around(PortAxisState state, PointerSpot spot);
/** Scrolls a 24-port view by \a share of it (positive: further right); what is less than a
    port waits in \a carry. */
PortAxisStep portScrollShare(PortAxisState state, double share, double& carry);

}  // namespace tarvelin
