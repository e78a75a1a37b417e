/*
 * Catches a folder given where a file is expected and turns it into a VxError with a readable
 * message.
 */
#include "common/file_check.h"

#include <system_error>

#include "common/error.h"
#include "common/text_file.h"

namespace vx {

bool IsDirectory(const std::filesystem::path& path) {
  // The error_code form gives false instead of throwing for a path that cannot be examined.
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

std::string FolderNotFileMessage(const std::filesystem::path& path) {
  return PathToUtf8(path) + " is a folder, not a file.";
}

void CheckNotFolder(const std::filesystem::path& path) {
  if (IsDirectory(path)) throw VxError(FolderNotFileMessage(path));
}

}  // namespace vx
