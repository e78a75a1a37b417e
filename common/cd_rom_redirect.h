#pragma once
// Files are never written onto a CD-ROM: a target that lies on one goes into a
// folder the user chose for results instead, under the same name.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vx {

// Tells whether a path lies on a CD-ROM drive (IsOnCdRom unless a test puts
// another in).
using CdRomProbe = std::function<bool(const std::filesystem::path&)>;

struct JeCDResult {
  std::filesystem::path path;
  bool moved = false;  // the path lay on a CD-ROM; the caller announces the move when it should
};

// `JeCD`: `path` unchanged, or its file name in `results_dir` when it lies on
// a CD-ROM drive.
JeCDResult JeCD(const std::filesystem::path& path, const std::filesystem::path& results_dir,
                const CdRomProbe& is_on_cd_rom = {});

// The announcement of a move into `results_dir`.
std::string CdRomRedirectMessage(std::string_view results_dir);

}  // namespace vx
