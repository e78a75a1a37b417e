#pragma once
// The beat work files: one beat per line, time and RR in ms without decimals,
// then SBP, MBP and DBP in mmHg with 2 decimals, one blank between (the BRH
// line as this program writes it, e.g. "15234 812 121.37 94.05 80.39").
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "beatforge/detect/pressure_detector.h"

namespace vx::beatforge {

// A beat as read back from a work file. Times stay double: a float time of a
// long recording loses whole milliseconds.
struct BeatLine {
  double time_ms = 0;
  double rr_ms = 0;
  float sbp = 0, mbp = 0, dbp = 0;  // mmHg
};

std::string FormatBeatLine(double time_ms, double rr_ms, double sbp, double mbp, double dbp);
std::string FormatBeatLine(const BeatLine& beat);
std::vector<std::string> FormatBeatLines(std::span<const BeatLine> beats);
std::vector<std::string> FormatBeatLines(std::span<const BeatPressure> beats);

// Five numbers separated by blanks; nullopt for anything else.
std::optional<BeatLine> ParseBeatLine(std::string_view line);
// Throws VxError naming the first line that is not five numbers; blank lines are skipped.
std::vector<BeatLine> ParseBeatLines(const std::vector<std::string>& lines);

}  // namespace vx::beatforge
