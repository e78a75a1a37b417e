/*
 * Decides where a file is written: a path on a CD-ROM drive is sent to the same file name inside
 * the results folder, and a fixed message announces that move.
 */
#include "common/cd_rom_redirect.h"

#include "common/platform.h"

namespace vx {

JeCDResult JeCD(const std::filesystem::path& path, const std::filesystem::path& results_dir,
                const CdRomProbe& is_on_cd_rom) {
  // An empty probe falls back to IsOnCdRom, so tests can pass their own and never touch a real
  // drive.
  const bool on_cd = is_on_cd_rom ? is_on_cd_rom(path) : IsOnCdRom(path);
  if (!on_cd) return {path, false};
  return {results_dir / path.filename(), true};
}

std::string CdRomRedirectMessage(std::string_view results_dir) {
  return "A data file from the CD-ROM drive was selected!\r\nThe BRH file will be written on " +
         std::string(results_dir) + "\r\n(The Results File Path can be modified in the Options/System/Results menu)";
}

}  // namespace vx
