#pragma once
// Pressure detector: systolic, diastolic and mean pressure of every beat from
// the blood pressure samples, in a search window placed after the beat's R peak.
//
// Window geometry (samples): B = round("SBPconst" x fs / 1000), W =
// round("DBPconst" x fs / 1000), window length L = 2 max(B, W), half H = L / 2.
// The window holds samples r - H + 1 .. r + H around the R sample r (1-based),
// each stored as 2048 - sample, so the R peak sits at window index H and the
// search covers indexes B .. B + W: with the defaults (150, 120 ms) from the R
// peak to 120 ms after it. "smooth" m >= 3 applies a triangular average of
// half-width m / 2 before the search; below 3 the raw samples are searched.
// SBP and DBP are the first extreme of the searched range converted with
// 2 x calibration x (2048 - value) x 1000 / 2048 mmHg; MBP = DBP + (SBP - DBP) / 3.
//
// Every R peak but the last gets a beat; a window reaching past the end of the
// samples ends the detection. Samples before the first one are taken as the
// first sample.
#include <cstdint>
#include <span>
#include <vector>

#include "beatforge/detect/rr_list.h"

namespace vx::beatforge {

struct PressureSettings {
  int sbp_const_ms = 150;       // "SBPconst": start of the search window
  int dbp_const_ms = 120;       // "DBPconst": width of the search window
  int smooth = 1;               // "smooth": triangular smoothing width, samples (< 3: none)
  double bp_calibration = 1.0;  // BP calibration of the binary and RAW formats
};

struct PressureWindowGeometry {
  int begin = 0;   // B, samples
  int width = 0;   // W, samples
  int length = 0;  // L, samples
  int half = 0;    // H, samples
};
PressureWindowGeometry ComputePressureWindow(const PressureSettings& settings, double fs_hz);

struct BeatPressure {
  int64_t r_sample = 0;                   // 1-based sample number of the R peak
  double time_ms = 0;                     // round(2 r / (fs / 500))
  double rr_ms = 0;                       // as read from the RR work file
  long double sbp = 0, mbp = 0, dbp = 0;  // mmHg
};

// The "smooth" average at index i with half-width h >= 1: weights (h - |i - j|) / h
// over j = i - h + 1 .. i + h, all of which must lie in `values`.
double TriangularAverage(std::span<const double> values, int i, int h);

// The 1-based sample at `time_ms`: round(t x fs / 500) div 2.
int64_t RSampleAt(double time_ms, double fs_hz);

// Pressures of the beats listed in `rr_lines` (the RR work file); lines with
// RR 0 before the first nonzero one are skipped, and the last R peak gets none.
std::vector<BeatPressure> DetectBeatPressures(std::span<const int16_t> bp_samples, std::span<const RRWorkLine> rr_lines,
                                              double fs_hz, const PressureSettings& settings);

}  // namespace vx::beatforge
