/*
 * RRWorkScan turns ECG blocks into RR work lines through a detector and a line formatter held in
 * State. A caller calls Feed for each piece, then Finish once, then reads Lines or takes them with
 * TakeLines. RunPressureStage passes text between its steps, so each step gets the same values
 * that reading its input file would give.
 */
#include "beatforge/detect/detection_stages.h"

#include <optional>

#include "beatforge/detect/beat_work_file.h"
#include "beatforge/detect/qrs_detector.h"
#include "beatforge/detect/r_peak_detector.h"
#include "beatforge/detect/rr_work_file.h"

namespace vx::beatforge {

// block_beats and block_lines are per-block scratch and are cleared before reuse. The formatter
// turns each detected beat value into one line.
struct RRWorkScan::State {
  RPeakDetector detector;
  std::optional<QrsDetector> qrs;
  DetectorLineFormatter formatter;
  DetectorBlockObserver observer;
  std::vector<double> block_beats;
  std::vector<std::string> block_lines;
};

RRWorkScan::RRWorkScan(double fs_hz, const RWaveSettings& settings, const EcgConditioning& conditioning,
                       DetectorBlockObserver observer)
    : state_(new State{RPeakDetector(settings, conditioning),
                       std::nullopt,
                       DetectorLineFormatter(fs_hz),
                       std::move(observer),
                       {},
                       {}}) {
  // With the QRS method, QrsDetector is created and processes every block. The slope RPeakDetector
  // is still built but is not fed.
  if (settings.method == RPeakMethod::kQrs) state_->qrs.emplace(fs_hz);
}

RRWorkScan::~RRWorkScan() = default;

void RRWorkScan::Feed(std::span<const int16_t> whole_blocks) {
  State& s = *state_;
  // A remainder shorter than 2048 samples is dropped, not kept for the next Feed: 5000 samples
  // give 2 blocks, and 904 samples are ignored.
  for (size_t at = 0; at + kDetectorBlockSamples <= whole_blocks.size(); at += kDetectorBlockSamples) {
    s.block_beats.clear();
    const auto block = whole_blocks.subspan(at, kDetectorBlockSamples);
    if (s.qrs)
      s.qrs->ProcessBlock(block, s.block_beats);
    else
      s.detector.ProcessBlock(block, s.block_beats);
    // Lines are added after each block, so the observer sees each block's beats as soon as they
    // are found.
    AddLines();
  }
}

void RRWorkScan::Finish() {
  State& s = *state_;
  s.block_beats.clear();
  // Only the QRS detector has a pending beat to settle; with the slope method Finish adds nothing.
  if (s.qrs) s.qrs->Finish(s.block_beats);
  AddLines();
}

void RRWorkScan::AddLines() {
  State& s = *state_;
  // A block without beats does not call the observer.
  if (s.block_beats.empty()) return;
  s.block_lines.clear();
  for (double beat_units : s.block_beats) s.block_lines.push_back(s.formatter.Line(beat_units));
  if (s.observer) s.observer(s.block_lines);
  lines_.insert(lines_.end(), s.block_lines.begin(), s.block_lines.end());
}

std::vector<std::string> DetectRRWorkLines(std::span<const int16_t> ecg, double fs_hz, const RWaveSettings& settings,
                                           const EcgConditioning& conditioning, const DetectorBlockObserver& observer) {
  RRWorkScan scan(fs_hz, settings, conditioning, observer);
  scan.Feed(ecg);
  scan.Finish();
  return scan.TakeLines();
}

PressureStageOutput RunPressureStage(std::span<const int16_t> bp_samples, const RRList& list, double fs_hz,
                                     const PressureSettings& settings) {
  PressureStageOutput out;
  out.rr_work = RRWorkLinesFromList(list);
  // Read back from the text, as the detector reads the work file.
  std::vector<RRWorkLine> rr_lines;
  rr_lines.reserve(out.rr_work.size());
  for (const auto& line : out.rr_work) rr_lines.push_back(*ParseRRWorkLine(line));

  const auto pressures = DetectBeatPressures(bp_samples, rr_lines, fs_hz, settings);
  out.raw_beats = FormatBeatLines(std::span<const BeatPressure>(pressures));
  // Correction works on the raw lines parsed back, so its input has the precision of the work
  // file: whole ms and 2 decimals.
  const auto correction = CorrectPressureArtefacts(ParseBeatLines(out.raw_beats));
  out.corrected = correction.corrected;
  out.uncorrected = correction.uncorrected;
  out.dropped = correction.dropped;
  out.corrected_beats = FormatBeatLines(std::span<const BeatLine>(correction.beats));
  // The BRH lines come from a further parse and format of the corrected lines, so they hold the
  // values a reader of the corrected file gets.
  out.brh = FormatBeatLines(std::span<const BeatLine>(ParseBeatLines(out.corrected_beats)));
  return out;
}

}  // namespace vx::beatforge
