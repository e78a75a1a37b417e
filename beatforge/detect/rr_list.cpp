/*
 * Converts between the text lines of the RR work file and the in-memory RR list. Reading parses
 * each nonblank line into a time and an RR, keeps the last time read as the end time, and keeps
 * only beats whose RR is nonzero, with their times in seconds. Writing goes the other way,
 * deriving each line from its own peak time rounded to whole ms.
 */
#include "beatforge/detect/rr_list.h"

#include <cmath>

#include "common/error.h"
#include "common/number_format.h"
#include "common/strings.h"

namespace vx::beatforge {

std::optional<RRWorkLine> ParseRRWorkLine(std::string_view line) {
  const auto fields = SplitBlanks(line);
  if (fields.size() != 2) return std::nullopt;
  const auto time_ms = ParseReal(fields[0]);
  const auto rr_ms = ParseReal(fields[1]);
  if (!time_ms || !rr_ms) return std::nullopt;
  return RRWorkLine{*time_ms, *rr_ms};
}

RRList RRListFromLines(const std::vector<std::string>& lines) {
  RRList list;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Blank lines are skipped before parsing, so they neither throw nor change end_time_ms.
    if (TrimSpace(lines[i]).empty()) continue;
    const auto parsed = ParseRRWorkLine(lines[i]);
    if (!parsed) throw VxError("Invalid RR work file line " + std::to_string(i + 1) + ": " + lines[i]);
    // end_time_ms is set before the zero-RR check, so a last line such as "3900 0" still sets it
    // to 3900.
    list.end_time_ms = parsed->time_ms;
    if (parsed->rr_ms == 0) continue;
    list.RPeakTime.push_back(parsed->time_ms / 1000.0);
    list.RRValue.push_back(static_cast<float>(parsed->rr_ms));
  }
  return list;
}

std::vector<std::string> RRWorkLinesFromList(const RRList& list) {
  std::vector<std::string> lines;
  lines.reserve(list.RRCount());
  for (size_t k = 0; k < list.RRCount(); ++k) {
    // Each time from its own peak, and the RR from the same rounding of the
    // peak before (time - RR), so neither drifts over a day of beats.
    const double time_ms = list.RPeakTime[k] * 1000.0;
    // Example: time 2300.4 ms with RR 800.4 gives round(2300.4) - round(1500.0) = 2300 - 1500 =
    // 800.
    const double rr_ms = std::round(time_ms) - std::round(time_ms - static_cast<double>(list.RRValue[k]));
    lines.push_back(FormatFixed(std::round(time_ms), 0) + " " + FormatFixed(rr_ms, 0));
  }
  return lines;
}

}  // namespace vx::beatforge
