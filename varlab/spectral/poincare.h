#pragma once
// Poincare plot measures of a beat series over the analysis window.
//
// Pairs (X_n, X_(n+1)), n = WinFirstBeat .. WinLastBeat - 1, P pairs.
//   Centroid  mean of X_n over the pairs
//   SD1, SD2  sample standard deviations (divisor P - 1) of
//             u = (X_(n+1) - X_n) sqrt2/2 (across the identity line) and
//             v = (X_n + X_(n+1)) sqrt2/2 (along it)
//   SD1nu, SD2nu  the same of u * 100 / Centroid and v * 100 / Centroid (%)
//   SD1/SD2, CSI = SD2/SD1, CVI = log10(16 SD1 SD2), Ell. Area = pi SD1 SD2
//   R^2, SEE  of the least-squares line of X_(n+1) on X_n:
//             SEE = sqrt(max(0, Sy2 - a Sy - b Sxy) / (P - 2))
// Sums are accumulated in double: in single precision the differences of
// large sums lose most of their digits on long windows.
// Every measure is unavailable (nullopt) where its formula is undefined:
// Centroid needs a pair, SD1/SD2/area two, SEE three; a zero divisor
// (Centroid, SD1, SD2, no spread in X or Y) or a zero SD1 * SD2 for CVI
// makes the measures that divide by it or take its logarithm unavailable.
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "varlab/spectral/window_means.h"

namespace vx::spectral {

struct PoincareMeasures {
  int pairs = 0;  // P
  std::optional<double> Centroid, SD1, SD2, SD1nu, SD2nu, SD1SD2, CSI, CVI, EllArea, R2, SEE;
};

PoincareMeasures ComputePoincare(std::span<const float> series, int win_first_beat, int win_last_beat);

// The five series in file order: RRI, SBP, MBP, DBP, PP.
std::array<PoincareMeasures, 5> ComputePoincareAll(const BeatSeries& beats, int win_first_beat, int win_last_beat);

struct XYPoint {
  double x = 0.0;
  double y = 0.0;
};

// What the chart draws besides the points.
struct PoincareGeometry {
  std::array<XYPoint, 2> identity_line{};  // (0,0) .. (end,end)
  std::array<XYPoint, 2> sd1_axis{};       // through the centroid, across, +-3 SD1
  std::array<XYPoint, 2> sd1_segment{};    // centroid .. SD1 across
  std::array<XYPoint, 2> sd2_segment{};    // centroid .. SD2 along
  std::vector<XYPoint> ellipse_lower;      // semi-axes SD2 along, SD1 across
  std::vector<XYPoint> ellipse_upper;
  bool available = false;  // centroid, SD1 and SD2 defined
};

// `identity_end`: 3000 for the RRI chart, 500 for the pressure chart.
PoincareGeometry ComputePoincareGeometry(const PoincareMeasures& measures, double identity_end);

}  // namespace vx::spectral
