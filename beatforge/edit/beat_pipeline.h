#pragma once
// The whole preparation of a recording without windows, over a raw sample
// store that an importer has written: R-peak detection, a list of hand edits,
// pressure detection with artefact correction, and Save. The files written are
// the ones Save writes after the same steps in the editor.
#include <span>
#include <string>
#include <vector>

#include "beatforge/detect/detection_run.h"
#include "beatforge/edit/beat_file_saving.h"
#include "beatforge/edit/rr_editing.h"

namespace vx::beatforge {

// Lines "add <s>" / "+ <s>" and "delete <s>" / "- <s>"; blank lines and lines
// starting with "#" are skipped. Throws VxError naming a line it cannot read.
std::vector<BeatEdit> ParseBeatEdits(const std::vector<std::string>& lines);

// The lines ParseBeatEdits reads back to the same edits ("add <s>",
// "delete <s>", times in the shortest form that reads back exactly).
std::vector<std::string> FormatBeatEdits(std::span<const BeatEdit> edits);

struct EditCounts {
  int applied = 0;
  int ignored = 0;  // outside the peaks, or no peak near enough to delete
};
// In order, as clicks in the editor with every peak shown.
EditCounts ApplyBeatEdits(RRList& list, std::span<const BeatEdit> edits);

struct PipelineSettings {
  int fs_hz = 0;
  RWaveSettings r_wave;
  EcgConditioning conditioning;  // invert and zero offset of the binary formats, ECG calibration
  PressureSettings pressure;     // "smooth" and the BP calibration
  bool rr_work_ready = false;    // the importer wrote the RR work file itself (Grass)
};

struct PipelineResult {
  size_t detected_beats = 0;  // lines of the detector's RR work file
  RRList list;                // after the edits
  EditCounts edits;
  PressureStageOutput pressures;
  SaveResult save;
};

// Throws VxError when no R peak is found (pressure detection needs the RR
// list) and on I/O failures.
PipelineResult RunBeatPipeline(const WorkFiles& files, const PipelineSettings& settings,
                               std::span<const BeatEdit> edits, const SaveTargets& targets, const SaveDialogs& dialogs);

}  // namespace vx::beatforge
