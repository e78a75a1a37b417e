// Time window coefficients: cosine sums, triangle, exponential decay, a Hann
// taper over the outer tenths, Kaiser (I0 power series) and Dolph-Chebyshev
// (chebyshev_window.h). Periodic form throughout.
#include "varlab/spectral/time_window.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "varlab/spectral/chebyshev_window.h"
#include "varlab/spectral/spectral_errors.h"

namespace vx::spectral {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Chebyshev windows shorter than this are refused before any design is attempted.
constexpr int kMinChebyshevLength = 5;

// Periodic cosine sum a0 - a1 cos(2πi/n) + a2 cos(4πi/n). Dividing by n, not n - 1, leaves w[0] as
// the only edge sample. With a0 = a1 = 0.5, a2 = 0 and n = 64 this gives w[0] = 0 and w[32] = 1.
std::vector<double> CosineSum(int n, double a0, double a1, double a2) {
  std::vector<double> w(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double phase = kTwoPi * i / n;
    w[i] = a0 - a1 * std::cos(phase) + a2 * std::cos(2.0 * phase);
  }
  return w;
}

// Coherent-gain correction N / Σw: a window summing to half its length, as the periodic Hann does,
// gets 2. A zero sum gives infinity, which the finiteness check in ComputeTimeWindow refuses.
double GainFromSum(const std::vector<double>& w) {
  double sum = 0.0;
  for (double c : w) sum += c;
  return static_cast<double>(w.size()) / sum;
}

std::vector<double> CosineTapered(int n) {
  std::vector<double> w(static_cast<size_t>(n), 1.0);
  // The taper covers a tenth of n, rounded: n = 100 gives 10 samples at each end, while n = 4
  // rounds to 0 and leaves the window flat.
  const int edge = static_cast<int>(std::lround(n / 10.0));
  // The taper is the Hann curve of the whole length, evaluated at each
  // coefficient's own index, so it jumps to 1 at the flat part.
  for (int i = 0; i < edge && i < n; ++i) w[i] = 0.5 * (1.0 - std::cos(kTwoPi * i / n));
  // The tail uses the same curve: for n = 100, w[90] = 0.5(1 - cos(1.8π)) ≈ 0.095, rising towards
  // w[99].
  for (int i = std::max(0, n - edge); i < n; ++i) w[i] = 0.5 * (1.0 - std::cos(kTwoPi * i / n));
  return w;
}

// Built symmetric about (n - 1)/2: r runs from -1 at i = 0 to +1 at i = n - 1, so both ends equal
// 1/I0(beta) and the centre is 1. For n = 1 the centre is 0, r is taken as 0 and the single
// coefficient is 1.
std::vector<double> Kaiser(int n, double beta) {
  std::vector<double> w(static_cast<size_t>(n));
  const double centre = (n - 1) / 2.0;
  const double i0_beta = BesselI0(beta);
  for (int i = 0; i < n; ++i) {
    const double r = centre > 0 ? (i - centre) / centre : 0.0;
    // The max keeps rounding from producing a negative radicand at the ends, where r*r can come
    // out just above 1.
    w[i] = BesselI0(beta * std::sqrt(std::max(0.0, 1.0 - r * r))) / i0_beta;
  }
  return w;
}

// Both spectra of a form use the same window, and a form switches between
// windows often: the last Chebyshev shape of each thread is kept.
const std::vector<double>& CachedChebyshev(int n, double attenuation_db) {
  struct Last {
    int n = 0;
    double attenuation_db = 0.0;
    std::vector<double> w;
  };
  // There is one entry per thread, so concurrent computations neither share it nor need a lock.
  // The returned reference stays valid until the same thread asks for a different n or
  // attenuation.
  thread_local Last last;
  // Exact comparison works because the caller clamps the attenuation first, so the same setting
  // yields the same double each time.
  if (last.n != n || last.attenuation_db != attenuation_db)
    last = {n, attenuation_db, DolphChebyshevWindow(n, attenuation_db)};
  return last.w;
}

}  // namespace

double ClampSidelobeAtt(double attenuation_db) {
  return std::clamp(attenuation_db, kMinSidelobeAttDb, kMaxSidelobeAttDb);
}

double KaiserBeta(double attenuation_db) {
  const double a = attenuation_db;
  if (a < 13.26) return 0.0;
  if (a <= 60.0) return 0.76609 * std::pow(a - 13.26, 0.4) + 0.09834 * (a - 13.26);
  return 0.12438 * (a + 6.3);
}

// Each step multiplies by x²/k² with k = 2, 4, …, which is (x/2)²/m², so the m-th term is
// (x/2)^(2m)/(m!)². For x = 0 the first term is 0 and the loop stops after one pass with a sum of
// 1.
double BesselI0(double x) {
  double sum = 1.0;
  double term = 1.0;
  double k = 0.0;
  const double x2 = x * x;
  do {
    k += 2.0;
    term *= x2 / (k * k);
    sum += term;
  } while (term > 2e-16 * sum);
  return sum;
}

