#pragma once
// Autoregressive model by Burg's maximum-entropy method and its spectrum.
//
// Fit (order m, n samples x_1..x_n of zero mean): Xms starts at the mean
// square; for each order k the reflection coefficient
//   d_k = 2 sum f_j b_j / sum (f_j^2 + b_j^2)   (j = 1 .. n-k)
// over the forward and backward prediction errors, Xms *= 1 - d_k^2, the
// lower coefficients follow Levinson's update d_i = w_i - d_k w_(k-i). The
// model is x_t = sum d_i x_(t-i) + e_t with residual power Xms.
// The fit is unavailable when a denominator is 0 (a constant input, or an
// order not below n), never NaN.
//
// Spectrum at normalized frequency nu (cycles per sample):
//   P(nu) = Xms / |1 - sum d_i e^(i 2 pi nu i)|^2,
// the exponentials built by repeated rotation, as the program always has.
// Units: the square of the input's unit per unit of normalized frequency.
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace vx::spectral {

struct BurgModel {
  std::vector<double> d;  // d[1..m] in d[0..m-1]
  double Xms = 0.0;       // residual power
};

std::optional<BurgModel> FitBurg(std::span<const double> x, int order);
// FitBurg of two series of one length, run side by side (faster than one
// after the other); each result has the same bits as FitBurg's.
std::array<std::optional<BurgModel>, 2> FitBurgPair(std::span<const double> x, std::span<const double> y, int order);

// cos and sin of theta_k = 2 pi nu_k, nu_k = 0.5 * k / grid_points, at index
// k = 1 .. grid_points (entry 0 unused).
struct ArFrequencyGrid {
  std::vector<double> cos, sin;
  int Points() const { return static_cast<int>(cos.size()) - 1; }
};
ArFrequencyGrid MakeArFrequencyGrid(int grid_points);
// The grid of `grid_points`, made once for the life of the process.
const ArFrequencyGrid& SharedArFrequencyGrid(int grid_points);

// P at nu_k for k = 1 .. grid_points; entry 0 of the result is unused (0),
// so that index k is the grid point k.
std::vector<double> EvaluateArSpectrum(const BurgModel& model, const ArFrequencyGrid& grid);
std::vector<double> EvaluateArSpectrum(const BurgModel& model, int grid_points);

}  // namespace vx::spectral
