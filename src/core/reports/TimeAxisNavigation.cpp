#include "core/reports/TimeAxisNavigation.h"

#include <algorithm>
#include <cmath>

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

TimeAxisStep timeOpening(std::optional<int> liveMinute) {
    TimeAxisState state;
    state.value = 360;
    const int span = timeZoomSpan(1);
    if (liveMinute && (*liveMinute < state.value || *liveMinute + 60 > state.value + span)) {
        state.value = *liveMinute + 60 - span;
    }
    return timeZoom(state, 1);
}

TimeAxisStep timeFollow(TimeAxisState state, int before, int now) {
    const int end = state.value + state.largeChange;
    if (before >= state.value && before < end && now >= end) {
        // A twelfth of the view to spare, so the newest minute is not on the very edge.
        return timeScroll(state, now + state.largeChange / 12 - state.largeChange + 1);
    }
    return timeScroll(state, state.value);
}

TimeAxisStep timeZoomAround(TimeAxisState state, int index, PointerSpot spot) {
    const int span = timeZoomSpan(index);
    const double across = std::clamp(spot.across, 0.0, 1.0);
    state.value = int(std::lround(spot.category - across * span));
    // timeZoom clamps the start, so a spot near an end keeps the view inside the day.
    return timeZoom(state, index);
}

TimeAxisStep timeScrollShare(TimeAxisState state, double share, double& carry) {
    carry += share * state.largeChange;
    // A hair over, so shares that add up to a whole minute in exact arithmetic move it.
    const double whole = std::trunc(carry + std::copysign(1e-9, carry));
    carry -= whole;
    TimeAxisStep step = timeScroll(state, state.value + int(whole));
    if ((carry < 0 && step.state.value == 0) ||
        (carry > 0 && step.state.value == step.state.maximum())) {
        carry = 0;
    }
    return step;
}

XRange scaledRangeAround(XRange view, double factor, PointerSpot spot, double count,
                         double minimum) {
    const double width =
        std::clamp((view.max - view.min) * factor, std::min(minimum, count), count);
    const double across = std::clamp(spot.across, 0.0, 1.0);
    const double start = std::clamp(spot.category - across * width, 0.0, count - width);
    return {start, start + width};
}

}  // namespace tarvelin
