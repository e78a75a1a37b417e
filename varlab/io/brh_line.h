#pragma once
// One line of a BRH beat file: time (ms), R-R interval (ms), SBP, MBP, DBP
// (mmHg), separated by one or more blanks. A decimal comma is accepted.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vx::varlab {

struct BrhLine {
  double time_ms = 0;
  double rri_ms = 0;
  double sbp = 0, mbp = 0, dbp = 0;
};

enum class BrhLineStatus { kOk, kBlank, kTooFewFields, kNotANumber, kOutOfRange };

struct BrhLineParse {
  BrhLineStatus status = BrhLineStatus::kOk;
  BrhLine line;
  int bad_column = 0;  // 1-based, with kNotANumber and kOutOfRange
};

// Fields past the fifth are ignored. Every field must be a finite number; the
// time must stay within +-1e12 ms and the other columns within +-1e6, so that no
// value overflows the single-precision store or stretches the grid without end.
BrhLineParse ParseBrhLine(std::string_view text);

// The user's message for a line that cannot be read (line number from 1).
std::string BrhLineError(const BrhLineParse& parse, long long line_number);

}  // namespace vx::varlab
