#include "beatforge/import/delimited_recording.h"

#include <cctype>
#include <functional>

#include "beatforge/import/conversion_kit.h"
#include "beatforge/import/import_messages.h"
#include "common/error.h"
#include "common/number_format.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

constexpr size_t kMaxLineBytes = 1 << 16;

bool IsSignOrDigit(char ch) { return ch == '+' || ch == '-' || std::isdigit(static_cast<unsigned char>(ch)); }

std::string DropLeadingBlanks(std::string_view line) {
  const size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(line.substr(first));
}

class DelimitedRecording : public Recording {
 public:
  DelimitedRecording(const std::filesystem::path& path, DelimitedDialect dialect) : path_(path), dialect_(dialect) {
    if (CountTextLines(path_) < kMinTextLines) throw VxError(std::string(kTooShort));
    summary_.channel_count = kTextColumns;
    for (int i = 1; i <= kTextColumns; ++i) summary_.channels.push_back({std::to_string(i), "Channel " + std::to_string(i), {}, 0});
  }

  const RecordingSummary& Summary() const override { return summary_; }

  std::vector<FileInfoRow> FileInfo(const ImportOptions& options) const override {
    std::error_code error;
    const auto size = std::filesystem::file_size(path_, error);
    return {
        {"Created (date)", {FileDateText(path_)}},
        {"Created (time)", {FileTimeText(path_)}},
        {"File Size", {std::to_string(error ? 0 : size) + " bytes"}},
        {"Offset (lines)", {std::to_string(options.offset)}},
        {"Sampling Rate", {FloatToStr(options.sampling_rate_hz) + " Hz"}},
    };
  }

  PreviewBuffer Preview(const ImportOptions& options) const override {
    std::vector<float> ecg, bp;
    const double zero = ZeroOffset(options.zero_adj_percent, 4096.0);
    ForEachSample(options, kPreviewFrames, [&](double v, double w) {
      ecg.push_back(static_cast<float>((options.invert ? -v : v) * options.ecg_gain + zero));
      bp.push_back(static_cast<float>(w * options.bp_gain));
    });
    PreviewBuffer preview = BuildPreview(static_cast<int64_t>(ecg.size()), options.sampling_rate_hz, 1,
                                         [&](int64_t f, float& e, float& b) { e = ecg[f]; b = bp[f]; });
    preview.ecg_axis_min = -2048.0;
    preview.ecg_axis_max = 2048.0;
    FitBpAxis(preview);
    return preview;
  }

  ConversionResult Convert(const ImportOptions& options, const WorkFiles& files) const override {
    if (!(options.sampling_rate_hz >= kMinTextRateHz && options.sampling_rate_hz <= kMaxTextRateHz))
      throw VxError(std::string(kSamplingRateInvalid) + "1 to 10000)");
    const int fs = StoreRateOf(options.sampling_rate_hz);
    const double zero = ZeroOffset(options.zero_adj_percent, 4096.0);
    RawSampleStoreWriter writer(files, {.bp_trailer = true});
    ForEachSample(options, INT64_MAX, [&](double v, double w) {
      writer.AppendEcg(RoundToSample((options.invert ? -v : v) * options.ecg_gain + zero));
      writer.AppendBp(RoundToSample(w * options.bp_gain * kBpCountsPerMmHg));
    });
    if (writer.EcgSamplesWritten() == 0) throw VxError(std::string(kTooShort));
    return FinishConversion(writer, files, fs);
  }

