#pragma once

#include <optional>

namespace tarvelin {

/** A visible X range of a chart: categories min .. max, max excluded. */
struct XRange {
    double min = 0;
    double max = 0;
    bool operator==(const XRange&) const = default;
};

/**
 * Zoom and scroll of the two per-minute charts, as a value: the scroll bar's settings in,
 * the new settings and the X range to show out. The scroll bar's value is the first visible
 * minute, so scrolling and the zoom menu always agree on what a position shows, and the end
 * of the bar shows the day's last minute.
 */
struct TimeAxisState {
    static constexpr int kMinutes = 1440;
    static constexpr int kLevelCount = 4;

    /** Checked item of the Zoom menu: 0 no zoom, 1 twelve hours, 2 four hours, 3 one hour. */
    int zoomIndex = 0;
    /** First visible minute (the scroll bar's value). */
    int value = 0;
    /** Visible span in minutes (the scroll bar's page). */
    int largeChange = kMinutes;
    /** Arrow step in minutes. */
    int smallChange = 1;
    bool scrollEnabled = false;

    /** The scroll bar's maximum: the first minute of the last full view. */
    int maximum() const { return kMinutes - largeChange; }
    bool operator==(const TimeAxisState&) const = default;
};

struct TimeAxisStep {
    TimeAxisState state;
    XRange range;
};

/** Span in minutes of zoom level \a index (0..3): 1440, 720, 240, 60. */
int timeZoomSpan(int index);

/** Selects zoom level \a index and shows the span that starts at the current first minute,
    moved left where it would run past the end of the day. */
TimeAxisStep timeZoom(TimeAxisState state, int index);

/** The scroll bar now reads \a value: the span that starts there. */
TimeAxisStep timeScroll(TimeAxisState state, int value);

/** The span of the present zoom with \a minute in its middle, or as near it as the day's
    ends allow. */
TimeAxisStep timeCentreOn(TimeAxisState state, int minute);

/** How a chart opens: twelve hours from 6:00; a day still being written (live) at \a liveMinute
    opens on twelve hours that show that minute with an hour to spare after it where the day
    allows. */
TimeAxisStep timeOpening(std::optional<int> liveMinute = std::nullopt);

/** A live day read up to \a before is now read up to \a now: a view that showed \a before
    scrolls, at its zoom, as far as it takes to show \a now; any other view stays. */
TimeAxisStep timeFollow(TimeAxisState state, int before, int now);

/** The share of the view one notch of the mouse wheel scrolls. */
inline constexpr double kWheelNotchShare = 0.1;

/** Where the pointer is over a chart: the category under it and how far across the view it
    lies (0 at the left edge, 1 at the right). */
struct PointerSpot {
    double category = 0;
    double across = 0.5;
};

/** Selects zoom level \a index so the minute under the pointer stays under it, as near as
    the day's ends allow. */
TimeAxisStep timeZoomAround(TimeAxisState state, int index, PointerSpot spot);

/**
 * Scrolls by \a share of the visible span (positive: later). Whole minutes move; the rest
 * waits in \a carry for the next movement, so the small steps of a touchpad add up instead
 * of being lost. A carry against an end of the day is dropped.
 */
TimeAxisStep timeScrollShare(TimeAxisState state, double share, double& carry);

/** \a view scaled by \a factor (below 1: zoom in) so \a spot stays where it is, at least
    \a minimum wide and kept inside 0 .. \a count. */
XRange scaledRangeAround(XRange view, double factor, PointerSpot spot, double count,
                         double minimum);

}  // namespace tarvelin
