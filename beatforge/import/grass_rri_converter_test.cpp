/*
 * Checks KonvertirajRRI with and without correction and at its degenerate ends, and ParseRriLines
 * on a small file.
 */
#include "beatforge/import/grass_rri_converter.h"

#include <gtest/gtest.h>

namespace vx::beatforge {
namespace {

TEST(KonvertirajRRITest, WithoutCorrectionWritesRunningTimeUpToLastPeakMinusOneSecond) {
  const std::vector<double> intervals = {800, 810, 790, 800, 805};
  // The running times are 800, 1610, 2400 and 3200; the fourth is not below 3200, so three lines
  // remain.
  const auto lines = KonvertirajRRI(intervals, 4.2, {});  // limit 3200 ms
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].time_ms, 800);
  EXPECT_EQ(lines[2].time_ms, 2400);
  EXPECT_EQ(lines[2].rr_ms, 790);
}

TEST(KonvertirajRRITest, CorrectionMergesShortAndSplitsLongIntervals) {
  // Reference 800 +- small spread; then a split beat (300 + 500) and a missed
  // beat (1600).
  std::vector<double> intervals = {800, 790, 810, 800, 795, 805, 300, 500, 1600, 800};
  // M = 800 and D = 2 x 7.07, about 14.1. 300 and 500 fall below M - D and join 1600 into 2400,
  // which splits into two 800s plus 800 + 0.
  const RrCorrection correction{true, 6, 200, 2.0};
  const auto lines = KonvertirajRRI(intervals, 100, correction);
  std::vector<int64_t> rr;
  for (const auto& line : lines) rr.push_back(line.rr_ms);
  EXPECT_EQ(rr, (std::vector<int64_t>{800, 790, 810, 800, 795, 805, 800, 800, 800, 800}));
  EXPECT_EQ(lines.back().time_ms, 8000);
}

TEST(KonvertirajRRITest, DegenerateInputEnds) {
  const std::vector<double> zeros(50, 0.0);
  // Five zero reference values give mean 0, so no correction is applied. The limit is -500 ms, and
  // even the first time, 0, fails it.
  EXPECT_TRUE(KonvertirajRRI(zeros, 0.5, {true, 5, 0, 3}).empty());
  // The reference 800, 800, 800, 801, 799 gives mean 800, so 1e12 splits into about 1.25e9 beats.
  // The line cap ends it, not the time limit near 1e15 ms.
  const std::vector<double> huge = {800, 800, 800, 801, 799, 1e12};
  // A huge interval is split into at most the RR list's capacity.
  EXPECT_LE(KonvertirajRRI(huge, 1e12, {true, 5, 200, 3}).size(), kMaxRrLines);
}

TEST(ParseRriLinesTest, ReadsKeysAndIntervalsAfterEpoch) {
  const std::vector<std::string> lines = {"[Version]",     "DateCreated=1.2.2003", "SampleRate=500.4",
                                          "LastPeak=12.5", "Epoch\tTime\tRRI",     "1\t0.8\t800",
                                          "junk",          "2\t1.6\t812"};
  const auto file = ParseRriLines(lines);
  EXPECT_EQ(file.date_created, "1.2.2003");
  EXPECT_DOUBLE_EQ(file.sample_rate_hz, 500.4);
  EXPECT_DOUBLE_EQ(file.last_peak_s, 12.5);
  EXPECT_EQ(file.intervals_ms, (std::vector<double>{800, 812}));
}

}  // namespace
}  // namespace vx::beatforge
