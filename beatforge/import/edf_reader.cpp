/*
 * Adapts EdfFile to the Recording interface. ProbeEdf accepts a file by the numeric version and
 * signal count in its first 256 bytes. EdfRecording copies the parsed header into an EdfHeader for
 * display and counts annotations once when constructed. Preview and Convert use the ECG signal's
 * rate and sample grid, bringing BP onto that grid through BpOnEcgGrid. Convert works in chunks of
 * 65536 samples, calling EdfFile::Passed so read records may leave memory. It scales ECG so the
 * signal's physical range spans 4096 store counts and turns annotations into event markers.
 */
#include "beatforge/import/edf_reader.h"

#include <cmath>
#include <cstdio>

#include "beatforge/import/byte_view.h"
#include "beatforge/import/conversion_kit.h"
#include "beatforge/import/edf_file.h"
#include "common/error.h"
#include "common/number_format.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

constexpr int kMaxVersion = 50;
// Only ProbeEdf uses this limit. OpenEdf itself accepts up to the 512 signals that EdfFile allows.
constexpr int kMaxSignals = 36;
constexpr int64_t kChunk = 1 << 16;
// Annotation onsets are in 100 ns ticks, and 10000 of them make one millisecond.
constexpr int64_t kTicksPerMs = 10000;
constexpr int kFileTypeEdf = 0;
constexpr int kFileTypeEdfPlus = 1;

// The patient name of an EDF+ patient field ("code sex birthdate name"), its
// underscores shown as blanks.
std::string EdfPlusPatientName(std::string_view field) {
  // "code sex birthdate A_B" shows as "A B". A field with fewer than four blank-separated parts is
  // shown unchanged.
  const auto parts = SplitBlanks(field);
  return parts.size() >= 4 ? ReplaceChar(parts[3], '_', ' ') : std::string(field);
}

EdfHeader ToHeader(const EdfFile& file) {
  EdfHeader header;
  header.file_type = file.IsEdfPlus() ? kFileTypeEdfPlus : kFileTypeEdf;
  header.patient = file.IsEdfPlus() ? EdfPlusPatientName(file.Patient()) : file.Patient();
  // EDF+ splits the recording field into subfields the window does not show.
  header.recording = file.IsEdfPlus() ? std::string() : file.RecordingField();
  header.start_date = file.StartDate();
  header.start_time = file.StartTime();
  header.data_records = file.DataRecords();
  header.record_duration_s = file.RecordDurationS();
  for (const auto& s : file.Signals()) {
    EdfSignal signal;
    signal.label = s.label;
    signal.physical_dimension = s.dimension;
    signal.prefilter = s.prefilter;
    signal.transducer = s.transducer;
    signal.physical_min = s.physical_min;
    signal.physical_max = s.physical_max;
    signal.digital_min = s.digital_min;
    signal.digital_max = s.digital_max;
    signal.samples_in_file = file.SamplesInFile(s);
    signal.fs_hz = file.RateHz(s);
    header.signals.push_back(signal);
  }
  return header;
}

class EdfRecording : public Recording {
 public:
  explicit EdfRecording(const std::filesystem::path& path) : file_(path), header_(ToHeader(file_)) {
    if (header_.signals.empty()) throw VxError("The file holds no signal.");
    // The whole file's annotations are parsed here only to count them. Convert parses them again
    // through Annotations().
    header_.annotation_count = static_cast<int64_t>(file_.Annotations().size());
    summary_.channel_count = static_cast<int>(header_.signals.size());
    // The summary's rate is that of the first ordinary signal, even when the chosen channels
    // differ.
    summary_.fs_hz = header_.signals.front().fs_hz;
    for (const auto& s : header_.signals)
      summary_.channels.push_back({s.label, s.label, s.physical_dimension, s.samples_in_file});
  }

  const RecordingSummary& Summary() const override { return summary_; }

