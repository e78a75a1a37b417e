#include "varlab/io/resampler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/error.h"
#include "varlab/io/test_beat_files.h"

namespace vx::varlab {
namespace {

using testing::ConstantBeats;

TEST(Resampler, ConstantSeriesGiveExactlyTheConstants) {
  const auto lines = ConstantBeats(200, 812, 121.37, 94.05, 80.39);
  for (auto quantity : {BrhQuantity::kRri, BrhQuantity::kSbp, BrhQuantity::kMbp, BrhQuantity::kDbp}) {
    const auto column = ResampleQuantity(lines, quantity, 0.1);
    ASSERT_FALSE(column.value.empty());
    const float expected = RoundTripSixDecimals(static_cast<float>(quantity == BrhQuantity::kRri   ? 812
                                                                   : quantity == BrhQuantity::kSbp ? 121.37
                                                                   : quantity == BrhQuantity::kMbp ? 94.05
                                                                                                   : 80.39));
    for (float v : column.value) ASSERT_EQ(v, expected);
  }
}

TEST(Resampler, TimeOriginAndGridContinuityAcrossBlocks) {
  // 800 ms beats: the first line only starts the axis, the first point is at
  // 0.8 s, so grid times 0.0 .. 0.7 are dropped and the first line is time 0.
  const auto lines = ConstantBeats(100, 800, 120, 90, 80);
  const auto column = ResampleQuantity(lines, BrhQuantity::kRri, 0.1);
  ASSERT_GT(column.value.size(), 500u);
  EXPECT_EQ(column.grid_index.front(), 8);
  EXPECT_FLOAT_EQ(column.time_s.front(), 0.0f);
  for (size_t i = 1; i < column.grid_index.size(); ++i) {
    ASSERT_EQ(column.grid_index[i], column.grid_index[i - 1] + 1) << "gap after line " << i;
    ASSERT_NEAR(column.time_s[i] - column.time_s[i - 1], 0.1, 1e-3);
  }
  // Grid times stop before the record length T = 100 * 0.8 s.
  EXPECT_LT(column.grid_index.back() * 0.1, 80.0);
}

TEST(Resampler, FollowsASlowSineClosely) {
  // RR = 800 + 50 sin(2 pi 0.1 t): the spline must track it between beats.
  std::vector<BrhLine> lines;
  double t = 0;
  for (int i = 0; i < 300; ++i) {
    const double rri = 800 + 50 * std::sin(2 * M_PI * 0.1 * t);
    t += rri / 1000;
    lines.push_back({t * 1000, rri, 120, 90, 80});
  }
  const auto column = ResampleQuantity(lines, BrhQuantity::kRri, 0.1);
  double worst = 0;
  for (size_t i = 0; i < column.value.size(); ++i) {
    const double grid_time = column.grid_index[i] * 0.1;
    if (grid_time > 200) break;
    // Each R-R value belongs to the time its beat starts: within 0.05 s of its point.
    worst = std::max(worst, std::fabs(column.value[i] - (800 + 50 * std::sin(2 * M_PI * 0.1 * grid_time))));
  }
  EXPECT_LT(worst, 2.5);
}

TEST(Resampler, AllZeroPressureWritesNoLines) {
  const auto lines = ConstantBeats(50, 800, 0, 0, 0);
  EXPECT_TRUE(ResampleQuantity(lines, BrhQuantity::kSbp, 0.1).value.empty());
  EXPECT_FALSE(ResampleQuantity(lines, BrhQuantity::kRri, 0.1).value.empty());
}

TEST(Resampler, RefusesBlocksPastTheirCapacityAndOverlongOutput) {
  std::vector<BrhLine> zero_intervals(2000, BrhLine{0, 0, 120, 90, 80});
  zero_intervals.push_back({0, 800, 120, 90, 80});
  EXPECT_THROW(ResampleQuantity(zero_intervals, BrhQuantity::kRri, 0.1), VxError);

  ResamplerLimits limits;
  limits.max_lines = 100;
  EXPECT_THROW(ResampleQuantity(ConstantBeats(100, 800, 1, 1, 1), BrhQuantity::kRri, 0.1, limits), VxError);
}

TEST(Resampler, RoundTripThroughSixDecimals) {
  EXPECT_EQ(RoundTripSixDecimals(812.0000004), 812.0f);
  EXPECT_EQ(RoundTripSixDecimals(0.1234567), 0.123457f);
}

// When the intervals sum to whole seconds the grid time at T is not written:
// the count is exactly (T - first point) / step. A running float sum of the
// intervals ends a hair above T for some of these and wrote one line more.
TEST(Resampler, WholeSecondRecordsGetNoExtraSample) {
  struct Case {
    int beats;
    double rri_ms;
  };
  for (const Case c : {Case{1000, 700}, Case{5000, 800}, Case{5000, 900}, Case{1000, 600}, Case{20000, 600}}) {
    const auto column = ResampleQuantity(ConstantBeats(c.beats, c.rri_ms, 120, 90, 80), BrhQuantity::kRri, 0.1);
    EXPECT_EQ(static_cast<int64_t>(column.value.size()), std::llround((c.beats - 1) * c.rri_ms / 100.0))
        << c.beats << " x " << c.rri_ms;
  }
}

}  // namespace
}  // namespace vx::varlab
