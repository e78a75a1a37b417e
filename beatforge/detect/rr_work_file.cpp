#include "beatforge/detect/rr_work_file.h"

#include <cmath>

#include "common/number_format.h"

namespace vx::beatforge {

std::string DetectorLineFormatter::Line(double beat_time_units) {
  // The RR is the difference of the rounded times, so that the running sum of
  // the RR never walks away from the times.
  const double time_ms = std::round(beat_time_units / units_per_ms_);
  const bool gap = first_ || beat_time_units - previous_units_ > kMaxRRUnits;
  const double rr_ms = gap ? 0 : time_ms - previous_ms_;
  first_ = false;
  previous_units_ = beat_time_units;
  previous_ms_ = time_ms;

  std::string line = FormatFixed(time_ms, 0, 12);
  std::string rr = FormatFixed(rr_ms, 0, 6);
  if (rr.front() != ' ') line.push_back(' ');
  line += rr;
  return line;
}

}  // namespace vx::beatforge
