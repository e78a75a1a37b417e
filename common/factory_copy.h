#pragma once
// Factory copies of settings files: beside each file a copy with the same
// name before the first dot and the extension "cxc" ("vxFPsys.cxc" for
// "vxFPsys.cfg"). Restoring a file replaces it with the first lines of its
// copy; without a copy the file stays as it is.
#include <cstddef>
#include <filesystem>

namespace vx {

std::filesystem::path FactoryCopyPath(const std::filesystem::path& file);

enum class RestoreResult { kRestored, kNoFactoryCopy, kWriteFailed };

// Copies at most `max_lines` lines. The new file is written beside the old one
// and then moved over it, so a failed write never leaves the program without
// the file it had. Never throws.
RestoreResult RestoreFromFactoryCopy(const std::filesystem::path& file, size_t max_lines);

}  // namespace vx
