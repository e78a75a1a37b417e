/*
 * Turns 16-bit ECG samples into R-peak times by following falling runs of the conditioned signal.
 * Each sample goes through the lookup table, then through slope learning until its count runs out,
 * then through Track. Track builds falling runs, and EvaluateRun tests each run that ends. An
 * accepted run records its beat time and sets `pending_`, and FollowUp then waits out the run's
 * sample budget before classifying the RR interval. The references, running sums, blanking and
 * phase flags are shared state carried across blocks, so blocks must be fed in order.
 */
#include "beatforge/detect/r_peak_detector.h"

#include <algorithm>
#include <cmath>

namespace vx::beatforge {

// The percent is of 4096 counts, rounded: 10 gives round(409.6) = 410.
int ZeroOffsetFromPercent(double zero_adj_percent) {
  return static_cast<int>(std::nearbyint(zero_adj_percent * 4096.0 / 100.0));
}

EcgInputTable::EcgInputTable(double scale, const EcgConditioning& conditioning) : table_(65536) {
  const double gain = scale * conditioning.calibration;
  for (int s = -32768; s <= 32767; ++s) {
    const int signed_sample = conditioning.invert ? -s : s;
    const double v = std::clamp(signed_sample * gain + conditioning.zero_offset, -2047.0, 2047.0);
    const int e = static_cast<int>(std::nearbyint(v));
    // Casting through uint16_t puts negative samples in the upper half of the table, the same
    // index the call operator computes; with gain 1 and no offset, 248 becomes -1800.
    table_[static_cast<uint16_t>(static_cast<int16_t>(s))] = static_cast<int16_t>(e - 2048);
  }
}

RPeakDetector::RPeakDetector(const RWaveSettings& settings, const EcgConditioning& conditioning)
    : settings_(settings), input_(settings.scale, conditioning), inputs_(kLookBack, 0) {}

DetectorPhase RPeakDetector::Phase() const {
  if (learn_count_ > 0) return DetectorPhase::kSlopeLearning;
  return learning_ ? DetectorPhase::kBeatLearning : DetectorPhase::kTracking;
}

// Runs once per sample: kept inline in the block loop.
[[gnu::always_inline]] inline void RPeakDetector::Track(int x, int back5, std::vector<double>& beat_times_units) {
  // Counted first, so SinceBeat and any beat time already include this sample.
  ++samples_;
  if (blank_ > 0) --blank_;
  // While a beat awaits its RR check, no new run starts.
  if (pending_) {
    FollowUp();
  } else if (x < prev_ && run_len_ <= settings_.constevnn) {
    // The signal falls: start or extend a run.
    if (run_len_ == 0) {
      run_start_level_ = prev_;
      run_start_gap_ = SinceBeat();
      run_budget_ = settings_.constev;
    }
    ++run_len_;
    if (back5 - x >= slope_thr_) steep_ = true;
    --run_budget_;
  } else {
    // The fall ended or grew too long. Most samples end no run worth a look.
    if (run_len_ >= settings_.refst) EvaluateRun(beat_times_units);
    run_len_ = 0;
  }
  prev_ = x;
}

void RPeakDetector::ProcessBlock(std::span<const int16_t> block, std::vector<double>& beat_times_units) {
  // inputs_[0..4] still hold the last 5 inputs of the previous block.
  inputs_.resize(kLookBack + block.size());
  // On the first block the look-back slots are still zero, which is why LearnSlope skips its first
  // 5 samples.
  for (size_t i = 0; i < block.size(); ++i) inputs_[kLookBack + i] = input_(block[i]);
  size_t i = 0;
  for (; i < block.size() && learn_count_ > 0; ++i) LearnSlope(inputs_[kLookBack + i], inputs_[i]);
  for (; i < block.size(); ++i) Track(inputs_[kLookBack + i], inputs_[i], beat_times_units);
  // Carries the block's last 5 inputs to the front as the next block's look-back.
  std::copy(inputs_.end() - kLookBack, inputs_.end(), inputs_.begin());
}

void RPeakDetector::LearnSlope(int x, int back5) {
  ++samples_;
  --learn_count_;
  if (samples_ <= kLookBack) return;  // nothing 5 samples back yet
  slope_thr_ = std::max(slope_thr_, back5 - x);
  if (learn_count_ == 0) {
    slope_thr_ /= 2;
    prev_ = x;
    // The anchor is set to now, so SinceBeat starts from 0 when beat learning begins.
    beat_anchor_units_ = 2 * samples_;
  }
}

void RPeakDetector::EvaluateRun(std::vector<double>& beat_times_units) {
  // A run is ignored while the blanking left is at or above its remaining budget.
  if (run_len_ < settings_.refst || run_start_level_ < settings_.convalr || blank_ >= run_budget_) return;
  const int64_t since_beat = SinceBeat();
  // A shallow run counts only in tracking and only at least "zak" units after the last beat.
  if (!steep_ && (learning_ || since_beat < settings_.zak)) return;
  steep_ = false;
  // This is units from the first falling sample to now; a 6-sample fall gives 12.
  const int64_t duration = since_beat - run_start_gap_;
  const int64_t amplitude = run_start_level_ - prev_;

  if (learning_) {
    if (amp_ref_ == 0) amp_ref_ = amplitude;
    if (Compare(amplitude, amp_ref_) != 0) {
      ResetReferences(duration, amplitude);
      return;
    }
    if (dur_ref_ == 0) dur_ref_ = duration;
    // The RR interval, `run_start_gap_`, must also exceed "contime" + 1 units.
    if (Compare(duration, dur_ref_) != 0 || run_start_gap_ < settings_.contime + 2) {
      ResetReferences(duration, amplitude);
      return;
    }
  } else {
    // A late beat may be smaller: after "contime" units 75 % of the reference suffices.
    const int64_t amp_needed = since_beat >= settings_.contime ? amp_ref_ / 2 + amp_ref_ / 4 : amp_ref_;
    // Only shortfalls reject the run: a taller or longer run passes.
    if (Compare(amplitude, amp_needed) < 0 || Compare(duration, dur_ref_) < 0) return;
    AddToAverages(duration, amplitude);
  }

  pending_ = true;
  pending_duration_ = duration;
  pending_amplitude_ = amplitude;
  // SinceBeat now counts from the run's first falling sample, the beat time.
  beat_anchor_units_ += run_start_gap_;
  beat_times_units.push_back(static_cast<double>(beat_anchor_units_));
}

void RPeakDetector::FollowUp() {
  // Ends at 0 or below, so that no setting can leave the detector waiting forever.
  if (--run_budget_ > 0) return;
  const int64_t rr = run_start_gap_;
  if (learning_) {
    if (learning_beats_ == 0) {
      AddLearningBeat();
    } else if (learning_beats_ == 1) {
      rr_ref_ = rr_avg_ = rr;
      AddLearningBeat();
    } else if (Compare(rr, rr_ref_) != 0) {
      ResetReferences(pending_duration_, pending_amplitude_);
    } else {
      rr_avg_ = (rr + rr_avg_) / 2;
      AddLearningBeat();
    }
  } else {
    // The flag is consumed by the next call, so only this RR comparison uses the tighter
    // tolerance.
    first_compare_after_beat_ = true;
    const int rr_class = Compare(rr, rr_avg_);
    if (rr_class > 0) {
      blank_ = kBlankSamples;
    } else if (rr_class < 0) {
      ++premature_beats_;
    } else {
      // This halves toward each new RR rather than taking a true mean, and every fourth matching
      // RR replaces `rr_avg_`.
      rr_accumulator_ = rr_accumulated_ == 0 ? rr : (rr_accumulator_ + rr) / 2;
      if (++rr_accumulated_ == 4) {
        rr_avg_ = rr_accumulator_;
        rr_accumulated_ = 0;
      }
      blank_ = kBlankSamples;
    }
  }
  pending_ = false;
}

int RPeakDetector::Compare(int64_t value, int64_t reference) {
  int64_t tolerance;
  if (first_compare_after_beat_) {
    // For a reference of 800 this is 100 + 50 + 12 = 162.
    tolerance = reference / 8 + (reference / 4) / 4 + (reference / 4) / 16;  // about 20 %
    first_compare_after_beat_ = false;
  } else {
    tolerance = reference / 4;
    // This gives 25 % while learning and 50 % in tracking, both truncated.
    if (!learning_) tolerance *= 2;
  }
  if (value > reference + tolerance) return 1;
  if (value < reference - tolerance) return -1;
  return 0;
}

void RPeakDetector::ResetReferences(int64_t duration, int64_t amplitude) {
  dur_ref_ = duration;
  amp_ref_ = amplitude;
  sum_dur_ = sum_amp_ = 0;
  sum_count_ = 0;
  learning_beats_ = 0;
}

void RPeakDetector::AddToAverages(int64_t duration, int64_t amplitude) {
  sum_dur_ += duration;
  sum_amp_ += amplitude;
  // The references change only once per full group of 4 (or 16) runs, to that group's mean.
  if (++sum_count_ == avg_count_) {
    dur_ref_ = sum_dur_ / sum_count_;
    amp_ref_ = sum_amp_ / sum_count_;
    sum_dur_ = sum_amp_ = 0;
    sum_count_ = 0;
  }
}

void RPeakDetector::AddLearningBeat() {
  AddToAverages(pending_duration_, pending_amplitude_);
  ++learning_beats_;
  blank_ = kBlankSamples;
  // The fourth beat also completes a group of 4, so the sums start empty for the 16-beat
  // averaging.
  if (learning_beats_ == 4) {
    learning_ = false;
    avg_count_ = 16;
  }
}

std::vector<double> DetectRPeakTimes(std::span<const int16_t> ecg, const RWaveSettings& settings,
                                     const EcgConditioning& conditioning) {
  RPeakDetector detector(settings, conditioning);
  std::vector<double> beats;
  // Of 5000 samples, only 4096 are scanned.
  const size_t whole = ecg.size() / kDetectorBlockSamples * kDetectorBlockSamples;
  for (size_t at = 0; at < whole; at += kDetectorBlockSamples)
    detector.ProcessBlock(ecg.subspan(at, kDetectorBlockSamples), beats);
  return beats;
}

}  // namespace vx::beatforge
