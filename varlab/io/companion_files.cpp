#include "varlab/io/companion_files.h"

#include "common/platform.h"
#include "common/text_file.h"

namespace vx::varlab {

std::filesystem::path CompanionPath(const std::filesystem::path& data_file, const std::string& extension) {
  std::string name = PathToUtf8(data_file.filename());
  name = name.size() >= 3 ? name.substr(0, name.size() - 3) : std::string();
  return data_file.parent_path() / PathFromUtf8(name + extension);
}

JeCDResult JeCD(const std::filesystem::path& path, const std::filesystem::path& results_dir) {
  if (!IsOnCdRom(path)) return {path, false};
  return {results_dir / path.filename(), true};
}

std::string CdRomRedirectMessage(const std::string& results_dir) {
  return "A data file from the CD-ROM drive was selected!\r\nThe BRH file will be written on " + results_dir +
         "\r\n(The Results File Path can be modified in the Options/System/Results menu)";
}

}  // namespace vx::varlab
