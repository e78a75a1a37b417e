/*
 * Reads a Grass Gamma recording: BP values from the opened text file and R-peak intervals from its
 * "rri" companion. The constructor parses the interval file once and fails if it is absent or has
 * no positive SampleRate. Preview and Convert each stream the BP text from its start through
 * ForEachPressure. Convert turns the intervals into RR work lines and writes the BP store. It
 * commits the RR work file by renaming a ".part" file only after FinishConversion succeeds.
 */
#include "beatforge/import/grass_reader.h"

#include <cmath>

#include "beatforge/import/conversion_kit.h"
#include "beatforge/import/grass_rri_converter.h"
#include "common/error.h"
#include "common/number_format.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

constexpr int kProbeLines = 200;
// The preview reads at most 10000 values and clamps them to plus or minus 32000; the store written
// by Convert is not clamped.
constexpr size_t kBpPreviewValues = 10000;
constexpr float kBpPreviewClip = 32000.0f;

class GrassRecording : public Recording {
 public:
  explicit GrassRecording(const std::filesystem::path& path) : path_(path), rri_path_(GrassRriPath(path)) {
    const auto lines = ReadTextLines(rri_path_);
    if (!lines) throw VxError("The R-peak file " + PathToUtf8(rri_path_.filename()) + " was not found.");
    rri_ = ParseRriLines(*lines);
    // Written as a negated test so that a NaN rate is refused too.
    if (!(rri_.sample_rate_hz > 0)) throw VxError("The R-peak file gives no SampleRate.");
    summary_.channel_count = 1;
    // The channel rate is the file's rate rounded, e.g. 500.4 Hz gives 500.
    summary_.fs_hz = std::nearbyint(rri_.sample_rate_hz);
    summary_.channels.push_back({"mmhg", "BP", "mmHg", 0});
  }

  const RecordingSummary& Summary() const override { return summary_; }

  std::vector<FileInfoRow> FileInfo(const ImportOptions&) const override {
    return {
        {"DateCreated", {rri_.date_created}},
        {"SourceFile", {rri_.source_file}},
        {"SampleRate", {FloatToStr(rri_.sample_rate_hz) + " Hz"}},
        {"LastPeak", {FloatToStr(rri_.last_peak_s)}},
    };
  }

  PreviewBuffer Preview(const ImportOptions&) const override {
    PreviewBuffer preview;
    ForEachPressure(kBpPreviewValues, [&](double w) {
      // Value i (counted from 0) is placed at (i + 1) / fs, so at 500 Hz the first one lies at
      // 0.002 s.
      preview.time_s.push_back(static_cast<float>((preview.bp.size() + 1) / summary_.fs_hz));
      preview.bp.push_back(std::clamp(static_cast<float>(w), -kBpPreviewClip, kBpPreviewClip));
    });
    FitBpAxis(preview);
    return preview;
  }

  ConversionResult Convert(const ImportOptions& options, const WorkFiles& files) const override {
    const int fs = StoreRateOf(rri_.sample_rate_hz);
    // The reference ring is used only with at least two intervals, hence the floor of 2.
    const RrCorrection correction{options.correction, std::max(options.ref_beats, 2), options.excluding_ms,
                                  options.nxstd};
    const auto rr_lines = KonvertirajRRI(rri_.intervals_ms, rri_.last_peak_s, correction);

    RawSampleStoreWriter writer(files, {.write_ecg = false, .bp_trailer = true});
    ForEachPressure(SIZE_MAX, [&](double w) { writer.AppendBp(RoundToSample(w * kBpCountsPerMmHg)); });
    if (writer.BpSamplesWritten() == 0) throw VxError("The BP file holds no \"mmhg\" values.");

    std::vector<std::string> text;
    text.reserve(rr_lines.size());
    // The RR work file's own layout (one blank), so that its loader reads it
    // like the detector's output.
    for (const auto& line : rr_lines) text.push_back(FormatInt(line.time_ms) + " " + FormatInt(line.rr_ms));
    // The RR lines go to a ".part" file first. If FinishConversion throws, that file is removed
    // and no RR work file appears.
    auto part = files.RrWork();
    part += ".part";
    WriteTextLines(part, text);
    ConversionResult result;
    try {
      result = FinishConversion(writer, files, fs);
    } catch (...) {
      std::error_code ignored;
      std::filesystem::remove(part, ignored);
      throw;
    }
    std::error_code error;
    // Only a successful rename exposes the RR work file; rr_work_written then tells the caller it
    // exists.
    std::filesystem::rename(part, files.RrWork(), error);
    if (error) throw VxError("Cannot write " + PathToUtf8(files.RrWork()));
    result.rr_work_written = true;
    return result;
  }

 private:
  // Calls `pressure(w)` for up to `limit` values after the "mmhg" line; the
  // data end at the first line that holds no number.
  void ForEachPressure(size_t limit, const std::function<void(double)>& pressure) const {
    TextLineReader reader(path_);
    if (!reader.IsOpen()) throw VxError("Cannot open " + PathToUtf8(path_));
    std::string line;
    bool in_data = false;
    size_t count = 0;
    while (count < limit && reader.ReadLine(line, 1 << 16)) {
      const std::string blanks = ReplaceChar(line, '\t', ' ');
      const auto fields = SplitBlanks(blanks);
      // Every line up to and including the first one whose first field is "mmhg" (any case) is
      // skipped; TABs count as blanks.
      if (!in_data) {
        in_data = !fields.empty() && EqualsNoCase(fields.front(), "mmhg");
        continue;
      }
      // Blank lines inside the data are passed over, while a non-number or an infinite value ends
      // the data.
      if (fields.empty()) continue;
      const auto value = ParseRealLenient(fields.front());
      if (!value || !std::isfinite(*value)) break;
      pressure(*value);
      ++count;
    }
  }

  std::filesystem::path path_;
  std::filesystem::path rri_path_;
  RriFile rri_;
  RecordingSummary summary_;
};

}  // namespace

ProbeOutcome ProbeGrass(const std::filesystem::path& path) {
  TextLineReader reader(path);
  std::string line;
  bool version = false, sample = false;
  // Both markers may sit on any of the first 200 lines, each read up to 4096 characters; "Sample"
  // is matched case-sensitively anywhere in a line.
  for (int i = 0; i < kProbeLines && reader.ReadLine(line, 1 << 12); ++i) {
    version = version || TrimSpace(line) == "[Version]";
    sample = sample || line.find("Sample") != std::string::npos;
  }
  return {version && sample, {}};
}

std::filesystem::path GrassRriPath(const std::filesystem::path& bp_path) {
  auto lower = bp_path;
  lower.replace_extension(".rri");
  std::error_code error;
  // The lower-case name wins. With neither file present it is returned anyway, so the
  // constructor's error names "x.rri" for "x.txt".
  if (std::filesystem::exists(lower, error)) return lower;
  auto upper = bp_path;
  upper.replace_extension(".RRI");
  return std::filesystem::exists(upper, error) ? upper : lower;
}

std::unique_ptr<Recording> OpenGrass(const std::filesystem::path& path) {
  return std::make_unique<GrassRecording>(path);
}

}  // namespace vx::beatforge
