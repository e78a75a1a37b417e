/*
 * Computes Poincare plot measures from consecutive pairs of a beat series and the lines the chart
 * draws around them. ComputePoincare rotates each pair (x, y) by 45 degrees into a component
 * across the identity line and one along it, then takes their sample deviations. It also
 * accumulates raw sums for the least-squares line of y on x. ComputePoincareAll applies the same
 * window to five series. ComputePoincareGeometry turns the centroid, SD1 and SD2 into axis
 * segments and ellipse points, and produces only the identity line when any of them is missing.
 */
#include "varlab/spectral/poincare.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vx::spectral {
namespace {

// cos 45 degrees, the factor of the rotation onto and across the identity line.
constexpr double kHalfSqrt2 = std::numbers::sqrt2 / 2.0;

// Sample standard deviation (divisor count - 1), two passes over the values
// shifted by the first one, so that equal values give exactly 0.
std::optional<double> SampleDeviation(const std::vector<double>& values) {
  const size_t count = values.size();
  if (count < 2) return std::nullopt;
  const double shift = values.front();
  double mean = 0.0;
  for (double v : values) mean += v - shift;
  mean /= static_cast<double>(count);
  double squares = 0.0;
  for (double v : values) squares += (v - shift - mean) * (v - shift - mean);
  return std::sqrt(squares / static_cast<double>(count - 1));
}

}  // namespace

PoincareMeasures ComputePoincare(std::span<const float> series, int win_first_beat, int win_last_beat) {
  PoincareMeasures m;
  // The last pair reads series[win_last_beat], so that index must exist: four values allow at most
  // window 0..3. A rejected window returns pairs = 0 and every measure unavailable.
  if (win_first_beat < 0 || win_last_beat <= win_first_beat || static_cast<size_t>(win_last_beat) >= series.size())
    return m;
  const int p = win_last_beat - win_first_beat;
  m.pairs = p;
  std::vector<double> u, v;
  u.reserve(static_cast<size_t>(p));
  v.reserve(static_cast<size_t>(p));
  double sx = 0, sy = 0, sxy = 0, sx2 = 0, sy2 = 0;
  for (int i = win_first_beat; i < win_last_beat; ++i) {
    const double x = series[static_cast<size_t>(i)];
    const double y = series[static_cast<size_t>(i) + 1];
    u.push_back((y - x) * kHalfSqrt2);
    v.push_back((x + y) * kHalfSqrt2);
    sx += x;
    sy += y;
    sxy += x * y;
    sx2 += x * x;
    sy2 += y * y;
  }
  // The mean of the first element of each pair only; p >= 1 here, so the division is defined.
  m.Centroid = sx / p;
  m.SD1 = SampleDeviation(u);
  m.SD2 = SampleDeviation(v);
  // u and v are rescaled in place, so SD1 and SD2 must be taken from them before this step.
  if (*m.Centroid != 0.0) {
    for (double& value : u) value = value * 100.0 / *m.Centroid;
    for (double& value : v) value = value * 100.0 / *m.Centroid;
    m.SD1nu = SampleDeviation(u);
    m.SD2nu = SampleDeviation(v);
  }
  if (m.SD1 && m.SD2) {
    const double sd1 = *m.SD1;
    const double sd2 = *m.SD2;
    if (sd2 > 0.0) m.SD1SD2 = sd1 / sd2;
    if (sd1 > 0.0) m.CSI = sd2 / sd1;
    // The area is set even when a deviation is 0, unlike the ratios and CVI.
    if (sd1 * sd2 > 0.0) m.CVI = std::log10(16.0 * sd1 * sd2);
    m.EllArea = std::numbers::pi * sd1 * sd2;
  }
  const double n = p;
  // Equals n^2 times the population variance of x, which is 0 exactly when every x is the same; dy
  // is the same for y.
  const double dx = n * sx2 - sx * sx;
  const double dy = n * sy2 - sy * sy;
  const double cross = n * sxy - sx * sy;
  if (p >= 2 && dx > 0.0 && dy > 0.0) {
    const double r = cross / std::sqrt(dx * dy);
    m.R2 = r * r;
  }
  if (p >= 3 && dx > 0.0) {
    const double b = cross / dx;
    const double a = (sy - b * sx) / n;
    // The residual sum of squares is computed as Sy2 - a Sy - b Sxy, clamped at 0 against rounding
    // and divided by n - 2.
    m.SEE = std::sqrt(std::max(0.0, sy2 - a * sy - b * sxy) / (n - 2.0));
  }
  return m;
}

std::array<PoincareMeasures, 5> ComputePoincareAll(const BeatSeries& beats, int win_first_beat, int win_last_beat) {
  return {ComputePoincare(beats.rri, win_first_beat, win_last_beat),
          ComputePoincare(beats.sbp, win_first_beat, win_last_beat),
          ComputePoincare(beats.mbp, win_first_beat, win_last_beat),
          ComputePoincare(beats.dbp, win_first_beat, win_last_beat),
          ComputePoincare(beats.pp, win_first_beat, win_last_beat)};
}

PoincareGeometry ComputePoincareGeometry(const PoincareMeasures& measures, double identity_end) {
  PoincareGeometry g;
  // Always set, so an unavailable chart still shows the identity line.
  g.identity_line = {XYPoint{0.0, 0.0}, XYPoint{identity_end, identity_end}};
  if (!measures.Centroid || !measures.SD1 || !measures.SD2) return g;
  g.available = true;
  const double c = *measures.Centroid;
  const double sd1 = *measures.SD1;
  const double sd2 = *measures.SD2;
  // The axis reaches 3 SD1 on each side of the centroid, perpendicular to the identity line, so
  // each coordinate moves 3 SD1 * sqrt2/2.
  const double across = 3.0 * sd1 * kHalfSqrt2;
  g.sd1_axis = {XYPoint{c - across, c + across}, XYPoint{c + across, c - across}};
  g.sd1_segment = {XYPoint{c, c}, XYPoint{c + sd1 * kHalfSqrt2, c - sd1 * kHalfSqrt2}};
  g.sd2_segment = {XYPoint{c, c}, XYPoint{c + sd2 * kHalfSqrt2, c + sd2 * kHalfSqrt2}};
  // The loop divides by SD2, so a zero SD2 leaves both ellipse arcs empty.
  if (sd2 > 0.0) {
    // t runs from -SD2 to SD2 in 1000 steps; counted in whole steps so the
    // last point lands on SD2 exactly.
    constexpr int kSteps = 500;
    for (int i = -kSteps; i <= kSteps; ++i) {
      const double t = i * sd2 / kSteps;
      const double ratio = t * sd1 / sd2;
      // The half-width across the identity line is SD1 * sqrt(1 - (t/SD2)^2): for SD1 20 and SD2
      // 50 it is 20 at t = 0 and 0 at t = +-50.
      const double h = std::sqrt(std::max(0.0, sd1 * sd1 - ratio * ratio));
      // The point on the identity line at distance t from the centroid along it.
      const double w = t * kHalfSqrt2 + c;
      // The lower arc moves toward +x, -y, below the identity line; the upper arc mirrors it.
      g.ellipse_lower.push_back({w + h * kHalfSqrt2, w - h * kHalfSqrt2});
      g.ellipse_upper.push_back({w - h * kHalfSqrt2, w + h * kHalfSqrt2});
    }
  }
  return g;
}

}  // namespace vx::spectral
