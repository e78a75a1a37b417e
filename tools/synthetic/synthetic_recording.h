#pragma once
// The project's synthetic ECG and arterial pressure recording with known
// beats, for the tests, the benchmarks and the format writers of recgen. ECG
// counts: baseline 0, a triangular R wave (25 ms up, 25 ms
// down) of `r_amplitude`, a small P and T wave and a little noise. Pressure
// counts are mmHg x 1.024: diastolic until 20 ms after the R peak, a rise to
// the systolic value at 80 ms, then a decay that meets the diastolic value at
// the next R peak.
#include <cstdint>
#include <vector>

namespace vx::synthetic {

struct SyntheticPlan {
  double fs_hz = 1000;
  double duration_s = 60;
  double rr_s = 0.8;             // mean RR interval
  double rr_variation_s = 0.03;  // slow sinusoidal RR variation (amplitude)
  int r_amplitude = 1000;        // ECG counts
  double sbp_mmhg = 120;
  double dbp_mmhg = 80;
  double pressure_wave_mmhg = 5;  // slow sinusoidal pressure variation (amplitude)
  int noise_counts = 4;           // peak ECG noise
  unsigned seed = 1;
  std::vector<double> rr_list_s;  // when given, the first RR intervals (s), e.g. an early or a late beat
};

struct SyntheticRecording {
  std::vector<int16_t> ecg;
  std::vector<int16_t> bp;
  std::vector<int64_t> r_peaks;  // 0-based sample of each R peak
  std::vector<double> sbp_mmhg;  // true pressures of each beat
  std::vector<double> dbp_mmhg;
};

SyntheticRecording MakeSyntheticRecording(const SyntheticPlan& plan);

SyntheticPlan PlanAt(double fs_hz, double rr_s, double duration_s);

}  // namespace vx::synthetic
