#include "varlab/analysis/trend.h"

#include <gtest/gtest.h>

#include <cmath>

#include "varlab/analysis/test_store.h"
#include "varlab/analysis/trend_file.h"

namespace vx::varlab {
namespace {

// x 1..5, y 2 4 5 4 5: mean x 3, mean y 4, Sxx 10, Sxy 6, Syy 6.
// B = 0.6, A = 4 - 0.6 * 3 = 2.2, R^2 = 36 / 60 = 0.6,
// residuals -0.8 0.6 1 -0.6 -0.2 -> SSE 2.4, SEE = sqrt(2.4 / 3).
TEST(LineFit, AgainstAHandWorkedLeastSquaresFit) {
  const LineFit fit = FitLine({1, 2, 3, 4, 5}, {2, 4, 5, 4, 5});
  EXPECT_NEAR(*fit.CoefB, 0.6, 1e-12);
  EXPECT_NEAR(*fit.CoefA, 2.2, 1e-12);
  EXPECT_NEAR(*fit.RSquared, 0.6, 1e-12);
  EXPECT_NEAR(*fit.SEE, std::sqrt(0.8), 1e-12);
}

TEST(LineFit, PointsOnALineAndUndefinedCases) {
  // Far from the origin, as beat times of a long record are.
  const LineFit line = FitLine({10000.4, 10000.9, 10001.7, 10002.5, 10003.1}, {-300, -301, -302.6, -304.2, -305.4});
  EXPECT_NEAR(*line.CoefB, -2, 1e-9);
  EXPECT_NEAR(*line.RSquared, 1, 1e-12);
  EXPECT_NEAR(*line.SEE, 0, 1e-6);

  const LineFit two = FitLine({0, 1}, {5, 7});
  EXPECT_NEAR(*two.CoefB, 2, 1e-12);
  EXPECT_FALSE(two.SEE);  // n - 2 = 0
  const LineFit same_x = FitLine({3, 3, 3}, {1, 2, 3});
  EXPECT_FALSE(same_x.CoefA);
  EXPECT_FALSE(same_x.CoefB);
  const LineFit level = FitLine({1, 2, 3}, {4, 4, 4});
  EXPECT_EQ(*level.CoefB, 0);
  EXPECT_FALSE(level.RSquared);  // no variation to explain
  EXPECT_EQ(*level.SEE, 0);
  EXPECT_FALSE(FitLine({1}, {1}).CoefA);
}

TEST(Trend, SegmentsWholeRecordAndWindow) {
  // Beat at exactly 10 s closes segment 0 and is not in segment 1.
  auto s = testing::MakeStore({2, 5, 10, 12, 14, 16, 18, 20, 25, 29},
                              {800, 820, 840, 700, 720, 740, 760, 780, 600, 610}, 30);
  s->Tseg = 10;
  FindWindowBeats(*s);
  const TrendResults r = ComputeTrend(*s);
  EXPECT_EQ(r.whole[0].n, 9);  // the last beat is left out
  EXPECT_EQ(r.window[0].n, 10);
  ASSERT_EQ(r.segments[0].size(), 3u);  // rows 0 .. (30 - 10) div 10
  EXPECT_EQ(r.segments[0][0].n, 3);
  EXPECT_NEAR(*r.segments[0][0].CoefB, FitLine({2, 5, 10}, {800, 820, 840}).CoefB.value(), 1e-9);
  EXPECT_EQ(r.segments[0][1].n, 5);
  EXPECT_NEAR(*r.segments[0][1].CoefB, 10, 1e-9);  // 700 .. 780 over 12 .. 20 s
  EXPECT_NEAR(*r.segments[0][1].RSquared, 1, 1e-12);
  EXPECT_EQ(r.segments[0][2].n, 2);
  // PP is SBP - DBP of each beat: RRI / 20 here.
  EXPECT_NEAR(*r.segments[4][1].CoefB, 0.5, 1e-5);
}

TEST(TrendFile, ZoomedLineOnlyWhenZoomed) {
  auto s = testing::MakeStore({1, 2, 3, 4, 5, 6}, {800, 810, 790, 805, 800, 795}, 6);
  s->Tseg = 3;
  FindWindowBeats(*s);
  const TrendResults r = ComputeTrend(*s);
  TrendFileInfo info{"rec", 0, 6, 6, 3, false, 3};
  const auto lines = TrendResultLines(r, info, 3);
  EXPECT_EQ(lines[1], "of rec from 0 to 6 s");
  EXPECT_EQ(lines[4], "  Curvefit Equation : Linear  Y = A + B*X");
  EXPECT_EQ(lines[11].substr(0, 20), "     0.000     6.000");
  EXPECT_EQ(lines[12], "  ");
  EXPECT_EQ(lines[13].substr(0, 20), "  1      0         3");
  EXPECT_EQ(lines[15], "  ");
  EXPECT_EQ(lines[17], "DBP");
  info.zoomed = true;
  info.Tmin = 1;
  const auto zoomed = TrendResultLines(r, info, 3);
  EXPECT_EQ(zoomed.size(), lines.size() + 4);
  EXPECT_EQ(zoomed[13].substr(0, 20), "     1.000     6.000");
  // Segment 2 holds 4, 5, 6 (from 805 to 795): n 3, every value written.
  EXPECT_EQ(lines[14].find("n/a"), std::string::npos);
}

}  // namespace
}  // namespace vx::varlab
