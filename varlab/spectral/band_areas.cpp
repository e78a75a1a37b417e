/*
 * Integrates spectrum lines over frequency bands, then turns the band areas into absolute and
 * normalized powers, LF/HF balance ratios and chart axis extremes. IntegrateBand runs once per
 * band. Its results feed ComputeBandPowers, whose absolute LF and HF then feed
 * ComputeBalanceRatios.
 */
#include "varlab/spectral/band_areas.h"

#include <algorithm>
#include <cmath>

namespace vx::spectral {

BandArea IntegrateBand(std::span<const double> values, const LineScale& scale, double df, int first, int last,
                       double band_min, double band_max) {
  BandArea band;
  band.enabled = true;
  // Clamped so a band reaching past the last value ends at the last line.
  last = std::min(last, static_cast<int>(values.size()) - 1);
  double previous = 0.0;
  bool started = false;
  int i = first - 1;
  do {
    ++i;
    if (i > last) break;
    const double f = scale.Frequency(i);
    // The upper test matters only for the first line looked at (later lines
    // passed it in the loop condition): a smoothed walk starts at line K,
    // which may lie above a low band.
    if (f >= band_min && f <= band_max) {
      const double v = values[static_cast<size_t>(i)];
      band.points.push_back({f, v});
      if (v > band.largest) {
        band.largest = v;
        band.largest_frequency = f;
      }
      if (v < band.smallest) {
        band.smallest = v;
        band.smallest_frequency = f;
      }
      // The first in-band line only sets previous, and each later one adds a trapezoid. For
      // example, values 2 and 4 with df 0.01 add 0.03.
      if (started) band.area += (previous + v) / 2.0 * df;
      previous = v;
      started = true;
    }
  } while (!(scale.Frequency(i + 1) > band_max));
  return band;
}

BandPowers ComputeBandPowers(const std::array<BandArea, kBandCount>& bands, bool areas_in_nu, double norm,
                             double unit_factor) {
  BandPowers powers;
  const bool nu_defined = norm != 0.0;
  powers.total_normalized = nu_defined ? std::optional<double>(0.0) : std::nullopt;
  for (int b = 0; b < kBandCount; ++b) {
    const BandArea& band = bands[static_cast<size_t>(b)];
    double absolute = 0.0;
    std::optional<double> normalized = nu_defined ? std::optional<double>(0.0) : std::nullopt;
    if (band.enabled) {
      absolute = band.area * (areas_in_nu ? norm : 1.0) * unit_factor;
      // Example: an n.u. area of 0.2 with norm 500 and unit factor 1 gives absolute 100 and
      // normalized 0.2. A disabled band counts as 0 in both totals.
      if (nu_defined) normalized = areas_in_nu ? band.area : band.area / norm;
    }
    powers.absolute[static_cast<size_t>(b)] = absolute;
    powers.normalized[static_cast<size_t>(b)] = normalized;
    powers.total_absolute += absolute;
    if (powers.total_normalized && normalized) *powers.total_normalized += *normalized;
  }
  return powers;
}

BalanceRatios ComputeBalanceRatios(const BandPowers& powers, std::optional<double> mean) {
  BalanceRatios ratios;
  const double lf = powers.absolute[kLf];
  const double hf = powers.absolute[kHf];
  if (hf != 0.0) ratios.lf_hf = lf / hf;
  if (lf + hf != 0.0) {
    ratios.lf_share = lf / (lf + hf);
    ratios.hf_share = hf / (lf + hf);
  }
  // LF 300, HF 100 and mean 800 give LF/HF 3, shares 0.75 and 0.25, and CCV LF of about 2.17 %.
  if (mean && *mean != 0.0) {
    ratios.ccv_lf = std::sqrt(lf) * 100.0 / *mean;
    ratios.ccv_hf = std::sqrt(hf) * 100.0 / *mean;
  }
  return ratios;
}

double AxisExtreme(double value, bool normalized_units, double norm) {
  if (!normalized_units || norm == 0.0) return value;
  // Example: value 1234 with norm 2 is 617 n.u., which rounds to 62 tens and returns 620.
  return std::round(value / (norm * 10.0)) * 10.0;
}

}  // namespace vx::spectral