  std::vector<FileInfoRow> FileInfo(const ImportOptions& options) const override {
    const auto& ecg = Signal(options.ecg_channel);
    const auto& bp = Signal(options.bp_channel);
    // Each two-valued row lists the ECG signal's value first and the BP signal's second.
    auto both = [&](auto field) { return std::vector<std::string>{field(ecg), field(bp)}; };
    return {
        {"File Type", {header_.file_type == kFileTypeEdfPlus ? "EDF+" : "EDF"}},
        {"Patient", {header_.patient}},
        {"Recording", {header_.recording}},
        {"Start Date", {header_.start_date}},
        {"Start Time", {header_.start_time}},
        {"Number of Signals", {std::to_string(header_.signals.size())}},
        {"Number of Data Records", {std::to_string(header_.data_records)}},
        {"Data Record Duration", {FloatToStr(header_.record_duration_s) + " s"}},
        {"Duration (h:m:s)", {FormatDuration(header_.data_records * header_.record_duration_s)}},
        {"Annotations", {std::to_string(header_.annotation_count)}},
        {"Label", both([](const EdfSignal& s) { return s.label; })},
        {"Physical Dimension", both([](const EdfSignal& s) { return s.physical_dimension; })},
        {"Sampling Rate", both([](const EdfSignal& s) { return FloatToStr(s.fs_hz) + " Hz"; })},
        {"Physical Range",
         both([](const EdfSignal& s) { return FloatToStr(s.physical_min) + " .. " + FloatToStr(s.physical_max); })},
        {"Digital Range", both([](const EdfSignal& s) {
           return std::to_string(s.digital_min) + " .. " + std::to_string(s.digital_max);
         })},
        {"Prefilter", both([](const EdfSignal& s) { return s.prefilter; })},
        {"Transducer", both([](const EdfSignal& s) { return s.transducer; })},
    };
  }

  PreviewBuffer Preview(const ImportOptions& options) const override {
    const int ecg = Index(options.ecg_channel), bp = Index(options.bp_channel);
    const auto& signal = header_.signals[ecg];
    // The preview covers at most kPreviewFrames ECG samples, or fewer when the signal is shorter.
    const int64_t frames = std::min<int64_t>(signal.samples_in_file, kPreviewFrames);
    const auto ecg_values = file_.Read(ecg, 0, frames);
    const auto bp_values = BpOnEcgGrid(ecg, bp, 0, frames);
    // Unlike Convert, the preview stays in physical units without the 4096/span factor, so its ECG
    // axes run from -span/2 to span/2.
    const double span = signal.physical_max - signal.physical_min;
    const double zero = ZeroOffset(options.zero_adj_percent, span);
    PreviewBuffer preview = BuildPreview(frames, signal.fs_hz, 1, [&](int64_t f, float& e, float& b) {
      const double v = options.invert ? -ecg_values[f] : ecg_values[f];
      e = static_cast<float>(v * options.ecg_gain + zero);
      b = static_cast<float>(bp_values[f] * options.bp_gain);
    });
    preview.ecg_axis_min = -span / 2;
    preview.ecg_axis_max = span / 2;
    FitBpAxis(preview);
    return preview;
  }

  ConversionResult Convert(const ImportOptions& options, const WorkFiles& files) const override {
    const int ecg = Index(options.ecg_channel), bp = Index(options.bp_channel);
    const auto& signal = header_.signals[ecg];
    const double span = signal.physical_max - signal.physical_min;
    // The span is the divisor of the scaling factor, so zero, NaN and infinite spans are rejected
    // before it is used.
    if (!(span != 0) || !std::isfinite(span)) throw VxError("The ECG signal's physical range is empty.");
    const int fs = StoreRateOf(signal.fs_hz);
    const double zero = ZeroOffset(options.zero_adj_percent, span);
    // Scales the physical range to 4096 store counts. For example, a 10 mV range gives 409.6
    // counts per mV. The zero offset is added before scaling, so it is scaled too.
    const double factor = 4096.0 / span;
    RawSampleStoreWriter writer(files, {});
    for (int64_t first = 0; first < signal.samples_in_file; first += kChunk) {
      const int64_t count = std::min(kChunk, signal.samples_in_file - first);
      // Called before each chunk is read, so records before the one preceding the chunk's first
      // record may be released.
      file_.Passed(ecg, first);
      const auto ecg_values = file_.Read(ecg, first, count);
      const auto bp_values = BpOnEcgGrid(ecg, bp, first, count);
      for (int64_t i = 0; i < count; ++i) {
        const double v = options.invert ? -ecg_values[i] : ecg_values[i];
        writer.AppendEcg(RoundToSample((v * options.ecg_gain + zero) * factor));
        writer.AppendBp(RoundToSample(bp_values[i] * options.bp_gain * kBpCountsPerMmHg));
      }
    }
    return FinishConversion(writer, files, fs, Annotations());
  }

