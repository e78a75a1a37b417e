#pragma once
// Descriptive time-domain statistics of the five beat series (RRI, SBP, MBP,
// DBP, PP) over the analysis window, and the segment indices SDANN, SDNN Index
// and SDASD over time segments of Tseg seconds.
//
// Every measure, with its divisor:
//   Maximum, Minimum, Range = Maximum - Minimum, MeanNN = sum / N
//   MaxMinRatio = Maximum / Minimum, exactly 99999999 when Minimum is 0
//   MSD   = sum |x[i] - x[i-1]| / (N - 1)          (needs N >= 2)
//   Variance = sum (x - mean)^2 / (N - 1), SD = sqrt(Variance), SE = SD / sqrt(N)
//   CI95, CI99 = SE * t(N - 1) (Student, two-sided)  CV = 100 SD / mean (%)
//   RMSSD = sqrt(sum d^2 / (N - 1)), SDSD = sqrt(sum (d - mean d)^2 / (N - 2))
//   Median = the (N div 2)-th smallest value (1-based; the smaller middle one)
//   SDANN = SD (n - 1) of the segment means, SDNNIndex = mean of the segment SDs,
//   SDASD = SD (n - 1) of the segment SDs about SDNNIndex.
// A measure whose divisor would be zero (too few beats or segments) or whose
// mean is zero (CV) is absent: std::nullopt, shown as unavailable.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "varlab/store/beat_series_store.h"

namespace vx::varlab {

inline constexpr int kSeriesCount = 5;  // RRI, SBP, MBP, DBP, PP
inline constexpr int kMaxSegments = 200;
inline constexpr double kRatioForZeroMinimum = 99999999;

using SeriesValues = std::array<std::optional<double>, kSeriesCount>;

struct SegmentValues {
  std::optional<double> mean, sd, se, ci95, ci99;
  int beat_count = 0;
};

struct StatResults {
  int BeatCount = 0;  // N, the beats of the analysis window
  std::string BeatCountText;
  SeriesValues Maximum, Minimum, MeanNN, MSD, MaxMinRatio, Range, Variance, SD, SE, CI95, CI99, CV, RMSSD, SDSD, SDASD,
      SDANN, SDNNIndex, Median;

  bool SegmentsValid = false;
  // Whole segments in the window: 0 below two segment lengths, else the count
  // before the one-segment rule (what the Segmented guard tests).
  int SegCount = 0;
  int FirstSegment = 0;            // k0: the first segment k with k * Tseg >= Tmin
  bool too_many_segments = false;  // more than kMaxSegments: no segment results
  // Per series, per segment (SegMean, SegSD, SegSE, SegCI95, SegCI99).
  std::array<std::vector<SegmentValues>, kSeriesCount> segments;
};

// What the statistics read. The spans hold the whole beat list, since a
// segment may end on a beat past the window.
struct StatisticsInput {
  std::span<const float> beat_time;                         // BeatTime, s
  std::array<std::span<const float>, kSeriesCount> series;  // as BeatSeries, as long as beat_time
  int first_beat = 0;                                       // f, the window's first beat
  int beat_count = 0;                                       // N, the window's beats from f on
  double tmin = 0, tmax = 0;                                // the analysis window, s
  int32_t tseg = 60;                                        // segment length, s
};

// Every measure over the window of `input`; reads nothing else. A beat range
// outside the spans counts as an empty window.
StatResults ComputeStatistics(const StatisticsInput& input);

// The input for the window the last FindWindowBeats left in the store: N is
// the count of WinFirstBeat..WinLastBeat, so that a beat lying exactly on the
// window's upper limit (counted in WinBeatCount but not inside the index
// range) cannot skew the means.
StatisticsInput WindowStatisticsInput(const BeatSeriesStore& store);

// The number of time segments of Tseg in [Tmin, Tmax]: 0 below 2 * Tseg.
int CountTimeSegments(double tmin, double tmax, int32_t tseg);

// k0: the smallest k >= 0 with k * tseg >= tmin.
int FirstSegmentIndex(double tmin, int32_t tseg);

// Whole segments from segment `first_segment` on: R div tseg, where R is the
// integer nearest to tmax - first_segment * tseg (halves to even).
int WholeSegmentsFrom(int first_segment, double tmax, int32_t tseg);

// The beat list of a series: 0 RRI, 1 SBP, 2 MBP, 3 DBP, 4 PP.
const std::vector<float>& BeatSeries(const BeatSeriesStore& store, int series);

// The beats of segment [a, b): every beat later than a, through the first beat
// at or after b (which belongs to both neighbours when it lies after b). The
// scan stops at the last beat when no beat reaches b. {-1, -1} when no beat
// lies after a. `beat_time` never decreases.
std::pair<int, int> SegmentBeats(std::span<const float> beat_time, double a, double b);
// The same over the store's beat list.
std::pair<int, int> SegmentBeats(const BeatSeriesStore& store, double a, double b);

}  // namespace vx::varlab
