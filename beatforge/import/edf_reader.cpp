#include "beatforge/import/edf_reader.h"

#include <edflib.h>

#include <cmath>
#include <cstdio>

#include "beatforge/import/byte_view.h"
#include "beatforge/import/conversion_kit.h"
#include "common/error.h"
#include "common/number_format.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

constexpr int kMaxVersion = 50;
constexpr int kMaxSignals = 36;
constexpr int64_t kChunk = 1 << 16;
constexpr int64_t kEdfTicksPerMs = EDFLIB_TIME_DIMENSION / 1000;

// One open EDFlib handle, closed when it goes out of scope.
class EdfHandle {
 public:
  explicit EdfHandle(const std::filesystem::path& path) : header_(std::make_unique<edf_hdr_struct>()) {
    const std::string name = PathToUtf8(path);
    if (edfopen_file_readonly(name.c_str(), header_.get(), EDFLIB_READ_ALL_ANNOTATIONS) != 0)
      throw VxError(ErrorText(header_->filetype));
    if (header_->filetype != EDFLIB_FILETYPE_EDF && header_->filetype != EDFLIB_FILETYPE_EDFPLUS) {
      edfclose_file(header_->handle);
      throw VxError("Not an EDF or EDF+ file.");
    }
  }
  ~EdfHandle() { edfclose_file(header_->handle); }
  EdfHandle(const EdfHandle&) = delete;
  EdfHandle& operator=(const EdfHandle&) = delete;

  const edf_hdr_struct& Header() const { return *header_; }
  int Id() const { return header_->handle; }

  // Physical samples [first, first + count) of `signal`.
  std::vector<double> Read(int signal, int64_t first, int64_t count) const {
    std::vector<double> values(static_cast<size_t>(count));
    if (count == 0) return values;
    if (edfseek(Id(), signal, first, EDFSEEK_SET) != first) throw VxError("The data is shorter than the header declares.");
    int64_t done = 0;
    while (done < count) {
      const int want = static_cast<int>(std::min<int64_t>(count - done, kChunk));
      const int got = edfread_physical_samples(Id(), signal, want, values.data() + done);
      if (got != want) throw VxError("The data is shorter than the header declares.");
      done += got;
    }
    return values;
  }

 private:
  static std::string ErrorText(int code) {
    switch (code) {
      case EDFLIB_FILE_IS_DISCONTINUOUS: return "The EDF+ file is discontinuous (EDF+D).";
      case EDFLIB_FILE_CONTAINS_FORMAT_ERRORS: return "The EDF header contains format errors.";
      case EDFLIB_FILE_READ_ERROR: return "The file could not be read.";
      default: return "The file could not be opened as EDF (error " + std::to_string(code) + ").";
    }
  }
  std::unique_ptr<edf_hdr_struct> header_;
};

EdfHeader ToHeader(const edf_hdr_struct& raw) {
  EdfHeader header;
  header.file_type = raw.filetype;
  header.patient = std::string(TrimSpace(raw.filetype == EDFLIB_FILETYPE_EDF ? raw.patient : raw.patient_name));
  header.recording = std::string(TrimSpace(raw.recording));
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", raw.startdate_day, raw.startdate_month, raw.startdate_year);
  header.start_date = text;
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", raw.starttime_hour, raw.starttime_minute, raw.starttime_second);
  header.start_time = text;
  header.data_records = raw.datarecords_in_file;
  header.record_duration_s = static_cast<double>(raw.datarecord_duration) / EDFLIB_TIME_DIMENSION;
  header.annotation_count = raw.annotations_in_file;
  for (int i = 0; i < raw.edfsignals; ++i) {
    const auto& p = raw.signalparam[i];
    EdfSignal signal;
    signal.label = std::string(TrimSpace(p.label));
    signal.physical_dimension = std::string(TrimSpace(p.physdimension));
    signal.prefilter = std::string(TrimSpace(p.prefilter));
    signal.transducer = std::string(TrimSpace(p.transducer));
    signal.physical_min = p.phys_min;
    signal.physical_max = p.phys_max;
    signal.digital_min = p.dig_min;
    signal.digital_max = p.dig_max;
    signal.samples_in_file = p.smp_in_file;
    signal.fs_hz = raw.datarecord_duration > 0
                       ? static_cast<double>(p.smp_in_datarecord) * EDFLIB_TIME_DIMENSION / raw.datarecord_duration
                       : 0.0;
    header.signals.push_back(signal);
  }
  return header;
}

class EdfRecording : public Recording {
 public:
  explicit EdfRecording(const std::filesystem::path& path) : path_(path) {
    EdfHandle handle(path_);
    header_ = ToHeader(handle.Header());
    if (header_.signals.empty()) throw VxError("The file holds no signal.");
    summary_.channel_count = static_cast<int>(header_.signals.size());
    summary_.fs_hz = header_.signals.front().fs_hz;
    for (const auto& s : header_.signals) summary_.channels.push_back({s.label, s.label, s.physical_dimension, s.samples_in_file});
  }

  const RecordingSummary& Summary() const override { return summary_; }

