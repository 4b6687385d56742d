#include "core/reports/PortAxisNavigation.h"

#include <algorithm>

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
    state.value = std::clamp(value, 0, std::max(state.maximum(), 0));
    return {state, {double(state.value), double(state.value + PortAxisState::kZoomPorts)}};
}

}  // namespace tarvelin
