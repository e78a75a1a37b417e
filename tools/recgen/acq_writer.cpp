// AcqKnowledge (before 4.0) writer: ECG and BP as 16-bit integer channels
// with amplitude scales, the filler channels as float64, markers after the
// data when all channels are equally long.
#include <cmath>

#include "tools/recgen/byte_writer.h"
#include "tools/recgen/format_writers.h"

namespace vx::recgen {
namespace {

// Sizes used by PadTo to place each block: the main header ends at byte 256, and each channel
// header takes 252 bytes from its start.
constexpr int kExtendedHeader = 256;
constexpr int kChannelHeader = 252;
// Physical units per stored count. An ECG value in mV is divided by 0.001, so 1.2 mV is written as
// 1200, and 120 mmHg of BP is written as 1200.
constexpr double kEcgMvPerCount = 0.001;
constexpr double kBpMmHgPerCount = 0.1;
constexpr double kEcgVoltScale = 2.5;  // R = 5 mV
constexpr double kBpVoltScale = 100;   // R = 200 mmHg

}  // namespace

WrittenRecording WriteAcq(const SyntheticRecording& rec, const std::filesystem::path& path,
                          const AcqWriterOptions& options) {
  const int n = static_cast<int>(rec.channels.size());
  const int64_t frames = rec.Frames();
  ByteWriter out;
  out.I16(0);
  out.I32(38);
  out.I32(kExtendedHeader);
  out.I16(static_cast<int16_t>(n));
  out.PadTo(16);
  out.F64(1000.0 / rec.fs_hz);
  out.PadTo(kExtendedHeader);
  for (int c = 0; c < n; ++c) {
    const size_t start = out.size();
    // Channel numbers in rec are 1-based, while c is 0-based.
    const bool ecg = c == rec.ecg_channel - 1, bp = c == rec.bp_channel - 1;
    out.I32(kChannelHeader);
    out.I16(static_cast<int16_t>(c + 1));
    out.Text(ecg ? "ECG lead II" : bp ? "Arterial pressure" : "Respiration", 40);
    // The fields after the 40-byte label start 52 bytes into this channel's header, whatever the
    // label's length.
    out.PadTo(start + 52);
    out.F64(0.0);
    out.F64(ecg ? kEcgVoltScale : bp ? kBpVoltScale : 1.0);
    out.Text(ecg ? "mV" : bp ? "mmHg" : "V", 20);
    // With unequal_lengths, the last channel's header declares one frame fewer. The data loop
    // below still writes every frame for it.
    const bool shorter = options.unequal_lengths && c == n - 1;
    out.I32(static_cast<int32_t>(frames - (shorter ? 1 : 0)));
    out.F64(ecg ? kEcgMvPerCount : bp ? kBpMmHgPerCount : 1.0);
    out.F64(0.0);
    out.PadTo(start + kChannelHeader);
  }
  out.I16(8);  // foreign data: its 4-byte head and 4 bytes
  out.I16(0);
  out.I32(0);
  // A non-ECG, non-BP channel is stored as 16-bit only when float_fillers is off. The pairs below
  // give the sample size in bytes and a second code: 2 for integer channels, 1 for float64.
  auto is_integer = [&](int c) {
    return c == rec.ecg_channel - 1 || c == rec.bp_channel - 1 || !options.float_fillers;
  };
  for (int c = 0; c < n; ++c) {
    out.I16(is_integer(c) ? 2 : 8);
    out.I16(is_integer(c) ? 2 : 1);
  }
  // Samples are interleaved frame by frame. Integer fillers are scaled by 1000, so 0.5 becomes
  // 500, and ToInt16 clamps anything beyond the 16-bit range.
  for (int64_t k = 0; k < frames; ++k) {
    for (int c = 0; c < n; ++c) {
      const double value = rec.channels[c][k];
      if (c == rec.ecg_channel - 1)
        out.I16(ToInt16(value / kEcgMvPerCount));
      else if (c == rec.bp_channel - 1)
        out.I16(ToInt16(value / kBpMmHgPerCount));
      else if (is_integer(c))
        out.I16(ToInt16(value * 1000.0));
      else
        out.F64(value);
    }
  }
  WrittenRecording written = DescribeReadBack(RecordingFormat::kAcqKnowledge, path, rec, 1.024, 0.2);
  out.I32(0);
  // The declared count exceeds the markers actually written by extra_marker_count.
  out.I32(static_cast<int32_t>(rec.markers.size()) + options.extra_marker_count);
  for (const auto& marker : rec.markers) {
    // The expected time comes from the rounded sample: 12.3456 s at 500 Hz is sample 6173, which
    // reads back as 12346 ms.
    const auto sample = static_cast<int32_t>(std::lround(marker.time_s * rec.fs_hz));
    out.I32(sample);
    out.I16(0);
    out.I16(0);
    out.I16(0);
    // A 16-bit label length comes before the raw label bytes, and a zero byte ends each entry.
    out.I16(static_cast<int16_t>(marker.label.size()));
    out.Raw(marker.label);
    out.U8(0);
    // Expected markers are recorded only when all channel lengths are equal.
    if (!options.unequal_lengths) {
      written.marker_times_ms.push_back(std::llround(sample * 1000.0 / rec.fs_hz));
      written.marker_labels.push_back(marker.label);
    }
  }
  out.Save(path);
  return written;
}

}  // namespace vx::recgen
