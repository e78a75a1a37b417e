/*
 * Tests adding and deleting R peaks on five peaks whose RR values match their spacing, so every
 * expected list can be checked by hand, including ignored clicks and a shown range that limits the
 * delete.
 */
#include "beatforge/edit/rr_editing.h"

#include <gtest/gtest.h>

namespace vx::beatforge {
namespace {

// Peaks at 1, 2, 2.25, 2.5 and 4 s (binary fractions, so halfway is exact).
RRList FivePeaks() {
  RRList list;
  list.RPeakTime = {1.0, 2.0, 2.25, 2.5, 4.0};
  list.RRValue = {900, 1000, 250, 250, 1500};
  return list;
}

TEST(DodajNovegaTest, SplitsTheIntervalOfTheNextPeak) {
  RRList list = FivePeaks();
  ASSERT_TRUE(DodajNovega(list, 3.0));
  EXPECT_EQ(list.RPeakTime, (std::vector<double>{1.0, 2.0, 2.25, 2.5, 3.0, 4.0}));
  // 3.0 splits 2.5..4.0: the new peak takes 500 ms and 4.0 keeps the 1000 ms left.
  EXPECT_EQ(list.RRValue, (std::vector<float>{900, 1000, 250, 250, 500, 1000}));
  EXPECT_EQ(list.RRCount(), 6u);
}

TEST(DodajNovegaTest, IgnoresClicksOutsideTheBeatsAndOnAPeak) {
  // 0.5 and 4.5 lie outside the peaks, 1.0 and 4.0 are the end peaks themselves, and 2.25 is an
  // existing peak.
  for (double x : {0.5, 1.0, 4.0, 4.5, 2.25}) {
    RRList list = FivePeaks();
    EXPECT_FALSE(DodajNovega(list, x)) << x;
    EXPECT_EQ(list.RRCount(), 5u);
  }
}

TEST(ZbrisiNajblizjegaTest, DeletesTheNearestPeakAndJoinsItsInterval) {
  RRList list = FivePeaks();
  ASSERT_TRUE(ZbrisiNajblizjega(list, 2.2));
  EXPECT_EQ(list.RPeakTime, (std::vector<double>{1.0, 2.0, 2.5, 4.0}));
  EXPECT_EQ(list.RRValue, (std::vector<float>{900, 1000, 500, 1500}));
}

TEST(ZbrisiNajblizjegaTest, ExactlyHalfwayDeletesTheLaterPeak) {
  RRList list = FivePeaks();
  ASSERT_TRUE(ZbrisiNajblizjega(list, 2.125));
  EXPECT_EQ(list.RPeakTime, (std::vector<double>{1.0, 2.0, 2.5, 4.0}));
}

TEST(ZbrisiNajblizjegaTest, ChangesNothingNearTheEndsOrFarFromPeaks) {
  // 1.2 and 3.8 lie within 0.3 s of the end peaks; 3.2 and 1.6 lie 0.3 s or more from every peak.
  for (double d : {1.2, 3.8, 3.2, 1.6}) {
    RRList list = FivePeaks();
    EXPECT_FALSE(ZbrisiNajblizjega(list, d)) << d;
    EXPECT_EQ(list.RRCount(), 5u);
  }
}

TEST(ZbrisiNajblizjegaTest, ConsidersOnlyTheShownPeaks) {
  RRList list = FivePeaks();
  // 2.0 is nearer to 2.1 but not shown; 2.25 is taken instead.
  ASSERT_TRUE(ZbrisiNajblizjega(list, 2.1, ShownRange{2.2, 4.0}));
  EXPECT_EQ(list.RPeakTime, (std::vector<double>{1.0, 2.0, 2.5, 4.0}));
}

}  // namespace
}  // namespace vx::beatforge
