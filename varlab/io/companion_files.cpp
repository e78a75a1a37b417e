/*
 * Swaps the last three characters of a data file's name for an extension; a name shorter than
 * three characters keeps only the extension.
 */
#include "varlab/io/companion_files.h"

#include "common/text_file.h"

namespace vx::varlab {

std::filesystem::path CompanionPath(const std::filesystem::path& data_file, const std::string& extension) {
  std::string name = PathToUtf8(data_file.filename());
  name = name.size() >= 3 ? name.substr(0, name.size() - 3) : std::string();
  return data_file.parent_path() / PathFromUtf8(name + extension);
}

}  // namespace vx::varlab
