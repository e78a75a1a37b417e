/*
 * Restores a settings file from its factory copy. It derives the copy's path from the file name,
 * reads the copy's lines up to a limit and writes them over the file. Every outcome is reported as
 * a RestoreResult, never as an exception.
 */
#include "common/factory_copy.h"

#include <string>
#include <system_error>
#include <vector>

#include "common/text_file.h"

namespace vx {

std::filesystem::path FactoryCopyPath(const std::filesystem::path& file) {
  const std::string name = PathToUtf8(file.filename());
  // The name is cut at its first dot, so "a.b.cfg" gives "a.cxc"; a name without a dot keeps its
  // whole name as the stem.
  const std::string stem = name.substr(0, name.find('.'));
  return file.parent_path() / PathFromUtf8(stem + ".cxc");
}

RestoreResult RestoreFromFactoryCopy(const std::filesystem::path& file, size_t max_lines) {
  const std::filesystem::path copy = FactoryCopyPath(file);
  std::error_code error;
  // The error_code overload keeps a missing or unreachable copy from throwing; both are reported
  // as no copy.
  if (!std::filesystem::is_regular_file(copy, error)) return RestoreResult::kNoFactoryCopy;
  try {
    TextLineReader reader(copy);
    if (!reader.IsOpen()) return RestoreResult::kNoFactoryCopy;
    std::vector<std::string> lines;
    std::string line;
    while (lines.size() < max_lines && reader.ReadLine(line)) lines.push_back(line);
    // The writer replaces the file only once the new one is whole.
    WriteTextLines(file, lines);
  } catch (const std::exception&) {
    // Read and write failures, VxError among them, all end here, so the function itself never
    // throws.
    return RestoreResult::kWriteFailed;
  }
  return RestoreResult::kRestored;
}

}  // namespace vx
