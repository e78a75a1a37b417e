#pragma once
// `WindowMeans`: the means of the beat list over the analysis window, the
// references of the coefficients of component variance (CCV).
#include <optional>
#include <span>

namespace vx::spectral {

struct BeatSeries {
  std::span<const float> rri;  // BeatRRI, ms
  std::span<const float> sbp;  // BeatSBP, mmHg
  std::span<const float> mbp;
  std::span<const float> dbp;
  std::span<const float> pp;
  // The series of `BPChannel` (1 SBP, 2 MBP, 3 DBP, 4 PP; 0 is taken as 1).
  std::span<const float> Channel(int bp_channel) const;
};

struct WindowMeans {
  std::optional<double> rri, sbp, mbp, dbp, pp;
  std::optional<double> Channel(int bp_channel) const;
};

// Sum of each series over WinFirstBeat..WinLastBeat divided by WinBeatCount.
// Unavailable when the count is not positive or the range leaves the series.
WindowMeans ComputeWindowMeans(const BeatSeries& beats, int win_first_beat, int win_last_beat, int win_beat_count);

}  // namespace vx::spectral
