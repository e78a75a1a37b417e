#pragma once
// The Segmented Statistics results text file.
#include <optional>
#include <string>
#include <vector>

#include "varlab/analysis/segmented_statistics.h"

namespace vx::varlab {

struct SegmentedFileInfo {
  std::string data_file_title;
  double Tmin = 0, Tmax = 0, WinEnd = 0;
  int32_t Tseg = 60;
  int bp_channel = 1;  // 1 SBP .. 4 PP
};

// The lines of the results file; `test` is the completed t-test, if any.
std::vector<std::string> SegmentedResultLines(const StatResults& results, const SegmentedFileInfo& info,
                                              const std::optional<SegmentTTest>& test, int dec_extended);

// A number right-aligned in `width` characters with `decimals` decimals, or
// "n/a" right-aligned when it has no value.
std::string AlignedNumber(const std::optional<double>& value, int decimals, int width);

}  // namespace vx::varlab
