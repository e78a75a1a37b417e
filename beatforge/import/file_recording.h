#pragma once
// Base of the readers that read their source file through a page mapping while
// the window is open: opening costs no memory, and a conversion hands back the
// pages it has passed, so a recording of gigabytes needs little more memory
// than the store it writes.
#include <cstdint>
#include <filesystem>

#include "beatforge/import/byte_view.h"
#include "beatforge/import/recording.h"
#include "common/mapped_file.h"

namespace vx::beatforge {

class FileRecording : public Recording {
 public:
  explicit FileRecording(const std::filesystem::path& path) : path_(path), mapped_(path), file_(mapped_.Bytes()) {}
  const RecordingSummary& Summary() const override { return summary_; }
  const std::filesystem::path& Path() const { return path_; }

 protected:
  // Called as a conversion moves on: the bytes before `pos` may be dropped
  // from memory (acts once per few megabytes).
  void Passed(int64_t pos) const {
    if (pos < released_) released_ = 0, next_release_ = kReleaseStep;  // a new pass
    if (pos < next_release_) return;
    mapped_.Release(static_cast<uint64_t>(released_), static_cast<uint64_t>(pos));
    released_ = pos;
    next_release_ = pos + kReleaseStep;
  }

  std::filesystem::path path_;
  MappedFile mapped_;
  ByteView file_;
  RecordingSummary summary_;

 private:
  static constexpr int64_t kReleaseStep = int64_t{8} << 20;
  mutable int64_t released_ = 0;
  mutable int64_t next_release_ = kReleaseStep;
};

}  // namespace vx::beatforge
