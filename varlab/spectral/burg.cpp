#include "varlab/spectral/burg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>

namespace vx::spectral {
namespace {

// Two series' recursions in the two halves of one vector register: every
// operation acts on each half as the scalar operation would, so each half
// gets the bits of a fit of its own series, in half the instructions.
typedef double Pair __attribute__((vector_size(16)));

// Work vectors 1-based as the recursion is written; entry j holds both series.
struct BurgPairState {
  std::vector<Pair> f, b;
  std::array<std::vector<double>, 2> w, d;
  std::array<double, 2> xms{};
  Pair num{}, den{};  // the sums of the next order
  std::array<bool, 2> active{true, true};
};

BurgPairState Start(std::span<const double> x, std::span<const double> y, int m) {
  const int n = static_cast<int>(x.size());
  BurgPairState st;
  st.f.assign(static_cast<size_t>(n) + 1, Pair{0.0, 0.0});
  st.b.assign(static_cast<size_t>(n) + 1, Pair{0.0, 0.0});
  for (int s = 0; s < 2; ++s) {
    st.w[s].assign(static_cast<size_t>(m) + 1, 0.0);
    st.d[s].assign(static_cast<size_t>(m) + 1, 0.0);
  }
  Pair p{0.0, 0.0};
  for (int j = 0; j < n; ++j) {
    const Pair v{x[static_cast<size_t>(j)], y[static_cast<size_t>(j)]};
    p += v * v;
  }
  st.xms = {p[0] / n, p[1] / n};
  auto at = [&](int j) { return Pair{x[static_cast<size_t>(j) - 1], y[static_cast<size_t>(j) - 1]}; };
  st.f[1] = at(1);
  st.b[static_cast<size_t>(n) - 1] = at(n);
  for (int j = 2; j <= n - 1; ++j) {
    st.f[static_cast<size_t>(j)] = at(j);
    st.b[static_cast<size_t>(j) - 1] = at(j);
  }
  // The sums of an order run over the range the previous order's update has
  // just written, so they are taken in the same pass (same order of terms).
  for (int j = 1; j <= n - 1; ++j) {
    const Pair f = st.f[static_cast<size_t>(j)], b = st.b[static_cast<size_t>(j)];
    st.num += f * b;
    st.den += f * f + b * b;
  }
  return st;
}

// The reflection coefficient of order k and the Levinson update of series
// s; the series stops when its denominator is 0.
void Reflect(BurgPairState& st, int s, int k, int m) {
  if (!(st.den[s] > 0.0)) {
    st.active[static_cast<size_t>(s)] = false;
    // Its half runs on with a zero coefficient, harmlessly.
    st.w[s].assign(st.w[s].size(), 0.0);
    return;
  }
  std::vector<double>& d = st.d[s];
  std::vector<double>& w = st.w[s];
  d[k] = 2.0 * st.num[s] / st.den[s];
  st.xms[s] *= 1.0 - d[k] * d[k];
  for (int i = 1; i <= k - 1; ++i) d[i] = w[i] - d[k] * w[k - i];
  if (k < m)
    for (int i = 1; i <= k; ++i) w[i] = d[i];
}

void Update(BurgPairState& st, int k, int n) {
  Pair* __restrict f = st.f.data();
  Pair* __restrict b = st.b.data();
  const Pair wk{st.w[0][static_cast<size_t>(k)], st.w[1][static_cast<size_t>(k)]};
  Pair num{0.0, 0.0}, den{0.0, 0.0};
  for (int j = 1; j <= n - k - 1; ++j) {
    f[j] -= wk * b[j];
    b[j] = b[j + 1] - wk * f[j + 1];
    num += f[j] * b[j];
    den += f[j] * f[j] + b[j] * b[j];
  }
  st.num = num;
  st.den = den;
}

std::optional<BurgModel> Model(const BurgPairState& st, int s) {
  if (!st.active[static_cast<size_t>(s)] || !std::isfinite(st.xms[static_cast<size_t>(s)])) return std::nullopt;
  return BurgModel{std::vector<double>(st.d[s].begin() + 1, st.d[s].end()), st.xms[static_cast<size_t>(s)]};
}

}  // namespace

std::optional<BurgModel> FitBurg(std::span<const double> x, int order) { return FitBurgPair(x, x, order)[0]; }

std::array<std::optional<BurgModel>, 2> FitBurgPair(std::span<const double> x, std::span<const double> y, int order) {
  const int n = static_cast<int>(x.size());
  const int m = order;
  if (y.size() != x.size()) return {FitBurg(x, order), FitBurg(y, order)};
  if (m < 1 || n < 2) return {};
  BurgPairState st = Start(x, y, m);
  for (int k = 1; k <= m; ++k) {
    for (int s = 0; s < 2; ++s)
      if (st.active[static_cast<size_t>(s)]) Reflect(st, s, k, m);
    if (k == m || (!st.active[0] && !st.active[1])) break;
    Update(st, k, n);
  }
  return {Model(st, 0), Model(st, 1)};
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

const ArFrequencyGrid& SharedArFrequencyGrid(int grid_points) {
  static std::mutex mutex;
  static std::map<int, std::unique_ptr<ArFrequencyGrid>> grids;
  const std::lock_guard lock(mutex);
  std::unique_ptr<ArFrequencyGrid>& grid = grids[grid_points];
  if (!grid) grid = std::make_unique<ArFrequencyGrid>(MakeArFrequencyGrid(grid_points));
  return *grid;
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
      c[t] = grid.cos[static_cast<size_t>(k) + static_cast<size_t>(t)];
      s[t] = grid.sin[static_cast<size_t>(k) + static_cast<size_t>(t)];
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
      spectrum[static_cast<size_t>(k) + static_cast<size_t>(t)] = model.Xms / (sr[t] * sr[t] + si[t] * si[t]);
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
