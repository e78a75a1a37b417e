#pragma once
// Base of the readers that hold their source file in memory while the window
// is open (a one-hour 8-channel 1 kHz recording is 58 MB).
#include <filesystem>
#include <vector>

#include "beatforge/import/byte_view.h"
#include "beatforge/import/recording.h"

namespace vx::beatforge {

class FileRecording : public Recording {
 public:
  explicit FileRecording(const std::filesystem::path& path) : path_(path), bytes_(LoadFileBytes(path)), file_(bytes_) {}
  const RecordingSummary& Summary() const override { return summary_; }
  const std::filesystem::path& Path() const { return path_; }

 protected:
  std::filesystem::path path_;
  std::vector<uint8_t> bytes_;
  ByteView file_;
  RecordingSummary summary_;
};

}  // namespace vx::beatforge
