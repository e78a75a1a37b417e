/*
 * Reads delimited text recordings in two dialects: plain text, whose separator is detected from
 * the first data line, and CSV, which is split at ';' or ','. LineCursor walks the mapped file
 * line by line, and SplitInto turns each line into field views held in reused buffers.
 * ForEachSample checks the options, skips the offset lines and hands each line's ECG and BP values
 * to Preview or Convert. The sampling rate comes from the options rather than the file, and every
 * recording claims kTextColumns channels.
 */
#include "beatforge/import/delimited_recording.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>

#include "beatforge/import/conversion_kit.h"
#include "beatforge/import/import_messages.h"
#include "common/error.h"
#include "common/mapped_file.h"
#include "common/number_format.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

// Longer lines are cut to this many bytes.
constexpr size_t kMaxLineBytes = 1 << 16;

// This marks where a TAB-trimmed edge stops: at a sign or a digit.
bool IsSignOrDigit(char ch) { return ch == '+' || ch == '-' || std::isdigit(static_cast<unsigned char>(ch)); }

std::string DropLeadingBlanks(std::string_view line) {
  const size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(line.substr(first));
}

}  // namespace

// A field as ParseRealLenient reads it, plain decimals the fast way.
std::optional<double> ParseSampleValue(std::string_view text) {
  if (auto value = ParseShortDecimal(text)) return value;
  return ParseRealLenient(text);
}

namespace {

// The lines of a mapped file as TextLineReader gives them (LF ends a line, a
// CR before it is dropped, a line is cut at `max_length` bytes), without a
// copy or a per-character call.
class LineCursor {
 public:
  explicit LineCursor(const std::filesystem::path& path) : file_(path) {
    const auto bytes = file_.Bytes();
    next_ = reinterpret_cast<const char*>(bytes.data());
    end_ = next_ + bytes.size();
  }
  bool Next(std::string_view& line, size_t max_length) {
    if (next_ == end_) return false;
    const auto* newline = static_cast<const char*>(std::memchr(next_, '\n', static_cast<size_t>(end_ - next_)));
    const char* stop = newline ? newline : end_;
    // Bytes past max_length are dropped rather than returned as another line, because next_ still
    // moves past the newline.
    line = std::string_view(next_, std::min(static_cast<size_t>(stop - next_), max_length));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A final line without LF ends at the file's end, and a file ending in LF yields no extra
    // empty line.
    next_ = newline ? newline + 1 : end_;
    ++line_number_;
    // Every 262144 lines, the bytes before next_ are released.
    if (line_number_ % kReleaseLines == 0) Release();
    return true;
  }
  int64_t LineNumber() const { return line_number_; }

 private:
  static constexpr int64_t kReleaseLines = 1 << 18;
  // Lines already read leave memory; a long file keeps a small footprint.
  void Release() {
    const auto* start = reinterpret_cast<const char*>(file_.Bytes().data());
    file_.Release(0, static_cast<uint64_t>(next_ - start));
  }

