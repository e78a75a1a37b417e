#pragma once
// Pieces shared by the two binary formats whose recorded 16-bit words go into
// the store unscaled: the ECG file keeps whatever the recording ends with (no
// trailer is added), the rate comes from the window and the two gains become
// the ECG and BP calibrations.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

#include "beatforge/import/import_options.h"
#include "beatforge/import/recording.h"

namespace vx::beatforge {

inline constexpr uintmax_t kMinBinaryFileBytes = 4000;

// File, date, channel count and duration (bytes / (channels x 2 x rate)).
std::vector<FileInfoRow> BinaryInfoRows(const std::filesystem::path& path, uint64_t bytes, int channels,
                                        const ImportOptions& options);
// Writes a file through a ".part" file moved into place by Commit(); a writer
// destroyed before Commit() removes the part file. Throws VxError("Cannot
// write <path>") on failure.
class PartFileWriter {
 public:
  explicit PartFileWriter(const std::filesystem::path& path);
  ~PartFileWriter();
  PartFileWriter(const PartFileWriter&) = delete;
  PartFileWriter& operator=(const PartFileWriter&) = delete;
  void Write(std::span<const uint8_t> bytes);
  void Commit();

 private:
  [[noreturn]] void Fail();
  std::filesystem::path path_, part_;
  std::ofstream stream_;
  bool committed_ = false;
};

// Writes `bytes` to `path` through a ".part" file moved into place at the end.
void WriteWholeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
// Throws VxError unless the window's rate fits the store.
void RequireBinaryRate(double fs_hz);

}  // namespace vx::beatforge
