#pragma once
// Pieces shared by the two binary formats whose recorded 16-bit words go into
// the store unscaled: the ECG file keeps whatever the recording ends with (no
// trailer is added), the rate comes from the window and the two gains become
// the ECG and BP calibrations.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "beatforge/import/import_options.h"
#include "beatforge/import/recording.h"

namespace vx::beatforge {

inline constexpr uintmax_t kMinBinaryFileBytes = 4000;

// File, date, channel count and duration (bytes / (channels x 2 x rate)).
std::vector<FileInfoRow> BinaryInfoRows(const std::filesystem::path& path, uint64_t bytes, int channels,
                                        const ImportOptions& options);
// Throws VxError unless the window's rate fits the store.
void RequireBinaryRate(double fs_hz);

}  // namespace vx::beatforge
