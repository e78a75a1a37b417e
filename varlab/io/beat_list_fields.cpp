/*
 * Turns raw beat-list lines into numbers. SplitDataLine squeezes a line into a caller-owned
 * scratch buffer and returns views into it. FieldValue filters each field down to digits and
 * points and reads what is left, and ClockTimeMs reads running-time fields written as times of
 * day. UnquoteCsvLine rewrites a quoted CSV line before it is split, and ClockText prints a time
 * of day back. The views from SplitDataLine stay valid only until scratch is written again, so one
 * line's fields must be used before the next line is split.
 */
#include "varlab/io/beat_list_fields.h"

#include <charconv>
#include <cmath>

#include "common/strings.h"

namespace vx::varlab {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Case-insensitive, so "pm" and "p.m." count as marks too.
bool IsClockMark(std::string_view text) {
  const std::string upper = ToUpperAscii(text);
  return upper == "AM" || upper == "PM" || upper == "A.M." || upper == "P.M.";
}

// A field that ends like a clock time: digits ":" digits ":" digits.
bool EndsWithClockTime(std::string_view field) {
  // Needs two colons and a digit after the last one, so "10:15:30.5" qualifies while "10:15",
  // "120" or "10:15:" do not.
  const auto colon = field.rfind(':');
  return colon != std::string_view::npos && colon > 0 && colon + 1 < field.size() && IsDigit(field[colon + 1]) &&
         field.substr(0, colon).find(':') != std::string_view::npos;
}

}  // namespace

char SeparatorChar(FieldSeparator separator) {
  switch (separator) {
    case FieldSeparator::kComma: return ',';
    case FieldSeparator::kBlank: return ' ';
    case FieldSeparator::kTab: return '\t';
    case FieldSeparator::kSemicolon: return ';';
  }
  // Reached only for a value outside the four enumerators; a blank is the fallback.
  return ' ';
}

