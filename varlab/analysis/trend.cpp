/*
 * Fits least-squares straight lines through beat values against beat time, for the whole record,
 * the analysis window and each fixed time segment. FitPoints does the centred-sum fit over any two
 * index accessors; FitBeats feeds it a beat index range of one store series, and FitLine feeds it
 * two plain vectors. ComputeTrend reads the window beat range from the store, so FindWindowBeats
 * must run before it. Segment rows start at time zero and step by Tseg, with their beat ranges
 * taken from SegmentBeats.
 */
#include "varlab/analysis/trend.h"

#include <cmath>

namespace vx::varlab {
namespace {

// y of beat i in series s; PP is SBP - DBP of the beat.
double BeatValue(const BeatSeriesStore& store, int series, int i) {
  // PP is taken as SBP minus DBP of each beat rather than read from a stored series.
  if (series == 4) return static_cast<double>(store.BeatSBP[i]) - store.BeatDBP[i];
  return BeatSeries(store, series)[i];
}

template <typename XAt, typename YAt>
LineFit FitPoints(int n, XAt x_at, YAt y_at) {
  LineFit fit;
  fit.n = n;
  // n stays set, so a caller can still report how many points the line would have had.
  if (n < 2) return fit;
  double mx = 0, my = 0;
  for (int i = 0; i < n; ++i) {
    mx += x_at(i);
    my += y_at(i);
  }
  mx /= n;
  my /= n;
  double sxx = 0, syy = 0, sxy = 0;
  for (int i = 0; i < n; ++i) {
    const double dx = x_at(i) - mx, dy = y_at(i) - my;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;
  }
  // Written negated so that a NaN sum is also refused, as are points that all share one x.
  if (!(sxx > 0)) return fit;
  const double b = sxy / sxx;
  fit.CoefB = b;
  fit.CoefA = my - b * mx;
  if (syy > 0) fit.RSquared = sxy * sxy / (sxx * syy);
  // Rounding can leave Syy - B Sxy slightly below zero for points on a line; the max keeps the
  // square root defined.
  if (n >= 3) fit.SEE = std::sqrt(std::max(0.0, syy - b * sxy) / (n - 2));
  return fit;
}

LineFit FitBeats(const BeatSeriesStore& store, int series, int first, int last) {
  // An empty or reversed range gives a fit with n = 0 and every value absent.
  if (first < 0 || last < first) return {};
  return FitPoints(
      last - first + 1, [&](int i) { return static_cast<double>(store.BeatTime[first + i]); },
      [&](int i) { return BeatValue(store, series, first + i); });
}

}  // namespace

LineFit FitLine(const std::vector<double>& x, const std::vector<double>& y) {
  return FitPoints(
      static_cast<int>(std::min(x.size(), y.size())), [&](int i) { return x[i]; }, [&](int i) { return y[i]; });
}

int TrendSegmentRows(double tmax, int32_t tseg) {
  if (tseg <= 0) return 0;
  // Halves go to the even integer; the division truncates towards zero.
  const long long whole = std::llrint(tmax - tseg);
  return static_cast<int>(whole / tseg) + 1;
}

TrendResults ComputeTrend(const BeatSeriesStore& store) {
  TrendResults r;
  r.FirstSegment = FirstSegmentIndex(store.Tmin, store.Tseg);
  // The window line is fitted only when its beat range is non-empty and inside the beat list.
  const bool window_ok = store.WinBeatCount > 0 && store.WinFirstBeat >= 0 && store.WinLastBeat <= store.LastBeat;
  const int rows = TrendSegmentRows(store.Tmax, store.Tseg);
  std::vector<std::pair<int, int>> segment_beats(std::max(rows, 0));
  for (int m = 0; m < rows; ++m) {
    // Segment m starts at m Tseg from the record's start, not from Tmin.
    const double a = static_cast<double>(m) * store.Tseg;
    segment_beats[m] = SegmentBeats(store, a, a + store.Tseg);
  }
  for (int s = 0; s < kSeriesCount; ++s) {
    // The last beat of the list is left out of the whole-record line.
    r.whole[s] = FitBeats(store, s, 0, store.LastBeat - 1);
    if (window_ok) r.window[s] = FitBeats(store, s, store.WinFirstBeat, store.WinLastBeat);
    r.segments[s].reserve(segment_beats.size());
    for (const auto& [first, last] : segment_beats) r.segments[s].push_back(FitBeats(store, s, first, last));
  }
  return r;
}

}  // namespace vx::varlab
