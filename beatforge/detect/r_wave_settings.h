#pragma once
// Settings of the R-peak detector (section "R-wave Detector") and the input
// conditioning that turns stored ECG samples into the detector's scale.
#include <cstdint>

namespace vx::beatforge {

// Time-like settings are in detector units: 2 per sample (ms at 500 Hz).
struct RWaveSettings {
  int constevnn = 9;    // a falling run is extended while its length is at most this (samples)
  int convalr = -1800;  // minimum level a falling run must start from (detector scale -4095..-1)
  int zak = 100;        // without a steep slope, accept only this long after the previous beat (units)
  int contime = 100;    // learning beats nearer than this + 2 are rejected; amplitude drops to 75 % after it (units)
  int constev = 64;     // sample budget of a run and of the follow-up after a beat (samples)
  double scale = 1.0;   // ECG scale factor
  int refst = 1;        // minimum run length of a candidate (samples)
};

// Field ranges of the settings dialog. "Const R" takes negative levels: the
// level it is compared with runs from -4095 (e = -2047) to -1 (e = 2047), so a
// non-negative value would reject every beat.
inline constexpr int kConstRMin = -4095;
inline constexpr int kConstRMax = -1;
inline constexpr int kDetectorFieldMin = 1;
inline constexpr int kDetectorFieldMax = 10000;
inline constexpr int kRefNoMin = 0;
inline constexpr double kScaleMin = 0.01;
inline constexpr double kScaleMax = 10000.0;

// How stored ECG samples become detector input.
struct EcgConditioning {
  bool invert = false;           // only the two binary formats invert here
  double calibration = 1.0;      // ECG calibration of the binary and RAW formats
  int zero_offset = 0;           // round("zero adj." x 4096 / 100) for the binary formats
};

// round(zero_adj_percent x 4096 / 100), the zero offset of the binary formats.
int ZeroOffsetFromPercent(double zero_adj_percent);

}  // namespace vx::beatforge
