// VAGUS 2100 writer. The samples are written as they are and the file's rate
// is 256 Hz by definition, so sample indices (the R peaks) keep their values.
// ECG in uV, BP in 0.1 mmHg; three tests (one with a code outside the test
// table) and an event file.
#include <cmath>

#include "tools/recgen/byte_writer.h"
#include "tools/recgen/format_writers.h"

namespace vx::recgen {
namespace {

constexpr double kFs = 256.0;
constexpr double kEcgUvPerMv = 1000.0;
constexpr double kBpCountsPerMmHg = 10.0;
constexpr int16_t kTestCodes[] = {110, 120, 999};

}  // namespace

WrittenRecording WriteCva(const SyntheticRecording& rec, const std::filesystem::path& path) {
  const int n = static_cast<int>(rec.channels.size());
  const int64_t frames = rec.Frames();
  ByteWriter out;
  out.U8(0);
  out.Text("VAGMS2100 V1", 12);
  out.PadTo(18);
  out.Text("Doe|John", 26);
  out.PadTo(114);
  out.U8(static_cast<uint8_t>(n));
  out.PadTo(123);
  out.Text("Autonomic battery", 50);
  const int tests = static_cast<int>(std::size(kTestCodes));
  out.I32(tests);
  for (int16_t code : kTestCodes) out.I32(code);
  out.PadTo(241);
  // Split the recording into three tests of (nearly) equal length.
  std::vector<int32_t> lengths;
  int64_t left = frames;
  for (int t = 0; t < tests; ++t) {
    const int64_t part = t + 1 == tests ? left : frames / tests;
    lengths.push_back(static_cast<int32_t>(part * n));  // seconds = value / (n x 256)
    left -= part;
  }
  for (int32_t length : lengths) out.I32(length);
  out.PadTo(320);
  for (int c = 0; c < n; ++c) {
    out.Text(c == rec.ecg_channel - 1 ? "EKG" : c == rec.bp_channel - 1 ? "BP" : "AUX", 8);
    out.Text("", 31);
  }
  out.PadTo(629);
  for (int64_t k = 0; k < frames; ++k)
    for (int c = 0; c < n; ++c) {
      const double value = rec.channels[c][k];
      out.I16(ToInt16(c == rec.bp_channel - 1 ? value * kBpCountsPerMmHg : value * kEcgUvPerMv));
    }
  out.Save(path);

  ByteWriter events;
  for (int r = 0; r < 2; ++r) {
    events.I16(kTestCodes[r]);
    events.I16(1);
    events.I32(static_cast<int32_t>(r * 256));
    events.Text("event", 10);
  }
  auto event_path = path;
  event_path.replace_extension(".evn");
  events.Save(event_path);

  WrittenRecording written = DescribeReadBack(RecordingFormat::kVagus, path, rec, 1.0 / kBpCountsPerMmHg, 0.15);
  written.store_fs_hz = 256;
  double start_s = 0.0;
  for (int t = 0; t < tests; ++t) {
    written.marker_times_ms.push_back(std::llround(start_s * 1000.0));
    start_s += lengths[t] / (n * kFs);
  }
  return written;
}

}  // namespace vx::recgen
