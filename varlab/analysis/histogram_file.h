#pragma once
// The Histogram results text file and the rows of the results table.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "varlab/analysis/histogram.h"

namespace vx::varlab {

struct HistogramFileInfo {
  std::string data_file_title;
  double Tmin = 0, WinEnd = 0;
};

// A row of the results table: its label and the value of one series.
struct HistogramRow {
  const char* table_label;  // "Mean", ... "Class Interval"
  std::optional<double> (*value)(const HistogramSeries& h);
  bool four_decimals;  // the class interval, always with 4 decimals
};
const std::vector<HistogramRow>& HistogramTableRows();

std::vector<std::string> HistogramResultLines(const std::array<HistogramSeries, kSeriesCount>& all,
                                              const HistogramFileInfo& info, int dec_extended);

// "Histogram of <title> from <Tmin> to <WinEnd> s".
std::string HistogramTitle(const std::string& data_file_title, double tmin, double win_end);

}  // namespace vx::varlab
