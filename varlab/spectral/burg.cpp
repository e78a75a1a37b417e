#include "varlab/spectral/burg.h"

#include <cmath>
#include <numbers>

namespace vx::spectral {

std::optional<BurgModel> FitBurg(std::span<const double> x, int order) {
  const int n = static_cast<int>(x.size());
  const int m = order;
  if (m < 1 || n < 2) return std::nullopt;
  // 1-based work vectors as the recursion is written.
  std::vector<double> f(static_cast<size_t>(n) + 1, 0.0);
  std::vector<double> b(static_cast<size_t>(n) + 1, 0.0);
  std::vector<double> w(static_cast<size_t>(m) + 1, 0.0);
  std::vector<double> d(static_cast<size_t>(m) + 1, 0.0);
  double p = 0.0;
  for (double v : x) p += v * v;
  double xms = p / n;
  f[1] = x[0];
  b[static_cast<size_t>(n) - 1] = x[static_cast<size_t>(n) - 1];
  for (int j = 2; j <= n - 1; ++j) {
    f[j] = x[static_cast<size_t>(j) - 1];
    b[j - 1] = x[static_cast<size_t>(j) - 1];
  }
  // The sums of an order run over the range the previous order's update has
  // just written, so they are taken in the same pass (same order of terms).
  double num = 0.0;
  double den = 0.0;
  for (int j = 1; j <= n - 1; ++j) {
    num += f[j] * b[j];
    den += f[j] * f[j] + b[j] * b[j];
  }
  for (int k = 1; k <= m; ++k) {
    if (!(den > 0.0)) return std::nullopt;
    d[k] = 2.0 * num / den;
    xms *= 1.0 - d[k] * d[k];
    for (int i = 1; i <= k - 1; ++i) d[i] = w[i] - d[k] * w[k - i];
    if (k == m) break;
    for (int i = 1; i <= k; ++i) w[i] = d[i];
    const double wk = w[k];
    num = 0.0;
    den = 0.0;
    for (int j = 1; j <= n - k - 1; ++j) {
      f[j] -= wk * b[j];
      b[j] = b[j + 1] - wk * f[j + 1];
      num += f[j] * b[j];
      den += f[j] * f[j] + b[j] * b[j];
    }
  }
  if (!std::isfinite(xms)) return std::nullopt;
  return BurgModel{std::vector<double>(d.begin() + 1, d.end()), xms};
}

std::vector<double> EvaluateArSpectrum(const BurgModel& model, int grid_points) {
  std::vector<double> spectrum(static_cast<size_t>(grid_points) + 1, 0.0);
  const size_t m = model.d.size();
  for (int k = 1; k <= grid_points; ++k) {
    const double theta = 2.0 * std::numbers::pi * (0.5 * k / grid_points);
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    double wr = 1.0, wi = 0.0, sr = 1.0, si = 0.0;
    for (size_t i = 0; i < m; ++i) {
      const double next_wr = wr * c - wi * s;
      wi = wi * c + wr * s;
      wr = next_wr;
      sr -= model.d[i] * wr;
      si -= model.d[i] * wi;
    }
    spectrum[static_cast<size_t>(k)] = model.Xms / (sr * sr + si * si);
  }
  return spectrum;
}

}  // namespace vx::spectral
