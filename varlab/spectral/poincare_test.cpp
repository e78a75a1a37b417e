/*
 * Checks ComputePoincare on series whose pairs lie on known lines, on a three-pair window worked
 * by hand, and at window limits and on constant data where measures become unavailable. It also
 * checks ComputePoincareGeometry's axes and ellipse against SD values set directly on the
 * measures.
 */
#include "varlab/spectral/poincare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace vx::spectral {
namespace {

TEST(Poincare, AlternatingSeriesSpreadsOnlyAcrossTheIdentityLine) {
  std::vector<float> rri;
  // 21 values give 20 pairs alternating (800, 860) and (860, 800).
  for (int i = 0; i < 21; ++i) rri.push_back(i % 2 == 0 ? 800.0f : 860.0f);
  const PoincareMeasures m = ComputePoincare(rri, 0, 20);  // 20 pairs
  ASSERT_EQ(m.pairs, 20);
  // u = +-60 / sqrt2 with mean 0: sample SD = 60 / sqrt2 * sqrt(20 / 19).
  EXPECT_NEAR(*m.SD1, 60 / std::numbers::sqrt2 * std::sqrt(20.0 / 19.0), 1e-9);
  // x + y is 1660 for every pair, so v is constant.
  EXPECT_NEAR(*m.SD2, 0.0, 1e-9);
  // The first elements are ten 800s and ten 860s.
  EXPECT_NEAR(*m.Centroid, 830.0, 1e-9);
  EXPECT_NEAR(*m.SD1nu, *m.SD1 * 100 / *m.Centroid, 1e-9);
  EXPECT_NEAR(*m.R2, 1.0, 1e-9);  // y = 1660 - x
}

TEST(Poincare, RisingSeriesLiesOnALineParallelToIdentity) {
  std::vector<float> rri;
  // Every pair is (x, x + 4): u is constant, so SD1 is 0, and all points lie on y = x + 4. SEE
  // gets a loose tolerance because float values give large sums that cancel.
  for (int i = 0; i < 50; ++i) rri.push_back(700.0f + 4.0f * i);
  const PoincareMeasures m = ComputePoincare(rri, 0, 49);
  EXPECT_NEAR(*m.SD1, 0.0, 1e-9);
  EXPECT_GT(*m.SD2, 0.0);
  EXPECT_NEAR(*m.R2, 1.0, 1e-12);
  EXPECT_NEAR(*m.SEE, 0.0, 1e-3);
  EXPECT_FALSE(m.CSI.has_value());  // SD2 / 0
  EXPECT_FALSE(m.CVI.has_value());  // log10(0)
  // 0 / SD2 is defined, so this ratio exists even though CSI does not.
  EXPECT_NEAR(*m.SD1SD2, 0.0, 1e-12);
}

TEST(Poincare, HandWorkedSmallWindow) {
  // Pairs (800,810), (810,790), (790,805).
  const std::vector<float> rri = {800, 810, 790, 805};
  // Three pairs; the centroid is (800 + 810 + 790) / 3 = 800.
  const PoincareMeasures m = ComputePoincare(rri, 0, 3);
  const double h = std::numbers::sqrt2 / 2;
  const std::vector<double> u = {10 * h, -20 * h, 15 * h};
  const std::vector<double> v = {1610 * h, 1600 * h, 1595 * h};
  auto sd = [](const std::vector<double>& a) {
    double mean = (a[0] + a[1] + a[2]) / 3, s = 0;
    for (double x : a) s += (x - mean) * (x - mean);
    return std::sqrt(s / 2);
  };
  EXPECT_NEAR(*m.Centroid, 800.0, 1e-12);
  EXPECT_NEAR(*m.SD1, sd(u), 1e-9);
  EXPECT_NEAR(*m.SD2, sd(v), 1e-9);
  EXPECT_NEAR(*m.CSI, sd(v) / sd(u), 1e-9);
  EXPECT_NEAR(*m.CVI, std::log10(16 * sd(u) * sd(v)), 1e-9);
  EXPECT_NEAR(*m.EllArea, std::numbers::pi * sd(u) * sd(v), 1e-6);
  // Least-squares line of (810, 790, 805) on (800, 810, 790).
  const double sx = 2400, sy = 2405, sxy = 800 * 810 + 810 * 790 + 790 * 805.0;
  const double sx2 = 800 * 800 + 810 * 810 + 790 * 790.0, sy2 = 810 * 810 + 790 * 790 + 805 * 805.0;
  const double b = (3 * sxy - sx * sy) / (3 * sx2 - sx * sx);
  const double a = (sy - b * sx) / 3;
  const double r = (3 * sxy - sx * sy) / std::sqrt((3 * sx2 - sx * sx) * (3 * sy2 - sy * sy));
  EXPECT_NEAR(*m.R2, r * r, 1e-9);
  // P - 2 = 1; the loose tolerance covers cancellation in sums of squares near two million.
  EXPECT_NEAR(*m.SEE, std::sqrt(std::max(0.0, sy2 - a * sy - b * sxy) / 1), 1e-4);
}

TEST(Poincare, ShortWindowsLeaveUndefinedMeasuresUnavailable) {
  const std::vector<float> rri = {800, 820, 790, 805};
  // Two pairs allow the deviations and R^2, but SEE needs three.
  const PoincareMeasures two = ComputePoincare(rri, 0, 2);
  EXPECT_TRUE(two.SD1.has_value());
  EXPECT_TRUE(two.R2.has_value());
  EXPECT_FALSE(two.SEE.has_value());
  // A single pair leaves only the centroid defined.
  const PoincareMeasures one = ComputePoincare(rri, 1, 2);
  EXPECT_TRUE(one.Centroid.has_value());
  EXPECT_FALSE(one.SD1.has_value());
  EXPECT_FALSE(one.EllArea.has_value());
  EXPECT_FALSE(one.R2.has_value());
  const PoincareMeasures none = ComputePoincare(rri, 2, 2);
  EXPECT_FALSE(none.Centroid.has_value());
  // Window 0..4 needs a fifth value, which the four-value series lacks.
  EXPECT_FALSE(ComputePoincare(rri, 0, 4).Centroid.has_value());  // past the series
  const std::vector<float> flat(30, 812.0f);
  // The shift in SampleDeviation makes the deviations exactly 0, and dx = 0 removes R^2 and SEE.
  const PoincareMeasures constant = ComputePoincare(flat, 0, 29);
  EXPECT_EQ(*constant.SD1, 0.0);
  EXPECT_EQ(*constant.SD2, 0.0);
  EXPECT_FALSE(constant.CVI.has_value());
  EXPECT_FALSE(constant.R2.has_value());
  EXPECT_FALSE(constant.SEE.has_value());
}

TEST(Poincare, GeometryOfAxesAndEllipse) {
  PoincareMeasures m;
  m.Centroid = 800.0;
  m.SD1 = 20.0;
  m.SD2 = 50.0;
  const PoincareGeometry g = ComputePoincareGeometry(m, 3000);
  const double h = std::numbers::sqrt2 / 2;
  EXPECT_EQ(g.identity_line[1].x, 3000.0);
  // 3 SD1 = 60, so each coordinate of the axis end moves 60 * sqrt2/2.
  EXPECT_NEAR(g.sd1_axis[0].x, 800 - 60 * h, 1e-12);
  EXPECT_NEAR(g.sd1_axis[0].y, 800 + 60 * h, 1e-12);
  EXPECT_NEAR(std::hypot(g.sd2_segment[1].x - 800, g.sd2_segment[1].y - 800), 50.0, 1e-12);
  // i runs from -500 to 500, giving 1001 points.
  ASSERT_EQ(g.ellipse_lower.size(), 1001u);
  // Ends on the identity line at +-SD2 from the centroid; the middle SD1 across.
  EXPECT_NEAR(g.ellipse_lower.front().x, 800 - 50 * h, 1e-9);
  EXPECT_NEAR(g.ellipse_lower.front().y, g.ellipse_lower.front().x, 1e-9);
  EXPECT_NEAR(g.ellipse_upper.back().x, 800 + 50 * h, 1e-9);
  // Index 500 is t = 0, where the half-width across equals SD1.
  EXPECT_NEAR(g.ellipse_lower[500].x - 800, 20 * h, 1e-9);
  EXPECT_NEAR(g.ellipse_upper[500].y - 800, 20 * h, 1e-9);
  // Every point satisfies the ellipse equation.
  for (const XYPoint& p : g.ellipse_upper) {
    // Rotates each point back into along and across components and checks along^2/SD2^2 +
    // across^2/SD1^2 = 1.
    const double along = ((p.x - 800) + (p.y - 800)) * h;
    const double across = ((p.y - 800) - (p.x - 800)) * h;
    EXPECT_NEAR(along * along / 2500 + across * across / 400, 1.0, 1e-9);
  }
  PoincareMeasures flat = m;
  flat.SD2 = 0.0;
  // A zero SD2 yields no ellipse points.
  EXPECT_TRUE(ComputePoincareGeometry(flat, 500).ellipse_lower.empty());
}

}  // namespace
}  // namespace vx::spectral
