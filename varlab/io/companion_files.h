#pragma once
// The files that live beside a data file, and where files are written when the
// data file lies on a CD-ROM (vx::JeCD).
#include <filesystem>
#include <string>

#include "common/cd_rom_redirect.h"

namespace vx::varlab {

// The data file's path with its last three characters replaced by `extension`
// (rec01.BRH -> rec01.ema).
std::filesystem::path CompanionPath(const std::filesystem::path& data_file, const std::string& extension);
inline std::filesystem::path EmaPathFor(const std::filesystem::path& data_file) {
  return CompanionPath(data_file, "ema");
}
inline std::filesystem::path RecPathFor(const std::filesystem::path& data_file) {
  return CompanionPath(data_file, "rec");
}

}  // namespace vx::varlab
