/*
 * Parses one BRH text line into five numbers and reports the first field that fails, then builds
 * the user's message for that failure. ParseBrhLine checks the fields left to right, so bad_column
 * names the earliest bad field.
 */
#include "varlab/io/brh_line.h"

#include <cmath>

#include "common/strings.h"

namespace vx::varlab {

BrhLineParse ParseBrhLine(std::string_view text) {
  BrhLineParse result;
  const auto fields = SplitBlanks(text);
  if (fields.empty()) {
    result.status = BrhLineStatus::kBlank;
    return result;
  }
  if (fields.size() < 5) {
    result.status = BrhLineStatus::kTooFewFields;
    return result;
  }
  std::array<double, 5> values{};
  for (int column = 0; column < 5; ++column) {
    // The comma is turned into a dot before parsing, so "120,5" reads as 120.5.
    const auto value = ParseReal(ReplaceChar(fields[column], ',', '.'));
    if (!value || !std::isfinite(*value)) {
      result.status = BrhLineStatus::kNotANumber;
      result.bad_column = column + 1;
      return result;
    }
    // For example, a time of 2e12 gives kOutOfRange with bad_column 1, while 2e6 in the SBP column
    // gives bad_column 3.
    const double limit = column == 0 ? 1e12 : 1e6;
    if (std::fabs(*value) > limit) {
      result.status = BrhLineStatus::kOutOfRange;
      result.bad_column = column + 1;
      return result;
    }
    values[column] = *value;
  }
  result.line = {values[0], values[1], values[2], values[3], values[4]};
  return result;
}

std::string BrhLineError(const BrhLineParse& parse, long long line_number) {
  const std::string where = "Line " + std::to_string(line_number) + " of the beat file ";
  switch (parse.status) {
    case BrhLineStatus::kTooFewFields: return where + "does not hold five numbers.";
    case BrhLineStatus::kNotANumber:
      return where + "has no valid number in column " + std::to_string(parse.bad_column) + ".";
    case BrhLineStatus::kOutOfRange:
      return where + "has a number out of range in column " + std::to_string(parse.bad_column) + ".";
    default: return {};
  }
}

}  // namespace vx::varlab
