#pragma once
// Bounds-checked little-endian reads over a file held in memory. Every read
// checks position and length against the size first and throws VxError
// (ReadBeyondEnd) instead of touching memory past the end, so a truncated or
// absurd header can never make a reader step outside the file.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vx::beatforge {

// "Read beyond end of file: 4 bytes expected at byte 1200, the file holds 1202 bytes."
std::string ReadBeyondEnd(int64_t pos, int64_t length, uint64_t file_size);

class ByteView {
 public:
  ByteView() = default;
  explicit ByteView(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint64_t size() const { return bytes_.size(); }
  std::span<const uint8_t> bytes() const { return bytes_; }
  // True when [pos, pos + length) lies inside the file (no overflow).
  bool Has(int64_t pos, int64_t length) const {
    return pos >= 0 && length >= 0 && static_cast<uint64_t>(pos) <= bytes_.size() &&
           static_cast<uint64_t>(length) <= bytes_.size() - static_cast<uint64_t>(pos);
  }
  void Require(int64_t pos, int64_t length) const;

  uint8_t U8(int64_t pos) const {
    Require(pos, 1);
    return bytes_[pos];
  }
  uint16_t U16(int64_t pos) const {
    Require(pos, 2);
    return U16At(pos);
  }
  int16_t I16(int64_t pos) const { return static_cast<int16_t>(U16(pos)); }
  uint32_t U32(int64_t pos) const;
  int32_t I32(int64_t pos) const { return static_cast<int32_t>(U32(pos)); }
  float F32(int64_t pos) const;
  double F64(int64_t pos) const;
  // `length` raw bytes as text.
  std::string Text(int64_t pos, int64_t length) const;
  // A length byte followed by a text area of `area` bytes: the first
  // min(n, area) characters.
  std::string LengthText(int64_t pos, int area) const;
  std::span<const uint8_t> Slice(int64_t pos, int64_t length) const {
    Require(pos, length);
    return bytes_.subspan(static_cast<size_t>(pos), static_cast<size_t>(length));
  }

  // Unchecked 16-bit read for hot loops whose range was checked once.
  uint16_t U16At(int64_t pos) const { return static_cast<uint16_t>(bytes_[pos] | (bytes_[pos + 1] << 8)); }
  int16_t I16At(int64_t pos) const { return static_cast<int16_t>(U16At(pos)); }

 private:
  std::span<const uint8_t> bytes_;
};

// The whole file; throws VxError when it cannot be read.
std::vector<uint8_t> LoadFileBytes(const std::filesystem::path& path);
// At most the first `limit` bytes (for signature tests).
std::vector<uint8_t> LoadFileHead(const std::filesystem::path& path, size_t limit);

// Text with NUL characters removed.
std::string WithoutNuls(std::string_view text);

}  // namespace vx::beatforge
