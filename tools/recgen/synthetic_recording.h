#pragma once
// The synthetic recording (tools/synthetic) as the format writers take it:
// R peaks at known times, each beat's systolic and diastolic pressure known,
// a few event markers, and the channels in physical values (ECG in mV,
// pressure in mmHg, the other channels small sines) that the writers digitise.
#include <cstdint>
#include <string>
#include <vector>

namespace vx::recgen {

struct SyntheticParameters {
  double fs_hz = 500.0;
  double seconds = 20.0;
  int channel_count = 4;  // ECG and BP plus filler channels
  int ecg_channel = 1;    // 1-based
  int bp_channel = 2;
  double mean_rr_s = 0.8;
  double rr_swing_s = 0.05;  // slow sinusoidal modulation of the intervals (amplitude)
  double sbp_mmhg = 120.0;
  double dbp_mmhg = 80.0;
  double r_amplitude_mv = 1.5;
  int marker_count = 3;
};

struct SyntheticMarker {
  double time_s = 0.0;
  std::string label;
};

struct SyntheticRecording {
  double fs_hz = 0.0;
  int ecg_channel = 1;
  int bp_channel = 2;
  std::vector<std::vector<double>> channels;  // [channel][sample], physical units
  std::vector<int64_t> r_peak_samples;
  std::vector<double> r_peak_s;
  std::vector<double> beat_sbp_mmhg;  // pressure maximum after each R peak
  std::vector<double> beat_dbp_mmhg;  // diastolic pressure at each R peak
  std::vector<SyntheticMarker> markers;

  int64_t Frames() const { return channels.empty() ? 0 : static_cast<int64_t>(channels.front().size()); }
  const std::vector<double>& Ecg() const { return channels[ecg_channel - 1]; }
  const std::vector<double>& Bp() const { return channels[bp_channel - 1]; }
};

SyntheticRecording MakeSyntheticRecording(const SyntheticParameters& params);

}  // namespace vx::recgen
