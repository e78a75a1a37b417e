#include "varlab/store/beat_series_store.h"

#include <gtest/gtest.h>

#include <memory>

namespace vx::varlab {
namespace {

// Beats at the given times; 10 samples per second up to the record duration.
std::unique_ptr<BeatSeriesStore> StoreWithBeats(std::initializer_list<float> times, int32_t samples) {
  auto store = std::make_unique<BeatSeriesStore>();
  int32_t i = 0;
  for (float t : times) store->BeatTime[i++] = t;
  store->LastBeat = i - 1;
  store->SampleCount = samples;
  store->SampleStep = 0.1;
  ResetWindowToRecord(*store);
  return store;
}

TEST(FindWindowBeats, WholeRecordTakesEveryBeat) {
  auto s = StoreWithBeats({0, 0.8, 1.6, 2.4, 3.2}, 40);
  EXPECT_EQ(s->Tmin, 0);
  EXPECT_DOUBLE_EQ(s->Tmax, 4.0);
  EXPECT_EQ(s->WinSampleCount, 40);
  FindWindowBeats(*s);
  EXPECT_EQ(s->WinFirstBeat, 0);
  EXPECT_EQ(s->WinLastBeat, 4);
  EXPECT_EQ(s->WinBeatCount, 5);
}

TEST(FindWindowBeats, TmaxAtRecordEndTakesLastBeatWhateverItsTime) {
  auto s = StoreWithBeats({0, 0.8, 1.6, 9.0}, 40);  // last beat beyond the record
  FindWindowBeats(*s);
  EXPECT_EQ(s->WinLastBeat, 3);
  EXPECT_EQ(s->WinBeatCount, 4);
}

TEST(FindWindowBeats, ZoomedWindows) {
  struct Case {
    double tmin, tmax;
    int32_t view_first, view_last;
    int32_t first, last, count;
  };
  const Case cases[] = {
      // [1.0, 2.5]: upper limit b = (24 + 1) * 0.1 = 2.5 -> beats 1.6 and 2.4.
      {1.0, 2.5, 10, 24, 2, 3, 2},
      // A beat on the lower limit is in; 1.6f lies just above b = 1.6 (float64
      // comparison of the float32 time), so it is neither counted nor the last.
      {0.8, 1.6, 8, 15, 1, 1, 1},
      // Between two beats: no beat, first/last cross.
      {1.7, 2.3, 17, 22, 3, 2, 0},
  };
  for (const auto& c : cases) {
    auto s = StoreWithBeats({0, 0.8, 1.6, 2.4, 3.2}, 40);
    s->Tmin = c.tmin;
    s->Tmax = c.tmax;
    s->ViewFirstSample = c.view_first;
    s->ViewLastSample = c.view_last;
    ComputeRedrawWindow(*s);
    FindWindowBeats(*s);
    EXPECT_EQ(s->WinFirstBeat, c.first) << c.tmin;
    EXPECT_EQ(s->WinLastBeat, c.last) << c.tmin;
    EXPECT_EQ(s->WinBeatCount, c.count) << c.tmin;
  }
}

TEST(FindWindowBeats, NoBeatReachingTminKeepsPreviousIndex) {
  auto s = StoreWithBeats({0, 0.8, 1.6}, 40);
  s->WinFirstBeat = 7;
  s->Tmin = 2.0;
  s->Tmax = 3.0;
  s->ViewFirstSample = 20;
  s->ViewLastSample = 29;
  ComputeRedrawWindow(*s);
  FindWindowBeats(*s);
  EXPECT_EQ(s->WinFirstBeat, 7);
  EXPECT_EQ(s->WinBeatCount, 0);
}

TEST(RedrawWindow, ZoomedAndWholeRecord) {
  auto s = StoreWithBeats({0, 1}, 100);
  s->ViewFirstSample = 10;
  s->ViewLastSample = 49;
  s->Tmin = 1.0;
  s->Tmax = 5.0;
  ComputeRedrawWindow(*s);
  EXPECT_EQ(s->WinFirstSample, 10);
  EXPECT_EQ(s->WinLastSample, 49);
  EXPECT_EQ(s->WinSampleCount, 40);
  EXPECT_DOUBLE_EQ(s->WinEnd, 5.0);

  s->Tmax = s->RecordDuration;
  ComputeRedrawWindow(*s);
  EXPECT_EQ(s->WinLastSample, 99);
  EXPECT_EQ(s->WinSampleCount, 90);
  EXPECT_DOUBLE_EQ(s->WinEnd, 10.0);
}

}  // namespace
}  // namespace vx::varlab
