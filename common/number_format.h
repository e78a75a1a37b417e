#pragma once
// Number formatting of the program's files and read-outs. Independent of the
// locale ("." is always the decimal point): built on std::to_chars, never on
// the C library's printf family, which follows the locale a Qt program sets.
#include <string>

namespace vx {

// The most decimals FormatFixed writes, and room for any double with them.
constexpr int kMaxFixedDecimals = 20;
constexpr int kMaxFixedChars = 330 + kMaxFixedDecimals;

// Writes `value` in fixed notation with `decimals` (0..kMaxFixedDecimals)
// digits after the point at `out` and returns the end; the rules of
// FormatFixed without padding. For output loops that write many numbers into
// one buffer; `end - out` must be at least kMaxFixedChars.
char* AppendFixed(char* out, char* end, double value, int decimals);

// Fixed notation with `decimals` digits after the point, right-aligned in
// `width` characters (as "%14.3f" does); a width of 0 means no padding.
// A value that rounds to zero is written without a minus sign.
std::string FormatFixed(double value, int decimals, int width = 0);

// The shortest general form with up to 15 significant digits: no trailing zeros,
// fixed notation for 1e-5 <= |value| < 1e15, otherwise "1.5E-7" / "2E20".
std::string FloatToStr(double value);

// A whole number, right-aligned in `width` characters (0: no padding).
std::string FormatInt(long long value, int width = 0);

// A whole number with a thousands separator (","), as the memory read-outs show it.
std::string FormatThousands(long long value);

}  // namespace vx
