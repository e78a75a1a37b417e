/*
 * Tests the autoregressive pass and its Burg fit against seeded Gaussian noise and synthetic
 * tones. The checks cover the length and grid-size rules, known AR(1) and AR(2) results, and the
 * flat white-noise spectrum. They also check that the pair fit matches two single fits bit for bit
 * and that the spectrum matches a plain rotation everywhere. Finally they cover sample placement,
 * the n.u. norm, band dominance and a constant channel.
 */
#include "varlab/spectral/ar_spectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "varlab/spectral/spectral_test_support.h"

namespace vx::spectral {
namespace {

constexpr double kPi = std::numbers::pi;

// Gaussian white noise from a fixed seed (Box-Muller over mt19937, so the
// numbers do not depend on the library's distributions).
std::vector<double> WhiteNoise(int n, double sigma, unsigned seed) {
  std::mt19937 random(seed);
  // Adding 0.5 before dividing by 2^32 keeps the value strictly inside (0, 1), so the log in
  // Box-Muller stays finite.
  auto uniform = [&] { return (random() + 0.5) / 4294967296.0; };
  std::vector<double> e(static_cast<size_t>(n));
  for (double& v : e) v = sigma * std::sqrt(-2 * std::log(uniform())) * std::cos(2 * kPi * uniform());
  return e;
}

TEST(ArSpectrum, LengthIsTheLargestPowerOfTwoNotAbove) {
  EXPECT_EQ(ArLength(1000), 512);
  EXPECT_EQ(ArLength(1023), 512);
  EXPECT_EQ(ArLength(1024), 1024);
  EXPECT_EQ(ArLength(1), 1);
  EXPECT_EQ(ArLength(0), 0);
  // 0.5 / 0.1 = 5 half-lines times 5000 density lines.
  EXPECT_EQ(ArGridPoints(0.1), 25000);
  EXPECT_EQ(ArGridPoints(0.5), 5000);
}

TEST(Burg, OrderOneIsTheLagOneReflectionCoefficient) {
  const std::vector<double> x = {0.3, -1.2, 0.8, 0.5, -0.4, 1.1, -0.9, 0.2};
  double num = 0, den = 0;
  // Burg's first reflection coefficient is 2 times the sum of x_j x_(j+1), divided by the sum of
  // x_j^2 + x_(j+1)^2.
  for (size_t j = 0; j + 1 < x.size(); ++j) {
    num += x[j] * x[j + 1];
    den += x[j] * x[j] + x[j + 1] * x[j + 1];
  }
  const auto model = FitBurg(x, 1);
  ASSERT_TRUE(model);
  EXPECT_NEAR(model->d[0], 2 * num / den, 1e-15);
  double p = 0;
  for (double v : x) p += v * v;
  // The order-1 error power is the mean square of x times (1 - d0^2).
  EXPECT_NEAR(model->Xms, p / x.size() * (1 - model->d[0] * model->d[0]), 1e-15);
}

TEST(Burg, RecoversAKnownAr2ProcessAndItsPeak) {
  // x_t = 1.2 x_(t-1) - 0.7 x_(t-2) + e_t: a resonance at
  // cos(theta) = a1 (a2 - 1) / (4 a2).
  const double a1 = 1.2, a2 = -0.7;
  const int n = 8192;
  const std::vector<double> e = WhiteNoise(n + 100, 1.0, 11);
  std::vector<double> x(e.size(), 0.0);
  for (size_t t = 2; t < x.size(); ++t) x[t] = a1 * x[t - 1] + a2 * x[t - 2] + e[t];
  // The recursion starts from zeros, so the first 100 samples are discarded before the process is
  // treated as stationary.
  x.erase(x.begin(), x.begin() + 100);  // drop the start-up
  double mean = 0;
  for (double v : x) mean += v / n;
  for (double& v : x) v -= mean;
  const auto model = FitBurg(x, 2);
  ASSERT_TRUE(model);
  EXPECT_NEAR(model->d[0], a1, 0.03);
  EXPECT_NEAR(model->d[1], a2, 0.03);
  EXPECT_NEAR(model->Xms, 1.0, 0.05);

  // Here cos(theta) = 1.2 * (-1.7) / (-2.8) ≈ 0.729, so the peak lies near 0.12 cycles per sample.
  const double peak_nu = std::acos(a1 * (a2 - 1) / (4 * a2)) / (2 * kPi);
  const int grid = 25000;
  const std::vector<double> exact = EvaluateArSpectrum(BurgModel{{a1, a2}, 1.0}, grid);
  const auto exact_peak = std::max_element(exact.begin() + 1, exact.end()) - exact.begin();
  // Index k stands for nu = 0.5 k / grid, so the exact model's peak must fall within half a grid
  // line.
  EXPECT_NEAR(0.5 * exact_peak / grid, peak_nu, 0.5 / grid);
  const std::vector<double> fitted = EvaluateArSpectrum(*model, grid);
  const auto fitted_peak = std::max_element(fitted.begin() + 1, fitted.end()) - fitted.begin();
  EXPECT_NEAR(0.5 * fitted_peak / grid, peak_nu, 0.005);
}

TEST(Burg, WhiteNoiseGivesAFlatSpectrumAtXms) {
  const std::vector<double> x = WhiteNoise(8192, 2.0, 5);
  const auto model = FitBurg(x, 8);
  ASSERT_TRUE(model);
  EXPECT_NEAR(model->Xms, 4.0, 0.2);
  const std::vector<double> p = EvaluateArSpectrum(*model, 5000);
  // Every 97th point is sampled. White noise of sigma 2 has variance 4, and its spectrum should
  // sit flat at Xms within 15 %.
  for (int k = 1; k <= 5000; k += 97) EXPECT_NEAR(p[k] / model->Xms, 1.0, 0.15) << k;
}

TEST(Burg, ConstantInputOrOrderNotBelowLengthIsUnavailable) {
  // An all-zero series and an order equal to the length both give no model.
  EXPECT_FALSE(FitBurg(std::vector<double>(64, 0.0), 4));
  EXPECT_FALSE(FitBurg(std::vector<double>{1.0, -1.0, 0.5}, 3));
}

// The pair fit is FitBurg twice, to the bit, also when one series stops early
// (a constant one) and for orders near the length.
TEST(Burg, PairFitEqualsTwoSingleFits) {
  const std::vector<double> noise = WhiteNoise(1000, 1.0, 7);
  std::vector<double> tone;
  for (int i = 0; i < 1000; ++i) tone.push_back(std::sin(0.3 * i) + 0.1 * noise[(i * 7) % 1000]);
  const std::vector<double> flat(1000, 0.0);
  const struct {
    const std::vector<double>& x;
    const std::vector<double>& y;
    int order;
  } cases[] = {{noise, tone, 30}, {tone, flat, 12}, {flat, noise, 12}, {noise, tone, 1}};
  for (const auto& c : cases) {
    const auto pair = FitBurgPair(c.x, c.y, c.order);
    for (int s = 0; s < 2; ++s) {
      const auto single = FitBurg(s == 0 ? c.x : c.y, c.order);
      ASSERT_EQ(pair[s].has_value(), single.has_value()) << c.order;
      if (!single) continue;
      EXPECT_EQ(pair[s]->Xms, single->Xms);
      EXPECT_EQ(pair[s]->d, single->d);
    }
  }
}

// The spectrum's points are evaluated four at a time and the rest alone: a
// grid of 4k + 3 points must equal the one-point rotation everywhere.
TEST(Burg, SpectrumEqualsTheRotationAtEveryPoint) {
  const auto model = FitBurg(WhiteNoise(2048, 1.0, 9), 20);
  ASSERT_TRUE(model);
  const int grid = 403;
  const std::vector<double> p = EvaluateArSpectrum(*model, grid);
  for (int k = 1; k <= grid; ++k) {
    const double theta = 2.0 * kPi * (0.5 * k / grid);
    // Builds the polynomial term by term, rotating w by theta each step. EXPECT_EQ then demands
    // bit equality with the four-at-a-time evaluation.
    double wr = 1.0, wi = 0.0, sr = 1.0, si = 0.0;
    for (double d : model->d) {
      const double next = wr * std::cos(theta) - wi * std::sin(theta);
      wi = wi * std::cos(theta) + wr * std::sin(theta);
      wr = next;
      sr -= d * wr;
      si -= d * wi;
    }
    EXPECT_EQ(p[k], model->Xms / (sr * sr + si * si)) << k;
  }
}

// A tone in white noise (a pure tone would give a line narrower than the grid).
std::vector<float> Tone(int count, double base, double amp, double hz, double step) {
  // The noise sigma is 0.2 times the amplitude, enough to widen the line past one grid step.
  const std::vector<double> noise = WhiteNoise(count, 0.2 * amp, 3);
  std::vector<float> s;
  for (int i = 0; i < count; ++i)
    s.push_back(static_cast<float>(base + amp * std::sin(2 * kPi * hz * i * step) + noise[i]));
  return s;
}

TEST(ArSpectrum, PassTakesTheSamplesAfterTheFirstAndStaysInsideTheRecord) {
  const std::vector<float> rri = Tone(1024, 800, 20, 0.25, 0.1);
  const std::vector<float> bp = Tone(1024, 120, 4, 0.1, 0.1);
  ArState state;
  state.ModelOrder = 12;
  state.Bands = test_support::StandardBands();
  state.NuLowFreq = 0.04;
  const ArPassResult inner = ComputeArPass(rri, bp, 10, 1000, 0.1, state, 800.0, 120.0);
  EXPECT_EQ(inner.ArLength, 512);
  // WinFirstSample 10 plus one gives 11, and 11 + 512 stays within the 1024 samples.
  EXPECT_EQ(inner.FirstSampleUsed, 11);
  EXPECT_EQ(inner.GridPoints, 25000);
  // The whole record: n = 1024 from sample 1 would pass the end; moved back.
  const ArPassResult whole = ComputeArPass(rri, bp, 0, 1024, 0.1, state, 800.0, 120.0);
  // Starting at 1 with n = 1024 would need index 1024, so the range is moved back to start at 0.
  EXPECT_EQ(whole.FirstSampleUsed, 0);
  ASSERT_TRUE(whole.rri.Available());
  // The n.u. divisor sums the points from 0.04 Hz (k = 200) upwards.
  double sum = 0;
  // 0.04 Hz times 5000 lines per Hz gives k = 200.
  for (int k = 200; k <= 25000; ++k) sum += whole.rri.spectrum[k];
  EXPECT_NEAR(whole.rri.norm, sum * 0.0002 / 100, 1e-12 * sum);
  // The RRI tone at 0.25 Hz dominates HF.
  const auto peak =
      std::max_element(whole.rri.spectrum.begin() + 1, whole.rri.spectrum.end()) - whole.rri.spectrum.begin();
  // The peak index divided by 5000 gives its frequency in Hz.
  EXPECT_NEAR(peak / 5000.0, 0.25, 0.01);
  EXPECT_GT(whole.rri.powers.absolute[kHf], whole.rri.powers.absolute[kLf]);
  // The pressure tone at 0.1 Hz lies in LF, so LF must outweigh HF there.
  EXPECT_GT(whole.bp.powers.absolute[kLf], whole.bp.powers.absolute[kHf]);
}

TEST(ArSpectrum, ConstantChannelIsUnavailableWithoutHarmingTheOther) {
  const std::vector<float> rri = Tone(600, 800, 20, 0.25, 0.1);
  const std::vector<float> flat(600, 120.0f);
  ArState state;
  state.Bands = test_support::StandardBands();
  // The flat pressure series has zero variance after its mean is removed, so only that channel
  // loses its fit.
  const ArPassResult result = ComputeArPass(rri, flat, 0, 600, 0.1, state, 800.0, 120.0);
  EXPECT_TRUE(result.rri.Available());
  EXPECT_FALSE(result.bp.Available());
  EXPECT_FALSE(result.bp.Plotted(10).has_value());
  EXPECT_EQ(result.bp.powers.total_absolute, 0.0);
  EXPECT_FALSE(result.bp.ratios.lf_hf.has_value());
}

}  // namespace
}  // namespace vx::spectral
