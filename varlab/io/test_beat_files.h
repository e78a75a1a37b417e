#pragma once
// Small beat files for the tests, written into a fresh temporary folder.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "varlab/io/brh_line.h"

namespace vx::varlab::testing {

inline std::filesystem::path FreshDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("vx_io_" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A beat file as BeatForge writes it: running time, R-R, SBP, MBP, DBP.
inline std::string BrhText(const std::vector<BrhLine>& lines) {
  std::string text;
  for (const auto& l : lines) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%.0f %.0f %.2f %.2f %.2f\r\n", l.time_ms, l.rri_ms, l.sbp, l.mbp, l.dbp);
    text += buffer;
  }
  return text;
}

// `count` beats of constant R-R interval and pressures.
inline std::vector<BrhLine> ConstantBeats(int count, double rri_ms, double sbp, double mbp, double dbp) {
  std::vector<BrhLine> lines;
  double time = 0;
  for (int i = 0; i < count; ++i) {
    time += rri_ms;
    lines.push_back({time, rri_ms, sbp, mbp, dbp});
  }
  return lines;
}

}  // namespace vx::varlab::testing
