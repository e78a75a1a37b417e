#pragma once
// The legacy block format of ECG sample files: a 269-byte file header whose
// bytes 55..59 add up to 536, then blocks of a 15-byte block header and 4000
// data bytes (2000 little-endian 16-bit samples at 16 times the store's
// scale). Converting drops both headers and divides every sample by 16
// (toward zero); a short last block gives the samples it holds.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace vx::beatforge {

inline constexpr size_t kLegacyFileHeaderBytes = 269;
inline constexpr size_t kLegacyBlockHeaderBytes = 15;
inline constexpr size_t kLegacyBlockDataBytes = 4000;

// True when `file_start` (at least the first 269 bytes) carries the signature.
bool IsLegacyBlockFormat(std::span<const uint8_t> file_start);

std::vector<int16_t> DecodeLegacyBlocks(std::span<const uint8_t> file_bytes);

// Rewrites `path` in place as plain samples when it is in the legacy block
// format; returns whether it was. Throws VxError on an I/O failure.
bool ConvertLegacyBlockFile(const std::filesystem::path& path);

}  // namespace vx::beatforge
