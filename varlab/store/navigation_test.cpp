/*
 * Tests the navigation on stores that hold only a 0.1 s sample grid. It covers the typed zoom
 * checks and the indices that follow, marker zoom in both orders and past the record end, and page
 * counts and commands. It also covers paging redraws that make each page the window, a redraw
 * while unzoomed, segment line times, when segmented statistics is offered, and the Y scale checks
 * with the field ranges.
 */
#include "varlab/store/navigation.h"

#include <gtest/gtest.h>

#include <memory>

namespace vx::varlab {
namespace {

// A store with `samples` resampled points at 0.1 s and nothing else.
std::unique_ptr<BeatSeriesStore> StoreWithSamples(int32_t samples) {
  auto s = std::make_unique<BeatSeriesStore>();
  s->SampleStep = 0.1;
  s->SampleCount = samples;
  // The whole-record window is the starting point that the zooms and Unzoom below are compared
  // with.
  ResetWindowToRecord(*s);
  return s;
}

TEST(SetZoom, ChecksAndWindow) {
  EXPECT_EQ(CheckSetZoom(0, 100, 100), std::nullopt);
  EXPECT_EQ(CheckSetZoom(50, 50, 100), kZoomInverted);
  EXPECT_EQ(CheckSetZoom(60, 50, 100), kZoomInverted);
  EXPECT_EQ(CheckSetZoom(10, 101, 100), kZoomOutside);
  EXPECT_EQ(CheckSetZoom(-1, 50, 100), kZoomOutside);

  auto s = StoreWithSamples(1000);
  // 10 to 40 s gives indices 99 to 399, which is 301 samples, and the window ends at sample number
  // 400, which is 40 s.
  ApplySetZoom(*s, 10, 40);
  EXPECT_TRUE(s->Zoomed);
  EXPECT_EQ(s->Tmin, 10);
  EXPECT_EQ(s->Tmax, 40);
  EXPECT_EQ(s->ViewFirstSample, 99);
  EXPECT_EQ(s->ViewLastSample, 399);
  EXPECT_EQ(s->WinSampleCount, 301);
  EXPECT_DOUBLE_EQ(s->WinEnd, 40);
  // Time 0 would give index -1, which is floored to 0; 100 s reaches the last of the 1000 samples.
  ApplySetZoom(*s, 0, 100);  // the whole record
  EXPECT_EQ(s->ViewFirstSample, 0);
  EXPECT_EQ(s->WinLastSample, 999);
  Unzoom(*s);
  EXPECT_FALSE(s->Zoomed);
  EXPECT_EQ(s->Tmax, s->RecordDuration);
}

TEST(ZoomToMarkers, EitherOrderGivesTheSameRangeAndOneSampleIsRefused) {
  auto forward = StoreWithSamples(1000);
  auto backward = StoreWithSamples(1000);
  // Markers 150 and 420 give 15 s and 42 s, indices 149 to 419, and 271 samples in the window.
  ASSERT_TRUE(ZoomToMarkers(*forward, 150, 420));
  ASSERT_TRUE(ZoomToMarkers(*backward, 420, 150));
  for (const auto* s : {forward.get(), backward.get()}) {
    EXPECT_TRUE(s->Zoomed);
    EXPECT_DOUBLE_EQ(s->Tmin, 15.0);
    EXPECT_DOUBLE_EQ(s->Tmax, 42.0);
    EXPECT_EQ(s->ViewFirstSample, 149);
    EXPECT_EQ(s->ViewLastSample, 419);
    EXPECT_EQ(s->WinSampleCount, 271);
  }
  // Same sample: no width, nothing changes.
  EXPECT_FALSE(ZoomToMarkers(*forward, 300, 300));
  EXPECT_DOUBLE_EQ(forward->Tmin, 15.0);
  // Markers past the record end (last page) keep the indices inside the record.
  auto s = StoreWithSamples(100);
  // Marker 0 would be index -1 and marker 600 index 599; both are clipped to the 100 samples, so
  // the window ends at 10 s.
  ASSERT_TRUE(ZoomToMarkers(*s, 0, 600));
  EXPECT_EQ(s->ViewFirstSample, 0);
  EXPECT_EQ(s->ViewLastSample, 99);
  EXPECT_EQ(s->WinLastSample, 99);
  EXPECT_DOUBLE_EQ(s->WinEnd, 10.0);
}

TEST(Paging, SixtySecondPagesOfSixHundredPoints) {
  EXPECT_EQ(PointsPerPage(60, 0.1), 600);
  EXPECT_EQ(PointsPerPage(1, 0.5), 2);
  // 1500 / 600 rounds up to 3 pages; 10 and 0 samples still make one page.
  EXPECT_EQ(PageCount(1500, 600), 3);
  EXPECT_EQ(PageCount(1200, 600), 2);
  EXPECT_EQ(PageCount(10, 600), 1);
  EXPECT_EQ(PageCount(0, 600), 1);
  EXPECT_EQ(PageLabelText(2, 3), "2/3");

  struct Case {
    PageCommand command;
    int page, expected;
  };
  // Each case is a command, the page before it and the page expected after it, with 3 pages in
  // all.
  for (const Case& c :
       {Case{PageCommand::kNext, 1, 2}, Case{PageCommand::kNext, 3, 3}, Case{PageCommand::kPrevious, 1, 1},
        Case{PageCommand::kPrevious, 3, 2}, Case{PageCommand::kLast, 1, 3}, Case{PageCommand::kFirst, 3, 1}})
    EXPECT_EQ(PageAfter(c.command, c.page, 3), c.expected);

  auto s = StoreWithSamples(1500);
  s->Tseg = 60;
  s->Paging = true;
  // Each redraw while paging must set the shown range to that page and the analysis window to the
  // shown range.
  for (int page = 1; page <= 3; ++page) {
    AfterChartsRedraw(*s, 600, page);
    EXPECT_EQ(s->ViewFirstSample, (page - 1) * 600);
    EXPECT_DOUBLE_EQ(s->ViewTmin, (page - 1) * 60.0);
    EXPECT_DOUBLE_EQ(s->ViewTmax - s->ViewTmin, 60.0);
    // The analysis window is the page on screen.
    EXPECT_DOUBLE_EQ(s->Tmin, s->ViewTmin);
    EXPECT_DOUBLE_EQ(s->Tmax, s->ViewTmax);
  }
  // The last page reaches past the record end: the window stops at the end.
  EXPECT_EQ(s->ViewLastSample, 1499);
  EXPECT_EQ(s->WinLastSample, 1499);
  EXPECT_DOUBLE_EQ(s->WinEnd, s->RecordDuration);
}

TEST(Paging, RecordShorterThanOnePage) {
  auto s = StoreWithSamples(250);  // 25 s
  s->Tseg = 60;
  s->Paging = true;
  const int pages = PageCount(s->SampleCount, PointsPerPage(s->Tseg, s->SampleStep));
  EXPECT_EQ(pages, 1);
  // Next on the only page stays on page 1, and the 600-point page is clipped to the 250 samples.
  AfterChartsRedraw(*s, 600, PageAfter(PageCommand::kNext, 1, pages));
  EXPECT_EQ(s->ViewFirstSample, 0);
  EXPECT_EQ(s->ViewLastSample, 249);
  EXPECT_EQ(s->WinSampleCount, 250);
  EXPECT_DOUBLE_EQ(s->WinEnd, 25.0);
}

TEST(Redraw, UnzoomedWindowStaysTheWholeRecord) {
  auto s = StoreWithSamples(1000);
  s->ViewTmin = 5;  // a stale shown range does not move an unzoomed window
  // With Paging off, the zero points per page are never used.
  AfterChartsRedraw(*s, 0, 1);
  EXPECT_EQ(s->Tmin, 0);
  EXPECT_EQ(s->WinSampleCount, 1000);
}

TEST(SegmentLines, MultiplesInsideTheWindow) {
  EXPECT_EQ(SegmentLineTimes(0, 200, 60), (std::vector<double>{60, 120, 180}));
  EXPECT_EQ(SegmentLineTimes(60, 180, 60), (std::vector<double>{120, 180}));  // > Tmin, <= Tmax
  EXPECT_EQ(SegmentLineTimes(0, 59.9, 60), std::vector<double>{});
  // A Tseg of 0 gives no lines instead of an endless loop.
  EXPECT_EQ(SegmentLineTimes(0, 100, 0), std::vector<double>{});
}

TEST(SegmentedStatistics, OfferedFromTwoSegmentsButNotForExactlyOne) {
  struct Case {
    double tmin, tmax;
    int tseg, count;
    bool offered;
  };
  // 119.9 s is shorter than two segments; 1 to 121 s is 120 s wide but holds exactly one whole
  // segment, so it is not offered.
  for (const Case& c : {Case{0, 119.9, 60, 0, false}, Case{0, 120, 60, 2, true}, Case{1, 121, 60, 1, false},
                        Case{0, 600, 60, 10, true}})
    EXPECT_EQ(SegmentedStatisticsOffered(c.tmin, c.tmax, c.tseg, c.count), c.offered) << c.tmin << " " << c.tmax;
}

TEST(YAxisScale, InvertedLimitsAreRefusedUnlessAutomatic) {
  EXPECT_EQ(CheckYAxisScale(false, 400, 1200), std::nullopt);
  EXPECT_EQ(CheckYAxisScale(false, 800, 800), kYScaleInverted);
  EXPECT_EQ(CheckYAxisScale(false, 900, 800), kYScaleInverted);
  EXPECT_EQ(CheckYAxisScale(true, 900, 800), std::nullopt);
  // Both ends of a field range are inside it.
  EXPECT_TRUE(kYScaleMaximumField.Contains(10'000));
  EXPECT_FALSE(kYScaleMaximumField.Contains(0));
  EXPECT_FALSE(kTsegField.Contains(10'001));
  EXPECT_TRUE(kZoomMinimumField.Contains(0));
}

}  // namespace
}  // namespace vx::varlab
