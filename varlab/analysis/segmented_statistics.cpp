/*
 * Small computations behind the segmented-statistics view: the centre time of a segment, Welch's t
 * between two picked segments of RRI and of one BP channel, and the index of the plotted point
 * nearest the mouse.
 */
#include "varlab/analysis/segmented_statistics.h"

#include <cmath>

namespace vx::varlab {

double SegmentCentre(int first_segment, int n, int32_t tseg) {
  // E.g. k0 2, n 0, tseg 30 gives 60 + 15 = 75; dividing by 2.0 keeps the half for odd lengths (25
  // gives 12.5).
  return static_cast<double>(first_segment + n) * tseg + tseg / 2.0;
}

std::optional<double> WelchT(std::optional<double> mean1, std::optional<double> sd1, int n1,
                             std::optional<double> mean2, std::optional<double> sd2, int n2) {
  if (n1 < 1 || n2 < 1 || !mean1 || !mean2 || !sd1 || !sd2) return std::nullopt;
  const double variance = *sd1 * *sd1 / n1 + *sd2 * *sd2 / n2;
  // Written as !(> 0) so that a NaN variance is also rejected.
  if (!(variance > 0)) return std::nullopt;
  return (*mean1 - *mean2) / std::sqrt(variance);
}

std::optional<SegmentTTest> TestSegments(const StatResults& results, int pick1, int pick2, int bp_channel) {
  const int count = static_cast<int>(results.segments[0].size());
  if (pick1 < 0 || pick2 < 0 || pick1 >= count || pick2 >= count) return std::nullopt;
  const auto t_of = [&](int series) {
    const SegmentValues& a = results.segments[series][pick1];
    const SegmentValues& b = results.segments[series][pick2];
    return WelchT(a.mean, a.sd, a.beat_count, b.mean, b.sd, b.beat_count);
  };
  SegmentTTest test;
  test.group1 = pick1;
  test.group2 = pick2;
  test.channel = bp_channel;
  test.t_rri = t_of(0);
  // A bp_channel outside 1..4 is tested as SBP, while test.channel still records the value given.
  test.t_bp = t_of(bp_channel >= 1 && bp_channel <= 4 ? bp_channel : 1);
  return test;
}

int NearestPointIndex(const std::vector<ScreenPoint>& points, double mouse_x, double mouse_y) {
  int best = -1;
  // Only distances that round below 10000 can win; the strict < keeps the earlier point on ties.
  long long best_distance = 10000;
  for (size_t i = 0; i < points.size(); ++i) {
    const double distance = std::hypot(points[i].x - mouse_x, points[i].y - mouse_y);
    // A NaN coordinate makes the distance non-finite; such a point is skipped.
    if (!std::isfinite(distance)) continue;
    const long long rounded = std::llround(distance);
    if (rounded < best_distance) {
      best_distance = rounded;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace vx::varlab
