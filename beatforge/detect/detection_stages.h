#pragma once
// The two detection stages over samples in memory, producing the text of the
// work files: the R-peak stage gives the RR work file, the pressure stage the
// rewritten RR work file and the three beat work files (raw, corrected, and
// the BRH content). The file-level runs in detection_run.h wrap these.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "beatforge/detect/artefact_correction.h"
#include "beatforge/detect/pressure_detector.h"
#include "beatforge/detect/r_wave_settings.h"
#include "beatforge/detect/rr_list.h"

namespace vx::beatforge {

// Called after each scanned block with the lines it added (for a live chart).
using DetectorBlockObserver = std::function<void(const std::vector<std::string>& new_lines)>;

// The R-peak stage fed in pieces: each piece holds whole blocks of 2048
// samples, so that a long recording can be streamed from its file. The
// detector is the one "method" of the settings names.
class RRWorkScan {
 public:
  RRWorkScan(double fs_hz, const RWaveSettings& settings, const EcgConditioning& conditioning,
             DetectorBlockObserver observer = {});
  RRWorkScan(const RRWorkScan&) = delete;
  RRWorkScan& operator=(const RRWorkScan&) = delete;
  ~RRWorkScan();

  void Feed(std::span<const int16_t> whole_blocks);
  // After the last piece: the QRS detector settles its last beat.
  void Finish();
  const std::vector<std::string>& Lines() const { return lines_; }
  std::vector<std::string> TakeLines() { return std::move(lines_); }

 private:
  struct State;
  void AddLines();
  std::unique_ptr<State> state_;
  std::vector<std::string> lines_;
};

// The detector's RR work file lines for the whole blocks of `ecg`.
std::vector<std::string> DetectRRWorkLines(std::span<const int16_t> ecg, double fs_hz, const RWaveSettings& settings,
                                           const EcgConditioning& conditioning,
                                           const DetectorBlockObserver& observer = {});

struct PressureStageOutput {
  std::vector<std::string> rr_work;                 // "Temp2.tmp", rewritten from the RR list
  std::vector<std::string> raw_beats;               // "Temp4.tmp"
  std::vector<std::string> corrected_beats;         // "Temp5.tmp"
  std::vector<std::string> brh;                     // "Temp3.tmp"
  int corrected = 0, uncorrected = 0, dropped = 0;  // artefact beats
};

PressureStageOutput RunPressureStage(std::span<const int16_t> bp_samples, const RRList& list, double fs_hz,
                                     const PressureSettings& settings);

}  // namespace vx::beatforge