 private:
  int Index(int number) const { return EffectiveChannel(number, static_cast<int>(header_.signals.size())) - 1; }
  const EdfSignal& Signal(int number) const { return header_.signals[Index(number)]; }

  // BP values at the instants of ECG samples [first, first + count).
  std::vector<double> BpOnEcgGrid(int ecg, int bp, int64_t first, int64_t count) const {
    const auto& e = header_.signals[ecg];
    const auto& b = header_.signals[bp];
    // At equal rates BP is read sample for sample. Past BP's end its last value is repeated, and
    // values stay 0 when BP has no sample from first onward.
    if (b.fs_hz == e.fs_hz) {
      std::vector<double> values(static_cast<size_t>(count), 0.0);
      const int64_t available = std::clamp<int64_t>(b.samples_in_file - first, 0, count);
      const auto read = file_.Read(bp, first, available);
      std::copy(read.begin(), read.end(), values.begin());
      if (available > 0) std::fill(values.begin() + available, values.end(), read.back());
      return values;
    }
    std::vector<double> values(static_cast<size_t>(count), 0.0);
    if (b.samples_in_file == 0 || !(e.fs_hz > 0)) return values;
    // At different rates BP is interpolated linearly. With ECG at 200 Hz and BP at 100 Hz the
    // ratio is 0.5, so ECG sample 7 maps to BP position 3.5 and takes the mean of BP samples 3 and
    // 4.
    const double ratio = b.fs_hz / e.fs_hz;
    const int64_t low = std::min<int64_t>(static_cast<int64_t>(first * ratio), b.samples_in_file - 1);
    // Two extra samples are read so that the neighbour after the last mapped position is available
    // for interpolation.
    const int64_t high = std::min<int64_t>(static_cast<int64_t>((first + count) * ratio) + 2, b.samples_in_file);
    const auto read = file_.Read(bp, low, high - low);
    for (int64_t i = 0; i < count; ++i) {
      const double at = (first + i) * ratio - low;
      const auto k = static_cast<int64_t>(at);
      if (k + 1 < static_cast<int64_t>(read.size()))
        values[i] = read[k] + (read[k + 1] - read[k]) * (at - k);
      else
        values[i] = read.back();
    }
    return values;
  }

  std::vector<EventMarker> Annotations() const {
    std::vector<EventMarker> markers;
    for (const auto& annotation : file_.Annotations()) {
      // At most kMaxEventMarkers markers are kept. Onsets before the first record's time are
      // dropped.
      if (markers.size() >= kMaxEventMarkers) break;
      if (annotation.onset_100ns < 0) continue;
      // Onsets are truncated to milliseconds, so 122500000 ticks give 12250 ms. Text is converted
      // from UTF-8 to CP1252 with its tabs removed.
      markers.push_back({annotation.onset_100ns / kTicksPerMs, WithoutTabs(Utf8ToCp1252(annotation.text))});
    }
    return markers;
  }

  EdfFile file_;
  EdfHeader header_;
  RecordingSummary summary_;
};

}  // namespace

ProbeOutcome ProbeEdf(const std::filesystem::path& path) {
  const auto head = LoadFileHead(path, 256);
  // Fewer than 256 bytes cannot hold the fixed header, so such a file is not EDF.
  if (head.size() < 256) return {};
  const std::string text(head.begin(), head.end());
  // The version (chars 0..7) must parse to 0..50, and the signal count (chars 252..255) to 1..36.
  const auto version = ParseInt(text.substr(0, 8));
  const auto signals = ParseInt(text.substr(252, 4));
  return {version && *version >= 0 && *version <= kMaxVersion && signals && *signals >= 1 && *signals <= kMaxSignals,
          {}};
}

std::unique_ptr<Recording> OpenEdf(const std::filesystem::path& path) { return std::make_unique<EdfRecording>(path); }

}  // namespace vx::beatforge
