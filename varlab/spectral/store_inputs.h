#pragma once
// The spectral analyses' inputs taken from the beat series store: the beat
// lists (window means, Poincare) and the resampled series of a `BPChannel`.
// Shared by the analysis forms and the command line, so both read the same.
#include <algorithm>
#include <span>
#include <vector>

#include "varlab/spectral/window_means.h"
#include "varlab/store/beat_series_store.h"

namespace vx::spectral {

inline BeatSeries BeatSeriesOf(const varlab::BeatSeriesStore& s) {
  const size_t n = static_cast<size_t>(std::max(0, s.BeatCount()));
  return {
      {s.BeatRRI.data(), n}, {s.BeatSBP.data(), n}, {s.BeatMBP.data(), n}, {s.BeatDBP.data(), n}, {s.BeatPP.data(), n}};
}

// The first SampleCount values of a resampled series.
inline std::span<const float> StoreSamples(const std::vector<float>& series, const varlab::BeatSeriesStore& s) {
  return {series.data(), std::min(series.size(), static_cast<size_t>(std::max(0, s.SampleCount)))};
}

// The resampled series of `BPChannel` (1 SBP, 2 MBP, 3 DBP, 4 PP; others SBP).
inline std::span<const float> ChannelSamples(const varlab::BeatSeriesStore& s, int bp_channel) {
  switch (bp_channel) {
    case 2: return StoreSamples(s.SampMBP, s);
    case 3: return StoreSamples(s.SampDBP, s);
    case 4: return StoreSamples(s.SampPP, s);
    default: return StoreSamples(s.SampSBP, s);
  }
}

}  // namespace vx::spectral
