#pragma once
// Two-sided critical values of Student's t for 95 % and 99 % confidence
// intervals, from a table of 68 rows: df 1..40, the even df 42..78, 80, 90,
// 100, 120, ..., 200 and infinity. A df between tabulated rows takes the row
// of the largest tabulated df not above it; df above 200 the infinity row.
#include <optional>

namespace vx::varlab {

struct StudentTValues {
  double t95;
  double t99;
};

// For `count` values (df = count - 1); nullopt when df < 1.
std::optional<StudentTValues> StudentT(long long count);

// Row 1..68 of the table for df >= 1.
int StudentTRow(long long df);

}  // namespace vx::varlab
