#pragma once

namespace tarvelin {

/** A visible X range of a chart. */
struct XRange {
    double min = 0;
    double max = 0;
    bool operator==(const XRange&) const = default;
};

/**
 * Zoom and scroll of the two per-minute charts, as a value: the scroll bar's settings in,
 * the new settings and the X range to show out. The window copies the state onto its
 * QScrollBar and the range onto its chart.
 */
struct TimeAxisState {
    static constexpr int kMinimum = 0;
    static constexpr int kMaximum = 1440;
    static constexpr int kLevelCount = 4;

    /** Checked item of the Zoom menu: 0 no zoom, 1 twelve hours, 2 four hours, 3 one hour. */
    int zoomIndex = 0;
    /** First visible minute (the scroll bar's value). */
    int value = 0;
    /** Visible span in minutes (the scroll bar's page). */
    int largeChange = kMaximum;
    /** Arrow step in minutes. */
    int smallChange = 1;
    bool scrollEnabled = true;

    bool operator==(const TimeAxisState&) const = default;
};

struct TimeAxisStep {
    TimeAxisState state;
    XRange range;
};

/** Span in minutes of zoom level \a index (0..3): 1440, 720, 240, 60. */
int timeZoomSpan(int index);

/** mnuZoom_Click: selects level \a index and shows the span that starts at the current value,
    moved left where it would run past the end of the day. */
TimeAxisStep timeZoom(TimeAxisState state, int index);

/** ScrollBar_Change: the scroll bar now reads \a value. The view is one minute left of the
    range a zoom shows for the same value, and the last view ends at 1439. */
TimeAxisStep timeScroll(TimeAxisState state, int value);

}  // namespace tarvelin
