#pragma once
// The Trend results text file.
#include <string>
#include <vector>

#include "varlab/analysis/trend.h"

namespace vx::varlab {

struct TrendFileInfo {
  std::string data_file_title;
  double Tmin = 0, Tmax = 0, RecordDuration = 0;
  int32_t Tseg = 60;
  bool zoomed = false;  // the main window is zoomed: the window's line is written
  int bp_channel = 1;   // 1 SBP .. 4 PP
};

std::vector<std::string> TrendResultLines(const TrendResults& results, const TrendFileInfo& info, int dec_extended);

// "Trend Analysis of <title> from <Tmin> to <Tmax> s".
std::string TrendTitle(const std::string& data_file_title, double tmin, double tmax);

}  // namespace vx::varlab
