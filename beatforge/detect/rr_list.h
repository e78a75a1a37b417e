#pragma once
// The RR list: the detected R peaks and the R-R interval ending at each, as
// loaded from the RR work file and changed by the editor.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::beatforge {

struct RRList {
  // Times in s; double, because a float time of a day-long recording is
  // off by several ms.
  std::vector<double> RPeakTime;
  std::vector<float> RRValue;  // ms, the interval ending at each peak
  double end_time_ms = 0;      // the last time read from the RR work file

  size_t RRCount() const { return RPeakTime.size(); }
  bool Empty() const { return RPeakTime.empty(); }
};

// One line of the RR work file: time and RR, both in ms.
struct RRWorkLine {
  double time_ms = 0;
  double rr_ms = 0;
};

// Two numbers separated by blanks; nullopt for anything else.
std::optional<RRWorkLine> ParseRRWorkLine(std::string_view line);

// The RR list from the lines of an RR work file: lines whose RR is 0 are left
// out. Throws VxError naming the line when a line is not two numbers.
RRList RRListFromLines(const std::vector<std::string>& lines);

// The RR work file as written before pressure detection: each peak's time in
// ms rounded, and its RR as the difference of that rounded time and the
// rounded time RR ms before it (the previous peak); one blank between, no
// decimals.
std::vector<std::string> RRWorkLinesFromList(const RRList& list);

}  // namespace vx::beatforge
