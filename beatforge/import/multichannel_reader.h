#pragma once
// Multichannel binary recordings (".CHx"): the last character of the
// extension is the channel count n (1..8); the file holds interleaved int16
// words. The split writes every channel to its own file (channel folder +
// source base name + channel extension), each word divided by 16
// (truncating), the ECG channel negated when "invert" is on; the ECG and BP
// channel files are then copied into the store unscaled, without trailer.
#include <filesystem>
#include <memory>

#include "beatforge/import/import_options.h"
#include "beatforge/import/reader_table.h"

namespace vx::beatforge {

// The channel count the extension names, 0 when it names none.
int MultichannelCount(const std::filesystem::path& path);
// Where the split writes channel `channel` (1-based): its channel folder, or
// `work_dir` when that is empty (never beside the source, which may be on
// read-only media).
std::filesystem::path MultichannelChannelFile(const std::filesystem::path& source, const ImportOptions& options,
                                              int channel, const std::filesystem::path& work_dir);
ProbeOutcome ProbeMultichannel(const std::filesystem::path& path);
std::unique_ptr<Recording> OpenMultichannel(const std::filesystem::path& path);

}  // namespace vx::beatforge