  std::vector<FileInfoRow> FileInfo(const ImportOptions& options) const override {
    const auto& ecg = Signal(options.ecg_channel);
    const auto& bp = Signal(options.bp_channel);
    auto both = [&](auto field) { return std::vector<std::string>{field(ecg), field(bp)}; };
    return {
        {"File Type", {header_.file_type == EDFLIB_FILETYPE_EDFPLUS ? "EDF+" : "EDF"}},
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
        {"Physical Range", both([](const EdfSignal& s) { return FloatToStr(s.physical_min) + " .. " + FloatToStr(s.physical_max); })},
        {"Digital Range", both([](const EdfSignal& s) { return std::to_string(s.digital_min) + " .. " + std::to_string(s.digital_max); })},
        {"Prefilter", both([](const EdfSignal& s) { return s.prefilter; })},
        {"Transducer", both([](const EdfSignal& s) { return s.transducer; })},
    };
  }

  PreviewBuffer Preview(const ImportOptions& options) const override {
    const int ecg = Index(options.ecg_channel), bp = Index(options.bp_channel);
    const auto& signal = header_.signals[ecg];
    EdfHandle handle(path_);
    const int64_t frames = std::min<int64_t>(signal.samples_in_file, kPreviewFrames);
    const auto ecg_values = handle.Read(ecg, 0, frames);
    const auto bp_values = BpOnEcgGrid(handle, ecg, bp, 0, frames);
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
    if (!(span != 0) || !std::isfinite(span)) throw VxError("The ECG signal's physical range is empty.");
    const int fs = StoreRateOf(signal.fs_hz);
    const double zero = ZeroOffset(options.zero_adj_percent, span);
    const double factor = 4096.0 / span;
    EdfHandle handle(path_);
    RawSampleStoreWriter writer(files, {});
    for (int64_t first = 0; first < signal.samples_in_file; first += kChunk) {
      const int64_t count = std::min(kChunk, signal.samples_in_file - first);
      const auto ecg_values = handle.Read(ecg, first, count);
      const auto bp_values = BpOnEcgGrid(handle, ecg, bp, first, count);
      for (int64_t i = 0; i < count; ++i) {
        const double v = options.invert ? -ecg_values[i] : ecg_values[i];
        writer.AppendEcg(RoundToSample((v * options.ecg_gain + zero) * factor));
        writer.AppendBp(RoundToSample(bp_values[i] * options.bp_gain * kBpCountsPerMmHg));
      }
    }
    return FinishConversion(writer, files, fs, Annotations(handle));
  }

 private:
  int Index(int number) const { return EffectiveChannel(number, static_cast<int>(header_.signals.size())) - 1; }
  const EdfSignal& Signal(int number) const { return header_.signals[Index(number)]; }

  // BP values at the instants of ECG samples [first, first + count).
  std::vector<double> BpOnEcgGrid(const EdfHandle& handle, int ecg, int bp, int64_t first, int64_t count) const {
    const auto& e = header_.signals[ecg];
    const auto& b = header_.signals[bp];
    if (b.fs_hz == e.fs_hz) {
      std::vector<double> values(static_cast<size_t>(count), 0.0);
      const int64_t available = std::clamp<int64_t>(b.samples_in_file - first, 0, count);
      const auto read = handle.Read(bp, first, available);
      std::copy(read.begin(), read.end(), values.begin());
      if (available > 0) std::fill(values.begin() + available, values.end(), read.back());
      return values;
    }
    std::vector<double> values(static_cast<size_t>(count), 0.0);
    if (b.samples_in_file == 0 || !(e.fs_hz > 0)) return values;
    const double ratio = b.fs_hz / e.fs_hz;
    const int64_t low = std::min<int64_t>(static_cast<int64_t>(first * ratio), b.samples_in_file - 1);
    const int64_t high = std::min<int64_t>(static_cast<int64_t>((first + count) * ratio) + 2, b.samples_in_file);
    const auto read = handle.Read(bp, low, high - low);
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

  std::vector<EventMarker> Annotations(const EdfHandle& handle) const {
    std::vector<EventMarker> markers;
    for (int64_t n = 0; n < handle.Header().annotations_in_file && markers.size() < kMaxEventMarkers; ++n) {
      edf_annotation_struct annotation{};
      if (edf_get_annotation(handle.Id(), static_cast<int>(n), &annotation) != 0) break;
      if (annotation.onset < 0) continue;
      markers.push_back({annotation.onset / kEdfTicksPerMs, WithoutTabs(Utf8ToCp1252(annotation.annotation))});
    }
    return markers;
  }

  std::filesystem::path path_;
  EdfHeader header_;
  RecordingSummary summary_;
};

}  // namespace

ProbeOutcome ProbeEdf(const std::filesystem::path& path) {
  const auto head = LoadFileHead(path, 256);
  if (head.size() < 256) return {};
  const std::string text(head.begin(), head.end());
  const auto version = ParseInt(text.substr(0, 8));
  const auto signals = ParseInt(text.substr(252, 4));
  return {version && *version >= 0 && *version <= kMaxVersion && signals && *signals >= 1 && *signals <= kMaxSignals, {}};
}

std::unique_ptr<Recording> OpenEdf(const std::filesystem::path& path) { return std::make_unique<EdfRecording>(path); }

}  // namespace vx::beatforge
