#include "core/reports/TimeAxisNavigation.h"

#include <algorithm>

namespace tarvelin {

namespace {

struct ZoomLevel {
    int span;
    int step;  // 0: the arrow step stays as it was
};

constexpr ZoomLevel kLevels[TimeAxisState::kLevelCount] = {
    {1440, 0}, {720, 30}, {240, 10}, {60, 1}};

}  // namespace

int timeZoomSpan(int index) {
    return kLevels[std::clamp(index, 0, TimeAxisState::kLevelCount - 1)].span;
}

TimeAxisStep timeZoom(TimeAxisState state, int index) {
    index = std::clamp(index, 0, TimeAxisState::kLevelCount - 1);
    const ZoomLevel& level = kLevels[index];
    state.zoomIndex = index;
    state.largeChange = level.span;
    if (level.step != 0) {
        state.smallChange = level.step;
    }
    state.scrollEnabled = index != 0;
    return timeScroll(state, state.value);
}

TimeAxisStep timeScroll(TimeAxisState state, int value) {
    state.value = std::clamp(value, 0, state.maximum());
    return {state, {double(state.value), double(state.value + state.largeChange)}};
}

TimeAxisStep timeCentreOn(TimeAxisState state, int minute) {
    return timeScroll(state, minute - state.largeChange / 2);
}

}  // namespace tarvelin
