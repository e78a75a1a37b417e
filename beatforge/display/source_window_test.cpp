/*
 * Checks the display helpers: a sample window centred on a cursor and clamped to the recording,
 * the fallback for out-of-range window lengths, the full and auto-scaled value axis, zoom about
 * the axis middle, paging by a step up to the peak limits, and cursor snapping to a grid set by
 * the rate. Each table row pairs inputs with the exact result, and its text goes into the failure
 * message.
 */
#include "beatforge/display/source_window.h"

#include <gtest/gtest.h>

namespace vx::beatforge {
namespace {

TEST(SourceWindowTest, WindowAroundTheCursor) {
  // Times are in seconds and the rate in Hz, and count is the recording's sample count. For
  // "middle", 4 s at 1000 Hz is 4000 samples and the cursor is sample 10000, so first = 10000 -
  // 4000/2 = 8000.
  struct Case {
    const char* what;
    double cursor_s, fs_hz, seconds;
    int64_t count, first, length;
  } cases[] = {
      {"middle", 10, 1000, 4, 100000, 8000, 4000},
      {"cursor at 0 starts at sample 0, not one window in", 0, 1000, 4, 100000, 0, 4000},
      {"cursor under half a window", 1.999, 1000, 4, 100000, 0, 4000},
      {"cursor at half a window", 2, 1000, 4, 100000, 0, 4000},
      {"just before the end", 97.999, 1000, 4, 100000, 95999, 4000},
      {"window reaching the count ends on the last sample", 98, 1000, 4, 100000, 95999, 4000},
      {"cursor past the end", 150, 1000, 4, 100000, 95999, 4000},
      {"360 Hz", 5, 360, 4, 650000, 1080, 1440},
      {"odd length: n div 2 truncates", 10, 333, 3, 100000, 3330 - 499, 999},
      {"recording shorter than the window", 1, 1000, 4, 3000, 0, 2999},
  };
  for (const auto& c : cases) {
    const SourceWindow w = SourceWindowAround(c.cursor_s, c.fs_hz, c.seconds, c.count);
    EXPECT_EQ(w.first, c.first) << c.what;
    EXPECT_EQ(w.length, c.length) << c.what;
    // The window never passes the last sample. For count 100000 and length 4000 the rows expect
    // first to be at most 95999, and a recording of 3000 samples gets a window of 2999.
    EXPECT_LE(w.Last(), c.count - 1) << c.what;
  }
  // An empty recording yields an empty window.
  EXPECT_EQ(SourceWindowAround(5, 1000, 4, 0).length, 0);
}

TEST(SourceWindowTest, WindowLengthsOutsideTheirLimitsFallBack) {
  EXPECT_EQ(EditorWindowSecondsOf(1), 1);
  EXPECT_EQ(EditorWindowSecondsOf(20), 20);
  EXPECT_EQ(EditorWindowSecondsOf(21), kEditorWindowDefault);
  EXPECT_EQ(EditorWindowSecondsOf(0), kEditorWindowDefault);
  EXPECT_EQ(ViewerWindowSecondsOf(1), kViewerWindowDefault);
  EXPECT_EQ(ViewerWindowSecondsOf(60), 60);
  EXPECT_EQ(ViewerWindowSecondsOf(61), kViewerWindowDefault);
}

TEST(SourceWindowTest, FullRangeAndAutoScale) {
  EXPECT_EQ(FullRange().min, -2048);
  EXPECT_EQ(FullRange().max, 2048);
  // The new minimum enters the maximum's margin.
  const AxisRange a = AutoScaleRange(-100, 300);
  // The span -100..300 is 400, and 5% of it gives -100 - 20 = -120; the widened span of 420 then
  // gives 300 + 21 = 321.
  EXPECT_DOUBLE_EQ(a.min, -120);
  EXPECT_DOUBLE_EQ(a.max, 321);
  const AxisRange flat = AutoScaleRange(5, 5);
  EXPECT_DOUBLE_EQ(flat.min, 4);
  EXPECT_DOUBLE_EQ(flat.max, 6);
}

TEST(SourceWindowTest, ZoomNarrowsAroundTheMiddle) {
  struct Case {
    int zoom;
    double min, max;
  } cases[] = {{100, 10, 14}, {200, 11, 13}, {300, 12 - 2.0 / 3, 12 + 2.0 / 3}, {50, 10, 14}, {400, 10, 14}};
  for (const auto& c : cases) {
    // Zoom is a percentage about the middle 12: 200 halves the width 4 to 11..13 and 300 leaves
    // 4/3, while 50 and 400 keep the axis unchanged.
    const AxisRange z = ZoomedAxis({10, 14}, c.zoom);
    EXPECT_DOUBLE_EQ(z.min, c.min) << c.zoom;
    EXPECT_DOUBLE_EQ(z.max, c.max) << c.zoom;
  }
}

TEST(SourceWindowTest, PagingStepsWhileItsRuleAllows) {
  struct Case {
    const char* what;
    AxisRange axis;
    int direction;
    double min;  // after the click
  } cases[] = {
      {"back five seconds", {10, 14}, -1, 5},
      {"forward five seconds", {10, 14}, +1, 15},
      {"back stops once the axis starts before the first peak", {2.25, 6.25}, -1, 0.25},
      {"back at the start does nothing", {0, 4}, -1, 0},
      {"forward stops once the axis ends after the last peak", {54, 58}, +1, 56},
      {"forward at the end does nothing", {56, 60}, +1, 56},
  };
  for (const auto& c : cases) {
    // The first peak is at 0.5 s and the last at 60 s. Each click keeps the width 4 and moves min
    // by 5 s, or less near the ends: {2.25, 6.25} back gives 0.25, and {54, 58} forward ends
    // exactly at 60.
    const AxisRange paged = PagedAxis(c.axis, c.direction, 0.5, 60);
    EXPECT_DOUBLE_EQ(paged.min, c.min) << c.what;
    EXPECT_DOUBLE_EQ(paged.Width(), c.axis.Width()) << c.what;
  }
  EXPECT_FALSE(CanPageBack({0.25, 4.25}, 0.5));
  EXPECT_TRUE(CanPageBack({0.75, 4.75}, 0.5));
  EXPECT_FALSE(CanPageForward({56, 60}, 60));
  EXPECT_TRUE(CanPageForward({55.5, 59.5}, 60));
}

TEST(SourceWindowTest, CursorSnapsToTheRateGrid) {
  struct Case {
    double t, fs, snapped;
  } cases[] = {{12.4, 1000, 12}, {12.6, 1000, 13}, {12.4, 250, 12.5}, {12.4, 360, 34 * 0.36}, {0.1, 500, 0}};
  // The expected values fit rounding t to the nearest multiple of fs/1000. At 360 Hz the step is
  // 0.36, and 12.4/0.36 = 34.44 rounds to 34.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(SnappedCursorTime(c.t, c.fs), c.snapped) << c.t << " " << c.fs;
}

}  // namespace
}  // namespace vx::beatforge
