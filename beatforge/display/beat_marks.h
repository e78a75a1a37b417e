#pragma once
// What the charts mark on the beats: the R peaks inside the source window,
// the stretch of the top graph redrawn as points around the cursor, and the
// event marker under the mouse.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vx::beatforge {

// Indexes [begin, end) of the sorted times that lie in [from_s, to_s].
struct IndexRange {
  size_t begin = 0, end = 0;
  size_t Size() const { return end - begin; }
  bool Empty() const { return end <= begin; }
};
IndexRange TimesWithin(std::span<const double> sorted_times, double from_s, double to_s);

struct TimeRange {
  double from = 0, to = 0;
};
// The lower part of the top graph: t0 = t - V/2, not below 0; when t0 + V
// passes the last R peak, t0 = last peak - V (not below 0 either, for a
// recording shorter than V).
TimeRange LowerPartRange(double cursor_time_s, double viewer_window_s, double last_peak_s);

// The event marker whose interval holds `t`: intervals are split halfway
// between neighbouring markers, the first reaches back to the start and the
// last to the end. nullopt without markers.
std::optional<size_t> EventMarkerAt(std::span<const double> sorted_marker_times_s, double t);

// A marker label as the marker bar shows it: only blank ( ) + , - . 0-9 : ;
// A-Z a-z are kept.
std::string DisplayMarkerLabel(std::string_view label);

}  // namespace vx::beatforge
