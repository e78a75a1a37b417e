#include "varlab/io/beat_list_conversion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#include "common/error.h"
#include "common/strings.h"
#include "common/text_file.h"
#include "varlab/io/beat_list_fields.h"
#include "varlab/io/companion_files.h"

namespace vx::varlab {
namespace {

constexpr double kDayMs = 86400000.0;
// Output goes to the kernel in blocks that stay in the processor's cache while
// it copies them: blocks of 1 MB measured three to six times the system time.
constexpr size_t kFlushBytes = 1 << 17;

// Rounds half to even like std::nearbyint in the default rounding mode,
// without its library call: adding 2^52 leaves no bits for a fraction.
double RoundedToEven(double value) {
  constexpr double kTwoTo52 = 4503599627370496.0;
  if (!(std::fabs(value) < kTwoTo52)) return std::nearbyint(value);
  const double magnitude = (std::fabs(value) + kTwoTo52) - kTwoTo52;
  return std::copysign(magnitude, value);
}

// The digits of `value` at `out` with at least `width` digits (zeros in
// front); returns the end. Two digits per step: the divisions form one chain.
char* WriteSmallDigits(char* out, uint32_t value, int width) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  int count = 1;
  for (uint64_t bound = 10; value >= bound; bound *= 10) ++count;
  if (count < width) count = width;
  char* const end = out + count;
  char* at = end;
  while (value >= 100) {
    const uint32_t pair = value % 100 * 2;
    value /= 100;
    at -= 2;
    at[0] = kPairs[pair];
    at[1] = kPairs[pair + 1];
  }
  if (value >= 10) {
    at -= 2;
    at[0] = kPairs[static_cast<size_t>(value) * 2];
    at[1] = kPairs[static_cast<size_t>(value) * 2 + 1];
  } else {
    *--at = static_cast<char>('0' + value);
  }
  while (at != out) *--at = '0';
  return end;
}

// The same for any value, in pieces of 8 digits: 32-bit arithmetic is cheaper.
char* WriteDigits(char* out, uint64_t value, int width) {
  constexpr uint64_t kPiece = 100000000;
  if (value < kPiece) return WriteSmallDigits(out, static_cast<uint32_t>(value), width);
  out = WriteDigits(out, value / kPiece, width - 8);
  return WriteSmallDigits(out, static_cast<uint32_t>(value % kPiece), 8);
}

// Room for any double in fixed notation: a sign, 309 digits, the point and
// up to 8 decimals.
constexpr size_t kNumberRoom = 320;

// Writes `value` with `kDecimals` digits after the point at `out` (room for
// kNumberRoom characters) and returns the end. Whole-number arithmetic where the
// rounding is clear; a value near a rounding tie takes the exact conversion.
template <int kDecimals>
char* WriteFixed(char* out, double value) {
  static_assert(kDecimals >= 0 && kDecimals <= 8);
  constexpr uint32_t kWholeScale = [] {
    uint32_t scale = 1;
    for (int i = 0; i < kDecimals; ++i) scale *= 10;
    return scale;
  }();
  const auto exact = [&] {
    return std::to_chars(out, out + kNumberRoom, value, std::chars_format::fixed, kDecimals).ptr;
  };
  const double scaled = value * kWholeScale;
  if (!(std::fabs(scaled) < 1e15)) return exact();
  const double rounded = RoundedToEven(scaled);
  if (std::fabs(std::fabs(scaled - rounded) - 0.5) <= 1e-3) return exact();
  int64_t whole = static_cast<int64_t>(rounded);
  if (whole < 0) *out++ = '-', whole = -whole;
  const auto magnitude = static_cast<uint64_t>(whole);
  if constexpr (kDecimals == 0) {
    return WriteDigits(out, magnitude, 1);
  } else {
    out = WriteDigits(out, magnitude / kWholeScale, 1);
    *out++ = '.';
    return WriteSmallDigits(out, static_cast<uint32_t>(magnitude % kWholeScale), kDecimals);
  }
}

// One BRH line: time and R-R with `kDecimals` digits, the pressures with 4.
template <int kDecimals>
char* WriteBeatLine(char* out, double time_ms, double rri, double sbp, double mbp, double dbp) {
  out = WriteFixed<kDecimals>(out, time_ms);
  *out++ = ' ';
  out = WriteFixed<kDecimals>(out, rri);
  *out++ = ' ';
  out = WriteFixed<4>(out, sbp);
  *out++ = ' ';
  out = WriteFixed<4>(out, mbp);
  *out++ = ' ';
  out = WriteFixed<4>(out, dbp);
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

// Lines of a large file read through one big buffer (a line ends at LF; a
// CR before it is dropped; a line longer than the buffer is cut there).
class ChunkedLineReader {
 public:
  explicit ChunkedLineReader(const std::filesystem::path& path) : stream_(path, std::ios::binary) {
    buffer_.resize(kChunkBytes);
  }
  bool IsOpen() const { return stream_.is_open(); }
  int64_t LineNumber() const { return line_number_; }
  bool ReadLine(std::string_view& line) {
    for (;;) {
      const char* begin = buffer_.data() + start_;
      const char* end = buffer_.data() + filled_;
      const char* lf = static_cast<const char*>(std::memchr(begin, '\n', static_cast<size_t>(end - begin)));
      if (skipping_ && (lf || at_eof_)) {
        // The rest of an overlong line ends here.
        skipping_ = false;
        start_ = static_cast<size_t>((lf ? lf + 1 : end) - buffer_.data());
        continue;
      }
      if (!skipping_ && (lf || (at_eof_ && begin != end) || (start_ == 0 && filled_ == buffer_.size()))) {
        const char* line_end = lf ? lf : end;
        line = std::string_view(begin, static_cast<size_t>(line_end - begin));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start_ = static_cast<size_t>((lf ? lf + 1 : end) - buffer_.data());
        skipping_ = !lf && !at_eof_;  // cut: the rest of this line is no line of its own
        ++line_number_;
        return true;
      }
      if (skipping_) begin = end;  // drop what is read of the overlong line
      if (at_eof_) return false;
      // Keep the unfinished line and fill the rest of the buffer.
      std::memmove(buffer_.data(), begin, static_cast<size_t>(end - begin));
      filled_ = static_cast<size_t>(end - begin);
      start_ = 0;
      stream_.read(buffer_.data() + filled_, static_cast<std::streamsize>(buffer_.size() - filled_));
      filled_ += static_cast<size_t>(stream_.gcount());
      if (stream_.gcount() == 0) at_eof_ = true;
    }
  }

 private:
  static constexpr size_t kChunkBytes = 1 << 20;
  std::ifstream stream_;
  std::vector<char> buffer_;
  size_t start_ = 0, filled_ = 0;
  bool at_eof_ = false, skipping_ = false;
  int64_t line_number_ = 0;
};

// Beat lines written straight into one large block, handed to the text
// writer when full; the writer writes a temporary file beside the target and
// replaces the target only at Commit().
class StagedFile {
 public:
  static constexpr size_t kMaxLineBytes = 5 * (kNumberRoom + 1) + 1;
  explicit StagedFile(const std::filesystem::path& target) : writer_(target), block_(kFlushBytes + kMaxLineBytes) {}
  // Room for one line of at most kMaxLineBytes; LineEnd() takes it.
  char* LineStart() { return block_.data() + used_; }
  void LineEnd(const char* end) {
    used_ = static_cast<size_t>(end - block_.data());
    if (used_ >= kFlushBytes) Flush();
  }
  void Commit() {
    Flush();
    writer_.Close();
  }

 private:
  void Flush() {
    writer_.Write(std::string_view(block_.data(), used_));
    used_ = 0;
  }
  TextFileWriter writer_;
  std::vector<char> block_;
  size_t used_ = 0;
};

void WriteMarkers(const std::filesystem::path& target, const std::vector<EventMarker>& markers) {
  const auto ema = EmaPathFor(target);
  if (markers.empty()) {
    std::error_code ignored;
    std::filesystem::remove(ema, ignored);
    return;
  }
  TextFileWriter file(ema);
  for (const auto& marker : markers)
    file.WriteLine(std::to_string(std::llround(marker.time_s * 1000.0)) + '\t' + marker.text);
  file.Close();
}

std::optional<double> FieldAt(const std::vector<std::string_view>& fields, int column) {
  if (column < 1 || column > static_cast<int>(fields.size())) return std::nullopt;
  return FieldValue(fields[static_cast<size_t>(column - 1)]);
}

int64_t EstimatedLines(const std::filesystem::path& source, size_t first_line_length) {
  std::error_code error;
  const auto size = std::filesystem::file_size(source, error);
  if (error) return 1;
  return std::max<int64_t>(1, static_cast<int64_t>(size / (first_line_length + 2)));
}

// Whole ms of an interval, rounded to the microsecond first: the gain and
// the clock arithmetic leave binary fractions just below a whole number.
double TruncatedMs(double ms) { return std::trunc(RoundedToEven(ms * 1000.0) / 1000.0); }

}  // namespace

double RunningTimeStepMs(double previous_ms, double ms, bool clock) {
  const double step = ms - previous_ms;
  return clock && step < -kDayMs / 2 ? step + kDayMs : step;
}

std::string ImportRefusal(const std::filesystem::path& source, int64_t line, int column, const std::string& reason) {
  return "The file " + PathToUtf8(source.filename()) + ", line " + std::to_string(line) + ", column " +
         std::to_string(column) + ": " + reason;
}

ConversionResult ConvertBeatList(const std::filesystem::path& source, const ConversionLayout& layout,
                                 const std::filesystem::path& target, const ConversionProgress& progress) {
  std::error_code same_file_error;
  if (std::filesystem::equivalent(source, target, same_file_error))
    throw VxError("The beat file " + PathToUtf8(target) + " would replace the file it is made from.");
  ChunkedLineReader reader(source);
  if (!reader.IsOpen()) throw VxError("Cannot open file " + PathToUtf8(source));
  StagedFile output(target);
  ConversionResult result;

  std::string unquoted, scratch, previous_rri_text;
  std::string_view line;
  std::vector<std::string_view> fields;
  bool first_value = true, have_previous_rri = false;
  double previous_v = 0, time_ms = 0;
  int64_t data_lines = 0, estimated_lines = 1;
  int last_percent = -1;

  while (reader.ReadLine(line)) {
    if (reader.LineNumber() <= layout.offset) continue;
    if (data_lines++ == 0) estimated_lines = EstimatedLines(source, line.size());
    if (progress && (data_lines & 0xFFF) == 0) {
      const int percent = static_cast<int>(std::min<int64_t>(100, data_lines * 100 / estimated_lines));
      if (percent != last_percent) progress(last_percent = percent);
    }
    std::string_view text = line;
    if (layout.unquote) {
      UnquoteCsvLine(line, unquoted);
      text = unquoted;
    }
    SplitDataLine(text, layout.separator, layout.clock_times, scratch, fields);
    if (layout.rri_column > static_cast<int>(fields.size())) continue;
    const std::string_view rri_text = fields[static_cast<size_t>(layout.rri_column - 1)];

    if (layout.write_on_change) {
      const bool same = have_previous_rri && rri_text == previous_rri_text;
      previous_rri_text.assign(rri_text);
      have_previous_rri = true;
      if (same) continue;
    }
    const auto sbp = FieldAt(fields, layout.sbp_column);
    const auto dbp = FieldAt(fields, layout.dbp_column);
    const auto mbp_field = layout.mbp_column > 0 ? FieldAt(fields, layout.mbp_column) : std::optional<double>(0.0);
    if (!sbp || !dbp || !mbp_field) continue;

    // A clock time is read from the raw field: the filter would drop its colons.
    bool clock = false;
    std::optional<double> v;
    if (layout.clock_times && layout.form == RriForm::kRunningTime && rri_text.find(':') != std::string_view::npos) {
      v = ClockTimeMs(rri_text);
      clock = v.has_value();
    } else {
      v = FieldValue(rri_text);
    }
    if (!v) continue;

    double value = *v;
    // A clock time is already in ms; the gain scales numbers only.
    if (layout.form != RriForm::kHeartRate && !clock) value *= layout.gain;
    if (value < 0) value = 1;
    double rri = 0;
    if (layout.form == RriForm::kRunningTime) {
      if (first_value) {
        first_value = false;
        previous_v = value;
        result.start_time = ClockText(clock ? value : *v * 1000.0);
        continue;
      }
      const double step = RunningTimeStepMs(previous_v, value, clock);
      if (step < 0)
        throw VxError(ImportRefusal(source, reader.LineNumber(), layout.rri_column, "the running time goes back."));
      previous_v = value;
      rri = TruncatedMs(std::min(step, kMaxImportedRriMs));
    } else {
      if (layout.form == RriForm::kHeartRate) {
        if (value == 0)
          throw VxError(ImportRefusal(source, reader.LineNumber(), layout.rri_column,
                                      "a heart rate of 0 bpm has no R-R interval."));
        value = 60000.0 / value;
      }
      rri = TruncatedMs(std::min(value, kMaxImportedRriMs));
    }
    if (rri < 1) continue;

    time_ms += rri;
    const double mbp = layout.mbp_column > 0 ? *mbp_field : *dbp + (*sbp - *dbp) / 3.0;
    char* const line_out = output.LineStart();
    char* const end = layout.integer_output ? WriteBeatLine<0>(line_out, time_ms, rri, *sbp, mbp, *dbp)
                                            : WriteBeatLine<2>(line_out, time_ms, rri, *sbp, mbp, *dbp);
    output.LineEnd(end);
    ++result.beats;

    if (layout.markers_column > 0 && !result.too_many_markers &&
        layout.markers_column <= static_cast<int>(fields.size())) {
      const auto marker_text = TrimSpace(fields[static_cast<size_t>(layout.markers_column - 1)]);
      if (!marker_text.empty()) {
        if (static_cast<int>(result.markers.size()) == kMaxImportedMarkers) {
          result.too_many_markers = true;
          result.markers.clear();
        } else {
          result.markers.push_back({time_ms / 1000.0, std::string(marker_text)});
        }
      }
    }
  }
  if (result.beats == 0) throw VxError(layout.incompatible_message);
  output.Commit();
  WriteMarkers(target, result.markers);
  if (progress) progress(100);
  return result;
}

}  // namespace vx::varlab
