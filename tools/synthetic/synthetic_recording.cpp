/*
 * Builds an ECG and an arterial pressure trace as 16-bit counts, one beat at a time, starting with
 * an R peak at 0.5 s. Each RR interval comes from the plan's list while it lasts, then from a slow
 * sinusoid. The ECG shapes of each beat are added to what earlier beats left. Pressure is
 * overwritten from each R peak to the next. The per-beat pressures are stored at the precision the
 * counts hold. After the beats the pressure is held, and seeded noise is added to the ECG last, so
 * one seed always gives the same recording.
 */
#include "tools/synthetic/synthetic_recording.h"

#include <cmath>
#include <numbers>
#include <random>

namespace vx::synthetic {
namespace {

// An unnormalised bell with a height of 1 at `centre_s`.
double Gaussian(double t_s, double centre_s, double sigma_s) {
  const double z = (t_s - centre_s) / sigma_s;
  return std::exp(-0.5 * z * z);
}

int16_t Sample(double value) { return static_cast<int16_t>(std::lround(value)); }

}  // namespace

SyntheticRecording MakeSyntheticRecording(const SyntheticPlan& plan) {
  SyntheticRecording rec;
  // Truncated: 60 s at 1000 Hz gives 60000 samples.
  const auto total = static_cast<int64_t>(plan.duration_s * plan.fs_hz);
  // Written straight into 16-bit samples: a day at 1000 Hz must fit in memory.
  rec.ecg.assign(static_cast<size_t>(total), 0);
  // Before the first R peak the pressure sits at the diastolic value, for example 80 × 1.024 =
  // 81.92, stored as 82.
  rec.bp.assign(static_cast<size_t>(total), Sample(plan.dbp_mmhg * 1.024));

  const double ramp_s = 0.025;
  double beat_s = 0.5;
  for (size_t beat = 0;; ++beat) {
    // With defaults the first interval is 0.8 + 0.03 × sin(2π × 0.5 / 10) ≈ 0.809 s.
    const double rr_s = beat < plan.rr_list_s.size()
                            ? plan.rr_list_s[beat]
                            : plan.rr_s + plan.rr_variation_s * std::sin(2 * std::numbers::pi * beat_s / 10.0);
    const auto peak = static_cast<int64_t>(std::lround(beat_s * plan.fs_hz));
    const auto next = static_cast<int64_t>(std::lround((beat_s + rr_s) * plan.fs_hz));
    // A beat is kept only if its whole cycle fits, so every stored R peak is followed by a
    // complete cycle.
    if (next >= total) break;
    const double wave = plan.pressure_wave_mmhg * std::sin(2 * std::numbers::pi * beat_s / 7.0);
    // The wave has a 7 s period, and the diastolic value moves by half as much as the systolic.
    const double sbp = plan.sbp_mmhg + wave, dbp = plan.dbp_mmhg + wave / 2;
    rec.r_peaks.push_back(peak);

    const double cycle_s = static_cast<double>(next - peak) / plan.fs_hz;
    const double decay_s = 0.2, top_s = 0.08, foot_s = 0.02;
    // The decay term's value at the next R peak; subtracting it and dividing by (1 - tail) makes
    // the decay end exactly at the diastolic value.
    const double tail = std::exp(-(cycle_s - top_s) / decay_s);
    // The ECG starts 0.3 s early to cover the P wave at -0.16 s, clipped to 0 for the first beat.
    // These samples overlap the previous beat's cycle, hence the addition.
    const auto from = std::max<int64_t>(0, peak - static_cast<int64_t>(0.3 * plan.fs_hz));
    for (int64_t k = from; k < next; ++k) {
      const double tau = static_cast<double>(k - peak) / plan.fs_hz;
      // Triangular R wave plus P and T waves, added to what the previous beat left.
      double value = 0;
      // A triangle of 25 ms each side: at 12.5 ms from the peak it is half of `r_amplitude`.
      if (std::fabs(tau) < ramp_s) value = plan.r_amplitude * (1.0 - std::fabs(tau) / ramp_s);
      value += 0.1 * plan.r_amplitude * Gaussian(tau, -0.16, 0.02);
      value += 0.2 * plan.r_amplitude * Gaussian(tau, 0.26, 0.04);
      auto& ecg = rec.ecg[static_cast<size_t>(k)];
      ecg = Sample(ecg + value);
      // Pressure is written only from this beat's R peak on, so the previous beat's decay before
      // it stays.
      if (k < peak) continue;
      double pressure = dbp;
      if (tau >= top_s)
        pressure = dbp + (sbp - dbp) * (std::exp(-(tau - top_s) / decay_s) - tail) / (1 - tail);
      else if (tau > foot_s)
        pressure = dbp + (sbp - dbp) * 0.5 * (1 - std::cos(std::numbers::pi * (tau - foot_s) / (top_s - foot_s)));
      // A half-cosine rise runs from 20 ms to 80 ms, reaching the systolic value. From there the
      // decay falls back to the diastolic value.
      rec.bp[static_cast<size_t>(k)] = Sample(pressure * 1.024);
    }
    // The true values are what the stored counts hold.
    rec.sbp_mmhg.push_back(std::lround(sbp * 1.024) / 1.024);
    rec.dbp_mmhg.push_back(std::lround(dbp * 1.024) / 1.024);
    beat_s += rr_s;
  }
  // After the last beat the pressure stays where it ended.
  if (!rec.r_peaks.empty()) {
    const auto last = static_cast<size_t>(static_cast<int64_t>(std::lround(beat_s * plan.fs_hz)));
    // `last` is the first sample after the final cycle; everything from it on repeats the last
    // value written.
    for (size_t k = last; k < rec.bp.size(); ++k) rec.bp[k] = rec.bp[last - 1];
  }

  if (plan.noise_counts > 0) {
    std::mt19937 random(plan.seed);
    std::uniform_int_distribution<int> noise(-plan.noise_counts, plan.noise_counts);
    // Uniform integer noise in [-noise_counts, noise_counts] is added to the ECG only; the
    // pressure stays noise-free.
    for (auto& sample : rec.ecg) sample = static_cast<int16_t>(sample + noise(random));
  }
  return rec;
}

// The other plan fields keep their defaults.
SyntheticPlan PlanAt(double fs_hz, double rr_s, double duration_s) {
  SyntheticPlan plan;
  plan.fs_hz = fs_hz;
  plan.rr_s = rr_s;
  plan.duration_s = duration_s;
  return plan;
}

}  // namespace vx::synthetic
