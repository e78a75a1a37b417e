/*
 * Reads, formats and writes one settings row as a text file of 250 integers, one per line, filling
 * unreadable or missing lines from a fallback row.
 */
#include "varlab/settings/settings_row.h"

#include <limits>
#include <string>
#include <vector>

#include "common/file_check.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx::varlab {

SettingsRowRead ReadSettingsRowFile(const std::filesystem::path& path, const SettingsRow& fallback) {
  SettingsRowRead result{fallback, false, kSettingsRowEntries};
  if (IsDirectory(path)) return result;
  TextLineReader reader(path);
  if (!reader.IsOpen()) return result;
  result.file_found = true;
  std::string line;
  // A line of a number file is short; the cut guards against binary files.
  constexpr size_t kMaxLineLength = 64;
  for (int entry = 1; entry <= kSettingsRowEntries && reader.ReadLine(line, kMaxLineLength); ++entry) {
    // A cut or unparsable line still uses up its entry number, so later lines keep their
    // positions; lines after the 250th are never read.
    if (reader.LastLineWasCut()) continue;
    const auto value = ParseInt(TrimSpace(line));
    if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max())
      continue;
    result.row[entry] = static_cast<int32_t>(*value);
    --result.entries_defaulted;
  }
  return result;
}

std::vector<std::string> SettingsRowLines(const SettingsRow& row) {
  std::vector<std::string> lines;
  lines.reserve(kSettingsRowEntries);
  for (int entry = 1; entry <= kSettingsRowEntries; ++entry) lines.push_back(std::to_string(row[entry]));
  return lines;
}

void WriteSettingsRowFile(const std::filesystem::path& path, const SettingsRow& row) {
  WriteTextLines(path, SettingsRowLines(row));
}

}  // namespace vx::varlab
