#pragma once
// R-peak detector: a sample-by-sample slope-and-amplitude scan of the ECG that
// marks one R peak per heart beat.
//
// What it detects. The steep fall of the R wave (its downstroke) in a single
// ECG lead whose R wave points up after conditioning. The beat time is the
// run's first falling sample, one sample after the peak. It classifies
// nothing: every accepted beat is a beat, and a premature one is only counted.
//
// Method. A first-derivative QRS detector with adaptive thresholds, of the
// family compared by Friesen et al. [1] and reviewed by Koehler et al. [3]:
// the slope is the fall over 5 samples, and its threshold is half the
// steepest fall of a learning period, as derivative detectors set theirs at a
// fraction of the largest slope seen. From Pan and Tompkins [2] it takes the
// learning phase before any beat counts, running averages of the beat
// features and of the RR interval that a candidate must agree with, a lower
// amplitude demand for a late beat, and a refractory (blanking) period after
// each beat. Unlike Pan and Tompkins it does no band-pass filtering: the fall
// amplitude and duration of each candidate are checked against averages
// instead, which suits the clean, narrow R waves of small animals.
//   [1] G. M. Friesen et al., "A comparison of the noise sensitivity of nine
//       QRS detection algorithms", IEEE Trans. Biomed. Eng. 37(1):85-98, 1990.
//   [2] J. Pan, W. J. Tompkins, "A real-time QRS detection algorithm", IEEE
//       Trans. Biomed. Eng. 32(3):230-236, 1985.
//   [3] B.-U. Koehler, C. Hennig, R. Orglmeister, "The principles of software
//       QRS detection", IEEE Eng. Med. Biol. Mag. 21(1):42-57, 2002.
//
// Input and scale. 16-bit ECG samples, conditioned into the detector scale
// x = e - 2048 (e = clip(round(s x scale x calibration + zero offset),
// -2047..2047)), so x runs from -4095 to -1.
//
// Time. The detector counts detector units, 2 per sample: a unit is a
// millisecond at the base rate of 500 Hz. Its settings ("zak", "contime" in
// units; "constevnn", "constev", "refst" in samples) and the constants below
// are fixed in samples on this clock, whatever the recording's rate; the
// constants are written as milliseconds at 500 Hz and converted once
// (SamplesAtBaseRate). The caller converts beat times with
// ms = units / (fs / 500). Converting from the recording's rate instead
// would change every detection at rates other than 500 Hz.
//
// Phases (DetectorPhase): slope learning (the first 1000 samples, 2 s at
// 500 Hz: the threshold becomes half the steepest 5-sample fall), beat
// learning (until four consistent beats; any inconsistency restarts it),
// tracking (amplitude and fall duration averaged over 16 beats, RR over 4).
// A candidate is a falling run of at most "constevnn" + 1 samples that starts
// at or above "convalr". While learning, its amplitude, fall duration and RR
// interval must agree with the references within 25 %; in tracking its
// amplitude and fall duration must not fall short of the averages by more
// than 50 %, and its RR interval, compared within about 20 %, only decides
// the blanking and the count of premature beats.
//
// Checked on. Synthetic ECG at 250, 360, 500 and 1000 Hz with early and late
// beats, spikes and amplitude steps (r_peak_detector_test.cpp); the beat
// positions on the first 60 s of two real records are pinned
// (tests/detect_data/slope_golden_test.cpp). On the real records of the
// shared data folder, "Human" preset, 150 ms match window:
//   beatforge-cli pipeline wfdb/mitdb/100.hea --out OUT --preset human --detector slope
//   beatforge-cli evaluate OUT/100.BRH wfdb/mitdb/100.atr
//     MIT-BIH 100 (360 Hz, 2273 beats)    Se 99.12 %  +P 100.00 %
//     CinC 2014 p2/1003 (360 Hz, 957)     Se 98.43 %  +P  99.79 %
//     CinC 2014 p/101 (250 Hz, 797)       Se 98.62 %  +P 100.00 %
//     MIMIC 3975656_0015 (125 Hz, 308)    Se  5.84 %  +P  13.04 %
// (the reference of the last is ref/3975656_0015_beats.txt). The beats missed
// in the first three lie mostly in the first seconds (slope and beat
// learning) and in the last seconds of each record, where the pipeline
// writes no beats.
//
// How to evaluate it. Run the pipeline on a record with reference beats and
// compare with `beatforge-cli evaluate DETECTED REFERENCE|REF.atr` (beat by
// beat, 150 ms window, Se and +P); tests/detect_data/detect_accuracy runs
// every record with floors for Se and +P.
//
// Limits. Sampling rate: the constants and settings are in samples, so each
// preset fits a range of rates; "Human" was checked at 250 and 360 Hz. At
// 125 Hz every window lasts four times as long as at 500 Hz ("zak" 500 of
// "Human" is 2 s, the blanking 688 ms) and an R downstroke is one or two
// samples: the detector finds almost nothing (the figures above), so use the
// QRS detector there (qrs_detector.h). At 1000 Hz and more the windows
// shrink likewise (the blanking is 86 ms at 1000 Hz), as the fast heart rates
// of small animals that the factory values are made for need. Fewer than
// 1000 samples never finish slope learning (no beats). Only whole blocks of
// 2048 samples are scanned; a last partial block is not. A lead whose R wave
// points down needs "invert"; a wide or notched QRS gives runs that break the
// fall duration average.
#include <cstdint>
#include <span>
#include <vector>

#include "beatforge/detect/r_wave_settings.h"

namespace vx::beatforge {

inline constexpr int kDetectorBlockSamples = 2048;

// The detector's clock: 2 units per sample, a unit being a millisecond here.
inline constexpr double kDetectorBaseRateHz = 500;

// Samples that last `ms` at the base rate; only whole samples are allowed.
consteval int SamplesAtBaseRate(double ms) {
  const double samples = ms * kDetectorBaseRateHz / 1000;
  const int whole = static_cast<int>(samples);
  if (whole != samples) throw "not a whole number of samples";
  return whole;
}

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

  // The slope is the fall over 10 ms: about the R downstroke of a small
  // animal, a part of a human one.
  static constexpr int kLookBack = SamplesAtBaseRate(10);
  // The largest slope of the first 2 s sets the slope threshold.
  static constexpr int kSlopeLearningSamples = SamplesAtBaseRate(2000);
  // Refractory period after a beat, so that the rest of its QRS complex
  // gives no second beat: a run is a candidate only while the blanking left
  // is below its sample budget ("constev"), which keeps the next beat at
  // least about 86 samples (172 ms at 500 Hz, 86 ms at 1000 Hz) after this
  // one. A premature beat sets no blanking.
  static constexpr int kBlankSamples = SamplesAtBaseRate(172);

  RWaveSettings settings_;
  EcgInputTable input_;

  // Detector input of the block with the 5 inputs before it in front, so that
  // the input 5 samples back is always at hand.
  std::vector<int16_t> inputs_;

  // Time T is 2 x samples_ units (exact, unlike a float counter that stalls
  // at 2^25 units); SinceBeat is T - beat_anchor_units_.
  int64_t samples_ = 0;
  int64_t beat_anchor_units_ = 0;
  int learn_count_ = kSlopeLearningSamples;  // samples of slope learning left
  int slope_thr_ = 0;                        // detector scale per 5 samples
  int prev_ = 0;

  int run_len_ = 0;            // samples
  int run_start_level_ = 0;    // detector scale
  int64_t run_start_gap_ = 0;  // units
  int run_budget_ = 0;         // samples
  bool steep_ = false;
  int blank_ = 0;  // samples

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
