#pragma once
// Checks made before a file named by the user is opened, with the texts the
// programs show when they fail. A folder opened as a file reads as an error on
// the first read (EISDIR), far from where the name was given, so every reader
// asks first.
#include <filesystem>
#include <string>

namespace vx {

// True when `path` names an existing folder (links followed).
bool IsDirectory(const std::filesystem::path& path);

// "<path> is a folder, not a file."
std::string FolderNotFileMessage(const std::filesystem::path& path);

// Throws VxError(FolderNotFileMessage(path)) when `path` is a folder.
void CheckNotFolder(const std::filesystem::path& path);

}  // namespace vx
