#pragma once
// MS-Excel CSV recordings: one sample per line; a line holding ';' is split at
// ';', any other at ','; a ',' inside a field is a decimal comma (see
// delimited_recording.h for the shared rules).
#include <filesystem>
#include <memory>

#include "beatforge/import/reader_table.h"

namespace vx::beatforge {

// The 10th line must hold a ',' or a ';'.
ProbeOutcome ProbeCsv(const std::filesystem::path& path);
std::unique_ptr<Recording> OpenCsv(const std::filesystem::path& path);

}  // namespace vx::beatforge
