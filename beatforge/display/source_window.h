#pragma once
// The source graph's window of raw samples around the cursor time, its Y
// range, its zoom and its paging. Times in s, sample numbers from 0.
#include <cstdint>

namespace vx::beatforge {

// Limits of the two window lengths (whole seconds) and their defaults.
inline constexpr int kEditorWindowMin = 1, kEditorWindowMax = 20, kEditorWindowDefault = 4;
inline constexpr int kViewerWindowMin = 2, kViewerWindowMax = 60, kViewerWindowDefault = 10;
inline constexpr int kZoomMin = 100, kZoomMax = 300;
// The store's sample range, which "Full Range" shows.
inline constexpr double kFullRangeMin = -2048, kFullRangeMax = 2048;

// A stored value outside the limits (an old or damaged layout) gives the default.
int EditorWindowSecondsOf(int stored);
int ViewerWindowSecondsOf(int stored);
int ZoomPercentOf(int stored);

// Samples first .. first + length (length + 1 samples).
struct SourceWindow {
  int64_t first = 0;
  int64_t length = 0;
  int64_t Last() const { return first + length; }
  int64_t Center() const { return first + length / 2; }
};

// n = round(fs x W); s = round(t x fs) - n div 2, not below 0 (so that the
// first seconds of a recording can be shown), and pulled back so that the
// window ends on the last of `sample_count` samples at the latest. A recording
// shorter than the window gives all its samples.
SourceWindow SourceWindowAround(double cursor_time_s, double fs_hz, double window_seconds, int64_t sample_count);

struct AxisRange {
  double min = 0, max = 0;
  double Center() const { return (min + max) / 2; }
  double Width() const { return max - min; }
};

// Full range: -2048..2048 (`full_min`..`full_max` for other units). Auto
// scale: lo = min - (max - min)/20, hi = max + (max - lo)/20; a flat window
// gets one unit above and below.
AxisRange FullRange(double full_min = kFullRangeMin, double full_max = kFullRangeMax);
AxisRange AutoScaleRange(double min_value, double max_value);

// The bottom axis narrowed around its middle to 100/zoom_percent of its width.
AxisRange ZoomedAxis(AxisRange axis, int zoom_percent);

// "<<" works while the axis starts after the first R peak, ">>" while it ends
// before the last one.
bool CanPageBack(const AxisRange& axis, double first_peak_s);
bool CanPageForward(const AxisRange& axis, double last_peak_s);
inline constexpr int kPageSteps = 5;
inline constexpr double kPageStepSeconds = 1.0;
// The axis after one click: up to five 1-s steps, each taken only while its
// rule allows it. `direction` is -1 ("<<") or +1 (">>").
AxisRange PagedAxis(AxisRange axis, int direction, double first_peak_s, double last_peak_s);

// The cursor on the grid of fs/1000 s: round(t / (fs/1000)) x (fs/1000).
double SnappedCursorTime(double t, double fs_hz);

}  // namespace vx::beatforge
