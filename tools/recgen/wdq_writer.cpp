// WinDAQ writer: +-10 V channels (full-scale code 1, gain code 0), ECG in
// volts as recorded (1 mV -> 1 V after a x1000 amplifier), BP at 100 mmHg per
// volt, channel annotations "ECG<n>", "BP<n>", "Ch<n>", event markers with
// user annotations.
#include <cmath>
#include <string>

#include "tools/recgen/byte_writer.h"
#include "tools/recgen/format_writers.h"

namespace vx::recgen {
namespace {

constexpr int kHeaderSize = 1156;
constexpr int kEntrySize = 36;
constexpr double kCountsPerVolt = 3276.8;  // 32768 counts over 10 V
constexpr double kBpMmHgPerVolt = 100.0;

}  // namespace

WrittenRecording WriteWdq(const SyntheticRecording& rec, const std::filesystem::path& path) {
  const int n = static_cast<int>(rec.channels.size());
  const int64_t frames = rec.Frames();
  ByteWriter out;
  out.U16(static_cast<uint16_t>(n));
  out.U16(0);
  out.U8(110);
  out.U8(kEntrySize);
  out.I16(kHeaderSize);
  const int32_t data_bytes = static_cast<int32_t>(frames * n * 2);
  out.I32(data_bytes);
  out.I32(static_cast<int32_t>(rec.markers.size() * 4 + 8));  // two zero entries that are no markers
  auto annotation = [&](int c) {
    return std::string(c == rec.ecg_channel - 1  ? "ECG"
                       : c == rec.bp_channel - 1 ? "BP"
                                                 : "Ch") +
           std::to_string(c + 1);
  };
  int annotation_bytes = 0;
  for (int c = 0; c < n; ++c) annotation_bytes += static_cast<int>(annotation(c).size()) + 1;
  out.I16(static_cast<int16_t>(annotation_bytes));
  out.PadTo(28);
  out.F64(1.0 / rec.fs_hz);
  out.PadTo(110);
  for (int c = 0; c < n; ++c) {
    const size_t start = out.size();
    out.F32(1.0f);
    out.F32(0.0f);
    out.F64(1.0);
    out.F64(0.0);
    out.Text(c == rec.bp_channel - 1 ? "mmHg" : "V", 6);
    out.U8(0);
    out.U8(0);
    out.U8(0);
    out.U8(0x10);  // full-scale code 1 (10000), gain code 0 (1)
    out.PadTo(start + kEntrySize);
  }
  out.PadTo(kHeaderSize - 2);
  out.U16(0x8001);
  for (int64_t k = 0; k < frames; ++k)
    for (int c = 0; c < n; ++c) {
      double volts = rec.channels[c][k];
      if (c == rec.bp_channel - 1) volts /= kBpMmHgPerVolt;
      out.I16(ToInt16(volts * kCountsPerVolt));
    }
  WrittenRecording written = DescribeReadBack(RecordingFormat::kWinDaq, path, rec, kBpMmHgPerVolt * 1.024, 1.0);
  out.I32(0);
  for (size_t m = 0; m < rec.markers.size(); ++m) {
    const auto sample = static_cast<int32_t>(std::lround(rec.markers[m].time_s * rec.fs_hz));
    out.I32(m % 2 ? -sample : sample);  // either sign marks an event
    written.marker_times_ms.push_back(std::llround(sample / rec.fs_hz * 1000.0));
    written.marker_labels.push_back(rec.markers[m].label);
  }
  out.I32(0);
  for (int c = 0; c < n; ++c) {
    out.Raw(annotation(c));
    out.U8(0);
  }
  for (const auto& marker : rec.markers) {
    out.Raw(marker.label);
    out.U8(0);
  }
  out.Save(path);
  return written;
}

}  // namespace vx::recgen
