#include "varlab/spectral/burg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vx::spectral {
namespace {

// One series' Burg recursion: 1-based work vectors as the recursion is written.
struct BurgLane {
  std::vector<double> f, b, w, d;
  double xms = 0.0;
  double num = 0.0, den = 0.0;  // the sums of the next order
  bool active = true;
};

BurgLane StartLane(std::span<const double> x, int m) {
  const int n = static_cast<int>(x.size());
  BurgLane lane;
  lane.f.assign(static_cast<size_t>(n) + 1, 0.0);
  lane.b.assign(static_cast<size_t>(n) + 1, 0.0);
  lane.w.assign(static_cast<size_t>(m) + 1, 0.0);
  lane.d.assign(static_cast<size_t>(m) + 1, 0.0);
  double p = 0.0;
  for (double v : x) p += v * v;
  lane.xms = p / n;
  std::vector<double>& f = lane.f;
  std::vector<double>& b = lane.b;
  f[1] = x[0];
  b[static_cast<size_t>(n) - 1] = x[static_cast<size_t>(n) - 1];
  for (int j = 2; j <= n - 1; ++j) {
    f[j] = x[static_cast<size_t>(j) - 1];
    b[j - 1] = x[static_cast<size_t>(j) - 1];
  }
  // The sums of an order run over the range the previous order's update has
  // just written, so they are taken in the same pass (same order of terms).
  for (int j = 1; j <= n - 1; ++j) {
    lane.num += f[j] * b[j];
    lane.den += f[j] * f[j] + b[j] * b[j];
  }
  return lane;
}

// The reflection coefficient of order k and the Levinson update; false (the
// lane stops) when the denominator is 0.
bool Reflect(BurgLane& lane, int k, int m) {
  if (!(lane.den > 0.0)) return lane.active = false;
  std::vector<double>& d = lane.d;
  std::vector<double>& w = lane.w;
  d[k] = 2.0 * lane.num / lane.den;
  lane.xms *= 1.0 - d[k] * d[k];
  for (int i = 1; i <= k - 1; ++i) d[i] = w[i] - d[k] * w[k - i];
  if (k < m)
    for (int i = 1; i <= k; ++i) w[i] = d[i];
  return true;
}

void UpdateLane(BurgLane& lane, int k, int n) {
  double* __restrict f = lane.f.data();
  double* __restrict b = lane.b.data();
  const double wk = lane.w[k];
  double num = 0.0, den = 0.0;
  for (int j = 1; j <= n - k - 1; ++j) {
    f[j] -= wk * b[j];
    b[j] = b[j + 1] - wk * f[j + 1];
    num += f[j] * b[j];
    den += f[j] * f[j] + b[j] * b[j];
  }
  lane.num = num;
  lane.den = den;
}

// Both lanes in one loop: each lane's sums are one long chain of additions,
// and two chains side by side keep the adder busy. Each lane's arithmetic and
// order of terms are those of UpdateLane, so the results are the same bits.
void UpdateLanePair(BurgLane& one, BurgLane& two, int k, int n) {
  double* __restrict f1 = one.f.data();
  double* __restrict b1 = one.b.data();
  double* __restrict f2 = two.f.data();
  double* __restrict b2 = two.b.data();
  const double w1 = one.w[k], w2 = two.w[k];
  double num1 = 0.0, den1 = 0.0, num2 = 0.0, den2 = 0.0;
  for (int j = 1; j <= n - k - 1; ++j) {
    f1[j] -= w1 * b1[j];
    b1[j] = b1[j + 1] - w1 * f1[j + 1];
    num1 += f1[j] * b1[j];
    den1 += f1[j] * f1[j] + b1[j] * b1[j];
    f2[j] -= w2 * b2[j];
    b2[j] = b2[j + 1] - w2 * f2[j + 1];
    num2 += f2[j] * b2[j];
    den2 += f2[j] * f2[j] + b2[j] * b2[j];
  }
  one.num = num1;
  one.den = den1;
  two.num = num2;
  two.den = den2;
}

std::optional<BurgModel> Model(const BurgLane& lane) {
  if (!lane.active || !std::isfinite(lane.xms)) return std::nullopt;
  return BurgModel{std::vector<double>(lane.d.begin() + 1, lane.d.end()), lane.xms};
}

}  // namespace

