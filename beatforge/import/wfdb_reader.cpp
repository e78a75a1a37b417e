/*
 * Imports WFDB records opened through their header file. The header names the signals and their
 * signal files; each file is mapped once and shared by all the signals stored in it, and the
 * usable frame count is the smallest of the header's count and what each file holds. Preview
 * decodes the first frames into physical units. Convert decodes in chunks of 65,536 frames,
 * mapping the ECG's full ADC span to 4096 store counts and BP through its gain to store counts per
 * mmHg. SignalReader carries the last valid value from one chunk into the next.
 */
#include "beatforge/import/wfdb_reader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "beatforge/import/byte_view.h"
#include "beatforge/import/conversion_kit.h"
#include "beatforge/import/wfdb_record.h"
#include "common/error.h"
#include "common/mapped_file.h"
#include "common/number_format.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

// Convert decodes and writes this many frames at a time.
constexpr int64_t kChunkFrames = 1 << 16;

// One signal's samples with invalid ones replaced by the last valid value.
class SignalReader {
 public:
  // Holds the signal by reference, so the signal must outlive the reader; the carried value
  // assumes chunks are read forward in order.
  SignalReader(std::span<const uint8_t> file, const WfdbSignal& signal) : file_(file), signal_(signal) {}
  void Read(int64_t first, std::span<int> out) {
    DecodeWfdbSignal(file_, signal_, first, out);
    const int invalid = WfdbInvalidSample(signal_.format);
    for (int& d : out) {
      // An invalid sample that comes before any valid one becomes 0.
      if (d == invalid)
        d = last_;
      else
        last_ = d;
    }
  }

 private:
  std::span<const uint8_t> file_;
  const WfdbSignal& signal_;
  int last_ = 0;
};

class WfdbRecording : public Recording {
 public:
  explicit WfdbRecording(const std::filesystem::path& path) : folder_(path.parent_path()) {
    header_ = ReadWfdbHeader(path);
    // Each signal file once, mapped rather than read: a day's record stays out of memory.
    for (const auto& signal : header_.signals) {
      // Signals that share a file map it only once.
      if (files_.contains(signal.file_name)) continue;
      const auto file = folder_ / PathFromUtf8(signal.file_name);
      std::error_code error;
      if (!std::filesystem::is_regular_file(file, error))
        throw VxError("WFDB signal file " + PathToUtf8(file) + " not found.");
      files_.emplace(signal.file_name, std::make_unique<MappedFile>(file));
    }
    frames_ = header_.samples;
    for (const auto& signal : header_.signals) {
      const auto available = WfdbFramesIn(Bytes(signal).size(), signal);
      // A header count of 0 defers to the first signal's available frames; otherwise the smaller
      // count wins, e.g. a header count of 10,000 with a file holding 9,000 frames gives 9,000.
      frames_ = frames_ > 0 ? std::min(frames_, available) : available;
    }
    summary_.channel_count = static_cast<int>(header_.signals.size());
    summary_.fs_hz = header_.fs_hz;
    for (size_t i = 0; i < header_.signals.size(); ++i) {
      const auto& s = header_.signals[i];
      summary_.channels.push_back({std::to_string(i + 1), s.description, s.units, frames_});
    }
  }

  const RecordingSummary& Summary() const override { return summary_; }

  std::vector<FileInfoRow> FileInfo(const ImportOptions& options) const override {
    const auto both = [&](auto field) {
      return PerChannel(Signal(options.ecg_channel), Signal(options.bp_channel), field);
    };
    return {
        {"Record", {header_.record_name}},
        {"Number of Signals", {std::to_string(header_.signals.size())}},
        {"Sampling Rate", {FloatToStr(header_.fs_hz) + " Hz"}},
        {"Samples per Signal", {std::to_string(frames_)}},
        {"Duration (h:m:s)", {FormatDuration(static_cast<double>(frames_) / header_.fs_hz)}},
        {"Start Time", {header_.base_time}},
        {"Start Date", {header_.base_date}},
        {"Description", both([](const WfdbSignal& s) { return s.description; })},
        {"Signal File", both([](const WfdbSignal& s) { return s.file_name; })},
        {"Format", both([](const WfdbSignal& s) { return std::to_string(s.format); })},
        {"Gain", both([](const WfdbSignal& s) { return FloatToStr(s.gain) + " /" + s.units; })},
        {"Baseline", both([](const WfdbSignal& s) { return std::to_string(s.baseline); })},
        {"ADC Resolution", both([](const WfdbSignal& s) { return std::to_string(s.adc_resolution) + " bits"; })},
    };
  }

