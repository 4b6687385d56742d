/*
 * Computes zoom and scroll of the per-minute charts as pure functions on a copied TimeAxisState,
 * driven by a four-level span table; the caller applies the returned state and X range to its
 * widgets.
 */
#include "reports/TimeAxisNavigation.h"

#include <algorithm>

namespace tarvelin {

namespace {

struct ZoomLevel {
    int span;
    int step;  // 0: the arrow step stays as it was
};

// Level 0 shows the whole day with scrolling off and keeps the previous arrow step.
constexpr ZoomLevel kLevels[TimeAxisState::kLevelCount] = {
    {1440, 0}, {720, 30}, {240, 10}, {60, 1}};

}  // namespace

int timeZoomSpan(int index) {
    return kLevels[std::clamp(index, 0, TimeAxisState::kLevelCount - 1)].span;
}

TimeAxisStep timeZoom(TimeAxisState state, int index) {
    index = std::clamp(index, 0, TimeAxisState::kLevelCount - 1);
    const int remembered = state.value;
    const ZoomLevel& level = kLevels[index];
    state.zoomIndex = index;
    state.largeChange = level.span;
    if (level.step != 0) {
        state.smallChange = level.step;
    }
    state.scrollEnabled = index != 0;

    // Example: value 1000 zoomed to 720 would end at 1720, past 1440, so the view moves left to
    // 720..1440 and the value becomes 720.
    const int first = remembered + state.largeChange <= TimeAxisState::kMaximum
                          ? remembered
                          : TimeAxisState::kMaximum - state.largeChange;
    state.value = first;
    return {state, {double(first), double(first + state.largeChange)}};
}

TimeAxisStep timeScroll(TimeAxisState state, int value) {
    state.value = std::clamp(value, TimeAxisState::kMinimum, TimeAxisState::kMaximum);
    int first = state.value;
    // Example: value 800 with page 720 gives last 1519, so first 720, last 1440, shown as
    // 719..1439. The state keeps the clamped value, not the moved first.
    int last = state.value + state.largeChange - 1;
    if (last > TimeAxisState::kMaximum) {
        last = TimeAxisState::kMaximum;
        first = TimeAxisState::kMaximum - state.largeChange;
    }
    return {state, {double(first - 1), double(last - 1)}};
}

}  // namespace tarvelin
