/*
 * Tests the chart scale checks. Pressure detection must ignore beats past LastBeat. SampleSpan
 * must take the samples inside a time range on a 0.1 s grid, including both ends. The out-of-scale
 * notice must appear only when a value leaves the scale, with its ends rounded outwards.
 */
#include "varlab/store/chart_scale_checks.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vx::varlab {
namespace {

TEST(ChartScaleChecks, PressureRecordedLooksOnlyAtTheFilledBeats) {
  auto store = std::make_unique<BeatSeriesStore>();
  store->LastBeat = 2;
  EXPECT_FALSE(PressureRecorded(*store));
  store->BeatDBP[3] = 70;  // past the last beat: left from an earlier file
  EXPECT_FALSE(PressureRecorded(*store));
  store->BeatMBP[2] = 90;
  EXPECT_TRUE(PressureRecorded(*store));
  // With LastBeat at -1 no beat counts, though BeatMBP[2] still holds 90.
  store->LastBeat = -1;
  EXPECT_FALSE(PressureRecorded(*store));
}

TEST(ChartScaleChecks, SampleSpanTakesTheSamplesOfTheShownRange) {
  // Samples at 0.1, 0.2, ..., 0.6 s.
  const std::vector<float> samples = {5, 1, 7, 3, 9, 2};
  struct Case {
    double t0, t1;
    std::optional<double> min, max;
  };
  // Each case gives t0, t1 and the expected minimum and maximum; empty optionals mean that no span
  // is expected.
  const Case cases[] = {
      {0, 10, 1, 9},       // everything
      {0.2, 0.4, 1, 7},    // both ends included
      {0.25, 0.45, 3, 7},  // between the grid points
      {0.6, 0.6, 2, 2},    // the last sample alone
      {0.7, 2, {}, {}},    // past the end
      {0, 0.05, {}, {}},   // before the first sample
  };
  for (const Case& c : cases) {
    const auto span = SampleSpan(samples, 0.1, c.t0, c.t1);
    ASSERT_EQ(span.has_value(), c.min.has_value()) << c.t0 << ".." << c.t1;
    if (!span) continue;
    EXPECT_EQ(span->min, *c.min) << c.t0 << ".." << c.t1;
    EXPECT_EQ(span->max, *c.max) << c.t0 << ".." << c.t1;
  }
  // An empty sample list gives no span.
  EXPECT_FALSE(SampleSpan({}, 0.1, 0, 1));
}

TEST(ChartScaleChecks, NoticeOnlyWhenValuesLeaveTheScale) {
  EXPECT_EQ(OutsideScaleNotice({400, 1400}, 400, 1400, "ms"), "");
  // 312.4 rounds down to 312; the maximum of 1200 is inside the scale and shows unchanged.
  EXPECT_EQ(OutsideScaleNotice({312.4, 1200}, 400, 1400, "ms"), "Values outside the scale: 312 to 1200 ms");
  EXPECT_EQ(OutsideScaleNotice({500, 1400.2}, 400, 1400, "ms"), "Values outside the scale: 500 to 1401 ms");
  EXPECT_EQ(OutsideScaleNotice({39.6, 120}, 40, 200, "mmHg"), "Values outside the scale: 39 to 120 mmHg");
}

}  // namespace
}  // namespace vx::varlab
