/*
 * Turns beats into the blank-separated text lines of the beat work files and reads such lines
 * back. Both list formatters go through the five-number FormatBeatLine, so detector pressures and
 * read-back beats are written in one layout. ParseBeatLine accepts exactly five reals and narrows
 * the pressures to float; ParseBeatLines adds the line number to its error.
 */
#include "beatforge/detect/beat_work_file.h"

#include "common/error.h"
#include "common/number_format.h"
#include "common/strings.h"

namespace vx::beatforge {

// Time and RR are written with 0 decimals and the three pressures with 2, each field preceded by
// one blank.
std::string FormatBeatLine(double time_ms, double rr_ms, double sbp, double mbp, double dbp) {
  std::string line = FormatFixed(time_ms, 0);
  line += ' ';
  line += FormatFixed(rr_ms, 0);
  for (double pressure : {sbp, mbp, dbp}) {
    line += ' ';
    line += FormatFixed(pressure, 2);
  }
  return line;
}

std::string FormatBeatLine(const BeatLine& beat) {
  return FormatBeatLine(beat.time_ms, beat.rr_ms, beat.sbp, beat.mbp, beat.dbp);
}

std::vector<std::string> FormatBeatLines(std::span<const BeatLine> beats) {
  std::vector<std::string> lines;
  lines.reserve(beats.size());
  for (const auto& beat : beats) lines.push_back(FormatBeatLine(beat));
  return lines;
}

// The pressures are converted to double for the shared formatter; time and RR are passed
// unchanged.
std::vector<std::string> FormatBeatLines(std::span<const BeatPressure> beats) {
  std::vector<std::string> lines;
  lines.reserve(beats.size());
  for (const auto& beat : beats)
    lines.push_back(FormatBeatLine(beat.time_ms, beat.rr_ms, static_cast<double>(beat.sbp),
                                   static_cast<double>(beat.mbp), static_cast<double>(beat.dbp)));
  return lines;
}

std::optional<BeatLine> ParseBeatLine(std::string_view line) {
  const auto fields = SplitBlanks(line);
  // A line with four or six fields is refused whole rather than cut or padded.
  if (fields.size() != 5) return std::nullopt;
  double values[5];
  for (size_t i = 0; i < 5; ++i) {
    const auto value = ParseReal(fields[i]);
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  // The pressures are narrowed to float, so "121.37" comes back as the nearest float, not as the
  // exact decimal.
  return BeatLine{values[0], values[1], static_cast<float>(values[2]), static_cast<float>(values[3]),
                  static_cast<float>(values[4])};
}

std::vector<BeatLine> ParseBeatLines(const std::vector<std::string>& lines) {
  std::vector<BeatLine> beats;
  beats.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    if (TrimSpace(lines[i]).empty()) continue;
    const auto beat = ParseBeatLine(lines[i]);
    if (!beat) throw VxError("Invalid beat line " + std::to_string(i + 1) + ": " + lines[i]);
    beats.push_back(*beat);
  }
  return beats;
}

}  // namespace vx::beatforge
