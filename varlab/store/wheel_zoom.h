#pragma once
// Zooming the time axis with the mouse wheel: each notch in narrows the shown
// range by kWheelZoomFactor around the time under the mouse, which stays
// under the mouse; each notch out widens it again. The result is a zoom like
// any other: the analysis window is the shown range.
#include <optional>

namespace vx::varlab {

inline constexpr double kWheelZoomFactor = 0.8;
// The narrowest range a wheel zoom shows, in samples.
inline constexpr double kWheelZoomMinSamples = 20;

struct TimeRange {
  double min_s = 0, max_s = 0;
};

// The shown range after `notches` notches (positive: in) at `at_s`; nullopt
// when it reaches the whole record, which is an unzoom.
std::optional<TimeRange> WheelZoomRange(const TimeRange& shown, double at_s, double notches, double record_duration_s,
                                        double sample_step_s);

}  // namespace vx::varlab
