/*
 * Computes the shown range after wheel notches as a pure function of the shown range, the mouse
 * time and the record. It leaves applying the result, or unzooming on nullopt, to the caller.
 */
#include "varlab/store/wheel_zoom.h"

#include <algorithm>
#include <cmath>

namespace vx::varlab {

std::optional<TimeRange> WheelZoomRange(const TimeRange& shown, double at_s, double notches, double record_duration_s,
                                        double sample_step_s) {
  const double width = shown.max_s - shown.min_s;
  if (width <= 0 || record_duration_s <= 0) return std::nullopt;
  // Twenty samples at 0.1 s give 2 s, but never more than the whole record.
  const double narrowest = std::min(record_duration_s, kWheelZoomMinSamples * sample_step_s);
  const double new_width = std::clamp(width * std::pow(kWheelZoomFactor, notches), narrowest, record_duration_s);
  // A range as wide as the record is the whole record, so it is reported as nullopt.
  if (new_width >= record_duration_s) return std::nullopt;
  const double at = std::clamp(at_s, shown.min_s, shown.max_s);
  // The time under the mouse keeps its place in the range.
  double min_s = at - (at - shown.min_s) * new_width / width;
  // The range is moved back inside the record: 500 to 600 s widened to 195.3125 s at 600 s starts
  // at 600 - 195.3125 = 404.6875.
  min_s = std::clamp(min_s, 0.0, record_duration_s - new_width);
  return TimeRange{min_s, min_s + new_width};
}

}  // namespace vx::varlab
