#include "varlab/spectral/chebyshev_window.h"

#include <cmath>
#include <numbers>

#include "varlab/spectral/fft_plan_cache.h"

namespace vx::spectral {
namespace {

// T_order(x) for an even order (T is then even in x).
double ChebyshevPolynomialEven(int order, double x) {
  const double a = std::fabs(x);
  if (a <= 1.0) return std::cos(order * std::acos(a));
  return std::cosh(order * std::acosh(a));
}

}  // namespace

std::vector<double> DolphChebyshevWindow(int length, double attenuation_db) {
  // D, and the centre index: the symmetric window has 2D + 1 samples.
  const int half = length / 2;
  const int order = 2 * half;
  const double ripple = std::pow(10.0, attenuation_db / 20.0);
  const double x0 = std::cosh(std::acosh(ripple) / order);

  int points = 1;
  while (points <= order) points *= 2;
  AlignedDoubles samples(static_cast<size_t>(points));
  AlignedDoubles spectrum(static_cast<size_t>(points + 2));
  for (int m = 0; m < points; ++m)
    samples[static_cast<size_t>(m)] = ChebyshevPolynomialEven(order, x0 * std::cos(std::numbers::pi * m / points));
  ExecuteRealForward(points, samples.data(), spectrum.data());

  // Real part of bin j = P * w(centre +- j); the centre normalises.
  const double centre = spectrum[0];
  std::vector<double> w(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) {
    const int j = std::abs(i - half);
    w[static_cast<size_t>(i)] = spectrum[2 * static_cast<size_t>(j)] / centre;
  }
  return w;
}

}  // namespace vx::spectral
