/*
 * Implements byte-wise string helpers for the text-file readers. The trimming, splitting and
 * before/after functions return views into the caller's text, so the caller's buffer must outlive
 * them. The Parse functions share one strict core, ParseReal, built on std::from_chars, so the
 * decimal point is always ".". ParseShortDecimal feeds digits to ShortDecimal and leaves every
 * other form to the general conversion.
 */
#include "common/strings.h"

#include <cstdint>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vx {

std::string SqueezeChar(std::string_view text, char c) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // A `c` is skipped when the output is still empty (a leading `c`) or already ends in `c` (a
    // run). For example, ",,a,,b," becomes "a,b," here, and the last step below drops the trailing
    // comma.
    if (ch == c && (out.empty() || out.back() == c)) continue;
    out.push_back(ch);
  }
  // The loop leaves at most one trailing `c`, so a single pop_back removes it.
  if (!out.empty() && out.back() == c) out.pop_back();
  return out;
}

std::string_view TrimChar(std::string_view text, char c) {
  size_t first = text.find_first_not_of(c);
  // An empty text, or one made only of `c`, gives an empty view.
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(c);
  return text.substr(first, last - first + 1);
}

std::string_view TrimSpace(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

std::string_view BeforeFirst(std::string_view text, char sep) {
  size_t at = text.find(sep);
  return at == std::string_view::npos ? text : text.substr(0, at);
}

std::string_view AfterFirst(std::string_view text, char sep) {
  size_t at = text.find(sep);
  // A missing separator and a separator as the last character both give "".
  return at == std::string_view::npos ? std::string_view{} : text.substr(at + 1);
}

std::string_view BeforeLast(std::string_view text, char sep) {
  size_t at = text.rfind(sep);
  return at == std::string_view::npos ? text : text.substr(0, at);
}

std::string_view AfterLast(std::string_view text, char sep) {
  size_t at = text.rfind(sep);
  return at == std::string_view::npos ? std::string_view{} : text.substr(at + 1);
}

std::string KeepChars(std::string_view text, std::string_view set) {
  std::string out;
  for (char ch : text)
    if (set.find(ch) != std::string_view::npos) out.push_back(ch);
  return out;
}

std::string DropChars(std::string_view text, std::string_view set) {
  std::string out;
  for (char ch : text)
    if (set.find(ch) == std::string_view::npos) out.push_back(ch);
  return out;
}

std::string ReplaceChar(std::string_view text, char from, char to) {
  std::string out(text);
  std::replace(out.begin(), out.end(), from, to);
  return out;
}

// n separators give n + 1 fields, so an empty text gives one empty field and "1;;3" gives three
// fields.
std::vector<std::string_view> SplitOn(std::string_view text, char sep) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

// Only blanks and TABs separate fields; an empty or all-blank text gives no fields.
std::vector<std::string_view> SplitBlanks(std::string_view text) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) fields.push_back(text.substr(start, i - start));
  }
  return fields;
}

std::optional<double> ParseReal(std::string_view text) {
  text = TrimSpace(text);
  // std::from_chars does not accept a leading "+", so one is stripped here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole field must be consumed, so "12abc" fails. A value beyond double's range sets an
  // error code and also gives nullopt.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<long long> ParseInt(std::string_view text) {
  text = TrimSpace(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A decimal point is left unconsumed, so "812.5" is not an integer.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseRealInRange(std::string_view text, double low, double high) {
  const auto value = ParseReal(text);
  // Written so that NaN fails both comparisons.
  if (!value || !(*value >= low && *value <= high)) return std::nullopt;
  return value;
}

std::optional<double> ParseRealLenient(std::string_view text) {
  if (auto value = ParseReal(text)) return value;
  // "." and "," are swapped both ways. "0,04" becomes "0.04" and reads, while "1,234.5" becomes
  // "1.234,5" and fails.
  std::string swapped(text);
  for (char& ch : swapped) {
    if (ch == '.')
      ch = ',';
    else if (ch == ',')
      ch = '.';
  }
  return ParseReal(swapped);
}

std::optional<double> ParseShortDecimal(std::string_view text) {
  // The sign is handled here, so ShortDecimal sees only digits and points; "-0" gives -0.0.
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  ShortDecimal number;
  for (const char ch : text) {
    if (ch >= '0' && ch <= '9')
      number.AddDigit(ch);
    else if (ch != '.' || !number.AddPoint())
      return std::nullopt;
  }
  return number.Value(negative);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Each char is cast to unsigned char because std::toupper takes its argument as an int
           // that must be representable as unsigned char or be EOF.
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

std::string ToUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return out;
}

}  // namespace vx
