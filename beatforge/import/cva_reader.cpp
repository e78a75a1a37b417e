/*
 * Reads VAGUS 2100 recordings. ParseCvaHeader decodes the fixed-offset header into tests and
 * channel names, and CvaRecording reads interleaved int16 frames from the file bytes kept by
 * FileRecording. The constructor fills the summary from the parsed header and then counts the
 * optional event file's records for each test. Preview and Convert take the ECG and BP channels
 * from the options. Convert writes ECG with inversion, gain and zero offset, BP in store counts,
 * and one marker per test at that test's cumulative start.
 */
#include "beatforge/import/cva_reader.h"

#include <cmath>

#include "beatforge/import/conversion_kit.h"
#include "beatforge/import/file_recording.h"
#include "common/error.h"
#include "common/number_format.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

// Only the leading int16 of each 18-byte event record is read, and a trailing remainder shorter
// than a record is not counted.
constexpr int kEventRecordBytes = 18;
// ECG is kept in the store's +-2048 span.
constexpr double kEcgRange = 2048.0;

class CvaRecording : public FileRecording {
 public:
  // The base is built first, so file_ is ready for ParseCvaHeader; a bad header throws here.
  explicit CvaRecording(const std::filesystem::path& path) : FileRecording(path), header_(ParseCvaHeader(file_)) {
    summary_.channel_count = header_.channel_count;
    summary_.fs_hz = kVagusFsHz;
    for (const auto& name : header_.channel_names) summary_.channels.push_back({name, name, {}, header_.frames});
    // This must follow the header parse, because it overwrites the tests' event counts and the
    // event-file fields of header_.
    ReadEventFile();
  }

  std::vector<FileInfoRow> FileInfo(const ImportOptions& options) const override {
    (void)options;
    // Duration comes from the file size, not from frames: 2 channels and 1,024,000 data bytes give
    // 1,024,000 / 1024 = 1000 s.
    const double seconds =
        static_cast<double>(file_.size() - kVagusDataStart) / (header_.channel_count * 2.0 * kVagusFsHz);
    std::vector<FileInfoRow> rows = {
        {"Patient ID", {header_.patient_id}},
        {"Created (Date/Time)", {FileDateText(path_) + " " + FileTimeText(path_)}},
        {"Duration (h:m:s)", {FormatDuration(seconds)}},
        {"Product ID", {header_.product_id}},
        {"Name of Testbattery", {header_.battery_name}},
        {"Sampling Frequency", {std::to_string(kVagusFsHz) + " Hz"}},
        {"Number of Channels", {std::to_string(header_.channel_count)}},
        {"Number of Tests", {std::to_string(header_.tests.size())}},
        {"Event Markers File", {header_.has_event_file ? header_.event_file_name : std::string("Not Exists!")}},
    };
    // Each test gets one row, numbered from 1; its event column shows "-" when no event file was
    // found.
    for (size_t i = 0; i < header_.tests.size(); ++i) {
      const auto& test = header_.tests[i];
      rows.push_back(
          {std::to_string(i + 1),
           {std::to_string(test.code), test.name, FormatFixed(test.start_s, 3), FormatFixed(test.length_s, 3),
            test.event_records < 0 ? std::string("-") : std::to_string(test.event_records)}});
    }
    return rows;
  }

  PreviewBuffer Preview(const ImportOptions& options) const override {
    const int ecg = EffectiveChannel(options.ecg_channel, header_.channel_count) - 1;
    const int bp = EffectiveChannel(options.bp_channel, header_.channel_count) - 1;
    const double zero = ZeroOffset(options.zero_adj_percent, kEcgRange);
    // The preview keeps unrounded floats and scales BP by the BP gain alone.
    PreviewBuffer preview = BuildPreview(header_.frames, kVagusFsHz, 1, [&](int64_t f, float& e, float& b) {
      double v = Sample(f, ecg);
      if (options.invert) v = -v;
      e = static_cast<float>(v * options.ecg_gain + zero);
      b = static_cast<float>(Sample(f, bp) * options.bp_gain);
    });
    preview.ecg_axis_min = -kEcgRange;
    preview.ecg_axis_max = kEcgRange;
    FitBpAxis(preview);
    return preview;
  }

  ConversionResult Convert(const ImportOptions& options, const WorkFiles& files) const override {
    const int ecg = EffectiveChannel(options.ecg_channel, header_.channel_count) - 1;
    const int bp = EffectiveChannel(options.bp_channel, header_.channel_count) - 1;
    const double zero = ZeroOffset(options.zero_adj_percent, kEcgRange);
    RawSampleStoreWriter writer(files, {});
    for (int64_t f = 0; f < header_.frames; ++f) {
      Passed(kVagusDataStart + f * header_.channel_count * 2);
      double v = Sample(f, ecg);
      if (options.invert) v = -v;
      writer.AppendEcg(RoundToSample(v * options.ecg_gain + zero));
      // BP is written in counts per mmHg; the BP gain is instead handed to FinishConversion beside
      // an ECG factor of 1.0.
      writer.AppendBp(RoundToSample(Sample(f, bp) * kBpCountsPerMmHg));
    }
    std::vector<EventMarker> markers;
    for (const auto& test : header_.tests) {
      // Markers sit at each test's cumulative start in milliseconds: tests of 300 s and 60 s put
      // the second marker at 300000.
      markers.push_back({std::llround(test.start_s * 1000.0), "AFT" + std::to_string(test.code) + "  " + test.name +
                                                                  "\tSize= " + FormatFixed(test.length_s, 3, 5) +
                                                                  " s"});
    }
    return FinishConversion(writer, files, kVagusFsHz, std::move(markers), {1.0, options.bp_gain});
  }

