#pragma once
// A file read through the operating system's page mapping: opening it costs
// nothing whatever its size, and pages a reader has passed can be handed back
// so that a sequential pass over a file of gigabytes keeps a small footprint.
#include <cstdint>
#include <filesystem>
#include <span>

namespace vx {

class MappedFile {
 public:
  // Throws VxError naming the file when it is missing, a folder or unreadable.
  explicit MappedFile(const std::filesystem::path& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const uint8_t> Bytes() const { return {data_, size_}; }
  // Hint that bytes [begin, end) will not be read again soon; they are read
  // from the file again if they are.
  void Release(uint64_t begin, uint64_t end) const;

 private:
  const uint8_t* data_ = nullptr;
  uint64_t size_ = 0;
  [[maybe_unused]] void* holder_ = nullptr;  // the bytes where the platform cannot map
};

}  // namespace vx
