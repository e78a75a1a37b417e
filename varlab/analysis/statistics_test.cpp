/*
 * Checks the time-domain statistics against hand-worked numbers, the Student t table lookup and
 * the segment count rule. Most cases build a beat list with testing::MakeStore, whose window is
 * the whole record, and read it through testing::WindowStatistics, which finds the window beats
 * before computing. Two tests fill a StatisticsInput by hand instead, so that the span and window
 * limits can be set directly. The segment tests place beats on and just past boundaries to pin
 * down which segment a beat belongs to.
 */
#include "varlab/analysis/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "varlab/analysis/student_t.h"
#include "varlab/analysis/test_store.h"

namespace vx::varlab {
namespace {

// Keeps the test bodies short; the returned store's window already covers all given beats.
std::unique_ptr<BeatSeriesStore> Store(const std::vector<float>& times, const std::vector<float>& rri,
                                       double duration_s) {
  return testing::MakeStore(times, rri, duration_s);
}

TEST(Statistics, FiveBeatExample) {
  // Mean RRI is (800 + 810 + 790 + 820 + 805) / 5 = 4025 / 5 = 805, which the variance terms below
  // are taken from.
  auto s = Store({0, 0.8, 1.6, 2.4, 3.2}, {800, 810, 790, 820, 805}, 4);
  const StatResults r = testing::WindowStatistics(*s);
  EXPECT_EQ(r.BeatCount, 5);
  EXPECT_EQ(r.BeatCountText, "5");
  EXPECT_EQ(r.Maximum[0], 820);
  EXPECT_EQ(r.Minimum[0], 790);
  EXPECT_EQ(r.Range[0], 30);
  EXPECT_EQ(r.MeanNN[0], 805);
  EXPECT_EQ(r.Median[0], 800);  // position 5 div 2 = 2 of 790 800 805 810 820
  // Absolute successive differences 10, 20, 30 and 15 sum to 75, and 75 / 4 = 18.75.
  EXPECT_DOUBLE_EQ(*r.MSD[0], 18.75);
  EXPECT_DOUBLE_EQ(*r.Variance[0], 125.0);  // (25 + 25 + 225 + 225 + 0) / 4
  // SE = sqrt(Variance / N) = sqrt(125 / 5) = 5.
  EXPECT_DOUBLE_EQ(*r.SE[0], 5.0);
  // With five beats df is 4, whose two-sided 95 % value is 2.776.
  EXPECT_DOUBLE_EQ(*r.CI95[0], *r.SE[0] * 2.776);
  EXPECT_DOUBLE_EQ(*r.RMSSD[0], std::sqrt((100.0 + 400 + 900 + 225) / 4));
  // d = 10, -20, 30, -15; mean 1.25; SDSD divides by N - 2 = 3.
  EXPECT_DOUBLE_EQ(*r.SDSD[0], std::sqrt((76.5625 + 451.5625 + 826.5625 + 264.0625) / 3));
  EXPECT_DOUBLE_EQ(*r.CV[0], 100 * std::sqrt(125.0) / 805);
  // The 4 s record cannot hold two whole time segments, so no segment results are expected.
  EXPECT_FALSE(r.SegmentsValid);
}

TEST(Statistics, FewBeatsLeaveUndefinedMeasuresAbsent) {
  auto one = Store({0}, {800}, 4);
  StatResults r = testing::WindowStatistics(*one);
  EXPECT_EQ(r.BeatCount, 1);
  EXPECT_EQ(r.Median[0], 800);
  // With one beat there is no spread and no successive difference, yet the median is still
  // defined.
  EXPECT_FALSE(r.SD[0]);
  EXPECT_FALSE(r.MSD[0]);
  auto two = Store({0, 0.8}, {800, 0}, 4);
  r = testing::WindowStatistics(*two);
  // A zero minimum gives this fixed ratio instead of a division by zero.
  EXPECT_EQ(r.MaxMinRatio[0], kRatioForZeroMinimum);
  EXPECT_TRUE(r.SD[0]);
  EXPECT_FALSE(r.SDSD[0]);  // needs three beats
  // Of the sorted 0 and 800 the lower is expected, just as the five-beat case takes the second of
  // five.
  EXPECT_EQ(r.Median[0], 0);
  auto none = Store({0, 0.8}, {800, 810}, 4);
  // The window from 1.0 to 1.5 s lies after both beats (0 and 0.8 s), so it holds none; samples 10
  // to 14 match those times on the 10 Hz grid.
  none->Tmin = 1.0;
  none->Tmax = 1.5;
  none->ViewFirstSample = 10;
  none->ViewLastSample = 14;
  ComputeRedrawWindow(*none);
  r = testing::WindowStatistics(*none);
  EXPECT_EQ(r.BeatCount, 0);
  EXPECT_FALSE(r.Maximum[0]);
}

TEST(Statistics, ReadsOnlyTheWindowOfItsSpans) {
  // The five-beat example between two outliers that lie outside the window.
  const std::vector<float> time = {0, 1, 1.8f, 2.6f, 3.4f, 4.2f, 5};
  // The outliers 5000 and 1 would change Maximum and Minimum if the spans were read outside
  // first_beat .. first_beat + beat_count - 1.
  const std::vector<float> rri = {5000, 800, 810, 790, 820, 805, 1};
  StatisticsInput in;
  in.beat_time = time;
  // Every series gets the same values, so the check on index 4 shows that the last series is also
  // limited to the window.
  for (auto& x : in.series) x = rri;
  in.first_beat = 1;
  in.beat_count = 5;
  in.tmin = 1;
  in.tmax = 4.2;
  const StatResults r = ComputeStatistics(in);
  EXPECT_EQ(r.BeatCount, 5);
  EXPECT_EQ(r.Maximum[4], 820);
  EXPECT_EQ(r.Minimum[4], 790);
  EXPECT_EQ(r.Median[4], 800);
  EXPECT_DOUBLE_EQ(*r.Variance[4], 125.0);
  EXPECT_DOUBLE_EQ(*r.MSD[4], 18.75);
}

TEST(Statistics, WindowOutsideItsSpansIsEmpty) {
  const std::vector<float> time = {0, 1, 2};
  const std::vector<float> rri = {800, 810, 820};
  const std::vector<float> short_series = {800, 810};
  struct Case {
    int first, count;
    bool short_series;
  };
  // Cases: a span running past the third beat, a negative first beat, a negative count, and a
  // series shorter than the beat times.
  for (const Case c : {Case{2, 2, false}, Case{-1, 2, false}, Case{0, -1, false}, Case{0, 2, true}}) {
    StatisticsInput in;
    in.beat_time = time;
    for (auto& x : in.series) x = rri;
    if (c.short_series) in.series[3] = short_series;
    in.first_beat = c.first;
    in.beat_count = c.count;
    const StatResults r = ComputeStatistics(in);
    EXPECT_EQ(r.BeatCount, 0) << c.first << " " << c.count;
    EXPECT_FALSE(r.Maximum[0]);
  }
}

TEST(StudentT, TableRows) {
  struct Case {
    long long df;
    int row;
    double t95;
  };
  // df 41 falls between 40 and 42 and takes row 40; 79 takes the row of 78, 85 that of 80, and 201
  // the infinity row 68.
  const Case cases[] = {{1, 1, 12.706},  {40, 40, 2.021}, {41, 40, 2.021},  {42, 41, 2.018}, {43, 41, 2.018},
                        {79, 59, 1.991}, {85, 60, 1.990}, {200, 67, 1.972}, {201, 68, 1.96}};
  for (const auto& c : cases) {
    EXPECT_EQ(StudentTRow(c.df), c.row) << c.df;
    // StudentT takes a count of values, so df + 1 is passed for each df.
    EXPECT_DOUBLE_EQ(StudentT(c.df + 1)->t95, c.t95) << c.df;
  }
  EXPECT_DOUBLE_EQ(StudentT(2)->t99, 63.657);
  EXPECT_DOUBLE_EQ(StudentT(1000)->t99, 2.5758);
  // One value gives df 0, which has no row.
  EXPECT_FALSE(StudentT(1));
}

TEST(Statistics, SegmentsNeedTwoSegmentLengths) {
  EXPECT_EQ(CountTimeSegments(0, 120, 60), 2);
  // 119 s holds only one whole 60 s segment, and a single segment is not enough.
  EXPECT_EQ(CountTimeSegments(0, 119, 60), 0);
  EXPECT_EQ(CountTimeSegments(10, 190, 60), 2);  // k0 = 1: R = 130
  EXPECT_EQ(CountTimeSegments(0, 6000, 60), 100);
  // 6060 div 60 = 101 segments are still counted here.
  EXPECT_EQ(CountTimeSegments(0, 6060, 60), 101);
  // 452 div 151 = 2, whereas 453 would give 3, so the rounding decides the count.
  EXPECT_EQ(CountTimeSegments(0, 452.5, 151), 2);  // R = 452.5 goes to the even 452, not 453
}

TEST(Statistics, SegmentBoundaryRule) {
  // Tseg 2 s: beats at 0.5, 1, 2 (on the boundary), 3, 4.5 (after the second boundary)...
  auto s = Store({0.5, 1.0, 2.0, 3.0, 4.5, 5.0, 5.5}, {100, 200, 300, 400, 500, 600, 700}, 6.0);
  // A 2 s segment over the 6 s record gives the three segments asserted below.
  s->Tseg = 2;
  const StatResults r = testing::WindowStatistics(*s);
  ASSERT_TRUE(r.SegmentsValid);
  ASSERT_EQ(r.SegCount, 3);
  // Segment 0 [0, 2): 0.5, 1.0 and the boundary beat 2.0 -> mean 200.
  EXPECT_DOUBLE_EQ(*r.segments[0][0].mean, 200);
  // Segment 1 [2, 4): not 2.0; 3.0 and the first beat past 4, 4.5 -> 450.
  EXPECT_DOUBLE_EQ(*r.segments[0][1].mean, 450);
  EXPECT_EQ(r.segments[0][1].beat_count, 2);
  // Segment 2 [4, 6): 4.5, 5.0, 5.5; the scan stops at the last beat.
  EXPECT_DOUBLE_EQ(*r.segments[0][2].mean, 600);
  // The mean of the segment means is (200 + 450 + 600) / 3; SDANN then divides by 3 - 1 = 2.
  const double mm = 1250.0 / 3;
  EXPECT_DOUBLE_EQ(*r.SDANN[0],
                   std::sqrt(((200 - mm) * (200 - mm) + (450 - mm) * (450 - mm) + (600 - mm) * (600 - mm)) / 2));
}

}  // namespace
}  // namespace vx::varlab
