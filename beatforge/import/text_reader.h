#pragma once
// Text recordings: one sample per line, up to 8 columns separated by blanks
// or TABs (see delimited_recording.h for the shared rules).
#include <filesystem>
#include <memory>

#include "beatforge/import/reader_table.h"

namespace vx::beatforge {

// Files under 8000 bytes are refused at once.
inline constexpr uintmax_t kMinTextFileBytes = 8000;

ProbeOutcome ProbeText(const std::filesystem::path& path);
std::unique_ptr<Recording> OpenText(const std::filesystem::path& path);

}  // namespace vx::beatforge
