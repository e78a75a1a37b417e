#include "tools/recgen/synthetic_recording.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vx::recgen {
namespace {

// ECG of one beat around its R peak: small P and T waves and a narrow R.
double BeatEcg(double t_from_r_s, double r_amplitude_mv) {
  auto gauss = [](double t, double centre, double width) {
    const double z = (t - centre) / width;
    return std::exp(-0.5 * z * z);
  };
  return r_amplitude_mv * gauss(t_from_r_s, 0.0, 0.008) + 0.15 * gauss(t_from_r_s, -0.16, 0.02) -
         0.1 * gauss(t_from_r_s, 0.03, 0.01) + 0.3 * gauss(t_from_r_s, 0.28, 0.05);
}

// Pressure shape over one beat: diastolic level at the R peak, a raised-cosine
// upstroke to the systolic value 0.2 s later, then a decay back to diastolic.
double BeatPressure(double t_from_r_s, double rr_s, double sbp, double dbp) {
  constexpr double kUpstroke = 0.2;
  if (t_from_r_s < 0) return dbp;
  if (t_from_r_s <= kUpstroke) return dbp + (sbp - dbp) * 0.5 * (1 - std::cos(std::numbers::pi * t_from_r_s / kUpstroke));
  const double fall = std::max(rr_s - kUpstroke, 1e-3);
  return dbp + (sbp - dbp) * 0.5 * (1 + std::cos(std::numbers::pi * std::min(1.0, (t_from_r_s - kUpstroke) / fall)));
}

}  // namespace

SyntheticRecording MakeSyntheticRecording(const SyntheticParameters& params) {
  SyntheticRecording rec;
  rec.fs_hz = params.fs_hz;
  rec.ecg_channel = params.ecg_channel;
  rec.bp_channel = params.bp_channel;
  const auto frames = static_cast<int64_t>(std::llround(params.seconds * params.fs_hz));
  rec.channels.assign(params.channel_count, std::vector<double>(frames, 0.0));

  // Beats on whole samples, so that the known peak is a sample index.
  double t = 0.5;
  int beat = 0;
  while (t < params.seconds - 0.5) {
    const auto sample = static_cast<int64_t>(std::llround(t * params.fs_hz));
    rec.r_peak_samples.push_back(sample);
    rec.r_peak_s.push_back(sample / params.fs_hz);
    // Pressures vary from beat to beat so that a shifted series is caught.
    rec.beat_sbp_mmhg.push_back(params.sbp_mmhg + 5.0 * std::sin(0.7 * beat));
    rec.beat_dbp_mmhg.push_back(params.dbp_mmhg + 3.0 * std::cos(0.5 * beat));
    t += params.mean_rr_s + params.rr_swing_s * std::sin(2 * std::numbers::pi * 0.25 * t);
    ++beat;
  }

  auto& ecg = rec.channels[params.ecg_channel - 1];
  auto& bp = rec.channels[params.bp_channel - 1];
  for (int64_t k = 0; k < frames; ++k) {
    const double time = k / params.fs_hz;
    // The beat whose R peak is the last at or before `time`.
    const auto next = std::upper_bound(rec.r_peak_samples.begin(), rec.r_peak_samples.end(), k);
    double value = 0.0;
    for (auto it = next == rec.r_peak_samples.begin() ? next : next - 1; it != rec.r_peak_samples.end() && it <= next; ++it)
      value += BeatEcg(time - *it / params.fs_hz, params.r_amplitude_mv);
    ecg[k] = value;
    if (next == rec.r_peak_samples.begin()) {
      bp[k] = rec.beat_dbp_mmhg.front();
      continue;
    }
    const size_t index = static_cast<size_t>(next - rec.r_peak_samples.begin()) - 1;
    const double rr_s = index + 1 < rec.r_peak_s.size() ? rec.r_peak_s[index + 1] - rec.r_peak_s[index] : params.mean_rr_s;
    const double next_dbp = index + 1 < rec.beat_dbp_mmhg.size() ? rec.beat_dbp_mmhg[index + 1] : rec.beat_dbp_mmhg[index];
    // Upstroke from this beat's diastolic value, decay to the next one's.
    const double since = time - rec.r_peak_s[index];
    bp[k] = since <= 0.2 ? BeatPressure(since, rr_s, rec.beat_sbp_mmhg[index], rec.beat_dbp_mmhg[index])
                         : BeatPressure(since, rr_s, rec.beat_sbp_mmhg[index], next_dbp);
  }
  for (int c = 0; c < params.channel_count; ++c) {
    if (c == params.ecg_channel - 1 || c == params.bp_channel - 1) continue;
    for (int64_t k = 0; k < frames; ++k) rec.channels[c][k] = 0.2 * std::sin(2 * std::numbers::pi * (c + 1) * k / params.fs_hz);
  }
  for (int m = 0; m < params.marker_count; ++m)
    rec.markers.push_back({(m + 1) * params.seconds / (params.marker_count + 1), "Event " + std::to_string(m + 1)});
  return rec;
}

}  // namespace vx::recgen