  PreviewBuffer Preview(const ImportOptions& options) const override {
    const auto& ecg = Signal(options.ecg_channel);
    const auto& bp = Signal(options.bp_channel);
    const int64_t frames = std::min<int64_t>(frames_, kPreviewFrames);
    std::vector<int> e(static_cast<size_t>(frames)), b(static_cast<size_t>(frames));
    SignalReader(Bytes(ecg), ecg).Read(0, e);
    SignalReader(Bytes(bp), bp).Read(0, b);
    // The preview range is the ADC span in physical units, e.g. 12 bits at gain 200 give 4096 /
    // 200 = 20.48.
    const double span = EcgSpan(ecg) / ecg.gain;
    const double zero = ZeroOffset(options.zero_adj_percent, span);
    PreviewBuffer preview = BuildPreview(frames, header_.fs_hz, 1, [&](int64_t f, float& ev, float& bv) {
      // Removes the baseline and divides by the gain to get physical units.
      const double v = (e[f] - ecg.baseline) / ecg.gain;
      ev = static_cast<float>((options.invert ? -v : v) * options.ecg_gain + zero);
      bv = static_cast<float>((b[f] - bp.baseline) / bp.gain * options.bp_gain);
    });
    preview.ecg_axis_min = -span / 2;
    preview.ecg_axis_max = span / 2;
    FitBpAxis(preview);
    return preview;
  }

  ConversionResult Convert(const ImportOptions& options, const WorkFiles& files) const override {
    const auto& ecg = Signal(options.ecg_channel);
    const auto& bp = Signal(options.bp_channel);
    const int fs = StoreRateOf(header_.fs_hz);
    // The rate is checked first, then an empty record is refused.
    if (frames_ == 0) throw VxError("The WFDB record holds no samples.");
    const double span = EcgSpan(ecg);
    // The full ADC span becomes 4096 store counts, e.g. at 12 bits the factor is 1 before the
    // option gain; the signal's own gain is not applied to the ECG.
    const double ecg_factor = (options.invert ? -1.0 : 1.0) * options.ecg_gain * 4096.0 / span;
    // The zero shift is taken in ADC units of the span and converted to store counts the same way.
    const double zero = ZeroOffset(options.zero_adj_percent, span) * 4096.0 / span;
    // BP is put into physical units by its gain, then into store counts with kBpCountsPerMmHg.
    const double bp_factor = options.bp_gain * kBpCountsPerMmHg / bp.gain;
    SignalReader ecg_reader(Bytes(ecg), ecg), bp_reader(Bytes(bp), bp);
    std::vector<int> e(kChunkFrames), b(kChunkFrames);
    std::vector<int16_t> ecg_out(kChunkFrames), bp_out(kChunkFrames);
    RawSampleStoreWriter writer(files, {});
    for (int64_t first = 0; first < frames_; first += kChunkFrames) {
      // The last chunk may be shorter, e.g. 100,000 frames give chunks of 65,536 and 34,464.
      const auto count = static_cast<size_t>(std::min(kChunkFrames, frames_ - first));
      ecg_reader.Read(first, std::span(e).first(count));
      bp_reader.Read(first, std::span(b).first(count));
      for (size_t i = 0; i < count; ++i) {
        ecg_out[i] = RoundToSample((e[i] - ecg.baseline) * ecg_factor + zero);
        bp_out[i] = RoundToSample((b[i] - bp.baseline) * bp_factor);
      }
      writer.AppendEcg(std::span<const int16_t>(ecg_out).first(count));
      writer.AppendBp(std::span<const int16_t>(bp_out).first(count));
    }
    // No markers or calibration are passed here, unlike the WinDAQ reader.
    return FinishConversion(writer, files, fs);
  }

 private:
  // Turns the 1-based option number into a signal index through EffectiveChannel.
  int Index(int number) const { return EffectiveChannel(number, static_cast<int>(header_.signals.size())) - 1; }
  const WfdbSignal& Signal(int number) const { return header_.signals[Index(number)]; }
  std::span<const uint8_t> Bytes(const WfdbSignal& signal) const {
    const auto bytes = files_.at(signal.file_name)->Bytes();
    // The offset is clamped into the file, so an offset past the end gives an empty span instead
    // of an out-of-range subspan.
    const auto offset =
        static_cast<size_t>(std::clamp<int64_t>(signal.byte_offset, 0, static_cast<int64_t>(bytes.size())));
    return bytes.subspan(offset);
  }
  // The ADC's range in ADC units.
  static double EcgSpan(const WfdbSignal& signal) { return std::ldexp(1.0, std::min(signal.adc_resolution, 32)); }

  std::filesystem::path folder_;
  WfdbHeader header_;
  std::map<std::string, std::unique_ptr<MappedFile>> files_;
  int64_t frames_ = 0;
  RecordingSummary summary_;
};

}  // namespace

ProbeOutcome ProbeWfdb(const std::filesystem::path& path) {
  // Only ".hea" files, matched case-insensitively, are considered; other files are refused with no
  // message.
  if (!EqualsNoCase(PathToUtf8(path.extension()), ".hea")) return {};
  try {
    ReadWfdbHeader(path);
  } catch (const VxError& error) {
    // A header that fails to parse refuses with the parser's message.
    return {false, error.what()};
  }
  return {true, {}};
}

std::unique_ptr<Recording> OpenWfdb(const std::filesystem::path& path) { return std::make_unique<WfdbRecording>(path); }

}  // namespace vx::beatforge
