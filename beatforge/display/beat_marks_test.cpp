/*
 * Checks the beat-mark helpers: window bounds that include both ends, clamping of the lower part
 * at the start, at the end and for a short recording, the halfway split of marker intervals
 * including empty and one-marker lists, and label filtering.
 */
#include "beatforge/display/beat_marks.h"

#include <gtest/gtest.h>

#include <vector>

namespace vx::beatforge {
namespace {

TEST(BeatMarksTest, PeaksInsideTheWindowIncludeBothEnds) {
  const std::vector<double> peaks = {1, 2, 3, 4, 5};
  const IndexRange r = TimesWithin(peaks, 2, 4);
  EXPECT_EQ(r.begin, 1u);
  EXPECT_EQ(r.end, 4u);
  // 5.5..9 lies after the last peak, so begin and end are both 5.
  EXPECT_TRUE(TimesWithin(peaks, 5.5, 9).Empty());
  EXPECT_EQ(TimesWithin(peaks, 0, 1.5).Size(), 1u);
}

TEST(BeatMarksTest, LowerPartOfTheTopGraph) {
  struct Case {
    const char* what;
    double cursor, window, last, from;
  } cases[] = {
      {"middle", 100, 10, 1000, 95},
      {"near the start", 2, 10, 1000, 0},
      {"near the end", 998, 10, 1000, 990},
      {"recording shorter than the window", 3, 10, 6, 0},
  };
  // Short case: t0 = max(0, 3 - 5) = 0. Since 0 + 10 passes 6, max(0, 6 - 10) keeps it at 0.
  for (const auto& c : cases) {
    const TimeRange r = LowerPartRange(c.cursor, c.window, c.last);
    EXPECT_DOUBLE_EQ(r.from, c.from) << c.what;
    EXPECT_DOUBLE_EQ(r.to, c.from + c.window) << c.what;
  }
}

TEST(BeatMarksTest, EventMarkerIntervalsSplitHalfway) {
  const std::vector<double> markers = {10, 20, 40};
  struct Case {
    double t;
    size_t marker;
  } cases[] = {{0, 0}, {10, 0}, {14.9, 0}, {15, 1}, {29.9, 1}, {30, 2}, {500, 2}};
  // 15 is exactly halfway between 10 and 20 and 30 between 20 and 40. Each goes to the later
  // marker.
  for (const auto& c : cases) EXPECT_EQ(EventMarkerAt(markers, c.t), c.marker) << c.t;
  EXPECT_EQ(EventMarkerAt({}, 3), std::nullopt);
  const std::vector<double> one = {7};
  EXPECT_EQ(EventMarkerAt(one, 100), 0u);
}

TEST(BeatMarksTest, MarkerLabelKeepsItsCharacterSet) {
  EXPECT_EQ(DisplayMarkerLabel("Tilt up (70 deg.), 2: ok;"), "Tilt up (70 deg.), 2: ok;");
  // The tab, underscore, slash and the byte \xE9 are all dropped.
  EXPECT_EQ(DisplayMarkerLabel("a\tb_c/d\xE9+-"), "abcd+-");
}

}  // namespace
}  // namespace vx::beatforge
