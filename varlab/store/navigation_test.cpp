#include "varlab/store/navigation.h"

#include <gtest/gtest.h>

#include <memory>

namespace vx::varlab {
namespace {

TEST(SetZoom, ChecksAndWindow) {
  EXPECT_EQ(CheckSetZoom(0, 100, 100), std::nullopt);
  EXPECT_EQ(CheckSetZoom(50, 50, 100), kZoomInverted);
  EXPECT_EQ(CheckSetZoom(60, 50, 100), kZoomInverted);
  EXPECT_EQ(CheckSetZoom(10, 101, 100), kZoomOutside);

  auto s = std::make_unique<BeatSeriesStore>();
  s->SampleCount = 1000;
  ResetWindowToRecord(*s);
  ApplySetZoom(*s, 10, 40);
  EXPECT_TRUE(s->Zoomed);
  EXPECT_EQ(s->Tmin, 10);
  EXPECT_EQ(s->Tmax, 40);
  EXPECT_EQ(s->ViewFirstSample, 99);
  EXPECT_EQ(s->ViewLastSample, 399);
  EXPECT_EQ(s->WinSampleCount, 301);
  EXPECT_DOUBLE_EQ(s->WinEnd, 40);
  ApplySetZoom(*s, 0, 100);  // the whole record
  EXPECT_EQ(s->ViewFirstSample, 0);
  EXPECT_EQ(s->WinLastSample, 999);
  Unzoom(*s);
  EXPECT_FALSE(s->Zoomed);
  EXPECT_EQ(s->Tmax, s->RecordDuration);
}

}  // namespace
}  // namespace vx::varlab
