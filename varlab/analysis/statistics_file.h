#pragma once
// The Statistics results text file and the cell texts of the Statistics tables.
#include <optional>
#include <string>
#include <vector>

#include "varlab/analysis/statistics.h"

namespace vx::varlab {

struct StatisticsFileInfo {
  std::string data_file_title;
  std::string date_text;  // the data file's last-modified date and time
  std::string time_text;
  double Tmin = 0;
  double WinEnd = 0;
  int32_t Tseg = 0;
};

// The text shown and written for a measure that has no value.
inline constexpr const char* kUnavailable = "n/a";

// Why SDANN, SDNN Index and SDASD are unavailable, or "" when they are not:
// more segments than the store keeps results for.
std::string SegmentedDataNote(const StatResults& results);

// The lines of the results file; every row with `dec_extended` decimals.
std::vector<std::string> StatisticsResultLines(const StatResults& results, const StatisticsFileInfo& info,
                                               int dec_extended);

// A table cell: the value with `decimals` decimals followed by three blanks
// (by " %" for the coefficient of variation).
std::string StatCellText(const std::optional<double>& value, int decimals, bool percent = false);

// "%14.<decimals>f", or kUnavailable right-aligned in 14 characters.
std::string StatFileNumber(const std::optional<double>& value, int decimals);

}  // namespace vx::varlab
