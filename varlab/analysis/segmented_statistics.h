#pragma once
// Segmented statistics: where each time segment of the analysis window is
// drawn, which segment lies nearest to the mouse, and the unpaired t statistic
// between two picked segments. The per-segment numbers themselves come from
// ComputeStatistics.
#include <optional>
#include <vector>

#include "varlab/analysis/statistics.h"

namespace vx::varlab {

// Centre time of segment n (0-based) counted from segment k0, in s:
// (k0 + n) * tseg + tseg / 2.
double SegmentCentre(int first_segment, int n, int32_t tseg);

// Welch's unpaired t statistic between two groups given by their means, sample
// SDs (divisor n - 1) and sizes: t = (m1 - m2) / sqrt(s1^2 / n1 + s2^2 / n2).
// nullopt (shown "n/a") when a size is below 1, a value is missing, or both
// SDs are 0 (zero denominator).
std::optional<double> WelchT(std::optional<double> mean1, std::optional<double> sd1, int n1,
                             std::optional<double> mean2, std::optional<double> sd2, int n2);

// A completed test between segments group1 and group2 (0-based).
struct SegmentTTest {
  int group1 = -1, group2 = -1;
  int channel = 1;  // BPChannel of the test: 1 SBP .. 4 PP
  std::optional<double> t_rri, t_bp;
};

// The t statistics of RRI and of the BP channel between two segments, each
// with its own segment's beat count. nullopt when a pick is outside the
// segments computed.
std::optional<SegmentTTest> TestSegments(const StatResults& results, int pick1, int pick2, int bp_channel);

// Index of the point nearest to (mouse_x, mouse_y) in pixels: the pixel
// distance is rounded to the nearest integer, the smallest below 10000 wins,
// the first on ties; -1 when there is none.
struct ScreenPoint {
  double x = 0, y = 0;
};
int NearestPointIndex(const std::vector<ScreenPoint>& points, double mouse_x, double mouse_y);

}  // namespace vx::varlab
