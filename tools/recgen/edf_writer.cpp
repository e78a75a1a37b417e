// EDF+ (with annotations) and plain EDF writer through EDFlib: ECG in uV over
// +-5000 uV, BP in mmHg over -50..350 mmHg, 16-bit digital range, one-second
// data records.
#include <edflib.h>

#include <cmath>

#include "common/error.h"
#include "common/number_format.h"
#include "tools/recgen/byte_writer.h"
#include "tools/recgen/format_writers.h"

namespace vx::recgen {
namespace {

// Holds how one channel appears in EDF: its label, its unit, the physical range that the int16
// digital range spans, and the factor from the recording's units.
struct SignalScale {
  const char* label;
  const char* dimension;
  double physical_min;
  double physical_max;
  double factor;  // physical value = channel value x factor
};

// `c` is 0-based and the channel numbers are 1-based. If both numbers name the same channel, ECG
// is checked first and wins. Every other channel becomes "Resp" over ±1.
SignalScale ScaleOf(const SyntheticRecording& rec, int c) {
  if (c == rec.ecg_channel - 1) return {"ECG II", "uV", -5000.0, 5000.0, 1000.0};
  if (c == rec.bp_channel - 1) return {"ABP", "mmHg", -50.0, 350.0, 1.0};
  return {"Resp", "V", -1.0, 1.0, 1.0};
}

// EDFlib writes only EDF+, so the plain EDF of an EDF90 file is laid out here:
// the 256-byte header, 256 bytes per signal, then one-second records of int16.
WrittenRecording WritePlainEdf(const SyntheticRecording& rec, const std::filesystem::path& path) {
  const int n = static_cast<int>(rec.channels.size());
  const int fs = static_cast<int>(std::lround(rec.fs_hz));
  // Integer division keeps whole one-second records only. At 500 Hz, 10.5 s gives 5250 frames and
  // 10 records, so the last 250 frames are not written.
  const int64_t records = rec.Frames() / fs;
  ByteWriter out;
  auto field = [&](const std::string& text, size_t width) { out.Text(text, width, ' '); };
  field("0", 8);
  field("X X X X", 80);
  field("Startdate X X X X", 80);
  field("13.12.26", 8);
  field("09.30.00", 8);
  // The header is 256 bytes plus 256 per signal, so 4 channels give 1280.
  field(std::to_string(256 * (n + 1)), 8);
  field("", 44);
  field(std::to_string(records), 8);
  field("1", 8);
  field(std::to_string(n), 4);
  // Each field is written once for every channel before the next field starts, so the signal
  // headers are grouped field by field.
  auto each = [&](auto text, size_t width) {
    for (int c = 0; c < n; ++c) field(text(ScaleOf(rec, c)), width);
  };
  each([](const SignalScale& s) { return std::string(s.label); }, 16);
  each([](const SignalScale&) { return std::string(); }, 80);
  each([](const SignalScale& s) { return std::string(s.dimension); }, 8);
  each([](const SignalScale& s) { return FloatToStr(s.physical_min); }, 8);
  each([](const SignalScale& s) { return FloatToStr(s.physical_max); }, 8);
  each([](const SignalScale&) { return std::string("-32768"); }, 8);
  each([](const SignalScale&) { return std::string("32767"); }, 8);
  each([](const SignalScale&) { return std::string(); }, 80);
  each([&](const SignalScale&) { return std::to_string(fs); }, 8);
  each([](const SignalScale&) { return std::string(); }, 32);
  // Each record holds fs consecutive samples of channel 0, then fs of channel 1, and so on. The
  // channels are not interleaved frame by frame.
  for (int64_t r = 0; r < records; ++r)
    for (int c = 0; c < n; ++c) {
      const SignalScale s = ScaleOf(rec, c);
      // The physical span is mapped onto 65535 steps. For ECG, gain = 6.5535, and 1.5 mV = 1500 uV
      // gives (1500 + 5000) × 6.5535 − 32768 ≈ 9830. For BP at 120 mmHg, (170 × 163.8375) − 32768
      // ≈ −4916.
      const double gain = 65535.0 / (s.physical_max - s.physical_min);
      for (int i = 0; i < fs; ++i)
        out.I16(ToInt16((rec.channels[c][r * fs + i] * s.factor - s.physical_min) * gain - 32768.0));
    }
  out.Save(path);
  return DescribeReadBack(RecordingFormat::kEdf90, path, rec, 1.0, 0.6);
}

}  // namespace

WrittenRecording WriteEdf(const SyntheticRecording& rec, const std::filesystem::path& path, bool edf90) {
  const int n = static_cast<int>(rec.channels.size());
  const int fs = static_cast<int>(std::lround(rec.fs_hz));
  if (edf90) return WritePlainEdf(rec, path);
  // EDFlib insists on the ".edf" extension.
  auto edf_path = path;
  // EDFlib writes under the ".edf" name, and the file is renamed back to `path` at the end.
  edf_path.replace_extension(".edf");
  const int handle = edfopen_file_writeonly(edf_path.string().c_str(), EDFLIB_FILETYPE_EDFPLUS, n);
  if (handle < 0) throw VxError("EDFlib cannot write " + path.string());
  for (int c = 0; c < n; ++c) {
    const SignalScale scale = ScaleOf(rec, c);
    edf_set_samplefrequency(handle, c, fs);
    edf_set_physical_maximum(handle, c, scale.physical_max);
    edf_set_physical_minimum(handle, c, scale.physical_min);
    edf_set_digital_maximum(handle, c, 32767);
    edf_set_digital_minimum(handle, c, -32768);
    edf_set_label(handle, c, scale.label);
    edf_set_physical_dimension(handle, c, scale.dimension);
  }
  const int64_t frames = rec.Frames();
  const int64_t records = frames / fs;  // whole records only
  std::vector<double> buffer(static_cast<size_t>(fs));
  for (int64_t r = 0; r < records; ++r) {
    for (int c = 0; c < n; ++c) {
      const double factor = ScaleOf(rec, c).factor;
      // Physical values are passed in, and EDFlib converts them to digital using the limits set
      // above.
      for (int i = 0; i < fs; ++i) buffer[i] = rec.channels[c][r * fs + i] * factor;
      // This is called once per channel per record, in channel order. On failure the handle is
      // closed before throwing.
      if (edfwrite_physical_samples(handle, buffer.data()) != 0) {
        edfclose_file(handle);
        throw VxError("EDFlib cannot write " + path.string());
      }
    }
  }
  // The description is built first so that the marker lists can be appended while the annotations
  // are written.
  WrittenRecording written = DescribeReadBack(RecordingFormat::kEdf, path, rec, 1.0, 0.6);
  for (const auto& marker : rec.markers) {
    // For example, 7.5 s gives 75000 tenths of a ms, stored as 7500 ms. Dividing by 10 truncates,
    // so 75001 also gives 7500.
    const auto onset = static_cast<long long>(std::llround(marker.time_s * 10000.0));  // units of 0.1 ms
    // A duration of −1 leaves the annotation's duration unspecified.
    edfwrite_annotation_latin1(handle, onset, -1, marker.label.c_str());
    written.marker_times_ms.push_back(onset / 10);
    written.marker_labels.push_back(marker.label);
  }
  edfclose_file(handle);
  // The rename happens only when `path` did not already end in ".edf".
  if (edf_path != path) std::filesystem::rename(edf_path, path);
  return written;
}

}  // namespace vx::recgen
