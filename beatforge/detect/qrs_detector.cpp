/*
 * Streams ECG samples through a high-pass and a low-pass biquad and squares the output. It keeps
 * running sums of that energy over a QRS-wide and a beat-wide window, both centred on the same
 * earlier sample. While the QRS average exceeds the beat average plus a fraction of the mean
 * energy, a block is open. CloseBlock picks the R peak from the raw ECG of a wide enough block and
 * holds it. Emit writes the held peak once the refractory time has passed or Finish ends the
 * stream. Both rings have power-of-two sizes so that indexes wrap with a mask.
 */
#include "beatforge/detect/qrs_detector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace vx::beatforge {
namespace {

constexpr double kHighPassHz = 8;
constexpr double kLowPassHz = 20;
constexpr double kQrsWindowMs = 97;    // W1
constexpr double kBeatWindowMs = 611;  // W2
constexpr double kBeta = 0.08;
constexpr double kLagMs = 40;  // filter delay and QRS onset before the block
constexpr double kRefractoryMs = 200;
constexpr double kMaxBlockMs = 1000;
constexpr double kSettleS = 10;  // time constant of the mean energy
constexpr int64_t kResumEvery = 1 << 16;

// Second-order Butterworth sections by the bilinear transform (Q = 1/sqrt 2).
template <typename Biquad>
Biquad Butterworth(double corner_hz, double fs_hz, bool high_pass) {
  const double w0 = 2 * std::numbers::pi * corner_hz / fs_hz;
  const double alpha = std::sin(w0) / std::numbers::sqrt2;
  const double c = std::cos(w0);
  const double a0 = 1 + alpha;
  Biquad q;
  q.b0 = (high_pass ? (1 + c) / 2 : (1 - c) / 2) / a0;
  q.b1 = (high_pass ? -(1 + c) : 1 - c) / a0;
  q.b2 = q.b0;
  q.a1 = -2 * c / a0;
  q.a2 = (1 - alpha) / a0;
  return q;
}

// Gives half a window in samples, at least 1. For 97 ms at 360 Hz, round(17.46) = 17, a window of
// 35 samples.
int HalfWindow(double ms, double fs_hz) { return std::max(1, static_cast<int>(std::lround(ms * fs_hz / 1000 / 2))); }

// Gives the mask of a power-of-two ring with at least at_least slots: 70 gives 128 slots and mask
// 127.
int64_t RingMask(int64_t at_least) { return static_cast<int64_t>(std::bit_ceil(static_cast<uint64_t>(at_least))) - 1; }

}  // namespace

QrsDetector::QrsDetector(double fs_hz)
    // Below 125 Hz the corners move down with the Nyquist frequency, so the
    // filter stays stable at any rate.
    : high_pass_(Butterworth<Biquad>(std::min(kHighPassHz, 0.16 * fs_hz), fs_hz, true)),
      low_pass_(Butterworth<Biquad>(std::min(kLowPassHz, 0.4 * fs_hz), fs_hz, false)),
      half_qrs_(HalfWindow(kQrsWindowMs, fs_hz)),
      half_beat_(HalfWindow(kBeatWindowMs, fs_hz)),
      lag_(static_cast<int>(std::lround(kLagMs * fs_hz / 1000))),
      refractory_(static_cast<int>(std::lround(kRefractoryMs * fs_hz / 1000))),
      max_block_(static_cast<int>(std::lround(kMaxBlockMs * fs_hz / 1000))),
      settle_samples_(kSettleS * fs_hz) {
  // The beat-window update reads the energy w_beat samples back before overwriting the newest
  // slot, so the ring needs w_beat + 1 slots.
  energy_mask_ = RingMask(2 * half_beat_ + 2);
  energy_.assign(static_cast<size_t>(energy_mask_ + 1), 0.0);
  // When a block closes, half_beat_ samples behind the newest one, the raw ring must still hold
  // the sample lag_ before the block's first sample, for blocks up to max_block_ long.
  raw_mask_ = RingMask(half_beat_ + max_block_ + lag_ + 2);
  raw_.assign(static_cast<size_t>(raw_mask_ + 1), 0);
}

