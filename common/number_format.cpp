/*
 * Turns numbers into text in four forms: fixed-point with a given number of decimals, a general
 * form with up to 15 significant digits, padded integers, and integers with comma thousands
 * separators. NaN and the infinities print as NAN, INF and -INF, and fixed output never shows a
 * negative zero.
 */
#include "common/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace vx {
namespace {

std::string PadLeft(std::string text, int width) {
  // Pads on the left only; text already at or over the width comes back whole, never cut.
  if (width > 0 && static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace

char* AppendFixed(char* out, char* end, double value, int decimals) {
  if (std::isnan(value)) return std::copy_n("NAN", 3, out);
  if (std::isinf(value)) return value > 0 ? std::copy_n("INF", 3, out) : std::copy_n("-INF", 4, out);
  char* const start = out;
  out = std::to_chars(out, end, value, std::chars_format::fixed, decimals).ptr;
  // A negative value that rounds to all zeros loses its sign, so -0.004 at 2 decimals gives "0.00"
  // rather than "-0.00".
  if (*start == '-' && std::all_of(start + 1, out, [](char ch) { return ch == '0' || ch == '.'; })) {
    std::copy(start + 1, out, start);
    --out;
  }
  return out;
}

std::string FormatFixed(double value, int decimals, int width) {
  // The longest fixed form of a double: 309 digits, sign, point, decimals.
  char buffer[kMaxFixedChars];
  // Decimals are clamped so the result of to_chars fits the fixed-size buffer; a negative count
  // becomes 0.
  decimals = std::clamp(decimals, 0, kMaxFixedDecimals);
  return PadLeft(std::string(buffer, AppendFixed(buffer, buffer + sizeof buffer, value, decimals)), width);
}

std::string FloatToStr(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  // Zero, negative zero included, prints as "0" without a sign.
  if (value == 0) return "0";
  // 15 significant digits, then drop the trailing zeros of the mantissa.
  char buffer[64];
  // Scientific notation with 14 decimals gives 15 significant digits. For example, 0.15 becomes
  // "1.50000000000000e-01", which after trimming leaves the digits "15" and the exponent -1.
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
  std::string_view text(buffer, static_cast<size_t>(end - buffer));
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  const size_t e_at = text.find('e');
  std::string_view exponent_text = text.substr(e_at + 1);
  if (exponent_text.front() == '+') exponent_text.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);
  std::string digits;
  for (char ch : text.substr(0, e_at))
    if (ch != '.') digits.push_back(ch);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  const double magnitude = std::fabs(value);
  // Plain notation covers magnitudes from 1e-5 up to below 1e15; anything outside uses mantissa, E
  // and exponent, so 1e20 gives "1E20".
  if (magnitude >= 1e-5 && exponent < 15) {
    if (exponent < 0) {
      out += "0.";
      // An exponent e below zero puts -e - 1 zeros after the point: 0.15 (e = -1) gives "0.15" and
      // 0.0015 (e = -3) gives "0.0015".
      out.append(static_cast<size_t>(-exponent - 1), '0');
      out += digits;
    } else {
      const size_t int_digits = static_cast<size_t>(exponent) + 1;
      // Whole numbers pad the significant digits with zeros: 1200 has the digits "12" and exponent
      // 3, so two zeros follow.
      if (digits.size() <= int_digits) {
        out += digits;
        out.append(int_digits - digits.size(), '0');
      } else {
        out += digits.substr(0, int_digits);
        out += '.';
        out += digits.substr(int_digits);
      }
    }
  } else {
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(exponent);
  }
  return out;
}

std::string FormatInt(long long value, int width) { return PadLeft(std::to_string(value), width); }

std::string FormatThousands(long long value) {
  // Groups the magnitude's digits from the right and adds the sign last, so -1234567 gives
  // "-1,234,567".
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  int count = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (count > 0 && count % 3 == 0) out.insert(out.begin(), ',');
    out.insert(out.begin(), *it);
    ++count;
  }
  return value < 0 ? "-" + out : out;
}

}  // namespace vx
