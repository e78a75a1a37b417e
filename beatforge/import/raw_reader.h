#pragma once
// Data Translation recordings (".RAW"): no header and no signature. After
// `offset` 16-bit words follow frames of `channel_count` int16 words; the ECG
// and BP words are copied unscaled, both store files get the trailer, and the
// two gains become the ECG and BP calibrations.
#include <filesystem>
#include <memory>

#include "beatforge/import/import_messages.h"
#include "beatforge/import/reader_table.h"

namespace vx::beatforge {

inline constexpr int kMaxRawChannels = 64;

ProbeOutcome ProbeRaw(const std::filesystem::path& path);
std::unique_ptr<Recording> OpenRaw(const std::filesystem::path& path);

}  // namespace vx::beatforge
