#pragma once
// R-peak detector: a sample-by-sample slope-and-amplitude scan of the ECG that
// marks one R peak per heart beat.
//
// Input: 16-bit ECG samples, conditioned into the detector scale x = e - 2048
// (e = clip(round(s x scale x calibration + zero offset), -2047..2047)), so x
// runs from -4095 to -1. Time is counted in detector units, 2 per sample (ms at
// 500 Hz); the caller converts with ms = units / (fs / 500).
//
// Phases: slope learning (samples 1..1000: the threshold becomes half the
// steepest 5-sample fall), beat learning (until four consistent beats; any
// inconsistency restarts it), tracking (amplitude and fall duration averaged
// over 16 beats, RR over 4). A candidate is a falling run of at most
// "constevnn" + 1 samples that starts at or above "convalr"; the beat time is
// the run's first falling sample, i.e. one sample after the peak.
//
// Only whole blocks of 2048 samples are scanned; a last partial block is not.
// Limits: fewer than 1000 samples never finish slope learning (no beats).
#include <cstdint>
#include <span>
#include <vector>

#include "beatforge/detect/r_wave_settings.h"

namespace vx::beatforge {

inline constexpr int kDetectorBlockSamples = 2048;

// Maps every 16-bit sample to the detector input x (-4095..-1) once, so that
// the scan does one table look-up per sample.
class EcgInputTable {
 public:
  EcgInputTable(double scale, const EcgConditioning& conditioning);
  int16_t operator()(int16_t sample) const { return table_[static_cast<uint16_t>(sample)]; }

 private:
  std::vector<int16_t> table_;
};

enum class DetectorPhase { kSlopeLearning, kBeatLearning, kTracking };

class RPeakDetector {
 public:
  RPeakDetector(const RWaveSettings& settings, const EcgConditioning& conditioning);

  // Scans one block of exactly 2048 samples and appends the times (units) of
  // the beats accepted in it.
  void ProcessBlock(std::span<const int16_t> block, std::vector<double>& beat_times_units);

  DetectorPhase Phase() const;
  int64_t SamplesScanned() const { return samples_; }
  int PrematureBeats() const { return premature_beats_; }

 private:
  // `back5` is the input 5 samples before `x`.
  void LearnSlope(int x, int back5);
  void Track(int x, int back5, std::vector<double>& beat_times_units);
  void EvaluateRun(std::vector<double>& beat_times_units);
  void FollowUp();
  int Compare(int64_t value, int64_t reference);
  void ResetReferences(int64_t duration, int64_t amplitude);
  void AddToAverages(int64_t duration, int64_t amplitude);
  void AddLearningBeat();
  // `SinceBeat`: units since the last accepted beat.
  int64_t SinceBeat() const { return 2 * samples_ - beat_anchor_units_; }

  static constexpr int kLookBack = 5;
  static constexpr int kBlankSamples = 86;

  RWaveSettings settings_;
  EcgInputTable input_;

  // Detector input of the block with the 5 inputs before it in front, so that
  // the input 5 samples back is always at hand.
  std::vector<int16_t> inputs_;

  // Time T is 2 x samples_ units (exact, unlike a float counter that stalls
  // at 2^25 units); SinceBeat is T - beat_anchor_units_.
  int64_t samples_ = 0;
  int64_t beat_anchor_units_ = 0;
  int learn_count_ = 1000;       // samples of slope learning left
  int slope_thr_ = 0;            // detector scale per 5 samples
  int prev_ = 0;

  int run_len_ = 0;              // samples
  int run_start_level_ = 0;      // detector scale
  int64_t run_start_gap_ = 0;    // units
  int run_budget_ = 0;           // samples
  bool steep_ = false;
  int blank_ = 0;                // samples

  bool learning_ = true;
  bool pending_ = false;
  int64_t pending_duration_ = 0, pending_amplitude_ = 0;

  int64_t amp_ref_ = 0, dur_ref_ = 0;  // detector scale, units
  int64_t rr_ref_ = 0, rr_avg_ = 0;    // units
  int64_t sum_dur_ = 0, sum_amp_ = 0;
  int sum_count_ = 0;
  int avg_count_ = 4;
  int learning_beats_ = 0;
  int64_t rr_accumulator_ = 0;
  int rr_accumulated_ = 0;
  bool first_compare_after_beat_ = false;
  int premature_beats_ = 0;
};

// Beat times (units) of a whole recording: the whole blocks of `ecg`.
std::vector<double> DetectRPeakTimes(std::span<const int16_t> ecg, const RWaveSettings& settings,
                                     const EcgConditioning& conditioning);

}  // namespace vx::beatforge
