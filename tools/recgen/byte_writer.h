#pragma once
// Little-endian byte assembly for the format writers.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

namespace vx::recgen {

class ByteWriter {
 public:
  size_t size() const { return bytes_.size(); }
  std::vector<uint8_t>& bytes() { return bytes_; }

  void U8(uint8_t v) { bytes_.push_back(v); }
  void U16(uint16_t v) {
    U8(v & 0xFF);
    U8(v >> 8);
  }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void U32(uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    U32(bits);
  }
  void F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    U32(bits & 0xFFFFFFFF);
    U32(bits >> 32);
  }
  // `text` in a field of `width` bytes, padded with `pad`.
  void Text(std::string_view text, size_t width, char pad = '\0') {
    for (size_t i = 0; i < width; ++i) U8(static_cast<uint8_t>(i < text.size() ? text[i] : pad));
  }
  void Raw(std::string_view text) {
    for (char c : text) U8(static_cast<uint8_t>(c));
  }
  // Length byte + text area of `area` bytes.
  void LengthText(std::string_view text, size_t area) {
    U8(static_cast<uint8_t>(std::min(text.size(), area)));
    Text(text, area);
  }
  void PadTo(size_t size) {
    if (bytes_.size() < size) bytes_.resize(size, 0);
  }
  // Overwrites 2 / 4 bytes at `pos`.
  void PutI16(size_t pos, int16_t v) {
    bytes_[pos] = v & 0xFF;
    bytes_[pos + 1] = static_cast<uint16_t>(v) >> 8;
  }
  void PutI32(size_t pos, int32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[pos + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
  }

  void Save(const std::filesystem::path& path) const;

 private:
  std::vector<uint8_t> bytes_;
};

// round() into the 16-bit range.
int16_t ToInt16(double value);

}  // namespace vx::recgen
