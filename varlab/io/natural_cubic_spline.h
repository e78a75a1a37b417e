#pragma once
// Natural cubic spline through a block of points, in single precision.
//
// The second derivatives M come from the tridiagonal system
//   h[i-1] M[i-1] + 2 (h[i-1] + h[i]) M[i] + h[i] M[i+1]
//     = 6 ((y[i+1] - y[i]) / h[i] - (y[i] - y[i-1]) / h[i-1]),  M[0] = M[n-1] = 0,
// solved by forward elimination and back substitution. A zero interval between
// two points is replaced by 1e-5 s so that repeated times do not divide by zero.
// Each segment is kept as y[i] + b t + c t^2 + d t^3 (t = x - x[i]), so that a
// constant series evaluates to exactly that constant.
#include <span>
#include <vector>

namespace vx::varlab {

class NaturalCubicSpline {
 public:
  // `x` and `y` have the same size; x should not decrease.
  void Fit(std::span<const float> x, std::span<const float> y);

  // Value of segment `segment` at `x`; -1 and size()-1 hold the end values.
  float EvaluateSegment(int segment, float x) const;
  int PointCount() const { return static_cast<int>(x_.size()); }
  float X(int i) const { return x_[i]; }
  float Y(int i) const { return y_[i]; }

 private:
  std::vector<float> x_, y_, b_, c_, d_;
  std::vector<float> h_, diag_, rhs_, m_;  // work space kept between fits
};

}  // namespace vx::varlab
