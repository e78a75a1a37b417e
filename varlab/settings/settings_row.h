#pragma once
// A list of 250 signed 32-bit integers, entries numbered 1 to 250: one
// appearance set of the scheme table, or the common view settings. On disk
// it is a text file of one integer per line.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vx::varlab {

inline constexpr int kSettingsRowEntries = 250;

class SettingsRow {
 public:
  // Entry 1..250; any other number throws std::out_of_range (a programming error).
  int32_t operator[](int entry) const { return values_.at(Index(entry)); }
  int32_t& operator[](int entry) { return values_.at(Index(entry)); }

  bool operator==(const SettingsRow&) const = default;

 private:
  static size_t Index(int entry) { return static_cast<size_t>(entry - 1); }
  std::array<int32_t, kSettingsRowEntries> values_{};
};

struct SettingsRowRead {
  SettingsRow row;
  bool file_found = false;
  // Entries taken from `fallback` because their line was missing or not a
  // 32-bit whole number.
  int entries_defaulted = 0;
};

// Reads the first 250 lines; an entry whose line is missing or unreadable keeps
// its value from `fallback`, so a damaged file never gives a black-on-black
// window. Never throws.
SettingsRowRead ReadSettingsRowFile(const std::filesystem::path& path, const SettingsRow& fallback);

// The file's text: 250 lines, one integer each.
std::vector<std::string> SettingsRowLines(const SettingsRow& row);

// 250 lines, one integer each, CR LF. Throws VxError when the file cannot be written.
void WriteSettingsRowFile(const std::filesystem::path& path, const SettingsRow& row);

}  // namespace vx::varlab