 private:
  double Sample(int64_t frame, int channel) const {
    // Frames interleave channels: with 3 channels, frame 10, channel 1 is the int16 at 629 + (10 x
    // 3 + 1) x 2 = 691.
    return file_.I16At(kVagusDataStart + (frame * header_.channel_count + channel) * 2);
  }

  void ReadEventFile() {
    // The lower-case extension is tried first, then the upper-case one; with neither,
    // has_event_file stays false and every count stays -1.
    auto event_path = path_;
    event_path.replace_extension(".evn");
    std::error_code error;
    if (!std::filesystem::exists(event_path, error)) {
      auto upper = path_;
      upper.replace_extension(".EVN");
      if (!std::filesystem::exists(upper, error)) return;
      event_path = upper;
    }
    const auto bytes = LoadFileBytes(event_path);
    const ByteView events(bytes);
    header_.has_event_file = true;
    header_.event_file_name = PathToUtf8(event_path.filename());
    // Zeroing first lets a test with no records show 0 instead of "-".
    for (auto& test : header_.tests) test.event_records = 0;
    for (int64_t pos = 0; events.Has(pos, kEventRecordBytes); pos += kEventRecordBytes) {
      const int16_t code = events.I16(pos);
      for (auto& test : header_.tests)
        if (test.code == code) ++test.event_records;
    }
  }

  VagusHeader header_;
};

}  // namespace

// A code outside the table gives an empty name, and that empty name is kept as the test's name.
std::string_view VagusTestName(int code) {
  switch (code) {
    case 100: return "Rest Quick Test";
    case 101: return "Steady State";
    case 110: return "Active Orthostatic Test";
    case 111: return "Active Orthostatic Test, metronomic";
    case 112: return "Passive Orthostatic Test";
    case 113: return "Passive Orthostatic Test, metronomic";
    case 114: return "Active Orthostatic Test, prolong";
    case 115: return "Passive Orthostatic Test, prolong";
    case 116: return "Postprandial Orthostatic Test";
    case 117: return "Orthostatic Test after stress";
    case 118: return "Squatting Test";
    case 119: return "Quick Orthostatic Test";
    case 120: return "Valsalva Manoeuvre";
    case 121: return "Deep Inspiration Test";
    case 122: return "Cough Test";
    case 123: return "Hyperventilation Manoeuvre";
    case 125: return "Deep Breathing 5c/min";
    case 126: return "Deep Breathing 7c/min";
    case 127: return "Deep Breathing 8,5c/min";
    case 128: return "Deep Breathing 10c/min";
    case 129: return "Deep Breathing 12 c/min";
    case 130: return "Handgrip Test";
    case 131: return "Cold Pressure Test";
    case 141: return "PPG/SSR Test";
    case 150: return "Clonidin Test";
    case 160: return "Mentale Arithmetic Stress Test";
    case 180: return "Carotid Sinus Massage";
    case 190: return "Sympathetic Skin Response";
    case 191: return "Skin Response + Capillary Pulse";
    default: return {};
  }
}

ProbeOutcome ProbeCva(const std::filesystem::path& path) {
  const auto head = LoadFileHead(path, 9);
  const ByteView view(head);
  // Only bytes 1 to 8 are compared, so a file shorter than 9 bytes fails the probe.
  return {view.Has(1, 8) && view.Text(1, 8) == "VAGMS210", {}};
}

VagusHeader ParseCvaHeader(const ByteView& file) {
  VagusHeader header;
  // The whole header up to the data start must be present before any field is read.
  if (!file.Has(0, kVagusDataStart) || file.Text(1, 8) != "VAGMS210") throw VxError("Not a VAGUS file.");
  header.product_id = WithoutNuls(file.Text(1, 12));
  header.patient_id = ReplaceChar(WithoutNuls(file.Text(18, 26)), '|', ' ');
  header.channel_count = file.U8(114);
  header.battery_name = WithoutNuls(file.Text(123, 50));
  const int32_t test_count = file.I32(173);
  if (header.channel_count < 1) throw VxError("The file holds no channel.");
  // The code and length areas hold 16 tests each; a larger count cannot be
  // laid out in the header, so the header is damaged.
  if (test_count < 0 || test_count > kVagusMaxTests) throw VxError("The file lists an invalid number of tests.");
  double start_s = 0.0;
  for (int i = 0; i < test_count; ++i) {
    VagusTest test;
    // The low 16 bits are taken as signed, so 0x00000071 gives 113 and 0x0000FFFF gives -1.
    test.code = static_cast<int16_t>(file.U32(177 + 4 * i) & 0xFFFF);
    test.name = std::string(VagusTestName(test.code));
    test.length_samples = file.I32(241 + 4 * i);
    // With 2 channels, 153600 samples give 153600 / 512 = 300 s; each test starts where the
    // previous one ended, and the first starts at 0.
    test.length_s = test.length_samples / (header.channel_count * double{kVagusFsHz});
    test.start_s = start_s;
    start_s += test.length_s;
    header.tests.push_back(test);
  }
  for (int i = 0; i < header.channel_count; ++i) {
    // Names sit 39 bytes apart, and only those ending inside the header are read: the 8th spans
    // 593..600, so a 9th or later channel gets an empty name.
    const int64_t pos = 320 + int64_t{i} * 39;
    header.channel_names.push_back(pos + 8 <= kVagusDataStart ? WithoutNuls(file.Text(pos, 8)) : std::string());
  }
  // Integer division drops a trailing partial frame: 1001 data bytes with 2 channels make 250
  // frames.
  header.frames = static_cast<int64_t>(file.size() - kVagusDataStart) / (int64_t{header.channel_count} * 2);
  return header;
}

std::unique_ptr<Recording> OpenCva(const std::filesystem::path& path) { return std::make_unique<CvaRecording>(path); }

}  // namespace vx::beatforge
