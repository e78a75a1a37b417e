#pragma once
// String helpers shared by every reader of text files. All work on bytes
// (Windows-1252 text), never on a locale.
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

// ASCII case-insensitive comparison and upper-casing.
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string ToUpperAscii(std::string_view text);

}  // namespace vx