std::optional<BurgModel> FitBurg(std::span<const double> x, int order) {
  const int n = static_cast<int>(x.size());
  const int m = order;
  if (m < 1 || n < 2) return std::nullopt;
  BurgLane lane = StartLane(x, m);
  for (int k = 1; k <= m; ++k) {
    if (!Reflect(lane, k, m)) return std::nullopt;
    if (k == m) break;
    UpdateLane(lane, k, n);
  }
  return Model(lane);
}

std::array<std::optional<BurgModel>, 2> FitBurgPair(std::span<const double> x, std::span<const double> y,
                                                    int order) {
  const int n = static_cast<int>(x.size());
  const int m = order;
  if (y.size() != x.size() || m < 1 || n < 2) return {FitBurg(x, order), FitBurg(y, order)};
  BurgLane one = StartLane(x, m);
  BurgLane two = StartLane(y, m);
  for (int k = 1; k <= m; ++k) {
    if (one.active) Reflect(one, k, m);
    if (two.active) Reflect(two, k, m);
    if (k == m) break;
    if (one.active && two.active)
      UpdateLanePair(one, two, k, n);
    else if (one.active)
      UpdateLane(one, k, n);
    else if (two.active)
      UpdateLane(two, k, n);
    else
      break;
  }
  return {Model(one), Model(two)};
}

ArFrequencyGrid MakeArFrequencyGrid(int grid_points) {
  ArFrequencyGrid grid;
  const size_t size = static_cast<size_t>(std::max(grid_points, 0)) + 1;
  grid.cos.assign(size, 1.0);
  grid.sin.assign(size, 0.0);
  for (int k = 1; k <= grid_points; ++k) {
    const double theta = 2.0 * std::numbers::pi * (0.5 * k / grid_points);
    grid.cos[static_cast<size_t>(k)] = std::cos(theta);
    grid.sin[static_cast<size_t>(k)] = std::sin(theta);
  }
  return grid;
}

std::vector<double> EvaluateArSpectrum(const BurgModel& model, int grid_points) {
  return EvaluateArSpectrum(model, MakeArFrequencyGrid(grid_points));
}

std::vector<double> EvaluateArSpectrum(const BurgModel& model, const ArFrequencyGrid& grid) {
  const int grid_points = grid.Points();
  std::vector<double> spectrum(static_cast<size_t>(grid_points) + 1, 0.0);
  const size_t m = model.d.size();
  // Each point's rotations are one chain of dependent products; four points
  // side by side keep the multiplier busy. Every point is computed exactly as
  // alone.
  constexpr int kSide = 4;
  int k = 1;
  for (; k + kSide - 1 <= grid_points; k += kSide) {
    double c[kSide], s[kSide], wr[kSide], wi[kSide], sr[kSide], si[kSide];
    for (int t = 0; t < kSide; ++t) {
      c[t] = grid.cos[static_cast<size_t>(k + t)];
      s[t] = grid.sin[static_cast<size_t>(k + t)];
      wr[t] = 1.0;
      wi[t] = 0.0;
      sr[t] = 1.0;
      si[t] = 0.0;
    }
    for (size_t i = 0; i < m; ++i) {
      const double di = model.d[i];
      for (int t = 0; t < kSide; ++t) {
        const double next_wr = wr[t] * c[t] - wi[t] * s[t];
        wi[t] = wi[t] * c[t] + wr[t] * s[t];
        wr[t] = next_wr;
        sr[t] -= di * wr[t];
        si[t] -= di * wi[t];
      }
    }
    for (int t = 0; t < kSide; ++t)
      spectrum[static_cast<size_t>(k + t)] = model.Xms / (sr[t] * sr[t] + si[t] * si[t]);
  }
  for (; k <= grid_points; ++k) {
    const double c = grid.cos[static_cast<size_t>(k)];
    const double s = grid.sin[static_cast<size_t>(k)];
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
