/*
 * Computes the whole-window and per-segment statistics of the five beat series. ComputeStatistics
 * first checks that each series span has as many values as beat times and that the window lies
 * inside them. ComputeWholeWindow then fills each series' window measures. When the window holds
 * two to kMaxSegments whole segments, ComputeSegments also fills per-segment values and the
 * cross-segment indices. WindowStatisticsInput views a BeatSeriesStore's arrays through spans and
 * takes the window from WinFirstBeat and WinLastBeat.
 */
#include "varlab/analysis/statistics.h"

#include <algorithm>
#include <cmath>

#include "common/number_format.h"
#include "varlab/analysis/student_t.h"

namespace vx::varlab {
namespace {

// Sample standard deviation of the present values, about `center` (their mean
// when absent); nullopt with fewer than two values.
std::optional<double> SpreadOf(const std::vector<double>& values, std::optional<double> center = {}) {
  // SDANN needs the means of at least two segments.
  if (values.size() < 2) return std::nullopt;
  double mean = 0;
  for (double v : values) mean += v;
  mean /= static_cast<double>(values.size());
  const double about = center.value_or(mean);
  double sum = 0;
  for (double v : values) sum += (v - about) * (v - about);
  return std::sqrt(sum / static_cast<double>(values.size() - 1));
}

void ComputeWholeWindow(std::span<const float> x, int first, int n, StatResults& r, int series,
                        std::vector<float>& work) {
  // With no beats this series keeps the values StatResults starts with.
  if (n < 1) return;
  const int last = first + n - 1;
  // The extremes start from the first value, so that no range of values is
  // missed (all negative, or above 100 000).
  double maximum = x[first], minimum = x[first], sum = 0;
  for (int i = first; i <= last; ++i) {
    maximum = std::max<double>(maximum, x[i]);
    minimum = std::min<double>(minimum, x[i]);
    sum += x[i];
  }
  const double mean = sum / n;
  r.Maximum[series] = maximum;
  r.Minimum[series] = minimum;
  r.Range[series] = maximum - minimum;
  r.MeanNN[series] = mean;
  // A zero minimum takes kRatioForZeroMinimum instead of a division by zero.
  r.MaxMinRatio[series] = minimum == 0 ? kRatioForZeroMinimum : maximum / minimum;

  // Median: the (N div 2)-th smallest, 1-based; a single value is its own median.
  work.assign(x.begin() + first, x.begin() + last + 1);
  // E.g. n 8 gives position 3, the 4th smallest; n 2 gives the smaller value; n 1 gives position
  // 0.
  const int position = std::max(n / 2, 1) - 1;
  // Partial sorting works on the copy in `work`, so x keeps beat order for the successive
  // differences below.
  std::nth_element(work.begin(), work.begin() + position, work.end());
  r.Median[series] = work[position];

  // The spread and the successive differences need at least two beats.
  if (n < 2) return;
  double abs_diff = 0, diff_sum = 0, diff_squares = 0, squares = 0;
  for (int i = first; i <= last; ++i) squares += (x[i] - mean) * (x[i] - mean);
  for (int i = first + 1; i <= last; ++i) {
    const double d = static_cast<double>(x[i]) - x[i - 1];
    abs_diff += std::fabs(d);
    diff_sum += d;
    diff_squares += d * d;
  }
  const double variance = squares / (n - 1);
  const double sd = std::sqrt(variance);
  const double se = sd / std::sqrt(static_cast<double>(n));
  // StudentT(n) gives the two-sided t factors for a sample of n values; the tests pair two values
  // with df 1.
  const auto t = StudentT(n);
  r.MSD[series] = abs_diff / (n - 1);
  r.Variance[series] = variance;
  r.SD[series] = sd;
  r.SE[series] = se;
  r.CI95[series] = se * t->t95;
  r.CI99[series] = se * t->t99;
  // CV stays absent when the mean is 0.
  if (mean != 0) r.CV[series] = 100 * sd / mean;
  r.RMSSD[series] = std::sqrt(diff_squares / (n - 1));
  // SDSD needs at least two differences and divides by their count minus one, n - 2.
  if (n >= 3) {
    const double mean_diff = diff_sum / (n - 1);
    double spread = 0;
    for (int i = first + 1; i <= last; ++i) {
      const double d = static_cast<double>(x[i]) - x[i - 1] - mean_diff;
      spread += d * d;
    }
    r.SDSD[series] = std::sqrt(spread / (n - 2));
  }
}

void ComputeSegments(const StatisticsInput& in, int nseg, StatResults& r) {
  // Each slot is reset, so a segment without beats carries no value from an earlier call.
  for (int series = 0; series < kSeriesCount; ++series) r.segments[series].assign(nseg, {});
  const std::span<const float> time = in.beat_time;
  for (int n = 0; n < nseg; ++n) {
    // Segment n starts at (FirstSegment + n) * tseg and spans beats after that time.
    const double a = static_cast<double>(r.FirstSegment + n) * in.tseg;
    const auto [first, last] = SegmentBeats(time, a, a + in.tseg);
    // No beat lies after the segment start, so the whole segment stays empty.
    if (first < 0) continue;
    for (int series = 0; series < kSeriesCount; ++series) {
      const std::span<const float> x = in.series[series];
      SegmentValues& seg = r.segments[series][n];
      int count = 0;
      double sum = 0;
      for (int i = first; i <= last; ++i) {
        if (time[i] <= a) continue;
        sum += x[i];
        ++count;
      }
      seg.beat_count = count;
      // No beat leaves mean and SD absent; one beat gives a mean but no SD.
      if (count == 0) continue;
      const double mean = sum / count;
      seg.mean = mean;
      if (count < 2) continue;
      double squares = 0;
      for (int i = first; i <= last; ++i)
        if (time[i] > a) squares += (x[i] - mean) * (x[i] - mean);
      const double sd = std::sqrt(squares / (count - 1));
      const double se = sd / std::sqrt(static_cast<double>(count));
      const auto t = StudentT(count);
      seg.sd = sd;
      seg.se = se;
      seg.ci95 = se * t->t95;
      seg.ci99 = se * t->t99;
    }
  }
  // Segments without a value are left out of the indices.
  for (int series = 0; series < kSeriesCount; ++series) {
    std::vector<double> means, sds;
    for (const auto& seg : r.segments[series]) {
      // Segments with an absent mean or SD are skipped, so the indices use only filled segments.
      if (seg.mean) means.push_back(*seg.mean);
      if (seg.sd) sds.push_back(*seg.sd);
    }
    r.SDANN[series] = SpreadOf(means);
    if (!sds.empty()) {
      double sum = 0;
      for (double v : sds) sum += v;
      // SDNN Index is the mean of the segment SDs; SDASD is their spread about it.
      r.SDNNIndex[series] = sum / static_cast<double>(sds.size());
      r.SDASD[series] = SpreadOf(sds, r.SDNNIndex[series]);
    }
  }
}

// A series whose length differs from the beat times makes ComputeStatistics use zero beats and
// skip the segments.
bool SpansAgree(const StatisticsInput& in) {
  for (const auto& x : in.series)
    if (x.size() != in.beat_time.size()) return false;
  return true;
}

bool WindowInside(const StatisticsInput& in) {
  // The sum is done in size_t, so a large first_beat plus beat_count cannot overflow int.
  return in.first_beat >= 0 && in.beat_count >= 0 &&
         static_cast<size_t>(in.first_beat) + static_cast<size_t>(in.beat_count) <= in.beat_time.size();
}

}  // namespace

// Index 0 RRI, 1 SBP, 2 MBP, 3 DBP; 4 and any other value give PP.
const std::vector<float>& BeatSeries(const BeatSeriesStore& s, int series) {
  switch (series) {
    case 0: return s.BeatRRI;
    case 1: return s.BeatSBP;
    case 2: return s.BeatMBP;
    case 3: return s.BeatDBP;
    default: return s.BeatPP;
  }
}

std::pair<int, int> SegmentBeats(std::span<const float> beat_time, double a, double b) {
  // Beat times never decrease, so the first beat after a is found by bisection
  // (a scan from beat 0 for each of many short segments is too slow).
  const int last_beat = static_cast<int>(beat_time.size()) - 1;
  const auto begin = beat_time.begin(), end = beat_time.end();
  // upper_bound with v < t returns the first beat whose time is strictly after a.
  const int first = static_cast<int>(std::upper_bound(begin, end, a, [](double v, float t) { return v < t; }) - begin);
  if (first > last_beat) return {-1, -1};
  int last = first;
  while (last < last_beat && beat_time[last] < b) ++last;
  return {first, last};
}

std::pair<int, int> SegmentBeats(const BeatSeriesStore& s, double a, double b) {
  // A negative BeatCount is read as no beats.
  return SegmentBeats(std::span<const float>(s.BeatTime.data(), std::max(s.BeatCount(), 0)), a, b);
}

// Returns the smallest k with k * tseg >= tmin; the two loops correct any rounding in ceil. E.g.
// tmin 45, tseg 30: ceil(1.5) = 2, 30 < 45 and 60 >= 45, so 2.
int FirstSegmentIndex(double tmin, int32_t tseg) {
  if (tmin <= 0) return 0;
  int k = static_cast<int>(std::ceil(tmin / tseg));
  while (k > 0 && static_cast<double>(k - 1) * tseg >= tmin) --k;
  while (static_cast<double>(k) * tseg < tmin) ++k;
  return k;
}

int WholeSegmentsFrom(int first_segment, double tmax, int32_t tseg) {
  if (tseg <= 0) return 0;
  // Halves go to the even integer.
  const long long whole = std::llrint(tmax - static_cast<double>(first_segment) * tseg);
  return whole <= 0 ? 0 : static_cast<int>(whole / tseg);
}

int CountTimeSegments(double tmin, double tmax, int32_t tseg) {
  // A window shorter than two segment lengths has no segments.
  if (tseg <= 0 || tmax - tmin < 2.0 * tseg) return 0;
  return WholeSegmentsFrom(FirstSegmentIndex(tmin, tseg), tmax, tseg);
}

StatisticsInput WindowStatisticsInput(const BeatSeriesStore& s) {
  StatisticsInput in;
  const size_t beats = static_cast<size_t>(std::max(s.BeatCount(), 0));
  in.beat_time = {s.BeatTime.data(), beats};
  for (int series = 0; series < kSeriesCount; ++series) in.series[series] = {BeatSeries(s, series).data(), beats};
  in.first_beat = s.WinFirstBeat;
  // The window count is used only when it is positive, starts at or after beat 0 and ends by
  // LastBeat; otherwise beat_count stays at StatisticsInput's default.
  if (s.WinBeatCount > 0 && s.WinFirstBeat >= 0 && s.WinLastBeat <= s.LastBeat)
    in.beat_count = std::max(s.WinLastBeat - s.WinFirstBeat + 1, 0);
  in.tmin = s.Tmin;
  in.tmax = s.Tmax;
  in.tseg = s.Tseg;
  return in;
}

StatResults ComputeStatistics(const StatisticsInput& in) {
  StatResults r;
  const bool spans_agree = SpansAgree(in);
  const int n = spans_agree && WindowInside(in) ? in.beat_count : 0;
  r.BeatCount = n;
  r.BeatCountText = FormatFixed(n, 0);
  std::vector<float> work;  // the median's partial sort
  // One buffer serves the median of all five series.
  work.reserve(n);
  for (int series = 0; series < kSeriesCount; ++series)
    ComputeWholeWindow(in.series[series], in.first_beat, n, r, series, work);

  r.SegCount = CountTimeSegments(in.tmin, in.tmax, in.tseg);
  // FirstSegment is set even when the segments are not computed, since segment centres are derived
  // from it.
  r.FirstSegment = FirstSegmentIndex(in.tmin, in.tseg);
  r.too_many_segments = r.SegCount > kMaxSegments;
  // Segment validity depends on the segment count and matching spans only, not on WindowInside.
  r.SegmentsValid = r.SegCount >= 2 && !r.too_many_segments && spans_agree;
  if (r.SegmentsValid) ComputeSegments(in, r.SegCount, r);
  return r;
}

}  // namespace vx::varlab