void QrsDetector::ProcessBlock(std::span<const int16_t> block, std::vector<double>& beat_times_units) {
  if (samples_seen_ == 0 && !block.empty()) first_sample_ = block.front();
  const int w_qrs = 2 * half_qrs_ + 1, w_beat = 2 * half_beat_ + 1;
  for (const int16_t sample : block) {
    // Starting from the first sample spares the filter the step from zero.
    const double y = low_pass_.Step(high_pass_.Step(static_cast<double>(sample - first_sample_)));
    const double e = y * y;
    raw_[static_cast<size_t>(samples_seen_ & raw_mask_)] = sample;
    // The beat sum adds the new energy and drops the one w_beat samples back. Slots not yet
    // written hold 0, so the start of the stream needs no special case.
    sum_beat_ += e - energy_[static_cast<size_t>((samples_seen_ - w_beat) & energy_mask_)];
    energy_[static_cast<size_t>(samples_seen_ & energy_mask_)] = e;
    // Both windows are centred on sample c = n - half_beat.
    const int64_t c = samples_seen_ - half_beat_;
    // The QRS sum centred on c takes in c + half_qrs and drops c - half_qrs - 1. Both are already
    // in the ring because c + half_qrs <= n.
    sum_qrs_ += energy_[static_cast<size_t>((c + half_qrs_) & energy_mask_)] -
                energy_[static_cast<size_t>((c - half_qrs_ - 1) & energy_mask_)];
    // A plain running mean for the first settle_samples_ samples, then an exponential average with
    // weight 1 / settle_samples_, which is 3600 samples at 360 Hz.
    const double k = static_cast<double>(samples_seen_) < settle_samples_ ? 1.0 / static_cast<double>(samples_seen_ + 1)
                                                                          : 1.0 / settle_samples_;
    mean_energy_ += (e - mean_energy_) * k;
    ++samples_seen_;
    // Every 65536 samples both sums are rebuilt from the ring.
    if ((samples_seen_ & (kResumEvery - 1)) == 0) RecomputeSums();
    // Until half_beat_ samples have passed, the centre c lies before the first sample and no
    // decision is taken.
    if (c < 0) continue;

    // MA_qrs > MA_beat + beta x mean, without divisions.
    const bool inside = sum_qrs_ * w_beat > sum_beat_ * w_qrs + kBeta * mean_energy_ * w_qrs * w_beat;
    if (inside && !in_block_) {
      in_block_ = true;
      block_first_ = c;
    } else if (!inside && in_block_) {
      in_block_ = false;
      // The block ends at the sample just before the first one outside it.
      CloseBlock(block_first_, c - 1, beat_times_units);
    }
    // A held peak is written once the centre, minus the lag, is a refractory period past it and no
    // open block could still replace it.
    if (holding_ && c - lag_ - held_sample_ >= refractory_ && !in_block_) Emit(beat_times_units);
  }
}

void QrsDetector::CloseBlock(int64_t first, int64_t last, std::vector<double>& beat_times_units) {
  const int64_t width = last - first + 1;
  // Blocks narrower than the QRS window or longer than max_block_ give no peak. At 360 Hz that
  // means narrower than 35 samples or longer than 360.
  if (width < 2 * half_qrs_ + 1 || width > max_block_) return;
  const int64_t from = std::max<int64_t>(0, first - lag_);
  const double at_from = raw_[static_cast<size_t>(from & raw_mask_)];
  const double at_last = raw_[static_cast<size_t>(last & raw_mask_)];
  // The baseline runs from the raw sample lag_ before the block to the block's last sample. The
  // peak is the sample farthest from this line.
  const double slope = (at_last - at_from) / static_cast<double>(std::max<int64_t>(1, last - from));
  int64_t peak = from;
  double deflection = -1;
  for (int64_t i = from; i <= last; ++i) {
    const double d =
        std::abs(raw_[static_cast<size_t>(i & raw_mask_)] - (at_from + slope * static_cast<double>(i - from)));
    if (d > deflection) {
      deflection = d;
      peak = i;
    }
  }
  // Within the refractory period of the held peak only the larger deflection is kept, and the hold
  // keeps its place in the stream.
  if (holding_ && peak - held_sample_ < refractory_) {
    if (deflection > held_deflection_) {
      held_sample_ = peak;
      held_deflection_ = deflection;
    }
    return;
  }
  // A peak far enough from the held one sends the held one out first.
  if (holding_) Emit(beat_times_units);
  holding_ = true;
  held_sample_ = peak;
  held_deflection_ = deflection;
}

void QrsDetector::Emit(std::vector<double>& beat_times_units) {
  // Units are twice the 1-based sample number, so 0-based sample 99 is written as 200.
  beat_times_units.push_back(2.0 * static_cast<double>(held_sample_ + 1));
  holding_ = false;
}

void QrsDetector::Finish(std::vector<double>& beat_times_units) {
  if (holding_) Emit(beat_times_units);
}

void QrsDetector::RecomputeSums() {
  // Adding and taking away for hours leaves rounding residue; start afresh.
  const int64_t n = samples_seen_ - 1;
  sum_beat_ = 0;
  // Sums the w_beat samples ending at the newest one, n, skipping indexes before the stream's
  // start.
  for (int64_t i = n - 2 * int64_t{half_beat_}; i <= n; ++i)
    if (i >= 0) sum_beat_ += energy_[static_cast<size_t>(i & energy_mask_)];
  const int64_t c = n - half_beat_;
  sum_qrs_ = 0;
  for (int64_t i = c - half_qrs_; i <= c + half_qrs_; ++i)
    if (i >= 0) sum_qrs_ += energy_[static_cast<size_t>(i & energy_mask_)];
}

}  // namespace vx::beatforge
