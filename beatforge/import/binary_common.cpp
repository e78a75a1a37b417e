/*
 * File Info rows and the rate check for the binary readers.
 */
#include "beatforge/import/binary_common.h"

#include "beatforge/import/conversion_kit.h"
#include "beatforge/import/import_messages.h"
#include "beatforge/store/raw_sample_store.h"
#include "common/error.h"
#include "common/text_file.h"

namespace vx::beatforge {

std::vector<FileInfoRow> BinaryInfoRows(const std::filesystem::path& path, uint64_t bytes, int channels,
                                        const ImportOptions& options) {
  // With 2-byte words, 4,000,000 bytes over 2 channels at 1000 Hz give 1000 s; without a positive
  // rate the duration shows zero.
  const double seconds = options.sampling_rate_hz > 0 ? bytes / (channels * 2.0 * options.sampling_rate_hz) : 0.0;
  return {
      {"File", {PathToUtf8(path)}},
      {"Created (date)", {FileDateText(path)}},
      {"Created (time)", {FileTimeText(path)}},
      {"Number of channels", {std::to_string(channels)}},
      {"Duration (h:m:s)", {FormatDuration(seconds)}},
  };
}

void RequireBinaryRate(double fs_hz) {
  // Written as a negated range test so that a NaN rate is refused too.
  if (!(fs_hz >= 1 && fs_hz <= kMaxStoreFsHz)) throw VxError(std::string(kSamplingRateInvalid) + "1 to 32767)");
}

}  // namespace vx::beatforge
