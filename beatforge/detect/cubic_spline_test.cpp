/*
 * Checks the spline against exact cases: a straight line is reproduced, the spline passes through
 * its points, a hand-worked three-point value matches, and a repeated x still gives finite values.
 */
#include "beatforge/detect/cubic_spline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vx::beatforge {
namespace {

TEST(NaturalSplineTest, PassesThroughItsPointsAndKeepsStraightLines) {
  const std::vector<double> x{0, 1, 2.5, 4, 7};
  const std::vector<double> line{3, 5, 8, 11, 17};  // y = 2x + 3
  const NaturalSpline straight(x, line);
  // A straight line makes every second derivative 0, so even 6.9, inside the last interval, is
  // exact.
  for (double at : {0.0, 0.5, 3.0, 6.9}) EXPECT_NEAR(straight(at), 2 * at + 3, 1e-12);

  const std::vector<double> bumpy{1, 4, -2, 0.5, 3};
  const NaturalSpline through(x, bumpy);
  for (size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(through(x[i]), bumpy[i], 1e-12);
}

TEST(NaturalSplineTest, MatchesAHandWorkedThreePointSpline) {
  // Points (0,0), (1,1), (2,0): M1 = -3, so s(0.5) = 0.5 + (-3/6)(0.125 - 0.5) ... = 0.6875.
  const NaturalSpline spline(std::vector<double>{0, 1, 2}, std::vector<double>{0, 1, 0});
  EXPECT_NEAR(spline(0.5), 0.6875, 1e-12);
  // The data is symmetric about x = 1, so 1.5 gives the same value as 0.5.
  EXPECT_NEAR(spline(1.5), 0.6875, 1e-12);
}

TEST(NaturalSplineTest, RepeatedPointsGiveFiniteValues) {
  const NaturalSpline spline(std::vector<double>{0, 1, 1, 2}, std::vector<double>{1, 2, 2, 3});
  for (double at : {0.5, 1.0, 1.5}) EXPECT_TRUE(std::isfinite(spline(at)));
}

}  // namespace
}  // namespace vx::beatforge
