#pragma once
// Binary recordings in two files: the opened ECG file and the BP file beside
// it with the BP extension ("file exstension 2") are copied into the store
// unchanged, without trailer.
#include <filesystem>
#include <memory>
#include <string>

#include "beatforge/import/import_messages.h"
#include "beatforge/import/reader_table.h"

namespace vx::beatforge {

// The source path with its last 3 characters replaced by the BP extension.
std::filesystem::path TwoFileBpPath(const std::filesystem::path& ecg_path, const std::string& bp_extension);
ProbeOutcome ProbeTwoFile(const std::filesystem::path& path, const std::string& bp_extension);
// The BP extension comes from the options at conversion time.
std::unique_ptr<Recording> OpenTwoFile(const std::filesystem::path& path);

}  // namespace vx::beatforge