 private:
  // Calls `sample(ecg, bp)` for up to `limit` data lines after the offset.
  void ForEachSample(const ImportOptions& options, int64_t limit, const std::function<void(double, double)>& sample) const {
    if (options.offset < 0 || options.offset > kMaxTextOffsetLines) throw VxError(std::string(kOffsetInvalid));
    if (options.ecg_channel == options.bp_channel) throw VxError(std::string(kSameColumn));
    if (options.ecg_channel < 1 || options.ecg_channel > kTextColumns || options.bp_channel < 1 ||
        options.bp_channel > kTextColumns)
      throw VxError(std::string(kColumnEmpty));
    TextLineReader reader(path_);
    if (!reader.IsOpen()) throw VxError("Cannot open " + PathToUtf8(path_));
    std::string line;
    for (int i = 0; i < options.offset; ++i)
      if (!reader.ReadLine(line, kMaxLineBytes)) return;
    bool first = true;
    TextSeparator separator = TextSeparator::kNone;
    int64_t count = 0;
    while (count < limit && reader.ReadLine(line, kMaxLineBytes)) {
      if (TrimSpace(line).empty()) continue;
      if (first) separator = DetectSeparator(PrepareTextLine(line));
      const auto fields = SplitDelimitedLine(line, dialect_, separator);
      auto field = [&](int column) -> std::optional<double> {
        if (column > static_cast<int>(fields.size()) || TrimSpace(fields[column - 1]).empty()) return std::nullopt;
        return ParseRealLenient(TrimSpace(fields[column - 1]));
      };
      if (first) {
        if (fields.empty() || !ParseRealLenient(TrimSpace(fields.front()))) throw ExampleWindowRefusal(std::string(kParametersWrong));
        for (int column : {options.ecg_channel, options.bp_channel})
          if (column > static_cast<int>(fields.size()) || TrimSpace(fields[column - 1]).empty())
            throw VxError(std::string(kColumnEmpty));
        first = false;
      }
      const auto ecg = field(options.ecg_channel);
      const auto bp = field(options.bp_channel);
      if (!ecg || !bp)
        throw VxError("Line " + std::to_string(reader.LineNumber()) + " holds no number in the chosen columns.");
      sample(*ecg, *bp);
      ++count;
    }
  }

  std::filesystem::path path_;
  DelimitedDialect dialect_;
  RecordingSummary summary_;
};

}  // namespace

int CountTextLines(const std::filesystem::path& path, int limit) {
  TextLineReader reader(path);
  if (!reader.IsOpen()) return 0;
  std::string line;
  int count = 0;
  while (count < limit && reader.ReadLine(line, kMaxLineBytes)) {
    if (line.empty() && !reader.ReadLine(line, kMaxLineBytes)) {
      ++count;
      break;
    }
    ++count;
  }
  return count;
}

std::string TrimTabEdges(std::string line) {
  if (!line.empty() && line.front() == '\t') {
    const auto at = std::find_if(line.begin(), line.end(), IsSignOrDigit);
    line.erase(line.begin(), at);
  }
  if (!line.empty() && line.back() == '\t') {
    const auto at = std::find_if(line.rbegin(), line.rend(), IsSignOrDigit);
    line.erase(at.base(), line.end());
  }
  return line;
}

std::string PrepareTextLine(std::string_view line) {
  return ReplaceChar(DropChars(DropLeadingBlanks(line), ":;"), ',', '.');
}

TextSeparator DetectSeparator(std::string_view prepared_line) {
  if (prepared_line.find(' ') != std::string_view::npos) return TextSeparator::kBlank;
  if (prepared_line.find('\t') != std::string_view::npos) return TextSeparator::kTab;
  return TextSeparator::kNone;
}

std::vector<std::string> SplitDelimitedLine(std::string_view raw_line, DelimitedDialect dialect, TextSeparator separator) {
  std::vector<std::string> fields;
  if (dialect == DelimitedDialect::kText) {
    const std::string line = TrimTabEdges(PrepareTextLine(raw_line));
    switch (separator) {
      case TextSeparator::kBlank: {
        // TABs between blank-separated values separate as well.
        const std::string blanks = ReplaceChar(line, '\t', ' ');
        for (auto field : SplitBlanks(blanks)) fields.emplace_back(field);
        break;
      }
      case TextSeparator::kTab:
        for (auto field : SplitOn(line, '\t')) fields.emplace_back(field);
        break;
      case TextSeparator::kNone:
        fields.push_back(line);
        break;
    }
    return fields;
  }
  const std::string line = TrimTabEdges(DropLeadingBlanks(raw_line));
  const char split_at = line.find(';') != std::string::npos ? ';' : ',';
  for (auto field : SplitOn(line, split_at)) fields.push_back(ReplaceChar(field, ',', '.'));
  return fields;
}

std::unique_ptr<Recording> OpenDelimited(const std::filesystem::path& path, DelimitedDialect dialect) {
  return std::make_unique<DelimitedRecording>(path, dialect);
}

}  // namespace vx::beatforge
