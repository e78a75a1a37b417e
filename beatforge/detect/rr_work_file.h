#pragma once
// The R-peak detector's lines of the RR work file: the beat time in ms
// right-aligned in 12 characters, then the RR in ms right-aligned in 6, both
// without decimals. The time is round(units / (fs / 500)), i.e. round(sample x
// 1000 / fs) for the 1-based sample of the beat; the RR is the difference of
// two such times, so that times summed from RR values never drift.
//
// The RR is 0 for the first beat and for gaps over 32767 units. At sampling
// rates below 500 Hz an RR can fill all 6 characters; a blank is then put
// before it so that the two numbers never run together.
#include <string>

namespace vx::beatforge {

inline constexpr double kMaxRRUnits = 32767;

class DetectorLineFormatter {
 public:
  explicit DetectorLineFormatter(double fs_hz) : units_per_ms_(fs_hz / 500.0) {}

  // The line of the next beat (time in detector units).
  std::string Line(double beat_time_units);

 private:
  double units_per_ms_;
  bool first_ = true;
  double previous_units_ = 0;
  double previous_ms_ = 0;
};

}  // namespace vx::beatforge
