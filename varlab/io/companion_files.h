#pragma once
// The files that live beside a data file, and where files are written when the
// data file lies on a CD-ROM.
#include <filesystem>
#include <string>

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

struct JeCDResult {
  std::filesystem::path path;
  bool moved = false;  // the path lay on a CD-ROM and was moved into the results folder
};
// `JeCD`: a path on a CD-ROM is moved into `results_dir`; otherwise unchanged.
// The caller announces a move when asked to.
JeCDResult JeCD(const std::filesystem::path& path, const std::filesystem::path& results_dir);

// The announcement text for a move into `results_dir`.
std::string CdRomRedirectMessage(const std::string& results_dir);

}  // namespace vx::varlab