  MappedFile file_;
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  int64_t line_number_ = 0;
};

// Views [first, last) of `text` with the TAB edges trimmed as TrimTabEdges does.
std::string_view TabTrimmed(std::string_view text) {
  // A leading TAB drops everything up to the first sign or digit, or the whole text if there is
  // none; a trailing TAB does the same from the end, so "\t 5\t" becomes "5".
  if (!text.empty() && text.front() == '\t') {
    const auto at = std::find_if(text.begin(), text.end(), IsSignOrDigit);
    text.remove_prefix(static_cast<size_t>(at - text.begin()));
  }
  if (!text.empty() && text.back() == '\t') {
    const auto at = std::find_if(text.rbegin(), text.rend(), IsSignOrDigit);
    text.remove_suffix(static_cast<size_t>(at - text.rbegin()));
  }
  return text;
}

// SplitDelimitedLine into views of `scratch`, reusing both buffers.
void SplitInto(std::string_view raw_line, DelimitedDialect dialect, TextSeparator separator, std::string& scratch,
               std::vector<std::string_view>& fields) {
  // Fields view scratch or raw_line, so they stay valid only until the next call with the same
  // buffers.
  fields.clear();
  scratch.clear();
  // Leading spaces go first, and an all-blank line becomes empty.
  const size_t first = raw_line.find_first_not_of(' ');
  if (first != std::string_view::npos)
    raw_line.remove_prefix(first);
  else
    raw_line = {};
  if (dialect == DelimitedDialect::kText) {
    // Most lines hold none of ":;," and are split where they lie.
    std::string_view prepared = raw_line;
    // Otherwise ':' and ';' are dropped and ',' turns into '.', so "12:30 1,5" becomes "1230 1.5".
    if (std::any_of(raw_line.begin(), raw_line.end(), [](char ch) { return ch == ':' || ch == ';' || ch == ','; })) {
      for (char ch : raw_line)
        if (ch != ':' && ch != ';') scratch.push_back(ch == ',' ? '.' : ch);
      prepared = scratch;
    }
    const std::string_view line = TabTrimmed(prepared);
    switch (separator) {
      case TextSeparator::kBlank:  // TABs between blank-separated values separate as well
        // Runs of spaces and TABs count as one separator, so no field is ever empty.
        for (size_t i = 0; i < line.size();) {
          while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
          const size_t start = i;
          while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
          if (i > start) fields.push_back(line.substr(start, i - start));
        }
        break;
      case TextSeparator::kTab:
        // Every TAB splits, so two TABs in a row give an empty field, and a line always gives at
        // least one field.
        for (size_t start = 0;;) {
          const size_t at = line.find('\t', start);
          fields.push_back(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
          if (at == std::string_view::npos) break;
          start = at + 1;
        }
        break;
      case TextSeparator::kNone: fields.push_back(line); break;
    }
    return;
  }
  // In CSV, any ';' makes the line split at ';' with commas turned into decimal points, so "1,5;2"
  // gives "1.5" and "2"; otherwise "1,2" gives "1" and "2".
  scratch.assign(TabTrimmed(raw_line));
  const char split_at = scratch.find(';') != std::string::npos ? ';' : ',';
  if (split_at == ';') std::replace(scratch.begin(), scratch.end(), ',', '.');
  const std::string_view line = scratch;
  for (size_t start = 0;;) {
    const size_t at = line.find(split_at, start);
    fields.push_back(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
}

class DelimitedRecording : public Recording {
 public:
  DelimitedRecording(const std::filesystem::path& path, DelimitedDialect dialect) : path_(path), dialect_(dialect) {
    // A file with fewer than kMinTextLines lines, as CountTextLines counts them, is refused before
    // any option is known.
    if (CountTextLines(path_) < kMinTextLines) throw VxError(std::string(kTooShort));
    // The channel count is fixed and is not taken from the file.
    summary_.channel_count = kTextColumns;
    for (int i = 1; i <= kTextColumns; ++i)
      summary_.channels.push_back({std::to_string(i), "Channel " + std::to_string(i), {}, 0});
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
    // Samples are gathered first because the count passed to BuildPreview must be known before it
    // runs.
    std::vector<float> ecg, bp;
    const double zero = ZeroOffset(options.zero_adj_percent, 4096.0);
    ForEachSample(options, kPreviewFrames, [&](double v, double w) {
      ecg.push_back(static_cast<float>((options.invert ? -v : v) * options.ecg_gain + zero));
      bp.push_back(static_cast<float>(w * options.bp_gain));
    });
    PreviewBuffer preview =
        BuildPreview(static_cast<int64_t>(ecg.size()), options.sampling_rate_hz, 1, [&](int64_t f, float& e, float& b) {
          e = ecg[f];
          b = bp[f];
        });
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
      // BP is stored in counts per mmHg, while ECG only gets gain and offset.
      writer.AppendBp(RoundToSample(w * options.bp_gain * kBpCountsPerMmHg));
    });
    // This refuses a file with no data line after the offset, including an offset past the file's
    // end.
    if (writer.EcgSamplesWritten() == 0) throw VxError(std::string(kTooShort));
    return FinishConversion(writer, files, fs);
  }

 private:
  // Calls `sample(ecg, bp)` for up to `limit` data lines after the offset.
  template <typename Sample>
  void ForEachSample(const ImportOptions& options, int64_t limit, const Sample& sample) const {
    // These checks run on every call before the file is opened; columns count from 1 up to
    // kTextColumns.
    if (options.offset < 0 || options.offset > kMaxTextOffsetLines) throw VxError(std::string(kOffsetInvalid));
    if (options.ecg_channel == options.bp_channel) throw VxError(std::string(kSameColumn));
    if (options.ecg_channel < 1 || options.ecg_channel > kTextColumns || options.bp_channel < 1 ||
        options.bp_channel > kTextColumns)
      throw VxError(std::string(kColumnEmpty));
    LineCursor reader(path_);
    std::string_view line;
    // Offset lines are skipped even when blank, and a file ending inside them yields no samples.
    for (int i = 0; i < options.offset; ++i)
      if (!reader.Next(line, kMaxLineBytes)) return;
    bool first = true;
    TextSeparator separator = TextSeparator::kNone;
    int64_t count = 0;
    std::string scratch;
    std::vector<std::string_view> fields;
    while (count < limit && reader.Next(line, kMaxLineBytes)) {
      // Whitespace-only lines are skipped and not counted toward limit.
      if (TrimSpace(line).empty()) continue;
      // The separator comes from the first data line only and holds for the rest of the file; CSV
      // splitting ignores it.
      if (first) separator = DetectSeparator(PrepareTextLine(line));
      SplitInto(line, dialect_, separator, scratch, fields);
      // Column numbers are 1-based, and a missing, blank or unparseable field gives no value.
      auto field = [&](int column) -> std::optional<double> {
        if (column > static_cast<int>(fields.size())) return std::nullopt;
        const std::string_view text = TrimSpace(fields[column - 1]);
        if (text.empty()) return std::nullopt;
        return ParseSampleValue(text);
      };
      if (first) {
        // The first data line decides whether the options fit: a non-number in its first field
        // throws ExampleWindowRefusal, and a missing or blank chosen column fails.
        if (fields.empty() || !ParseRealLenient(TrimSpace(fields.front())))
          throw ExampleWindowRefusal(std::string(kParametersWrong));
        for (int column : {options.ecg_channel, options.bp_channel})
          if (column > static_cast<int>(fields.size()) || TrimSpace(fields[column - 1]).empty())
            throw VxError(std::string(kColumnEmpty));
        first = false;
      }
      const auto ecg = field(options.ecg_channel);
      const auto bp = field(options.bp_channel);
      // LineNumber counts every line read, offset and blank lines included, starting from 1.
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

// An unopenable file counts 0, and counting stops at limit, so a long file is not read to its end.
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

std::string TrimTabEdges(const std::string& line) { return std::string(TabTrimmed(line)); }

std::string PrepareTextLine(std::string_view line) {
  // Leading spaces, ':' and ';' are removed and ',' becomes '.', so "  1,5;2" gives "1.52".
  return ReplaceChar(DropChars(DropLeadingBlanks(line), ":;"), ',', '.');
}

TextSeparator DetectSeparator(std::string_view prepared_line) {
  // A space wins over a TAB: "1 2\t3" is blank-separated, "1.5\t2" is TAB-separated and "12" has
  // no separator.
  if (prepared_line.find(' ') != std::string_view::npos) return TextSeparator::kBlank;
  if (prepared_line.find('\t') != std::string_view::npos) return TextSeparator::kTab;
  return TextSeparator::kNone;
}

std::vector<std::string> SplitDelimitedLine(std::string_view raw_line, DelimitedDialect dialect,
                                            TextSeparator separator) {
  std::string scratch;
  std::vector<std::string_view> views;
  SplitInto(raw_line, dialect, separator, scratch, views);
  // The views are copied into owned strings because scratch ends with this call.
  return std::vector<std::string>(views.begin(), views.end());
}

std::unique_ptr<Recording> OpenDelimited(const std::filesystem::path& path, DelimitedDialect dialect) {
  return std::make_unique<DelimitedRecording>(path, dialect);
}

}  // namespace vx::beatforge
