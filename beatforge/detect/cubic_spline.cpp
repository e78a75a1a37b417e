/*
 * Builds the second derivatives once in the constructor and evaluates the piecewise cubic from
 * them on each call. The copied x_, y_ and second_ are the whole state, and evaluation only reads
 * them.
 */
#include "beatforge/detect/cubic_spline.h"

#include <algorithm>
#include <cmath>

namespace vx::beatforge {
namespace {

constexpr double kPivotGuard = 1e-20;

// Yields 0 instead of inf or NaN when the divisor is within kPivotGuard of zero, for example at
// two points with the same x.
double SafeRatio(double numerator, double pivot) { return std::fabs(pivot) <= kPivotGuard ? 0.0 : numerator / pivot; }

}  // namespace

NaturalSpline::NaturalSpline(std::span<const double> x, std::span<const double> y) {
  // Spans of different sizes are cut to the shorter one.
  const size_t n = std::min({x.size(), y.size(), kMaxSplinePoints});
  x_.assign(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n));
  y_.assign(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(n));
  second_.assign(n, 0.0);
  // With fewer than 3 points there is no interior equation: second_ stays 0, and evaluation is
  // then linear, or constant for a single point.
  if (n < 3) return;

  // Row i (1..n-2): lower h[i-1], diagonal 2 (h[i-1] + h[i]), upper h[i].
  std::vector<double> diagonal(n, 0.0), rhs(n, 0.0);
  auto step = [&](size_t i) { return x_[i + 1] - x_[i]; };
  auto slope = [&](size_t i) { return SafeRatio(y_[i + 1] - y_[i], step(i)); };
  // For (0,0),(1,1),(2,0): diagonal[1] = 4 and rhs[1] = 6(-1 - 1) = -12, giving second_[1] = -3.
  for (size_t i = 1; i + 1 < n; ++i) {
    diagonal[i] = 2.0 * (step(i - 1) + step(i));
    rhs[i] = 6.0 * (slope(i) - slope(i - 1));
  }
  // Row 1 has no lower term, so elimination starts at row 2. Row i's lower term and row i-1's
  // upper term are both step(i-1).
  for (size_t i = 2; i + 1 < n; ++i) {
    const double factor = SafeRatio(step(i - 1), diagonal[i - 1]);
    diagonal[i] -= factor * step(i - 1);
    rhs[i] -= factor * rhs[i - 1];
  }
  // The last interior row has no upper term because second_[n-1] is fixed at 0. n >= 3 here, so i
  // starts at 1 or higher, and the loop stops when i reaches 0.
  for (size_t i = n - 2; i >= 1; --i) {
    const double upper = i + 2 < n ? step(i) * second_[i + 1] : 0.0;
    second_[i] = SafeRatio(rhs[i] - upper, diagonal[i]);
  }
}

double NaturalSpline::operator()(double x) const {
  const size_t n = x_.size();
  if (n == 0) return 0.0;
  if (n == 1) return y_[0];
  // Interval i with x_[i] <= x < x_[i+1], clamped to the end intervals.
  const auto upper = std::upper_bound(x_.begin(), x_.end(), x);
  // The interval starts one point before the first x_ greater than x. Below x_[0] the interval is
  // 0, and at or past the last point it is clamped to n-2.
  size_t i = upper == x_.begin() ? 0 : static_cast<size_t>(upper - x_.begin()) - 1;
  i = std::min(i, n - 2);
  const double h = x_[i + 1] - x_[i];
  const double t = x - x_[i];
  // b is the interval's slope corrected by the two second derivatives. c and d complete the cubic
  // in t = x - x_[i].
  const double b = SafeRatio(y_[i + 1] - y_[i], h) - h * (2.0 * second_[i] + second_[i + 1]) / 6.0;
  const double c = second_[i] / 2.0;
  const double d = SafeRatio(second_[i + 1] - second_[i], 6.0 * h);
  return y_[i] + t * (b + t * (c + t * d));
}

}  // namespace vx::beatforge
