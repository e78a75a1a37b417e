#pragma once
// Factory copies of the settings files: beside each file a copy with the same
// name before the first dot and the extension "cxc" ("vxBPVsys.cxc" for
// "vxBPVsys.cfg"). Restoring a file replaces it with the first 250 lines of its
// copy; without a copy the file stays as it is.
#include <filesystem>

namespace vx::varlab {

std::filesystem::path FactoryCopyPath(const std::filesystem::path& file);

enum class RestoreResult { kRestored, kNoFactoryCopy, kWriteFailed };

// The new file is written beside the old one and then moved over it, so a
// failed write never leaves the program without the file it had. Never throws.
RestoreResult RestoreFromFactoryCopy(const std::filesystem::path& file);

}  // namespace vx::varlab
