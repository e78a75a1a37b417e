// Poly5 (16-bit) and TMS32 (32-bit float pairs) writer. Poly5 limits map the
// ADC range onto +-3.2768 mV (ECG) and +-327.68 mmHg (BP and the rest); TMS32
// stores the ECG in uV and the BP in mmHg with identity limits.
#include <cmath>

#include "tools/recgen/byte_writer.h"
#include "tools/recgen/format_writers.h"

namespace vx::recgen {
namespace {

// Each data block holds 250 sample periods, each period with one value per channel.
constexpr int kPeriodsPerBlock = 250;
// Only the block index is written into this header, and the rest is padding.
constexpr int kBlockHeader = 86;

struct Limits {
  float unit_low, unit_high, adc_low, adc_high;
};

// Every signal description occupies exactly 136 bytes from `start`, however long the written
// fields are.
void WriteSignal(ByteWriter& out, const std::string& name, const std::string& unit, const Limits& limits, int index) {
  const size_t start = out.size();
  out.LengthText(name, 40);
  out.I32(0);
  out.LengthText(unit, 10);
  out.F32(limits.unit_low);
  out.F32(limits.unit_high);
  out.F32(limits.adc_low);
  out.F32(limits.adc_high);
  out.I16(static_cast<int16_t>(index));
  out.I16(0);
  out.PadTo(start + 136);
}

}  // namespace

WrittenRecording WritePoly5(const SyntheticRecording& rec, const std::filesystem::path& path, bool tms32) {
  const int n = static_cast<int>(rec.channels.size());
  // In TMS32 each channel is described as a "(Lo)" and a "(Hi)" signal, so each 4-byte float fills
  // two signal slots.
  const int signals = tms32 ? 2 * n : n;
  const int value_bytes = tms32 ? 4 : 2;
  const int64_t frames = rec.Frames();
  // Counts data bytes only. For 4 channels this is 250 × 4 × 2 = 2000 for Poly5 and 4000 for
  // TMS32.
  const int block_bytes = kPeriodsPerBlock * n * value_bytes;
  // The count is rounded up: 10000 frames give 40 blocks and 10001 give 41. The periods past the
  // end are written as 0.
  const auto blocks = static_cast<int32_t>((frames + kPeriodsPerBlock - 1) / kPeriodsPerBlock);
  ByteWriter out;
  out.Text("POLY SAMPLE FILE version 2.03\r\n", 31);
  out.I16(203);
  out.LengthText("synthetic", 80);
  out.I16(static_cast<int16_t>(std::lround(rec.fs_hz)));
  out.I16(static_cast<int16_t>(std::lround(rec.fs_hz)));
  out.U8(0);
  out.I16(static_cast<int16_t>(signals));
  out.I32(static_cast<int32_t>(frames));
  out.I32(0);
  out.Text("", 14);
  out.I32(blocks);
  out.I16(kPeriodsPerBlock);
  out.I16(static_cast<int16_t>(block_bytes));
  out.I16(0);
  out.PadTo(217);
  // ±3.2768 mV over ±32768 gives 0.0001 mV per count, which matches the ECG × 10000 below. The BP
  // limits give 0.01 mmHg per count, which matches × 100.
  const Limits ecg_limits{-3.2768f, 3.2767f, -32768.0f, 32767.0f};
  const Limits bp_limits{-327.68f, 327.67f, -32768.0f, 32767.0f};
  const Limits identity{-1.0f, 1.0f, -1.0f, 1.0f};
  for (int c = 0; c < n; ++c) {
    const bool ecg = c == rec.ecg_channel - 1;
    const std::string name = ecg ? "ECG" : c == rec.bp_channel - 1 ? "BP" : "AUX";
    if (tms32) {
      WriteSignal(out, "(Lo) " + name, ecg ? "uV" : "mmHg", identity, 2 * c);
      WriteSignal(out, "(Hi) " + name, ecg ? "uV" : "mmHg", identity, 2 * c + 1);
    } else {
      WriteSignal(out, name, ecg ? "mV" : "mmHg", ecg ? ecg_limits : bp_limits, c);
    }
  }
  for (int32_t b = 0; b < blocks; ++b) {
    const size_t start = out.size();
    out.I32(b);
    out.PadTo(start + kBlockHeader);
    for (int p = 0; p < kPeriodsPerBlock; ++p) {
      const int64_t k = int64_t{b} * kPeriodsPerBlock + p;
      for (int c = 0; c < n; ++c) {
        const double value = k < frames ? rec.channels[c][k] : 0.0;
        const bool ecg = c == rec.ecg_channel - 1;
        if (tms32)
          out.F32(static_cast<float>(ecg ? value * 1000.0 : value));
        else
          out.I16(ToInt16(ecg ? value * 10000.0 : value * 100.0));
      }
    }
  }
  out.Save(path);
  // The same BP gain of 1.024 is reported whether `tms32` is set or not.
  WrittenRecording written = DescribeReadBack(RecordingFormat::kPoly5, path, rec, 1.024, 0.6);
  return written;
}

}  // namespace vx::recgen
