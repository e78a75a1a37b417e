#include "beatforge/detect/rr_work_file.h"

#include <cmath>

#include "common/number_format.h"

namespace vx::beatforge {

std::string DetectorLineFormatter::Line(double beat_time_units) {
  double rr_units = first_ ? 0 : beat_time_units - previous_units_;
  if (rr_units > kMaxRRUnits) rr_units = 0;
  first_ = false;
  previous_units_ = beat_time_units;

  std::string line = FormatFixed(beat_time_units / units_per_ms_, 0, 12);
  std::string rr = FormatFixed(std::nearbyint(rr_units) / units_per_ms_, 0, 6);
  if (rr.front() != ' ') line.push_back(' ');
  line += rr;
  return line;
}

}  // namespace vx::beatforge
