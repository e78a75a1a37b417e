#pragma once
// Natural cubic spline (second derivative 0 at both ends) through up to
// kMaxSplinePoints points with increasing x, used to bridge pressure artefacts.
//
// Build: the tridiagonal system of the second derivatives is solved by forward
// elimination and back substitution; a pivot of magnitude <= 1e-20 gives a
// zero factor instead of a division, and two points at the same x add no
// slope term. Evaluate: the interval containing x is found and its cubic
// evaluated by Horner's rule; outside the points the end intervals extend.
#include <span>
#include <vector>

namespace vx::beatforge {

inline constexpr size_t kMaxSplinePoints = 461;

class NaturalSpline {
 public:
  // `x` and `y` of equal size, at most kMaxSplinePoints (more are ignored).
  NaturalSpline(std::span<const double> x, std::span<const double> y);
  double operator()(double x) const;

 private:
  std::vector<double> x_, y_, second_;
};

}  // namespace vx::beatforge
