#pragma once
// QRS detector for human ECG: band-pass energy against two moving averages.
//
// Source. M. Elgendi, "Fast QRS detection with an optimized knowledge-based
// method: evaluation on 11 standard ECG databases", PLoS ONE 8(9): e73557,
// 2013. The ECG is band-pass filtered (8-20 Hz) and squared; a moving average
// over a QRS width (W1 = 97 ms) is compared with one over a beat (W2 = 611 ms)
// plus an offset (beta = 0.08 times the mean of the squared signal). Where
// the first exceeds the second lies a "block of interest"; a block at least
// W1 wide holds a QRS complex.
//
// Written here as a stream (one pass, fixed memory, any length):
// - The filter is causal, a second-order Butterworth high-pass at 8 Hz followed
//   by a second-order Butterworth low-pass at 20 Hz (bilinear transform, so
//   the corners hold at every rate), instead of the paper's zero-phase
//   third-order band-pass. Its delay (about 20 ms) only shifts the blocks;
//   the R peak is looked for in the unfiltered ECG, reaching back kLagMs.
// - Both moving averages are centred on the same sample, as in the paper.
// - The offset uses the mean of the squared signal so far over the first
//   10 s, then an exponential average with a 10 s time constant, since the
//   whole record is not at hand.
// - The mark is the R peak: the sample of the block with the largest absolute
//   deflection of the ECG from the straight line between the block's ends
//   (the PR and ST segments). Squaring and the absolute deflection make the
//   detector independent of the lead's polarity.
// - Two marks nearer than 200 ms (the refractory period after a
//   depolarisation) are one beat: the larger deflection stays. Blocks longer
//   than 1 s are noise or saturation and give no beat.
//
// Checked on: synthetic ECG at 125-1000 Hz with either polarity, amplitude
// steps and baseline offsets (qrs_detector_test.cpp), and the records of the
// shared data folder, "Human" preset, 150 ms match window:
//   beatforge-cli pipeline wfdb/mitdb/100.hea --out OUT --preset human --detector qrs
//   beatforge-cli evaluate OUT/100.BRH wfdb/mitdb/100.atr
//     MIT-BIH 100 (360 Hz, 2273 beats)    Se 99.21 %  +P 100.00 %
//     CinC 2014 p2/1003 (360 Hz, 957)     Se 99.27 %  +P 100.00 %
//     CinC 2014 p/101 (250 Hz, 797)       Se 99.50 %  +P 100.00 %
//     MIMIC 3975656_0015 (125 Hz, 308)    Se 97.40 %  +P 100.00 %
// (the reference of the last is ref/3975656_0015_beats.txt, a detector's
// output rather than an annotator's). The missed beats lie mostly in the
// first beat and the last seconds of each record, where the pipeline writes
// no beats.
// How to evaluate it: the same two commands on any record with reference
// beats; tests/detect_data/detect_accuracy runs every record with floors.
// Limits: made for 125 Hz and more (below, the filter corners move down with
// the Nyquist frequency and the QRS energy band is cut); a
// wide, slurred QRS may be marked on its larger lobe rather than the R wave;
// flat stretches with only quantisation noise can give false beats, as the
// offset follows the signal's own energy; the first beat after a long
// (> 10 s) high-amplitude artefact may be missed while the offset settles.
#include <cstdint>
#include <span>
#include <vector>

namespace vx::beatforge {

class QrsDetector {
 public:
  explicit QrsDetector(double fs_hz);

  // Scans the next samples and appends the times (detector units, 2 per
  // sample: units = 2 x the 1-based sample number of the R peak) of the beats
  // settled so far.
  void ProcessBlock(std::span<const int16_t> block, std::vector<double>& beat_times_units);
  // Appends the beat still held back at the end of the recording.
  void Finish(std::vector<double>& beat_times_units);

 private:
  struct Biquad {
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    double Step(double x) {
      const double y = b0 * x + z1;
      z1 = b1 * x - a1 * y + z2;
      z2 = b2 * x - a2 * y;
      return y;
    }
  };
  void CloseBlock(int64_t first, int64_t last, std::vector<double>& beat_times_units);
  void RecomputeSums();
  void Emit(std::vector<double>& beat_times_units);

  Biquad high_pass_, low_pass_;
  int half_qrs_, half_beat_;          // the windows are 2 h + 1 samples
  int lag_, refractory_, max_block_;  // samples
  double settle_samples_;

  std::vector<double> energy_;  // ring of the squared filtered ECG
  std::vector<int16_t> raw_;    // ring of the unfiltered ECG
  int64_t energy_mask_ = 0, raw_mask_ = 0;

  int64_t samples_seen_ = 0;
  int16_t first_sample_ = 0;
  double sum_qrs_ = 0, sum_beat_ = 0, mean_energy_ = 0;
  bool in_block_ = false;
  int64_t block_first_ = 0;

  bool holding_ = false;
  int64_t held_sample_ = 0;
  double held_deflection_ = 0;
};

}  // namespace vx::beatforge