WindowShape ComputeTimeWindow(TTimeWindow window, int length, double sidelobe_att_db, double kaiser_beta) {
  WindowShape shape;
  const int n = length;
  // Rectangular windows and non-positive lengths return the default shape, with no coefficients
  // and a gain of 1.
  if (n <= 0 || window == TTimeWindow::wtRectangular) return shape;
  switch (window) {
    case TTimeWindow::wtRectangular: break;
    case TTimeWindow::wtHanning: shape = {CosineSum(n, 0.5, 0.5, 0.0), 2.0}; break;
    case TTimeWindow::wtHamming: shape = {CosineSum(n, 0.54, 0.46, 0.0), 1.85185185}; break;
    case TTimeWindow::wtFlatTop: shape = {CosineSum(n, 0.2810639, 0.5208972, 0.1980399), 3.55790978}; break;
    case TTimeWindow::wtBartlet: {
      std::vector<double> w(static_cast<size_t>(n));
      // A triangle peaking at i = n/2. For n = 8 it gives 0, 0.25, 0.5, 0.75, 1, 0.75, 0.5, 0.25,
      // with w[0] as the only zero.
      for (int i = 0; i < n; ++i) w[i] = 1.0 - std::fabs((2.0 * i - n) / n);
      shape = {std::move(w), 2.0};
      break;
    }
    case TTimeWindow::wtBlackman: shape = {CosineSum(n, 0.42, 0.5, 0.08), 2.38095238}; break;
    case TTimeWindow::wtBlackmanHarris: shape = {CosineSum(n, 0.42323, 0.49755, 0.07922), 2.362782}; break;
    case TTimeWindow::wtBlackmanExact: shape = {CosineSum(n, 0.42659071, 0.49656062, 0.07684867), 2.344168}; break;
    case TTimeWindow::wtCosineTappered:
      shape.coefficients = CosineTapered(n);
      shape.gain = GainFromSum(shape.coefficients);
      break;
    case TTimeWindow::wtKaiser:
      shape.coefficients = Kaiser(n, kaiser_beta);
      shape.gain = GainFromSum(shape.coefficients);
      break;
    case TTimeWindow::wtChebyshev:
      // Too short for an equiripple design: refused like a shape that is not finite.
      if (n < kMinChebyshevLength) throw EFloatingPointErr(kSetTimeWindowText);
      // The cached vector is copied into the shape, so a later refill of the cache cannot change
      // it.
      shape.coefficients = CachedChebyshev(n, ClampSidelobeAtt(sidelobe_att_db));
      shape.gain = GainFromSum(shape.coefficients);
      break;
    case TTimeWindow::wtExponent: {
      std::vector<double> w(static_cast<size_t>(n));
      // The decay is chosen so the last coefficient is exactly exp(ln 0.01) = 0.01 of the first.
      // For n = 1 the rate is 0, which avoids dividing by zero and yields a single 1.
      const double rate = n > 1 ? std::log(0.01) / (n - 1) : 0.0;
      for (int i = 0; i < n; ++i) w[i] = std::exp(i * rate);
      shape = {std::move(w), 2.55832615};
      break;
    }
  }
  // Checked after every branch, so NaN or infinity from any shape, an infinite gain from a zero
  // sum included, raises the same EFloatingPointErr.
  const bool finite = std::isfinite(shape.gain) && std::all_of(shape.coefficients.begin(), shape.coefficients.end(),
                                                               [](double c) { return std::isfinite(c); });
  if (!finite) throw EFloatingPointErr(kSetTimeWindowText);
  return shape;
}

std::string_view WindowTitle(TTimeWindow window) {
  switch (window) {
    case TTimeWindow::wtRectangular: return "Rectangular";
    case TTimeWindow::wtHanning: return "Hanning";
    case TTimeWindow::wtHamming: return "Hamming";
    case TTimeWindow::wtFlatTop: return "FlatTop";
    case TTimeWindow::wtBartlet: return "Bartlet";
    case TTimeWindow::wtBlackman: return "Blackman";
    case TTimeWindow::wtBlackmanHarris: return "Blackman Harris";
    case TTimeWindow::wtBlackmanExact: return "Blackman Exact";
    case TTimeWindow::wtCosineTappered: return "Cosine Tappered";
    case TTimeWindow::wtKaiser: return "Kaiser";
    case TTimeWindow::wtChebyshev: return "Chebyshev";
    case TTimeWindow::wtExponent: return "Exponent";
  }
  // Reached only for a value outside the enumerators, such as one cast from an integer.
  return "";
}

}  // namespace vx::spectral
