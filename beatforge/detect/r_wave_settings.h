#pragma once
// Settings of the R-peak detector (section "R-wave Detector") and the input
// conditioning that turns stored ECG samples into the detector's scale.
#include <cstdint>
#include <string_view>

namespace vx::beatforge {

// Which R-peak detector scans the ECG: the slope-and-amplitude detector, or
// the QRS detector for human ECG (qrs_detector.h).
enum class RPeakMethod { kSlope, kQrs };

// Time-like settings are in detector units: 2 per sample (ms at 500 Hz).
struct RWaveSettings {
  RPeakMethod method = RPeakMethod::kSlope;
  int constevnn = 9;    // a falling run is extended while its length is at most this (samples)
  int convalr = -1800;  // minimum level a falling run must start from (detector scale -4095..-1)
  int zak = 100;        // without a steep slope, accept only this long after the previous beat (units)
  int contime = 100;    // learning beats nearer than this + 2 are rejected; amplitude drops to 75 % after it (units)
  int constev = 64;     // sample budget of a run and of the follow-up after a beat (samples)
  double scale = 1.0;   // ECG scale factor
  int refst = 1;        // minimum run length of a candidate (samples)
};

// Ranges of the detector fields of the settings dialog. "Const R" takes the
// negative levels it is compared with, -4095 (e = -2047) to -1 (e = 2047); a
// level of 0 or more would reject every beat. "Const No2" is not tied to
// "Const NN": a budget that a run uses up only makes such runs ineligible.
struct DetectorFieldRange {
  std::string_view label;
  double min, max;
  int decimals;
};
inline constexpr DetectorFieldRange kDetectorFieldRanges[] = {
    {"Const NN", 1, 10000, 0},   {"Const R", -4095, -1, 0}, {"Const RR", 1, 10000, 0}, {"Const Time2", 1, 10000, 0},
    {"Const No2", 1, 10000, 0},  {"Scale", 0.01, 10000, 1}, {"Ref No", 0, 10000, 0},   {"Det. begin", 1, 10000, 0},
    {"Det. width", 1, 10000, 0}, {"BP Smooth:", 1, 100, 0},
};

// How stored ECG samples become detector input.
struct EcgConditioning {
  bool invert = false;       // only the two binary formats invert here
  double calibration = 1.0;  // ECG calibration of the binary and RAW formats
  int zero_offset = 0;       // round("zero adj." x 4096 / 100) for the binary formats
};

// round(zero_adj_percent x 4096 / 100), the zero offset of the binary formats.
int ZeroOffsetFromPercent(double zero_adj_percent);

}  // namespace vx::beatforge