void SplitDataLine(std::string_view line, char separator, bool glue_clock_marks, std::string& scratch,
                   std::vector<std::string_view>& fields) {
  fields.clear();
  // Squeeze runs of blanks and of TABs and cut at the separator in one pass.
  // Sized once, so that the views stay valid while the line is written.
  if (scratch.size() < line.size()) scratch.resize(line.size());
  char* out = scratch.data();
  char* const first = out;
  const char* field_start = first;
  for (const char c : line) {
    // Drops leading blanks and TABs, and any blank or TAB that repeats the character just written;
    // a blank after a TAB is kept, so "\t 95" leaves " 95".
    if ((c == ' ' || c == '\t') && (out == first || out[-1] == c)) continue;
    if (c == separator) {
      // The field ends at the separator's slot in scratch; the separator is written too, so the
      // next field starts one past it.
      fields.emplace_back(field_start, static_cast<size_t>(out - field_start));
      field_start = out + 1;
    }
    *out++ = c;
  }
  // Trim the end; cuts at blanks or TABs that the trim removes go with them.
  while (out != first && (out[-1] == ' ' || out[-1] == '\t')) --out;
  // A line of only blanks and TABs gives no fields rather than one empty field.
  if (out == first) {
    fields.clear();
    return;
  }
  while (!fields.empty() && fields.back().data() + fields.back().size() >= out) fields.pop_back();
  field_start = fields.empty() ? first : fields.back().data() + fields.back().size() + 1;
  fields.emplace_back(field_start, static_cast<size_t>(out - field_start));
  // Gluing applies only to blank-separated lines, where "10:15:30 PM" would otherwise be two
  // fields.
  if (!glue_clock_marks || separator != ' ') return;
  for (size_t i = 1; i < fields.size(); ++i) {
    if (!IsClockMark(fields[i]) || !EndsWithClockTime(fields[i - 1])) continue;
    // Both views point into `scratch`, one blank apart.
    fields[i - 1] = std::string_view(fields[i - 1].data(), fields[i - 1].size() + 1 + fields[i].size());
    fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

std::optional<double> FieldValue(std::string_view field) {
  // Plain decimals of up to 15 digits are read in the one pass of the filter.
  ShortDecimal number;
  bool plain = true;
  for (const char c : field) {
    if (IsDigit(c)) {
      number.AddDigit(c);
    } else if ((c == ',' || c == '.') && !number.AddPoint()) {
      plain = false;
      break;
    }
  }
  // When Value gives nothing, the general path reads the field instead.
  if (plain)
    if (auto value = number.Value()) return value;
  char kept[64];
  size_t size = 0;
  for (char c : field) {
    if (!IsDigit(c) && c != ',' && c != '.') continue;
    // A 65th kept character refuses the whole field.
    if (size == sizeof kept) return std::nullopt;  // no beat value is that long
    // Example: " 0,8 ms" keeps "0.8".
    kept[size++] = c == ',' ? '.' : c;
  }
  if (size == 0) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(kept, kept + size, value, std::chars_format::fixed);
  // from_chars must consume every kept character, so "1.2.3" (it stops at the second point) gives
  // nullopt.
  if (error != std::errc() || end != kept + size || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string UnquoteCsvLine(std::string_view line) {
  std::string result;
  UnquoteCsvLine(line, result);
  return result;
}

void UnquoteCsvLine(std::string_view line, std::string& result) {
  // The result is never longer than the line: written in place, then cut.
  result.resize(line.size());
  char* out = result.data();
  const char* const end = line.data() + line.size();
  for (const char* in = line.data(); in != end; ++in) {
    if (*in != '"') {
      *out++ = *in;
    } else if (end - in >= 3 && in[1] == ',' && in[2] == '"') {
      *out++ = ';';
      in += 2;
    }
  }
  result.resize(static_cast<size_t>(out - result.data()));
}

std::optional<double> ClockTimeMs(std::string_view field) {
  field = TrimSpace(field);
  bool pm = false, twelve_hour = false;
  // Text after a blank must be a mark by itself, so "10:15:30 XM" is refused.
  const auto blank = field.find(' ');
  if (blank != std::string_view::npos) {
    const std::string mark = ToUpperAscii(TrimSpace(field.substr(blank + 1)));
    if (!IsClockMark(mark)) return std::nullopt;
    twelve_hour = true;
    pm = mark[0] == 'P';
    field = field.substr(0, blank);
  } else if (field.size() > 2 && IsClockMark(field.substr(field.size() - 2))) {
    twelve_hour = true;
    pm = ToUpperAscii(field.substr(field.size() - 2))[0] == 'P';
    field.remove_suffix(2);
  }
  const auto parts = SplitOn(field, ':');
  // Exactly three parts, so "10:15" fails.
  if (parts.size() != 3) return std::nullopt;
  const auto hours = ParseInt(parts[0]);
  const auto minutes = ParseInt(parts[1]);
  const auto seconds = ParseReal(ReplaceChar(parts[2], ',', '.'));
  if (!hours || !minutes || !seconds || *hours < 0 || *hours > 23 || *minutes < 0 || *minutes > 59 || *seconds < 0 ||
      *seconds >= 60 || parts[1].empty() || parts[2].empty())
    return std::nullopt;
  long long hour = *hours;
  if (twelve_hour) {
    if (hour < 1 || hour > 12) return std::nullopt;
    // Maps 1..12 onto 0..23: 12 AM gives 0, 12 PM gives 12 and 10 PM gives 22. "10:15:30 PM"
    // becomes 22·3600000 + 15·60000 + 30000 = 80130000 ms.
    hour = hour % 12 + (pm ? 12 : 0);
  }
  return static_cast<double>(hour * 3600000 + *minutes * 60000) + *seconds * 1000.0;
}

std::string ClockText(double time_ms) {
  const long long total_s = static_cast<long long>(std::floor(time_ms / 1000.0));
  // Wraps into one day, negatives included. 80130250 ms gives 80130 s and "22:15:30"; -1000 ms
  // gives 86399 s and "23:59:59".
  const long long day_s = ((total_s % 86400) + 86400) % 86400;
  return std::to_string(day_s / 3600) + ":" + std::to_string(day_s / 60 % 60) + ":" + std::to_string(day_s % 60);
}

}  // namespace vx::varlab
