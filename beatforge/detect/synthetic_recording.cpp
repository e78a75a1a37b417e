/*
 * Builds an ECG and BP recording whose beat positions and pressures are known in advance. Beats
 * start at 0.5 s. Each RR varies on a 10 s sine and the pressure on a 7 s sine. Each beat adds a
 * triangular R wave with P and T bumps to the ECG and writes one pressure pulse from its peak up
 * to the next beat. Afterwards noise is added and every value is rounded to int16 counts, with
 * pressure at 1.024 counts per mmHg.
 */
#include "beatforge/detect/synthetic_recording.h"

#include <cmath>
#include <numbers>
#include <random>

namespace vx::beatforge {
namespace {

double Gaussian(double t_s, double centre_s, double sigma_s) {
  const double z = (t_s - centre_s) / sigma_s;
  return std::exp(-0.5 * z * z);
}

int16_t Sample(double value) { return static_cast<int16_t>(std::lround(value)); }

}  // namespace

SyntheticRecording MakeSyntheticRecording(const SyntheticPlan& plan) {
  SyntheticRecording rec;
  const auto total = static_cast<int64_t>(plan.duration_s * plan.fs_hz);
  std::vector<double> ecg(static_cast<size_t>(total), 0.0);
  std::vector<double> bp(static_cast<size_t>(total), 0.0);

  const double ramp_s = 0.025;
  double beat_s = 0.5;
  while (true) {
    const double rr_s = plan.rr_s + plan.rr_variation_s * std::sin(2 * std::numbers::pi * beat_s / 10.0);
    const auto peak = static_cast<int64_t>(std::lround(beat_s * plan.fs_hz));
    const auto next = static_cast<int64_t>(std::lround((beat_s + rr_s) * plan.fs_hz));
    // A beat is kept only when the next one also starts inside the recording, so every recorded
    // peak has a complete pressure cycle after it.
    if (next >= total) break;
    const double wave = plan.pressure_wave_mmhg * std::sin(2 * std::numbers::pi * beat_s / 7.0);
    const double sbp = plan.sbp_mmhg + wave, dbp = plan.dbp_mmhg + wave / 2;
    rec.r_peaks.push_back(peak);

    const double cycle_s = static_cast<double>(next - peak) / plan.fs_hz;
    const double decay_s = 0.2, top_s = 0.08, foot_s = 0.02;
    // tail is the decay value at the next beat. Subtracting it and dividing by (1 - tail) makes
    // the decay start at sbp at top_s and fall to dbp at the next beat.
    const double tail = std::exp(-(cycle_s - top_s) / decay_s);
    // Drawing starts 0.3 s before the peak so that the P wave at -0.16 s fits. The ECG is added
    // with +=, so it may overlap the previous beat's T wave.
    const auto from = std::max<int64_t>(0, peak - static_cast<int64_t>(0.3 * plan.fs_hz));
    for (int64_t k = from; k < next; ++k) {
      const double tau = static_cast<double>(k - peak) / plan.fs_hz;
      // Triangular R wave plus P and T waves.
      double value = 0;
      if (std::fabs(tau) < ramp_s) value = plan.r_amplitude * (1.0 - std::fabs(tau) / ramp_s);
      value += 0.1 * plan.r_amplitude * Gaussian(tau, -0.16, 0.02);
      value += 0.2 * plan.r_amplitude * Gaussian(tau, 0.26, 0.04);
      ecg[static_cast<size_t>(k)] += value;
      // Samples before the peak belong to the previous cycle's pressure, so pressure is written
      // only from the peak on.
      if (k < peak) continue;
      double pressure = dbp;
      if (tau >= top_s)
        pressure = dbp + (sbp - dbp) * (std::exp(-(tau - top_s) / decay_s) - tail) / (1 - tail);
      else if (tau > foot_s)
        pressure = dbp + (sbp - dbp) * 0.5 * (1 - std::cos(std::numbers::pi * (tau - foot_s) / (top_s - foot_s)));
      bp[static_cast<size_t>(k)] = pressure;
    }
    // The true values are what the stored counts hold.
    rec.sbp_mmhg.push_back(std::lround(sbp * 1.024) / 1.024);
    // Example: dbp 80 mmHg becomes 81.92, rounded to 82 counts, and is stored as 80.078 mmHg, the
    // same rounding the BP samples get below.
    rec.dbp_mmhg.push_back(std::lround(dbp * 1.024) / 1.024);
    beat_s += rr_s;
  }

  std::mt19937 random(plan.seed);
  std::uniform_int_distribution<int> noise(-plan.noise_counts, plan.noise_counts);
  rec.ecg.resize(ecg.size());
  rec.bp.resize(bp.size());
  double last_pressure = plan.dbp_mmhg;
  for (size_t k = 0; k < ecg.size(); ++k) {
    // A noise value is drawn only when noise_counts > 0. For a given seed the output is always the
    // same.
    rec.ecg[k] = Sample(ecg[k] + (plan.noise_counts > 0 ? noise(random) : 0));
    // Samples that no beat wrote are still 0. They take the last written pressure, starting from
    // plan.dbp_mmhg, so the start and the tail after the last beat are flat instead of zero.
    if (bp[k] != 0) last_pressure = bp[k];
    rec.bp[k] = Sample(last_pressure * 1.024);
  }
  return rec;
}

}  // namespace vx::beatforge
