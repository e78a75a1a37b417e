#pragma once
// String helpers shared by every reader of text files. All work on bytes
// (Windows-1252 text), never on a locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// Runs of `c` become one `c`; leading and trailing `c` are removed.
std::string SqueezeChar(std::string_view text, char c = ' ');
// Leading and trailing `c` removed.
std::string_view TrimChar(std::string_view text, char c = ' ');
// Leading and trailing blanks, TABs, CRs and LFs removed.
std::string_view TrimSpace(std::string_view text);

// Text before / after the first / last `sep`. When `sep` is absent, "before"
// gives the whole text and "after" gives "".
std::string_view BeforeFirst(std::string_view text, char sep);
std::string_view AfterFirst(std::string_view text, char sep);
std::string_view BeforeLast(std::string_view text, char sep);
std::string_view AfterLast(std::string_view text, char sep);

// Only the characters of `set` kept / removed.
std::string KeepChars(std::string_view text, std::string_view set);
std::string DropChars(std::string_view text, std::string_view set);
// Every `from` replaced by `to`.
std::string ReplaceChar(std::string_view text, char from, char to);

// Split at every `sep` (empty fields kept).
std::vector<std::string_view> SplitOn(std::string_view text, char sep);
// Split at runs of blanks (the squeezed form of a line), no empty fields.
std::vector<std::string_view> SplitBlanks(std::string_view text);

// Strict conversions: the whole field (after trimming blanks) must be a number.
// "." is the decimal point; a leading "+" is accepted.
std::optional<double> ParseReal(std::string_view text);
std::optional<long long> ParseInt(std::string_view text);
// ParseReal for values a user types: "nan", "inf" and anything outside
// [low, high] give nullopt.
std::optional<double> ParseRealInRange(std::string_view text, double low, double high);
// The lenient real conversion: tries the text as it stands, then with "." and ","
// swapped, so "0,04" and "0.04" both read as 0.04.
std::optional<double> ParseRealLenient(std::string_view text);

// The fast way for the plain decimals of large files: an optional sign, digits
// and an optional "." with digits after it, 15 digits at most. Such a number
// is an exact integer divided by an exact power of ten, and that one correctly
// rounded division gives the same double as from_chars. Any other form gives
// nullopt, and the caller takes the general conversion.
std::optional<double> ParseShortDecimal(std::string_view text);

// The digits of such a decimal taken one at a time, for the readers that meet
// them among other characters; inline, as it runs once per character of files
// of millions of lines.
class ShortDecimal {
 public:
  void AddDigit(char digit) {
    mantissa_ = mantissa_ * 10 + static_cast<uint64_t>(digit - '0');
    ++digits_;
    decimals_ += point_ ? 1 : 0;
  }
  // False for a second point or a point before any digit.
  bool AddPoint() {
    if (point_ || digits_ == 0) return false;
    point_ = true;
    return true;
  }
  // Nullopt for more than 15 digits, no digit, or no digit after the point.
  std::optional<double> Value(bool negative = false) const {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (digits_ == 0 || digits_ > 15 || (point_ && decimals_ == 0)) return std::nullopt;
    const double value = static_cast<double>(mantissa_) / kPowersOfTen[decimals_];
    return negative ? -value : value;
  }

 private:
  uint64_t mantissa_ = 0;  // wraps past 19 digits, which Value() refuses anyway
  int digits_ = 0, decimals_ = 0;
  bool point_ = false;
};

// ASCII case-insensitive comparison and upper-casing.
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string ToUpperAscii(std::string_view text);

}  // namespace vx
