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

void WriteWholeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  auto part = path;
  part += ".part";
  {
    std::ofstream stream(part, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!stream) {
      std::error_code ignored;
      std::filesystem::remove(part, ignored);
      throw VxError("Cannot write " + PathToUtf8(path));
    }
  }
  std::error_code error;
  std::filesystem::rename(part, path, error);
  if (error) {
    std::filesystem::remove(part, error);
    throw VxError("Cannot write " + PathToUtf8(path));
  }
}

void RequireBinaryRate(double fs_hz) {
  if (!(fs_hz >= 1 && fs_hz <= kMaxStoreFsHz))
    throw VxError(std::string(kSamplingRateInvalid) + "1 to 32767)");
}

}  // namespace vx::beatforge
