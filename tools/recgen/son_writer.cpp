// CED SON writer: one waveform channel per recording channel, each a chain of
// blocks of 500 samples (linked out of file order to exercise the chain walk),
// time unit 1 us, 1 tick per ADC step, divide = 1000000 / fs.
#include <cmath>

#include "tools/recgen/byte_writer.h"
#include "tools/recgen/format_writers.h"

namespace vx::recgen {
namespace {

constexpr int kBlockSamples = 500;
constexpr float kEcgScale = 1.0f;    // 1 count = 10 / 65535 mV: ECG counts = mV x 6553.5
constexpr float kBpScale = 65.535f;  // x scale x 10 / 65535 = x / 100
constexpr double kBpCountsPerMmHg = 100.0;

}  // namespace

WrittenRecording WriteSon(const SyntheticRecording& rec, const std::filesystem::path& path, bool divide_zero) {
  const int n = static_cast<int>(rec.channels.size());
  const int64_t frames = rec.Frames();
  ByteWriter out;
  out.I16(6);
  out.Raw("(C) CED 87");
  out.Text("recgen", 8);
  out.U16(1);  // us per time unit
  out.U16(1);  // time units per ADC tick
  out.PadTo(30);
  out.I16(static_cast<int16_t>(n + 1));  // one extra non-waveform channel
  out.PadTo(52);
  for (uint8_t v : {0, 30, 15, 9, 13, 12}) out.U8(v);
  out.U16(2026);
  out.PadTo(112);
  out.LengthText("synthetic recording", 79);
  out.PadTo(512 + 140 * (n + 1));

  std::vector<int32_t> first_block(n, -1);
  const int64_t blocks = (frames + kBlockSamples - 1) / kBlockSamples;
  // Blocks are written channel by channel, last block first, so that every
  // link points backwards in the file.
  for (int c = 0; c < n; ++c) {
    int32_t next = -1;
    for (int64_t b = blocks - 1; b >= 0; --b) {
      const int64_t first = b * kBlockSamples;
      const int count = static_cast<int>(std::min<int64_t>(kBlockSamples, frames - first));
      const auto pos = static_cast<int32_t>(out.size());
      out.I32(-1);
      out.I32(next);
      out.I32(static_cast<int32_t>(first));
      out.I32(static_cast<int32_t>(first + count - 1));
      out.I16(static_cast<int16_t>(c + 1));
      out.I16(static_cast<int16_t>(count));
      for (int i = 0; i < count; ++i) {
        const double value = rec.channels[c][first + i];
        out.I16(ToInt16(c == rec.bp_channel - 1 ? value * kBpCountsPerMmHg : value * 6553.5));
      }
      next = pos;
    }
    first_block[c] = next;
  }
  for (int c = 0; c <= n; ++c) {
    const size_t base = 512 + 140 * c;
    const bool waveform = c < n;
    out.PutI32(base + 6, waveform ? first_block[c] : -1);
    out.PutI32(base + 10, -1);
    out.PutI16(base + 14, static_cast<int16_t>(waveform ? blocks : 0));
    ByteWriter tail;
    tail.LengthText(waveform ? "channel comment" : "keyboard", 71);
    std::copy(tail.bytes().begin(), tail.bytes().end(), out.bytes().begin() + base + 26);
    out.PutI16(base + 106, static_cast<int16_t>(c));
    ByteWriter title;
    title.LengthText(c == rec.ecg_channel - 1 ? "ECG" : c == rec.bp_channel - 1 ? "BP" : "Aux", 9);
    std::copy(title.bytes().begin(), title.bytes().end(), out.bytes().begin() + base + 108);
    ByteWriter numbers;
    numbers.F32(static_cast<float>(rec.fs_hz));
    numbers.I16(waveform ? 1 : 3);
    numbers.F32(c == rec.bp_channel - 1 ? kBpScale : kEcgScale);
    numbers.F32(0.0f);
    numbers.LengthText(c == rec.bp_channel - 1 ? "mmHg" : "mV", 5);
    numbers.I16(divide_zero ? 0 : static_cast<int16_t>(std::lround(1000000.0 / rec.fs_hz)));
    std::copy(numbers.bytes().begin(), numbers.bytes().end(), out.bytes().begin() + base + 118);
  }
  out.Save(path);

  WrittenRecording written = DescribeReadBack(RecordingFormat::kSon, path, rec, 1.024, 0.6);
  return written;
}

}  // namespace vx::recgen
