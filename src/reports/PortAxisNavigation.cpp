/*
 * Functions that take the port charts' scroll-bar state by value and return the new state together
 * with the x range to show, so the chart code only applies the result.
 */
#include "reports/PortAxisNavigation.h"

#include <algorithm>

namespace tarvelin {

PortAxisState portAxisStart(int highestPort) {
    PortAxisState state;
    // The maximum is never below 1, even when no port is given.
    state.maximum = std::max(highestPort, PortAxisState::kMinimum);
    state.value = PortAxisState::kMinimum;
    state.largeChange = state.maximum;
    state.scrollEnabled = true;
    return state;
}

PortAxisStep portRefreshRange(PortAxisState state) {
    const int current = state.value;
    if (!state.zoom24) {
        state.largeChange = state.maximum;
        state.scrollEnabled = false;
    } else {
        state.largeChange = PortAxisState::kZoomPorts;
        state.smallChange = 1;
        state.scrollEnabled = true;
    }
    // With zoom on, maximum 30 and value 10: 24 + 10 > 30, so first = 7 and last = 31. With no
    // zoom, largeChange is the maximum, so the range is 1 to 31.
    const int first = state.largeChange + current > state.maximum
                          ? state.maximum - state.largeChange + 1
                          : current;
    const int last = first + state.largeChange;
    state.value = first;
    return {state, {double(first), double(last)}};
}

PortAxisStep portZoomNone(PortAxisState state) {
    state.zoom24 = false;
    return portRefreshRange(state);
}

PortAxisStep portZoom24(PortAxisState state) {
    state.zoom24 = true;
    return portRefreshRange(state);
}

PortAxisStep portScroll(PortAxisState state, int value) {
    state.value = std::clamp(value, PortAxisState::kMinimum, state.maximum);
    int first = state.value;
    // With maximum 30, largeChange 24 and value 10: last would be 33, so it becomes 30 and first
    // becomes 6, giving the range 5 to 30. With value 3 the range is 2 to 26.
    int last = state.value + state.largeChange - 1;
    if (last > state.maximum) {
        last = state.maximum;
        first = state.maximum - state.largeChange;
    }
    return {state, {double(first - 1), double(last)}};
}

}  // namespace tarvelin
