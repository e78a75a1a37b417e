/*
 * Recognises ECG sample files in the legacy block format by a byte sum in the file header and
 * decodes their blocks into samples. It rewrites such files in place as plain little-endian 16-bit
 * samples. ConvertLegacyBlockFile first reads only the header and loads the whole file only when
 * the signature matches, then hands the bytes to DecodeLegacyBlocks.
 */
#include "beatforge/detect/legacy_block_format.h"

#include <fstream>
#include <iterator>

#include "common/error.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

constexpr size_t kSignatureFirst = 55;
constexpr size_t kSignatureLast = 59;
constexpr int kSignatureSum = 536;

}  // namespace

bool IsLegacyBlockFormat(std::span<const uint8_t> file_start) {
  if (file_start.size() < kLegacyFileHeaderBytes) return false;
  int sum = 0;
  // A plain sum of bytes 55..59, so any bytes adding up to 536 match, for example 100, 100, 100,
  // 100, 136.
  for (size_t i = kSignatureFirst; i <= kSignatureLast; ++i) sum += file_start[i];
  return sum == kSignatureSum;
}

std::vector<int16_t> DecodeLegacyBlocks(std::span<const uint8_t> file_bytes) {
  std::vector<int16_t> samples;
  // A file holding only the header, or less, gives no samples.
  if (file_bytes.size() <= kLegacyFileHeaderBytes) return samples;
  auto blocks = file_bytes.subspan(kLegacyFileHeaderBytes);
  samples.reserve(blocks.size() / 2);
  // A trailing piece no longer than a block header carries no data and is ignored. A short block
  // gives its whole words and drops an odd last byte.
  while (blocks.size() > kLegacyBlockHeaderBytes) {
    const auto data = blocks.subspan(kLegacyBlockHeaderBytes,
                                     std::min(kLegacyBlockDataBytes, blocks.size() - kLegacyBlockHeaderBytes));
    for (size_t at = 0; at + 1 < data.size(); at += 2) {
      const auto word = static_cast<int16_t>(static_cast<uint16_t>(data[at] | (data[at + 1] << 8)));
      // Integer division truncates toward zero: 15 gives 0 and -31 gives -1.
      samples.push_back(static_cast<int16_t>(word / 16));
    }
    blocks = blocks.subspan(kLegacyBlockHeaderBytes + data.size());
  }
  return samples;
}

bool ConvertLegacyBlockFile(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw VxError("Cannot read file " + PathToUtf8(path));
    uint8_t header[kLegacyFileHeaderBytes];
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // gcount is the number of bytes actually read, so a file shorter than the header fails the
    // size check rather than being judged on bytes that were never read.
    if (!IsLegacyBlockFormat(std::span<const uint8_t>(header, static_cast<size_t>(in.gcount())))) return false;
    // The read consumed the header, so rewind to load the whole file, header included, for
    // DecodeLegacyBlocks.
    in.seekg(0);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto samples = DecodeLegacyBlocks(bytes);
  // The decoded words replace the file only once they are all written.
  std::string words;
  words.reserve(samples.size() * 2);
  for (int16_t sample : samples) {
    const auto bits = static_cast<uint16_t>(sample);
    words += static_cast<char>(bits & 0xFF);
    words += static_cast<char>(bits >> 8);
  }
  TextFileWriter out(path);
  out.Write(words);
  out.Close();
  return true;
}

}  // namespace vx::beatforge
