#pragma once
// Trend: least-squares straight lines y = A + B x through the beat values
// (y) against beat time (x, s) for the whole record, the analysis window and
// every time segment, for the five series (PP taken as SBP - DBP per beat).
//
// For n points with means mx, my and the centred sums Sxx = sum (x - mx)^2,
// Syy = sum (y - my)^2, Sxy = sum (x - mx)(y - my):
//   CoefB = Sxy / Sxx (units of y per s), CoefA = my - CoefB mx (units of y)
//   RSquared = Sxy^2 / (Sxx Syy) (no unit)
//   SEE = sqrt(max(0, Syy - CoefB Sxy) / (n - 2)) (units of y)
// which are the textbook sums n Sxy - Sx Sy etc. rearranged; the centred form
// in double keeps its digits over long records. Undefined cases: A and B need
// n >= 2 and Sxx > 0 (not all x equal); RSquared also needs Syy > 0 (points
// not all on one level); SEE needs a line and n >= 3. Absent values are
// written "n/a".
#include <array>
#include <optional>
#include <vector>

#include "varlab/analysis/statistics.h"

namespace vx::varlab {

struct LineFit {
  int n = 0;
  std::optional<double> CoefA, CoefB, RSquared, SEE;
};

LineFit FitLine(const std::vector<double>& x, const std::vector<double>& y);

struct TrendResults {
  std::array<LineFit, kSeriesCount> whole;   // beats 0 .. LastBeat - 1
  std::array<LineFit, kSeriesCount> window;  // the analysis window's beats
  // Segment m covers (m Tseg, (m + 1) Tseg] by the segment beat rule; rows
  // m = 0 .. M with M = R' div Tseg, R' the integer nearest to Tmax - Tseg.
  std::array<std::vector<LineFit>, kSeriesCount> segments;
  int FirstSegment = 0;  // k0 of the window
};

// The lines of the whole record, of the window the last FindWindowBeats left
// in the store, and of every time segment.
TrendResults ComputeTrend(const BeatSeriesStore& store);

// The number of segment rows drawn and written: M + 1.
int TrendSegmentRows(double tmax, int32_t tseg);

}  // namespace vx::varlab
