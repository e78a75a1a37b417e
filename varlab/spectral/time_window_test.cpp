/*
 * Tests ComputeTimeWindow and its helpers against expectations built outside the code under test:
 * closed-form coefficients, tabulated Bessel values, the Kaiser beta branches and the attenuation
 * clamp. Chebyshev sidelobe levels are measured with a slow direct DFT. The Chebyshev shape is
 * also compared with a direct O(N²) design, and its periodic symmetry, unit centre and gain are
 * checked. A Chebyshev window that is too short must throw with the expected message.
 */
#include "varlab/spectral/time_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <numeric>

#include "varlab/spectral/spectral_errors.h"

namespace vx::spectral {
namespace {

constexpr double kPi = std::numbers::pi;

// Closed forms written independently of the implementation.
TEST(TimeWindow, CoefficientsMatchClosedForms) {
  const int n = 64;
  struct Case {
    TTimeWindow window;
    std::function<double(int)> w;
    double gain;
  };
  // Hann is written as sin²(πi/n), an identity of 0.5 - 0.5cos(2πi/n), so the check does not reuse
  // the same formula. Bartlett is written as its two straight pieces, meeting at i = n/2.
  const Case cases[] = {
      {TTimeWindow::wtHanning, [&](int i) { return std::pow(std::sin(kPi * i / n), 2); }, 2.0},
      {TTimeWindow::wtHamming, [&](int i) { return 0.54 - 0.46 * std::cos(2 * kPi * i / n); }, 1.85185185},
      {TTimeWindow::wtBlackman,
       [&](int i) { return 0.42 - 0.5 * std::cos(2 * kPi * i / n) + 0.08 * std::cos(4 * kPi * i / n); }, 2.38095238},
      {TTimeWindow::wtBartlet, [&](int i) { return i <= n / 2 ? 2.0 * i / n : 2.0 - 2.0 * i / n; }, 2.0},
      {TTimeWindow::wtExponent, [&](int i) { return std::pow(0.01, i / double(n - 1)); }, 2.55832615},
  };
  for (const Case& c : cases) {
    // The attenuation 40 and beta 0 are ignored by every window in this table.
    const WindowShape shape = ComputeTimeWindow(c.window, n, 40, 0);
    ASSERT_EQ(shape.coefficients.size(), size_t(n));
    for (int i = 0; i < n; ++i)
      EXPECT_NEAR(shape.coefficients[i], c.w(i), 1e-12) << WindowTitle(c.window) << " i=" << i;
    // These gains are fixed constants, so agreement within a few ULPs is expected.
    EXPECT_DOUBLE_EQ(shape.gain, c.gain);
  }
}

TEST(TimeWindow, RectangularHasNoWeightsAndUnitGain) {
  const WindowShape shape = ComputeTimeWindow(TTimeWindow::wtRectangular, 128, 40, 0);
  EXPECT_TRUE(shape.coefficients.empty());
  EXPECT_EQ(shape.gain, 1.0);
}

TEST(TimeWindow, ExponentFallsFromOneToOneHundredth) {
  const WindowShape shape = ComputeTimeWindow(TTimeWindow::wtExponent, 100, 40, 0);
  EXPECT_DOUBLE_EQ(shape.coefficients.front(), 1.0);
  // For n = 100, w[99] = exp(99 · ln(0.01)/99), which rounding can leave an ULP away from 0.01;
  // hence the tolerance.
  EXPECT_NEAR(shape.coefficients.back(), 0.01, 1e-15);
}

TEST(TimeWindow, CosineTaperStepsToOneAtTheFlatPart) {
  const int n = 100;  // e = 10: indices 0..9 and 90..99 tapered
  const WindowShape shape = ComputeTimeWindow(TTimeWindow::wtCosineTappered, n, 40, 0);
  EXPECT_NEAR(shape.coefficients[9], 0.5 * (1 - std::cos(2 * kPi * 9 / n)), 1e-15);
  // Exact equality, because the flat part is set to 1.0. The step from w[9] ≈ 0.078 straight to 1
  // shows the taper is not stretched to meet the flat part.
  EXPECT_EQ(shape.coefficients[10], 1.0);
  EXPECT_EQ(shape.coefficients[89], 1.0);
  EXPECT_NEAR(shape.coefficients[90], 0.5 * (1 - std::cos(2 * kPi * 90 / n)), 1e-15);
  const double sum = std::accumulate(shape.coefficients.begin(), shape.coefficients.end(), 0.0);
  // The gain is not a constant here: it is n over the actual coefficient sum.
  EXPECT_DOUBLE_EQ(shape.gain, n / sum);
}

TEST(TimeWindow, KaiserIsI0ProfileAndZeroBetaIsFlat) {
  // I0 against its known values.
  EXPECT_NEAR(BesselI0(0.0), 1.0, 1e-16);
  EXPECT_NEAR(BesselI0(1.0), 1.2660658777520082, 1e-15);
  EXPECT_NEAR(BesselI0(5.0), 27.239871823604442, 1e-12);
  const int n = 33;
  // 40 dB takes the middle branch, and 26.74 is 40 - 13.26; beta comes out near 5.48.
  const double beta = KaiserBeta(40);
  EXPECT_NEAR(beta, 0.76609 * std::pow(26.74, 0.4) + 0.09834 * 26.74, 1e-12);
  const WindowShape shape = ComputeTimeWindow(TTimeWindow::wtKaiser, n, 40, beta);
  // With n = 33 the symmetric centre is (33 - 1)/2 = 16, where r = 0 and the I0 ratio is exactly
  // 1.
  EXPECT_NEAR(shape.coefficients[16], 1.0, 1e-15);  // centre
  EXPECT_NEAR(shape.coefficients[0], 1.0 / BesselI0(beta), 1e-15);
  // Indices 4 and 28 lie equally far from 16, which checks the symmetry.
  EXPECT_NEAR(shape.coefficients[4], shape.coefficients[28], 1e-15);
  // Beta 0 makes every I0 argument 0, so every coefficient is 1/1 and the gain is 33/33. The
  // attenuation 13 is not used by Kaiser.
  const WindowShape flat = ComputeTimeWindow(TTimeWindow::wtKaiser, n, 13, 0.0);
  for (double c : flat.coefficients) EXPECT_DOUBLE_EQ(c, 1.0);
  EXPECT_DOUBLE_EQ(flat.gain, 1.0);
}

TEST(TimeWindow, KaiserBetaBranches) {
  EXPECT_EQ(KaiserBeta(13.0), 0.0);
  EXPECT_NEAR(KaiserBeta(60.0), 0.76609 * std::pow(46.74, 0.4) + 0.09834 * 46.74, 1e-12);
  EXPECT_NEAR(KaiserBeta(100.0), 0.12438 * 106.3, 1e-12);
  EXPECT_EQ(ClampSidelobeAtt(10), 13.0);
  EXPECT_EQ(ClampSidelobeAtt(400), 300.0);
}

// Highest sidelobe of a window's response (dB below the main lobe), from a
// direct DFT on a fine grid.
double HighestSidelobeDb(const std::vector<double>& w) {
  // 8192 frequency bins zero-pad the window so the lobes are sampled finely. Only the first half,
  // up to half the sample rate, is scanned because the response of a real window is mirrored.
  const int grid = 8192;
  std::vector<double> magnitude(grid / 2);
  for (int f = 0; f < grid / 2; ++f) {
    double re = 0, im = 0;
    for (size_t i = 0; i < w.size(); ++i) {
      re += w[i] * std::cos(2 * kPi * f * double(i) / grid);
      im -= w[i] * std::sin(2 * kPi * f * double(i) / grid);
    }
    magnitude[f] = std::hypot(re, im);
  }
  // Walks down the main lobe from bin 1 while the magnitude keeps falling; the first rise marks
  // the first null, and every bin from there on counts as sidelobe.
  int f = 1;
  while (f + 1 < grid / 2 && magnitude[f + 1] < magnitude[f]) ++f;  // first null
  double side = 0;
  for (int g = f; g < grid / 2; ++g) side = std::max(side, magnitude[g]);
  // The level is taken relative to the DC bin, the main-lobe peak of a positive window, so a 40 dB
  // design reads about -40.
  return 20 * std::log10(side / magnitude[0]);
}

TEST(TimeWindow, ChebyshevSidelobesSitNearTheAttenuation) {
  for (double attenuation : {40.0, 80.0}) {
    const WindowShape shape = ComputeTimeWindow(TTimeWindow::wtChebyshev, 65, attenuation, 0);
    EXPECT_NEAR(HighestSidelobeDb(shape.coefficients), -attenuation, 5.0) << attenuation;
  }
}

TEST(TimeWindow, ChebyshevIsSymmetricWithUnitCentre) {
  const int n = 65;
  const WindowShape shape = ComputeTimeWindow(TTimeWindow::wtChebyshev, n, 40, 0);
  // n = 65 is odd, so index 32 is both the symmetric centre and n/2, where the design is
  // normalised to 1.
  EXPECT_NEAR(shape.coefficients[32], 1.0, 1e-12);
  for (int i = 0; i < n; ++i) EXPECT_NEAR(shape.coefficients[i], shape.coefficients[n - 1 - i], 1e-9) << i;
  double sum = 0.0;
  for (double c : shape.coefficients) {
    EXPECT_GT(c, 0.0);
    EXPECT_LE(c, 1.0 + 1e-12);
    sum += c;
  }
  EXPECT_NEAR(shape.gain, n / sum, 1e-12);
}

// The periodic window of an even length: the symmetric window of N + 1
// samples, by the classic cosine sum of its frequency samples (O(N^2)).
std::vector<double> DirectDolphChebyshev(int n, double attenuation) {
  const int m = n + 1;  // odd
  const double order = m - 1;
  // x0 places the Chebyshev polynomial at 10^(A/20) times the ripple at the main-lobe peak: A = 40
  // gives T(x0) = 100.
  const double x0 = std::cosh(std::acosh(std::pow(10.0, attenuation / 20)) / order);
  auto t = [&](double x) {
    // Chebyshev polynomial of degree `order`: cos inside [-1, 1] and cosh outside, where acos is
    // undefined.
    return std::fabs(x) <= 1 ? std::cos(order * std::acos(x)) : std::cosh(order * std::acosh(std::fabs(x)));
  };
  std::vector<double> w(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    double sum = t(x0);
    for (int k = 1; k <= (m - 1) / 2; ++k)
      sum += 2 * t(x0 * std::cos(kPi * k / m)) * std::cos(2 * kPi * k * (i - n / 2.0) / m);
    w[static_cast<size_t>(i)] = sum;
  }
  const double centre = w[static_cast<size_t>(n / 2)];
  for (double& c : w) c /= centre;
  return w;
}

// The true window keeps its end impulse in w[0] alone; the old recursion put
// large values at both w[0] and w[N-2] and a zero at w[N-1].
TEST(TimeWindow, ChebyshevMatchesTheDirectSumAndIsPeriodic) {
  // Even lengths are chosen because there the periodic window differs from the symmetric one.
  for (int n : {64, 512}) {
    const WindowShape shape = ComputeTimeWindow(TTimeWindow::wtChebyshev, n, 40, 0);
    const std::vector<double> direct = DirectDolphChebyshev(n, 40);
    ASSERT_EQ(shape.coefficients.size(), size_t(n));
    for (int i = 0; i < n; ++i) EXPECT_NEAR(shape.coefficients[i], direct[i], 1e-9) << n << " i=" << i;
    // Periodic symmetry about N/2, centre 1.
    EXPECT_DOUBLE_EQ(shape.coefficients[n / 2], 1.0);
    // Pairs i with n - i for i ≥ 1; w[0] has no partner and is left unchecked.
    for (int i = 1; i < n; ++i) EXPECT_NEAR(shape.coefficients[i], shape.coefficients[n - i], 1e-12) << i;
    EXPECT_NEAR(shape.gain, n / std::accumulate(shape.coefficients.begin(), shape.coefficients.end(), 0.0), 1e-12);
  }
}

// An odd length is the symmetric window itself: every sidelobe peaks at -A.
TEST(TimeWindow, ChebyshevSidelobesAreEquirippleAtTheAttenuation) {
  for (int n : {65, 257}) {
    for (double attenuation : {40.0, 60.0}) {
      const WindowShape shape = ComputeTimeWindow(TTimeWindow::wtChebyshev, n, attenuation, 0);
      EXPECT_NEAR(HighestSidelobeDb(shape.coefficients), -attenuation, 0.7) << n << " " << attenuation;
    }
  }
}

TEST(TimeWindow, ChebyshevOfTooFewSamplesIsRefused) {
  try {
    // Four samples is one below the minimum, so the length check throws before any design.
    ComputeTimeWindow(TTimeWindow::wtChebyshev, 4, 40, 0);
    FAIL() << "no exception";
  } catch (const EFloatingPointErr& error) {
    // The text of the thrown error must be exactly kSetTimeWindowText.
    EXPECT_STREQ(error.what(), "AmpltAnalysis.SetTimeWindow");
  }
}

}  // namespace
}  // namespace vx::spectral
