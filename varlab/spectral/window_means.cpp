/*
 * Selects a pressure series by channel number and averages each beat series over the beat range of
 * the window. Channels 2, 3 and 4 select MBP, DBP and PP; any other number, 0 and 1 included,
 * selects SBP.
 */
#include "varlab/spectral/window_means.h"

namespace vx::spectral {

std::span<const float> BeatSeries::Channel(int bp_channel) const {
  switch (bp_channel) {
    case 2: return mbp;
    case 3: return dbp;
    case 4: return pp;
    default: return sbp;
  }
}

std::optional<double> WindowMeans::Channel(int bp_channel) const {
  switch (bp_channel) {
    case 2: return mbp;
    case 3: return dbp;
    case 4: return pp;
    default: return sbp;
  }
}

namespace {

std::optional<double> MeanOf(std::span<const float> series, int first, int last, int count) {
  // The divisor is the given count, not last - first + 1: beats 2..3 with a count of 2 give (s[2]
  // + s[3])/2. Crossed ranges, where first > last, give no value.
  if (count <= 0 || first < 0 || last < first || static_cast<size_t>(last) >= series.size()) return std::nullopt;
  double sum = 0.0;
  for (int i = first; i <= last; ++i) sum += series[static_cast<size_t>(i)];
  return sum / count;
}

}  // namespace

WindowMeans ComputeWindowMeans(const BeatSeries& beats, int win_first_beat, int win_last_beat, int win_beat_count) {
  auto mean = [&](std::span<const float> s) { return MeanOf(s, win_first_beat, win_last_beat, win_beat_count); };
  return {mean(beats.rri), mean(beats.sbp), mean(beats.mbp), mean(beats.dbp), mean(beats.pp)};
}

}  // namespace vx::spectral
