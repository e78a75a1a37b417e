/*
 * Reads and writes beat edits as text, applies them to an RR list, and runs the whole chain: load
 * or detect the R peaks, apply the edits, compute the pressures and save. Applying goes through
 * DodajNovega and ZbrisiNajblizjega, and their results are counted.
 */
#include "beatforge/edit/beat_pipeline.h"

#include <charconv>

#include "beatforge/detect/detection_run.h"
#include "common/error.h"
#include "common/strings.h"

namespace vx::beatforge {

std::vector<BeatEdit> ParseBeatEdits(const std::vector<std::string>& lines) {
  std::vector<BeatEdit> edits;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto trimmed = TrimSpace(lines[i]);
    // Skipped lines still count, so error messages carry the file's 1-based line number.
    if (trimmed.empty() || trimmed.front() == '#') continue;
    const auto fields = SplitBlanks(trimmed);
    const auto time_s = fields.size() == 2 ? ParseReal(fields[1]) : std::nullopt;
    BeatEdit edit;
    // The kind is checked before the time, so a line where both are bad reports the kind. "+" and
    // "-" must match exactly, while the words match in any case.
    if (fields.size() == 2 && (fields[0] == "+" || EqualsNoCase(fields[0], "add")))
      edit.kind = BeatEdit::Kind::kAdd;
    else if (fields.size() == 2 && (fields[0] == "-" || EqualsNoCase(fields[0], "delete")))
      edit.kind = BeatEdit::Kind::kDelete;
    else
      throw VxError("Invalid edit in line " + std::to_string(i + 1) + ": " + lines[i]);
    if (!time_s) throw VxError("Invalid time in line " + std::to_string(i + 1) + ": " + lines[i]);
    edit.time_s = *time_s;
    edits.push_back(edit);
  }
  return edits;
}

std::vector<std::string> FormatBeatEdits(std::span<const BeatEdit> edits) {
  std::vector<std::string> lines;
  lines.reserve(edits.size());
  for (const auto& edit : edits) {
    char number[32];
    // to_chars with no format writes the shortest text that reads back as the same double, so
    // formatting and parsing round-trip.
    const auto end = std::to_chars(number, number + sizeof number, edit.time_s).ptr;
    lines.push_back((edit.kind == BeatEdit::Kind::kAdd ? "add " : "delete ") + std::string(number, end));
  }
  return lines;
}

EditCounts ApplyBeatEdits(RRList& list, std::span<const BeatEdit> edits) {
  EditCounts counts;
  for (const auto& edit : edits) {
    const bool changed =
        edit.kind == BeatEdit::Kind::kAdd ? DodajNovega(list, edit.time_s) : ZbrisiNajblizjega(list, edit.time_s);
    // An edit that the list call rejects is counted as ignored instead of thrown.
    ++(changed ? counts.applied : counts.ignored);
  }
  return counts;
}

PipelineResult RunBeatPipeline(const WorkFiles& files, const PipelineSettings& settings,
                               std::span<const BeatEdit> edits, const SaveTargets& targets,
                               const SaveDialogs& dialogs) {
  PipelineResult result;
  if (settings.rr_work_ready) {
    result.list = FileNalozi(files.RrWork());
    // detected_beats is taken before the edits, so it counts the file's or the detector's beats,
    // not the edited list.
    result.detected_beats = result.list.RRCount();
  } else {
    RPeakRun run = Data2RR(files, files.RrWork(), settings.fs_hz, settings.r_wave, settings.conditioning);
    result.detected_beats = run.lines;
    result.list = std::move(run.list);
  }
  // An empty list stops the run before any edits, pressures or saving.
  if (result.list.Empty()) throw VxError(std::string(kNoRPeaksMessage));
  result.edits = ApplyBeatEdits(result.list, edits);
  result.pressures = DATA2BPD(files, result.list, settings.fs_hz, settings.pressure);
  result.save = SaveBeatFiles(files, targets, dialogs);
  return result;
}

}  // namespace vx::beatforge
