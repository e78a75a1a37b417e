#include "varlab/store/wheel_zoom.h"

#include <gtest/gtest.h>

namespace vx::varlab {
namespace {

TEST(WheelZoom, KeepsTheTimeUnderTheMouseAndStaysInTheRecord) {
  struct Case {
    TimeRange shown;
    double at, notches;
    std::optional<TimeRange> expected;
  };
  const Case cases[] = {
      {{0, 600}, 300, 1, TimeRange{60, 540}},     // centre: both sides shrink alike
      {{0, 600}, 0, 1, TimeRange{0, 480}},        // at the left edge
      {{100, 200}, 150, 2, TimeRange{118, 182}},  // two notches: 0.64
      {{100, 200}, 150, -1, TimeRange{87.5, 212.5}},
      {{500, 600}, 600, -3, TimeRange{404.6875, 600}},  // 195.3125 wide, kept in the record
      {{10, 500}, 100, -1, std::nullopt},               // wider than the record: unzoom
      {{0, 600}, 300, 0.5, TimeRange{300 - 300 * 0.894427191, 300 + 300 * 0.894427191}},
      {{100, 101}, 100.5, 5, TimeRange{99.5, 101.5}},  // never narrower than 20 samples
  };
  for (const Case& c : cases) {
    const auto range = WheelZoomRange(c.shown, c.at, c.notches, 600, 0.1);
    ASSERT_EQ(range.has_value(), c.expected.has_value()) << c.shown.min_s << " " << c.notches;
    if (!range) continue;
    EXPECT_NEAR(range->min_s, c.expected->min_s, 1e-6) << c.shown.min_s << " " << c.notches;
    EXPECT_NEAR(range->max_s, c.expected->max_s, 1e-6) << c.shown.min_s << " " << c.notches;
  }
  EXPECT_FALSE(WheelZoomRange({5, 5}, 5, 1, 600, 0.1));
}

}  // namespace
}  // namespace vx::varlab
