/*
 * Fit solves for the second derivatives and stores each segment's polynomial coefficients;
 * EvaluateSegment then reads them, so Fit must run first. A refit reuses the work vectors.
 */
#include "varlab/io/natural_cubic_spline.h"

namespace vx::varlab {

void NaturalCubicSpline::Fit(std::span<const float> x, std::span<const float> y) {
  const size_t n = x.size();
  x_.assign(x.begin(), x.end());
  y_.assign(y.begin(), y.end());
  b_.assign(n, 0.0f);
  c_.assign(n, 0.0f);
  d_.assign(n, 0.0f);
  // With fewer than two points there are no segments, and EvaluateSegment returns the single end
  // value.
  if (n < 2) return;

  h_.resize(n - 1);
  for (size_t i = 0; i + 1 < n; ++i) {
    float h = x_[i + 1] - x_[i];
    h_[i] = h == 0.0f ? 1e-5f : h;
  }
  m_.assign(n, 0.0f);
  // With exactly two points, M stays zero and the one segment is a straight line.
  if (n > 2) {
    // Interior unknowns M[1] .. M[n-2].
    diag_.assign(n, 0.0f);
    rhs_.assign(n, 0.0f);
    for (size_t i = 1; i + 1 < n; ++i) {
      diag_[i] = 2.0f * (h_[i - 1] + h_[i]);
      rhs_[i] = 6.0f * ((y_[i + 1] - y_[i]) / h_[i] - (y_[i] - y_[i - 1]) / h_[i - 1]);
    }
    // The sub- and super-diagonals are both h[i-1], so one factor removes the lower entry and
    // updates the diagonal and the right side together.
    for (size_t i = 2; i + 1 < n; ++i) {
      const float factor = h_[i - 1] / diag_[i - 1];
      diag_[i] -= factor * h_[i - 1];
      rhs_[i] -= factor * rhs_[i - 1];
    }
    // Back substitution runs from M[n-2] down to M[1]. For the last unknown the term with M[n-1]
    // is dropped, because M[n-1] is 0.
    for (size_t i = n - 2; i >= 1; --i) {
      const float next = i + 2 < n ? h_[i] * m_[i + 1] : 0.0f;
      m_[i] = (rhs_[i] - next) / diag_[i];
    }
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    const float h = h_[i];
    b_[i] = (y_[i + 1] - y_[i]) / h - h * (2.0f * m_[i] + m_[i + 1]) / 6.0f;
    c_[i] = m_[i] / 2.0f;
    d_[i] = (m_[i + 1] - m_[i]) / (6.0f * h);
  }
}

float NaturalCubicSpline::EvaluateSegment(int segment, float x) const {
  if (x_.empty()) return 0.0f;
  // Out-of-range segments clamp to the end values instead of extrapolating.
  if (segment < 0) return y_.front();
  if (segment >= static_cast<int>(x_.size()) - 1) return y_.back();
  const float t = x - x_[segment];
  return y_[segment] + t * (b_[segment] + t * (c_[segment] + t * d_[segment]));
}

}  // namespace vx::varlab
