/*
 * Supplies the positions that the charts mark. Binary searches over sorted times find the peaks in
 * a window and the marker that owns a time. A clamp places the lower part of the top graph, and a
 * character filter trims marker labels.
 */
#include "beatforge/display/beat_marks.h"

#include <algorithm>

namespace vx::beatforge {

IndexRange TimesWithin(std::span<const double> sorted_times, double from_s, double to_s) {
  const auto begin = std::lower_bound(sorted_times.begin(), sorted_times.end(), from_s);
  // Searching from begin keeps end >= begin, so a reversed range yields an empty result.
  // upper_bound includes times equal to to_s.
  const auto end = std::upper_bound(begin, sorted_times.end(), to_s);
  return {static_cast<size_t>(begin - sorted_times.begin()), static_cast<size_t>(end - sorted_times.begin())};
}

TimeRange LowerPartRange(double cursor_time_s, double viewer_window_s, double last_peak_s) {
  double t0 = std::max(0.0, cursor_time_s - viewer_window_s / 2);
  // Example: cursor 998, V 10, last peak 1000: t0 = 993, and 1003 passes 1000, so t0 = 990.
  if (t0 + viewer_window_s > last_peak_s) t0 = std::max(0.0, last_peak_s - viewer_window_s);
  return {t0, t0 + viewer_window_s};
}

std::optional<size_t> EventMarkerAt(std::span<const double> sorted_marker_times_s, double t) {
  if (sorted_marker_times_s.empty()) return std::nullopt;
  // The first marker after t; t belongs to it when it lies past the halfway
  // point from the marker before.
  const auto next = std::upper_bound(sorted_marker_times_s.begin(), sorted_marker_times_s.end(), t);
  // A time before the first marker belongs to the first marker.
  if (next == sorted_marker_times_s.begin()) return 0;
  const size_t before = static_cast<size_t>(next - sorted_marker_times_s.begin()) - 1;
  if (next == sorted_marker_times_s.end()) return before;
  // Example with markers 10 and 20: t = 14.9 gives 0, while t = 15, exactly halfway, goes to the
  // later marker, 1.
  return t < (sorted_marker_times_s[before] + *next) / 2 ? before : before + 1;
}

std::string DisplayMarkerLabel(std::string_view label) {
  std::string shown;
  for (const char c : label) {
    const bool letter_or_digit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    // A byte above 127 fails every range whether char is signed or not, so it is dropped.
    if (letter_or_digit || std::string_view(" ()+,-.:;").find(c) != std::string_view::npos) shown += c;
  }
  return shown;
}

}  // namespace vx::beatforge
