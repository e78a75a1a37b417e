#include "beatforge/import/binary_common.h"

#include <fstream>

#include "beatforge/import/conversion_kit.h"
#include "beatforge/import/import_messages.h"
#include "beatforge/store/raw_sample_store.h"
#include "common/error.h"
#include "common/text_file.h"

namespace vx::beatforge {

std::vector<FileInfoRow> BinaryInfoRows(const std::filesystem::path& path, uint64_t bytes, int channels,
                                        const ImportOptions& options) {
  const double seconds = options.sampling_rate_hz > 0 ? bytes / (channels * 2.0 * options.sampling_rate_hz) : 0.0;
  return {
      {"File", {PathToUtf8(path)}},
      {"Created (date)", {FileDateText(path)}},
      {"Created (time)", {FileTimeText(path)}},
      {"Number of channels", {std::to_string(channels)}},
      {"Duration (h:m:s)", {FormatDuration(seconds)}},
  };
}

PartFileWriter::PartFileWriter(const std::filesystem::path& path) : path_(path), part_(path) {
  part_ += ".part";
  stream_.open(part_, std::ios::binary | std::ios::trunc);
  if (!stream_) Fail();
}

PartFileWriter::~PartFileWriter() {
  if (committed_) return;
  stream_.close();
  std::error_code ignored;
  std::filesystem::remove(part_, ignored);
}

void PartFileWriter::Write(std::span<const uint8_t> bytes) {
  stream_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!stream_) Fail();
}

void PartFileWriter::Commit() {
  stream_.close();
  if (!stream_) Fail();
  std::error_code error;
  std::filesystem::rename(part_, path_, error);
  if (error) Fail();
  committed_ = true;
}

void PartFileWriter::Fail() { throw VxError("Cannot write " + PathToUtf8(path_)); }

void WriteWholeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  PartFileWriter writer(path);
  writer.Write(bytes);
  writer.Commit();
}

void RequireBinaryRate(double fs_hz) {
  if (!(fs_hz >= 1 && fs_hz <= kMaxStoreFsHz))
    throw VxError(std::string(kSamplingRateInvalid) + "1 to 32767)");
}

}  // namespace vx::beatforge
