#pragma once
// A small beat list for the analysis tests: `rri` at the given times, SBP =
// RRI / 10, MBP = RRI / 15, DBP = RRI / 20, PP = SBP - DBP, and a 10 Hz grid
// over `duration_s`; the window is the whole record.
#include <memory>
#include <vector>

#include "varlab/analysis/statistics.h"
#include "varlab/store/beat_series_store.h"

namespace vx::varlab::testing {

inline std::unique_ptr<BeatSeriesStore> MakeStore(const std::vector<float>& times, const std::vector<float>& rri,
                                                  double duration_s) {
  auto s = std::make_unique<BeatSeriesStore>();
  for (size_t i = 0; i < times.size(); ++i) {
    s->BeatTime[i] = times[i];
    s->BeatRRI[i] = rri[i];
    s->BeatSBP[i] = rri[i] / 10;
    s->BeatMBP[i] = rri[i] / 15;
    s->BeatDBP[i] = rri[i] / 20;
    s->BeatPP[i] = s->BeatSBP[i] - s->BeatDBP[i];
  }
  s->LastBeat = static_cast<int32_t>(times.size()) - 1;
  s->SampleCount = static_cast<int32_t>(duration_s * 10);
  ResetWindowToRecord(*s);
  return s;
}

// The statistics of the store's window, found as the forms find it.
inline StatResults WindowStatistics(BeatSeriesStore& store) {
  FindWindowBeats(store);
  return ComputeStatistics(WindowStatisticsInput(store));
}

}  // namespace vx::varlab::testing
