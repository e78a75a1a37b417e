/*
 * Measures systolic, diastolic and mean pressure for each beat. For every R peak taken from the RR
 * work lines, it copies a window of blood pressure samples around the peak, inverted about 2048.
 * BeatWindowSearch then finds the smallest and largest values, optionally smoothed, in the search
 * range. ComputePressureWindow sizes the window from the settings and the rate, RSampleAt maps a
 * line's time to a sample, and the extremes are scaled to mmHg.
 */
#include "beatforge/detect/pressure_detector.h"

#include <algorithm>
#include <cmath>

namespace vx::beatforge {
namespace {

constexpr double kBpZero = 2048.0;

// Searches one beat's window. `window` holds 2048 - sample at indexes 1..L
// (index 0 unused); returns the indexes of the pressure maximum and minimum.
class BeatWindowSearch {
 public:
  // A smooth of 1 or 2 gives half-width 0, meaning no smoothing; 5 gives 2 and 99 gives 49.
  BeatWindowSearch(const PressureWindowGeometry& geometry, int smooth)
      : geometry_(geometry), half_width_(smooth >= 3 ? smooth / 2 : 0) {}

  // Smoothed value at `i`; the edges that the average cannot cover keep the
  // raw value.
  double Smoothed(std::span<const double> window, int i) const {
    const int h = half_width_;
    // The average at i reads window[i - h + 1 .. i + h]. i >= h keeps the lower end at 1 or above,
    // since index 0 is unused, and i <= length - h keeps the upper end inside the window.
    if (h == 0 || i < h || i > geometry_.length - h) return window[i];
    return TriangularAverage(window, i, h);
  }

  struct Extremes {
    double systolic_value = 0, diastolic_value = 0;
  };
  Extremes Find(std::span<const double> window) const {
    // Index 0 holds no sample, so a begin of 0 starts at 1, and the end is clipped to the window
    // length. With the defaults at 1000 Hz the range is 150..270.
    const int first = std::max(geometry_.begin, 1);
    const int last = std::min(geometry_.begin + geometry_.width, geometry_.length);
    double smallest = 60000, largest = 0;
    // The smallest value is the systolic one because the window holds 2048 - sample. The strict
    // comparisons below keep the first of several equal extremes.
    Extremes found{Smoothed(window, first), Smoothed(window, first)};
    for (int i = first; i <= last; ++i) {
      const double value = Smoothed(window, i);
      if (value < smallest) {
        smallest = value;
        found.systolic_value = value;
      }
      if (value > largest) {
        largest = value;
        found.diastolic_value = value;
      }
    }
    return found;
  }

 private:
  PressureWindowGeometry geometry_;
  int half_width_;
};

}  // namespace

double TriangularAverage(std::span<const double> values, int i, int h) {
  double sum = 0, weights = 0;
  // Weights run from 1/h at both ends to 1 at j = i. For h = 2 they are 0.5, 1, 0.5 over i - 1 ..
  // i + 1, because the weight at j = i + 2 is 0.
  for (int j = i - h + 1; j <= i + h; ++j) {
    const double w = static_cast<double>(h - std::abs(i - j)) / h;
    sum += w * values[j];
    weights += w;
  }
  return sum / weights;
}

PressureWindowGeometry ComputePressureWindow(const PressureSettings& settings, double fs_hz) {
  PressureWindowGeometry g;
  // At 360 Hz with 600 and 550 ms: B = 216, W = 198, L = 432 and H = 216.
  g.begin = static_cast<int>(std::nearbyint(settings.sbp_const_ms * fs_hz / 1000.0));
  g.width = static_cast<int>(std::nearbyint(settings.dbp_const_ms * fs_hz / 1000.0));
  g.length = 2 * std::max(g.begin, g.width);
  g.half = g.length / 2;
  return g;
}

int64_t RSampleAt(double time_ms, double fs_hz) {
  // Rounds in units of half a sample, then halves with truncation. For 1003 ms at 360 Hz,
  // round(722.16) = 722 and div 2 gives 361.
  return static_cast<int64_t>(std::nearbyint(time_ms * fs_hz / 500.0)) / 2;
}

std::vector<BeatPressure> DetectBeatPressures(std::span<const int16_t> bp_samples, std::span<const RRWorkLine> rr_lines,
                                              double fs_hz, const PressureSettings& settings) {
  std::vector<BeatPressure> beats;
  const auto nonzero =
      std::count_if(rr_lines.begin(), rr_lines.end(), [](const RRWorkLine& line) { return line.rr_ms != 0; });
  // The last nonzero RR line gets no beat, so n nonzero lines give n - 1 beats.
  const int64_t beat_count = nonzero - 1;
  if (beat_count <= 0 || bp_samples.empty()) return beats;
  beats.reserve(static_cast<size_t>(beat_count));

  const PressureWindowGeometry geometry = ComputePressureWindow(settings, fs_hz);
  const BeatWindowSearch search(geometry, settings.smooth);
  std::vector<double> window(static_cast<size_t>(geometry.length) + 1, 0.0);
  const auto sample_count = static_cast<int64_t>(bp_samples.size());
  // Converts counts to mmHg as 2 x calibration x 1000 / 2048, which is 0.9765625 at calibration 1.
  const long double mmhg_per_count = 2.0L * settings.bp_calibration * 1000.0L / 2048.0L;

  // Only the RR-0 lines ahead of the first nonzero one are skipped. The loop then walks
  // consecutive lines, so a later RR-0 line is also measured, while beat_count, which counts only
  // nonzero lines, limits how many are measured.
  size_t line = 0;
  while (line < rr_lines.size() && rr_lines[line].rr_ms == 0) ++line;
  for (int64_t beat = 0; beat < beat_count && line < rr_lines.size(); ++beat, ++line) {
    const int64_t r = RSampleAt(rr_lines[line].time_ms, fs_hz);
    const int64_t first_sample = r - geometry.half + 1;  // 1-based
    // The first window reaching past the last sample stops the loop, and no later line is tried.
    if (r + geometry.half > sample_count) break;
    for (int i = 1; i <= geometry.length; ++i) {
      // Positions before sample 1 take sample 1, so a peak near the start repeats the first
      // sample.
      const int64_t at = std::max<int64_t>(first_sample + i - 1, 1) - 1;
      window[static_cast<size_t>(i)] = kBpZero - bp_samples[static_cast<size_t>(at)];
    }
    const auto extremes = search.Find(window);

    BeatPressure out;
    out.r_sample = r;
    // Converts back to milliseconds through the 2-per-sample units: r = 1000 at 1000 Hz gives 2000
    // / 2 = 1000 ms.
    out.time_ms = std::nearbyint(2.0 * static_cast<double>(r) / (fs_hz / 500.0));
    out.rr_ms = rr_lines[line].rr_ms;
    out.sbp = mmhg_per_count * (kBpZero - extremes.systolic_value);
    out.dbp = mmhg_per_count * (kBpZero - extremes.diastolic_value);
    // A third of the pulse pressure above the diastolic.
    out.mbp = (out.sbp - out.dbp) / 3.0L + out.dbp;
    beats.push_back(out);
  }
  return beats;
}

}  // namespace vx::beatforge
