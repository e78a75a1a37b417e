#include "tools/recgen/synthetic_recording.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synthetic/synthetic_recording.h"

namespace vx::recgen {
namespace {

// The generator's ECG counts per R wave and its pressure counts per mmHg.
constexpr int kRAmplitudeCounts = 1000;
constexpr double kPressureCountsPerMmHg = 1.024;
// The last half second holds no beat, so that the last R peak's pressure
// pulse is whole in every format.
constexpr double kQuietEndS = 0.5;

}  // namespace

SyntheticRecording MakeSyntheticRecording(const SyntheticParameters& params) {
  synthetic::SyntheticPlan plan;
  plan.fs_hz = params.fs_hz;
  plan.duration_s = params.seconds - kQuietEndS;
  plan.rr_s = params.mean_rr_s;
  plan.rr_variation_s = params.rr_swing_s;
  plan.sbp_mmhg = params.sbp_mmhg;
  plan.dbp_mmhg = params.dbp_mmhg;
  plan.r_amplitude = kRAmplitudeCounts;
  const synthetic::SyntheticRecording counts = synthetic::MakeSyntheticRecording(plan);

  SyntheticRecording rec;
  rec.fs_hz = params.fs_hz;
  rec.ecg_channel = params.ecg_channel;
  rec.bp_channel = params.bp_channel;
  const auto frames = static_cast<int64_t>(std::llround(params.seconds * params.fs_hz));
  rec.channels.assign(params.channel_count, std::vector<double>(frames, 0.0));
  const double mv_per_count = params.r_amplitude_mv / kRAmplitudeCounts;
  auto& ecg = rec.channels[params.ecg_channel - 1];
  auto& bp = rec.channels[params.bp_channel - 1];
  // After the generated part the ECG rests at 0 and the pressure where it ended.
  const auto generated = std::min<int64_t>(frames, static_cast<int64_t>(counts.ecg.size()));
  for (int64_t k = 0; k < frames; ++k) {
    ecg[k] = k < generated ? counts.ecg[k] * mv_per_count : 0.0;
    bp[k] = generated == 0 ? params.dbp_mmhg : counts.bp[std::min(k, generated - 1)] / kPressureCountsPerMmHg;
  }
  rec.r_peak_samples = counts.r_peaks;
  for (int64_t sample : counts.r_peaks) rec.r_peak_s.push_back(sample / params.fs_hz);
  rec.beat_sbp_mmhg = counts.sbp_mmhg;
  rec.beat_dbp_mmhg = counts.dbp_mmhg;

  for (int c = 0; c < params.channel_count; ++c) {
    if (c == params.ecg_channel - 1 || c == params.bp_channel - 1) continue;
    for (int64_t k = 0; k < frames; ++k)
      rec.channels[c][k] = 0.2 * std::sin(2 * std::numbers::pi * (c + 1) * k / params.fs_hz);
  }
  for (int m = 0; m < params.marker_count; ++m)
    rec.markers.push_back({(m + 1) * params.seconds / (params.marker_count + 1), "Event " + std::to_string(m + 1)});
  return rec;
}

}  // namespace vx::recgen
