/*
 * Checks MatchBeats counts with table-driven cases on small hand-built lists. It also checks the
 * percentage helpers with range clipping, and BeatTimesFromLines column picking on work-file and
 * reference-list text.
 */
#include "beatforge/detect/beat_match.h"

#include <gtest/gtest.h>

#include <vector>

namespace vx::beatforge {
namespace {

struct MatchCase {
  const char* name;
  std::vector<double> reference, detected;
  int tp, fn, fp;
};

TEST(MatchBeatsTest, CountsMatchesMissesAndExtras) {
  // "just outside" is 151 ms off, so it gives one miss and one extra; in "double detection" 990 is
  // kept because 1010 is not strictly nearer.
  const std::vector<MatchCase> cases = {
      {"exact", {1000, 2000, 3000}, {1000, 2000, 3000}, 3, 0, 0},
      {"within 150 ms", {1000, 2000}, {1150, 1850}, 2, 0, 0},
      {"just outside", {1000}, {1151}, 0, 1, 1},
      {"missed and extra", {1000, 2000, 3000}, {1000, 2500, 3000}, 2, 1, 1},
      {"double detection", {1000, 2000}, {990, 1010, 2000}, 2, 0, 1},
      {"nearer partner wins", {1000, 1200}, {1190}, 1, 1, 0},
      {"empty", {}, {1000}, 0, 0, 1},
  };
  for (const auto& c : cases) {
    const BeatMatch m = MatchBeats(c.reference, c.detected);
    EXPECT_EQ(m.true_positives, c.tp) << c.name;
    EXPECT_EQ(m.false_negatives, c.fn) << c.name;
    EXPECT_EQ(m.false_positives, c.fp) << c.name;
  }
}

TEST(MatchBeatsTest, PercentagesAndRange) {
  const std::vector<double> reference{1000, 2000, 3000, 4000};
  const std::vector<double> detected{1000, 2000, 2600, 4000};
  // 2600 is 600 ms from 3000, giving one miss and one extra, so both rates are 3 of 4 = 75%.
  const BeatMatch m = MatchBeats(reference, detected);
  EXPECT_DOUBLE_EQ(m.SensitivityPercent(), 75.0);
  EXPECT_DOUBLE_EQ(m.PositivePredictivityPercent(), 75.0);
  // Clipping to 0–2100 removes 2600, 3000 and 4000, leaving two clean matches.
  const BeatMatch start = MatchBeats(reference, detected, kMatchWindowMs, 0, 2100);
  EXPECT_EQ(start.true_positives, 2);
  EXPECT_EQ(start.false_negatives + start.false_positives, 0);
  EXPECT_DOUBLE_EQ(BeatMatch{}.SensitivityPercent(), 0.0);
}

TEST(BeatTimesFromLinesTest, TakesTheNamedColumn) {
  // The blank line has no field 0 and "x" is no number, so both are skipped; leading blanks are
  // ignored.
  EXPECT_EQ(BeatTimesFromLines({"        1500     0", "2300 800 121.37 94.05 80.39", "", "x y"}, 0),
            (std::vector<double>{1500, 2300}));
  // The header's "ms" does not parse, so only the two data lines count.
  EXPECT_EQ(BeatTimesFromLines({"sample\tms", "192\t768.000", "402\t1608.000"}, 1), (std::vector<double>{768, 1608}));
}

}  // namespace
}  // namespace vx::beatforge
