#include "varlab/settings/factory_restore.h"

#include <string>
#include <system_error>
#include <vector>

#include "common/text_file.h"
#include "varlab/settings/settings_row.h"

namespace vx::varlab {

std::filesystem::path FactoryCopyPath(const std::filesystem::path& file) {
  const std::string name = PathToUtf8(file.filename());
  const std::string stem = name.substr(0, name.find('.'));
  return file.parent_path() / PathFromUtf8(stem + ".cxc");
}

RestoreResult RestoreFromFactoryCopy(const std::filesystem::path& file) {
  const std::filesystem::path copy = FactoryCopyPath(file);
  std::error_code error;
  if (!std::filesystem::is_regular_file(copy, error)) return RestoreResult::kNoFactoryCopy;
  try {
    TextLineReader reader(copy);
    if (!reader.IsOpen()) return RestoreResult::kNoFactoryCopy;
    // The longest settings file is a list of 250 integers.
    std::vector<std::string> lines;
    std::string line;
    while (lines.size() < static_cast<size_t>(kSettingsRowEntries) && reader.ReadLine(line)) lines.push_back(line);
    // The writer replaces the file only once the new one is whole.
    WriteTextLines(file, lines);
  } catch (const std::exception&) {
    return RestoreResult::kWriteFailed;
  }
  return RestoreResult::kRestored;
}

}  // namespace vx::varlab
