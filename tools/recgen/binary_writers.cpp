// Writers of the formats whose 16-bit words reach the store unscaled: Data
// Translation RAW, multichannel binary and two-file binary. ECG in uV, BP in
// 0.1 mmHg (x 16 for the multichannel file, whose split divides by 16); the
// BP gain 0.1024 turns the store counts back into mmHg.
#include <cmath>

#include "tools/recgen/byte_writer.h"
#include "tools/recgen/format_writers.h"

namespace vx::recgen {
namespace {

// 0.1 mmHg per count times 1.024, which is 0.1024.
constexpr double kBpGain = 0.1 * 1.024;

// BP becomes 0.1 mmHg counts, and every other channel is multiplied by 1000. extra scales the
// result before rounding: 120 mmHg with extra 16 gives 19200, and anything above 204.8 mmHg clamps
// at 32767.
int16_t CountsOf(const SyntheticRecording& rec, int channel, int64_t k, double extra) {
  const double value = rec.channels[channel][k];
  return ToInt16((channel == rec.bp_channel - 1 ? value * 10.0 : value * 1000.0) * extra);
}

WrittenRecording DescribeUnscaledReadBack(RecordingFormat format, const SyntheticRecording& rec,
                                          const std::filesystem::path& path) {
  WrittenRecording written = DescribeReadBack(format, path, rec, kBpGain, 0.1);
  // The channel count is taken from the recording, on top of what DescribeReadBack fills in.
  written.read_back.channel_count = static_cast<int>(rec.channels.size());
  return written;
}

}  // namespace

WrittenRecording WriteRaw(const SyntheticRecording& rec, const std::filesystem::path& path, int offset_words) {
  ByteWriter out;
  // offset_words filler words of 0x7777 come before the data, and the read-back records how many
  // there are.
  for (int i = 0; i < offset_words; ++i) out.I16(0x7777);
  for (int64_t k = 0; k < rec.Frames(); ++k)
    for (int c = 0; c < static_cast<int>(rec.channels.size()); ++c) out.I16(CountsOf(rec, c, k, 1.0));
  out.Save(path);
  auto written = DescribeUnscaledReadBack(RecordingFormat::kDataTranslationRaw, rec, path);
  written.read_back.offset = offset_words;
  return written;
}

WrittenRecording WriteMultichannel(const SyntheticRecording& rec, const std::filesystem::path& path) {
  ByteWriter out;
  // The factor is 16 for every channel except ECG, which gets 16/16 = 1.
  for (int64_t k = 0; k < rec.Frames(); ++k)
    for (int c = 0; c < static_cast<int>(rec.channels.size()); ++c)
      out.I16(CountsOf(rec, c, k, 16.0 / (c == rec.ecg_channel - 1 ? 16.0 : 1.0)));
  out.Save(path);
  auto written = DescribeUnscaledReadBack(RecordingFormat::kMultichannelBinary, rec, path);
  // Adds one extension per channel: C1, C2, and so on.
  for (size_t c = 0; c < rec.channels.size(); ++c)
    written.read_back.channel_extensions.push_back("C" + std::to_string(c + 1));
  return written;
}

WrittenRecording WriteTwoFile(const SyntheticRecording& rec, const std::filesystem::path& path) {
  ByteWriter ecg, bp;
  // Only the ECG and BP channels are written, each to its own file, and any other channel is
  // dropped.
  for (int64_t k = 0; k < rec.Frames(); ++k) {
    ecg.I16(CountsOf(rec, rec.ecg_channel - 1, k, 1.0));
    bp.I16(CountsOf(rec, rec.bp_channel - 1, k, 1.0));
  }
  ecg.Save(path);
  auto written = DescribeUnscaledReadBack(RecordingFormat::kTwoFileBinary, rec, path);
  // The path must have an extension, since substr(1) on an empty string throws std::out_of_range.
  written.read_back.ecg_extension = path.extension().string().substr(1);
  written.read_back.bp_extension = "BPD";
  auto bp_path = path;
  // The BP file sits beside the ECG file with the BPD extension and is saved after it.
  bp_path.replace_extension("." + written.read_back.bp_extension);
  bp.Save(bp_path);
  return written;
}

}  // namespace vx::recgen
