#include "beatforge/detect/detection_stages.h"

#include "beatforge/detect/beat_work_file.h"
#include "beatforge/detect/r_peak_detector.h"
#include "beatforge/detect/rr_work_file.h"

namespace vx::beatforge {

std::vector<std::string> DetectRRWorkLines(std::span<const int16_t> ecg, double fs_hz,
                                           const RWaveSettings& settings, const EcgConditioning& conditioning,
                                           const DetectorBlockObserver& observer) {
  RPeakDetector detector(settings, conditioning);
  DetectorLineFormatter formatter(fs_hz);
  std::vector<std::string> lines;
  std::vector<std::string> block_lines;
  std::vector<double> block_beats;
  const size_t whole = ecg.size() / kDetectorBlockSamples * kDetectorBlockSamples;
  for (size_t at = 0; at < whole; at += kDetectorBlockSamples) {
    block_beats.clear();
    detector.ProcessBlock(ecg.subspan(at, kDetectorBlockSamples), block_beats);
    if (block_beats.empty()) continue;
    block_lines.clear();
    for (double beat_units : block_beats) block_lines.push_back(formatter.Line(beat_units));
    if (observer) observer(block_lines);
    lines.insert(lines.end(), block_lines.begin(), block_lines.end());
  }
  return lines;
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
  const auto correction = CorrectPressureArtefacts(ParseBeatLines(out.raw_beats));
  out.corrected = correction.corrected;
  out.uncorrected = correction.uncorrected;
  out.dropped = correction.dropped;
  out.corrected_beats = FormatBeatLines(std::span<const BeatLine>(correction.beats));
  out.brh = FormatBeatLines(std::span<const BeatLine>(ParseBeatLines(out.corrected_beats)));
  return out;
}

}  // namespace vx::beatforge
