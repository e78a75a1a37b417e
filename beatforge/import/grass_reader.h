#pragma once
// Grass Gamma recordings: a BP text file (the opened ".txt") whose values
// follow the line whose first field is "mmhg", one value per line in the first
// field, and beside it the R-peak interval file with the extension "rri"
// (keys "DateCreated", "SourceFile", "SampleRate", "LastPeak", then "Epoch"
// and one interval in ms per line after its last TAB).
//
// The intervals go straight into the RR work file (`KonvertirajRRI`), so the
// import skips R-peak detection; the BP values become the BP store file
// (round(w x 1.024), with the trailer) at round(SampleRate) Hz; no ECG file.
#include <filesystem>
#include <memory>

#include "beatforge/import/reader_table.h"

namespace vx::beatforge {

// A "[Version]" line and a line holding "Sample".
ProbeOutcome ProbeGrass(const std::filesystem::path& path);
std::filesystem::path GrassRriPath(const std::filesystem::path& bp_path);
std::unique_ptr<Recording> OpenGrass(const std::filesystem::path& path);

}  // namespace vx::beatforge
