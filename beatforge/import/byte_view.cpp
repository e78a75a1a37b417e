/*
 * Implements the checked reads and the file loaders. Multibyte values are built byte by byte,
 * lowest first, so results do not depend on the host's byte order, and every read goes through
 * Require, which throws VxError with the ReadBeyondEnd text when the range leaves the file.
 */
#include "beatforge/import/byte_view.h"

#include <fstream>

#include "common/error.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx::beatforge {

std::string ReadBeyondEnd(int64_t pos, int64_t length, uint64_t file_size) {
  return "Read beyond end of file: " + std::to_string(length) + " bytes expected at byte " + std::to_string(pos) +
         ", the file holds " + std::to_string(file_size) + " bytes.";
}

void ByteView::Require(int64_t pos, int64_t length) const {
  if (!Has(pos, length)) throw VxError(ReadBeyondEnd(pos, length, bytes_.size()));
}

uint32_t ByteView::U32(int64_t pos) const {
  Require(pos, 4);
  return static_cast<uint32_t>(bytes_[pos]) | (static_cast<uint32_t>(bytes_[pos + 1]) << 8) |
         (static_cast<uint32_t>(bytes_[pos + 2]) << 16) | (static_cast<uint32_t>(bytes_[pos + 3]) << 24);
}

float ByteView::F32(int64_t pos) const {
  const uint32_t bits = U32(pos);
  float value;
  // memcpy reinterprets the assembled bits as a float without breaking aliasing rules.
  std::memcpy(&value, &bits, 4);
  return value;
}

double ByteView::F64(int64_t pos) const {
  // Two checked 4-byte reads, low word first, together cover all 8 bytes.
  const uint64_t bits = static_cast<uint64_t>(U32(pos)) | (static_cast<uint64_t>(U32(pos + 4)) << 32);
  double value;
  std::memcpy(&value, &bits, 8);
  return value;
}

std::string ByteView::Text(int64_t pos, int64_t length) const {
  const auto slice = Slice(pos, length);
  return std::string(slice.begin(), slice.end());
}

std::string ByteView::LengthText(int64_t pos, int area) const {
  // The length byte is clamped to the area: a length of 200 with a 40-byte area gives 40
  // characters.
  const int length = std::min<int>(U8(pos), area);
  return Text(pos + 1, length);
}

std::vector<uint8_t> LoadFileBytes(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) throw VxError("Cannot open " + PathToUtf8(path));
  stream.seekg(0, std::ios::end);
  const std::streamoff size = stream.tellg();
  if (size < 0) throw VxError("Cannot read " + PathToUtf8(path));
  stream.seekg(0);
  // Sized from the end position; a read that yields fewer bytes leaves the stream failed, and the
  // load throws.
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  stream.read(reinterpret_cast<char*>(bytes.data()), size);
  if (!stream) throw VxError("Cannot read " + PathToUtf8(path));
  return bytes;
}

std::vector<uint8_t> LoadFileHead(const std::filesystem::path& path, size_t limit) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return {};
  std::vector<uint8_t> bytes(limit);
  stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
  // A file shorter than `limit` keeps only the bytes actually read.
  bytes.resize(static_cast<size_t>(stream.gcount()));
  return bytes;
}

// The view needs its explicit length of 1, because the literal read as a C string would be empty.
std::string WithoutNuls(std::string_view text) { return DropChars(text, std::string_view("\0", 1)); }

}  // namespace vx::beatforge
