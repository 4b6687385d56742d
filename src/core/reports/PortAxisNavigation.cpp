/*
 * Each function takes a PortAxisState by value and returns the new state with the x range to show.
 * portZoom24 and portZoom24Around end in portScroll, which clamps the first port; portScrollShare
 * turns fractions of a view into whole ports and keeps the rest in carry.
 */
#include "core/reports/PortAxisNavigation.h"

#include <algorithm>
#include <cmath>

namespace tarvelin {

PortAxisState portAxisStart(int count) {
    PortAxisState state;
    state.count = std::max(count, 0);
    state.largeChange = state.count;
    return state;
}

PortAxisStep portZoomNone(PortAxisState state) {
    state.zoom24 = false;
    state.largeChange = state.count;
    state.scrollEnabled = false;
    // The range is at least 0 .. 1, so a chart of zero ports still gets a non-empty axis.
    return {state, {0.0, double(std::max(state.count, 1))}};
}

PortAxisStep portZoom24(PortAxisState state) {
    state.zoom24 = true;
    state.largeChange = PortAxisState::kZoomPorts;
    state.smallChange = 1;
    state.scrollEnabled = true;
    return portScroll(state, state.value);
}

PortAxisStep portScroll(PortAxisState state, int value) {
    if (!state.zoom24) {
        return portZoomNone(state);
    }
    // For 30 ports, maximum() is 6, so asking for port 10 gives value 6 and the range 6 .. 30.
    state.value = std::clamp(value, 0, std::max(state.maximum(), 0));
    return {state, {double(state.value), double(state.value + PortAxisState::kZoomPorts)}};
}

PortAxisStep portZoom24Around(PortAxisState state, PointerSpot spot) {
    const double across = std::clamp(spot.across, 0.0, 1.0);
    // With the pointer on port 12 at mid-width, value is lround(12 - 0.5 * 24) = 0.
    state.value = int(std::lround(spot.category - across * PortAxisState::kZoomPorts));
    return portZoom24(state);
}

PortAxisStep portScrollShare(PortAxisState state, double share, double& carry) {
    if (!state.zoom24) {
        carry = 0;
        return portScroll(state, state.value);
    }
    carry += share * PortAxisState::kZoomPorts;
    // A hair over, so shares that add up to a whole minute in exact arithmetic move it.
    const double whole = std::trunc(carry + std::copysign(1e-9, carry));
    carry -= whole;
    PortAxisStep step = portScroll(state, state.value + int(whole));
    // Carry pushing against an end is dropped so that it cannot build up and then move the view
    // late once the direction reverses.
    if ((carry < 0 && step.state.value == 0) ||
        (carry > 0 && step.state.value == step.state.maximum())) {
        carry = 0;
    }
    return step;
}

}  // namespace tarvelin
