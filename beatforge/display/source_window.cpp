/*
 * Computes the source graph's geometry. It clamps stored layout values to their limits, places the
 * sample window around the cursor, and derives the Y range. It also zooms and pages the time axis
 * and snaps the cursor to the sample grid.
 */
#include "beatforge/display/source_window.h"

#include <algorithm>
#include <cmath>

namespace vx::beatforge {
namespace {

// Both limits are inclusive: a stored editor window of 0 or 21 gives 4.
int InRangeOr(int stored, int min, int max, int fallback) { return stored >= min && stored <= max ? stored : fallback; }

}  // namespace

int EditorWindowSecondsOf(int stored) {
  return InRangeOr(stored, kEditorWindowMin, kEditorWindowMax, kEditorWindowDefault);
}
int ViewerWindowSecondsOf(int stored) {
  return InRangeOr(stored, kViewerWindowMin, kViewerWindowMax, kViewerWindowDefault);
}
// An out-of-range zoom falls back to 100, which leaves the axis unchanged.
int ZoomPercentOf(int stored) { return InRangeOr(stored, kZoomMin, kZoomMax, kZoomMin); }

SourceWindow SourceWindowAround(double cursor_time_s, double fs_hz, double window_seconds, int64_t sample_count) {
  if (sample_count <= 0 || fs_hz <= 0) return {};
  SourceWindow window;
  window.length = std::llround(fs_hz * window_seconds);
  // When the window covers the recording, it spans 0 to count - 1, so Last() is the final sample.
  if (window.length >= sample_count) return {0, sample_count - 1};
  window.first = std::llround(cursor_time_s * fs_hz) - window.length / 2;
  window.first = std::max<int64_t>(window.first, 0);
  // Example: 3000 samples, length 1000, cursor past the end: first = 1999 and Last() = 2999.
  if (window.first + window.length >= sample_count) window.first = sample_count - window.length - 1;
  return window;
}

AxisRange FullRange(double full_min, double full_max) { return {full_min, full_max}; }

AxisRange AutoScaleRange(double min_value, double max_value) {
  if (max_value <= min_value) return {min_value - 1, max_value + 1};
  const double lo = min_value - (max_value - min_value) / 20;
  // The upper margin uses max - lo, already widened, so it is slightly larger: min 0, max 100
  // gives -5..105.25.
  return {lo, max_value + (max_value - lo) / 20};
}

AxisRange ZoomedAxis(AxisRange axis, int zoom_percent) {
  // Example: width 10 at zoom 200 gives half 2.5, a width of 5. ZoomPercentOf keeps the divisor at
  // 100..300.
  const double half = axis.Width() / 2 * 100.0 / ZoomPercentOf(zoom_percent);
  return {axis.Center() - half, axis.Center() + half};
}

bool CanPageBack(const AxisRange& axis, double first_peak_s) { return axis.min > first_peak_s; }
bool CanPageForward(const AxisRange& axis, double last_peak_s) { return axis.max < last_peak_s; }

AxisRange PagedAxis(AxisRange axis, int direction, double first_peak_s, double last_peak_s) {
  for (int step = 0; step < kPageSteps; ++step) {
    const bool allowed = direction < 0 ? CanPageBack(axis, first_peak_s) : CanPageForward(axis, last_peak_s);
    // Each step checks the axis as already shifted and stops at the first refusal, so one click
    // moves it 0 to 5 s.
    if (!allowed) break;
    axis.min += direction * kPageStepSeconds;
    axis.max += direction * kPageStepSeconds;
  }
  return axis;
}

double SnappedCursorTime(double t, double fs_hz) {
  const double grid = fs_hz / 1000.0;
  // With fs <= 0 there is no grid, so t is returned unchanged instead of dividing by zero.
  if (grid <= 0) return t;
  return std::nearbyint(t / grid) * grid;
}

}  // namespace vx::beatforge
