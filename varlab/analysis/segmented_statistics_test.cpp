#include "varlab/analysis/segmented_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "varlab/analysis/segmented_file.h"
#include "varlab/analysis/test_store.h"

namespace vx::varlab {
namespace {

TEST(WelchT, AgainstHandWorkedStatistics) {
  struct Case {
    double m1, s1;
    int n1;
    double m2, s2;
    int n2;
    std::optional<double> t;
  };
  const Case cases[] = {
      // {2,4,6}: mean 4, s^2 4; {1,3,5,7,9}: mean 5, s^2 10 -> -1 / sqrt(4/3 + 10/5)
      {4, 2, 3, 5, std::sqrt(10.0), 5, -0.5477225575051661},
      // 3 / sqrt(4/4 + 9/9)
      {10, 2, 4, 7, 3, 9, 2.1213203435596424},
      {10, 0, 4, 7, 3, 9, 3 / std::sqrt(1.0)},  // one SD 0 still has a value
      {10, 0, 4, 7, 0, 9, std::nullopt},        // both SD 0: zero denominator
      {10, 2, 0, 7, 3, 9, std::nullopt},        // an empty group
  };
  for (const auto& c : cases) {
    const auto t = WelchT(c.m1, c.s1, c.n1, c.m2, c.s2, c.n2);
    ASSERT_EQ(t.has_value(), c.t.has_value()) << c.m1 << " " << c.n1;
    if (t) {
      EXPECT_NEAR(*t, *c.t, 1e-12);
    }
  }
  EXPECT_FALSE(WelchT(std::nullopt, 1, 3, 5, 1, 3));
}

// Segment 0 holds 800, 820, 840 (the beat at 10 s closes it), segment 1 the
// five beats 700..780 after 10 s, segment 2 two beats.
std::unique_ptr<BeatSeriesStore> ThreeSegments() {
  auto s = testing::MakeStore({2, 5, 10, 12, 14, 16, 18, 20, 25, 30},
                              {800, 820, 840, 700, 720, 740, 760, 780, 600, 610}, 30);
  s->Tseg = 10;
  return s;
}

TEST(SegmentTTest, EachSegmentUsesItsOwnBeatCount) {
  auto s = ThreeSegments();
  const StatResults r = testing::WindowStatistics(*s);
  ASSERT_EQ(r.segments[0].size(), 3u);
  ASSERT_EQ(r.segments[0][0].beat_count, 3);
  ASSERT_EQ(r.segments[0][1].beat_count, 5);
  // (820 - 740) / sqrt(400 / 3 + 1000 / 5)
  const auto forward = TestSegments(r, 0, 1, 1);
  ASSERT_TRUE(forward && forward->t_rri && forward->t_bp);
  EXPECT_NEAR(*forward->t_rri, 4.381780460041329, 1e-9);
  // SBP = RRI / 10 scales means and SDs alike: the same t.
  EXPECT_NEAR(*forward->t_bp, 4.381780460041329, 1e-5);

  const auto reverse = TestSegments(r, 1, 0, 1);
  EXPECT_DOUBLE_EQ(*reverse->t_rri, -*forward->t_rri);
  const auto same = TestSegments(r, 2, 2, 3);
  EXPECT_EQ(*same->t_rri, 0);
  EXPECT_EQ(same->channel, 3);
  EXPECT_FALSE(TestSegments(r, -1, 1, 1));
  EXPECT_FALSE(TestSegments(r, 0, 3, 1));
}

TEST(SegmentCentre, FirstSegmentStartsAtOrAfterTheWindow) {
  EXPECT_EQ(FirstSegmentIndex(45, 30), 2);
  EXPECT_EQ(SegmentCentre(2, 0, 30), 75.0);
  EXPECT_EQ(SegmentCentre(0, 3, 25), 87.5);  // real division of the half length
}

TEST(NearestPoint, RoundedPixelDistanceFirstOnTies) {
  const std::vector<ScreenPoint> points = {{10, 10}, {20, 10}, {14.6, 10}};
  EXPECT_EQ(NearestPointIndex(points, 15, 10), 2);
  // 12.4 lies 2.4 from the first and 2.2 from the third: both round to 2.
  EXPECT_EQ(NearestPointIndex(points, 12.4, 10), 0);
  EXPECT_EQ(NearestPointIndex({}, 0, 0), -1);
  EXPECT_EQ(NearestPointIndex({{0, 0}}, 10000, 0), -1);
  EXPECT_EQ(NearestPointIndex({{0, 0}}, 9999, 0), 0);
}

TEST(SegmentedFile, TestLinesOnlyForTheTestedChannel) {
  auto s = ThreeSegments();
  const StatResults r = testing::WindowStatistics(*s);
  const SegmentedFileInfo info{"rec", s->Tmin, s->Tmax, s->WinEnd, s->Tseg, 2};
  const auto untested = SegmentedResultLines(r, info, std::nullopt, 3);
  EXPECT_EQ(std::count(untested.begin(), untested.end(), "t-test was not performed"), 2);
  EXPECT_EQ(untested[1], "of rec from 0 to 30 s");
  EXPECT_EQ(untested[7], "  No. of Segments = 3");
  // MBP 40 and 40.667: SD 0.471, SE 0.333, times t 12.706 and 63.657 (df 1).
  EXPECT_EQ(untested.back(), "  3    25.000      40.333       0.471       0.333       4.235      21.219");

  const auto lines = SegmentedResultLines(r, info, TestSegments(r, 0, 1, 2), 3);
  EXPECT_EQ(lines[14], "  T value  RRI    = 4.381780");
  EXPECT_EQ(lines[15], "  Group 1         = 1");
  EXPECT_EQ(lines[16], "  Group 2         = 2");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  T value  MBP    = 4.381780"), lines.end());
  // A test of another channel is not written.
  const auto other = SegmentedResultLines(r, info, TestSegments(r, 0, 1, 1), 3);
  EXPECT_EQ(std::count(other.begin(), other.end(), "t-test was not performed"), 2);
}

}  // namespace
}  // namespace vx::varlab
