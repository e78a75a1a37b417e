/*
 * Computes one autoregressive drawing pass for the RRI and blood pressure series. ComputeArPass
 * checks the window, picks n samples and strips each series' mean. It fits both series in one
 * FitBurgPair call and evaluates both spectra on the one shared frequency grid. ComputeChart then
 * turns each spectrum into its n.u. norm, axis extremes, band areas, powers and balance ratios.
 */
#include "varlab/spectral/ar_spectrum.h"

#include <algorithm>
#include <cmath>

#include "common/error.h"

namespace vx::spectral {
namespace {

// Divides each sample by `divisor` (1000 for RRI, 1 for blood pressure), then subtracts the mean
// of the divided values, so the fit sees a zero-mean series.
std::vector<double> ZeroMeanInput(std::span<const float> series, int first, int n, double divisor) {
  std::vector<double> x(static_cast<size_t>(n));
  double sum = 0.0;
  for (int j = 0; j < n; ++j) {
    x[static_cast<size_t>(j)] =
        static_cast<double>(series[static_cast<size_t>(first) + static_cast<size_t>(j)]) / divisor;
    sum += x[static_cast<size_t>(j)];
  }
  const double mean = sum / n;
  for (double& v : x) v -= mean;
  return x;
}

// A missing model, or a spectrum with any non-finite point, yields an unavailable chart whose band
// areas stay default and whose powers come from them.
ArChartResult ComputeChart(std::optional<BurgModel> model, const ArState& state, const ArFrequencyGrid& grid,
                           double value_scale, double unit_factor, std::optional<double> mean) {
  ArChartResult chart;
  const int grid_points = grid.Points();
  chart.model = std::move(model);
  if (chart.model) {
    chart.spectrum = EvaluateArSpectrum(*chart.model, grid);
    for (double& p : chart.spectrum) p *= value_scale;
    const bool finite =
        std::all_of(chart.spectrum.begin(), chart.spectrum.end(), [](double p) { return std::isfinite(p); });
    if (!finite) {
      chart.spectrum.clear();
      chart.model.reset();
    }
  }
  if (!chart.Available()) {
    chart.powers = ComputeBandPowers(chart.bands, false, 0.0, unit_factor);
    return chart;
  }
  // Grid index k maps to k / 5000 Hz, e.g. k = 200 is 0.04 Hz.
  const LineScale scale{1.0, kArDensityLines};  // f_k = k / 5000 Hz
  double above = 0.0;
  for (int k = 1; k <= grid_points; ++k)
    if (scale.Frequency(k) >= state.NuLowFreq) above += chart.spectrum[static_cast<size_t>(k)];
  // Sums P_k from NuLowFreq upwards, times the 0.0002 Hz line width, over 100. A zero sum leaves
  // n.u. unavailable, and the plot then falls back to divisor 1.
  chart.norm = above * kArResolutionHz / 100.0;
  chart.nu_available = chart.norm != 0.0;
  const bool in_nu = state.NormalizedUnits && chart.nu_available;
  chart.divisor = in_nu ? chart.norm : 1.0;

  std::vector<double> plotted(chart.spectrum.size(), 0.0);
  for (int k = 1; k <= grid_points; ++k)
    plotted[static_cast<size_t>(k)] = chart.spectrum[static_cast<size_t>(k)] / chart.divisor;
  // Skips the unused entry 0. The extremes come from the unscaled spectrum and are converted by
  // AxisExtreme.
  const auto [lo, hi] = std::minmax_element(chart.spectrum.begin() + 1, chart.spectrum.end());
  chart.plotted_max = AxisExtreme(*hi, in_nu, chart.norm);
  chart.plotted_min = AxisExtreme(*lo, in_nu, chart.norm);

  // Only enabled bands are integrated, over grid indices 1..M of the plotted (possibly n.u.)
  // values.
  for (int b = 0; b < kBandCount; ++b) {
    if (!state.Bands.BandEnabled[static_cast<size_t>(b)]) continue;
    chart.bands[static_cast<size_t>(b)] =
        IntegrateBand(plotted, scale, kArResolutionHz, 1, grid_points, state.Bands.BandMin[static_cast<size_t>(b)],
                      state.Bands.BandMax[static_cast<size_t>(b)]);
  }
  chart.powers = ComputeBandPowers(chart.bands, in_nu, chart.norm, unit_factor);
  chart.ratios = ComputeBalanceRatios(chart.powers, mean);
  return chart;
}

}  // namespace

std::optional<double> ArChartResult::Plotted(int k) const {
  if (!Available() || k < 0 || static_cast<size_t>(k) >= spectrum.size()) return std::nullopt;
  return spectrum[static_cast<size_t>(k)] / divisor;
}

// Doubles n while the count still holds 2n. For 1000 this stops at 512, because 1000 / 1024 is 0.
int ArLength(int win_sample_count) {
  if (win_sample_count < 1) return 0;
  int n = 1;
  while (win_sample_count / (n * 2) >= 1) n *= 2;
  return n;
}

// With a 0.1 s step, 0.5 / 0.1 rounds to 5, giving 25000 points. Steps above 1 s round to 0, which
// is clamped to 1, giving 5000.
int ArGridPoints(double sample_step_s) {
  const long whole = std::lround(0.5 / sample_step_s);
  return static_cast<int>(std::max(1L, whole)) * kArDensityLines;
}

ArPassResult ComputeArPass(std::span<const float> samp_rri, std::span<const float> samp_bp, int win_first_sample,
                           int win_sample_count, double sample_step_s, const ArState& state,
                           std::optional<double> rri_mean, std::optional<double> bp_mean) {
  const int n = ArLength(win_sample_count);
  // The shorter series bounds both, so the two channels always read the same index range.
  const size_t available = std::min(samp_rri.size(), samp_bp.size());
  if (n < 1 || win_first_sample < 0 || !(sample_step_s > 0) || static_cast<size_t>(n) > available ||
      static_cast<size_t>(win_first_sample) >= available)
    throw VxError("The analysis window lies outside the record.");
  ArPassResult result;
  result.ArLength = n;
  result.ModelOrder = state.ModelOrder;
  result.GridPoints = ArGridPoints(sample_step_s);
  result.SampleStep = sample_step_s;
  // The samples after WinFirstSample; a range that would pass the end of the
  // record is moved back to end at its last sample.
  int first = win_first_sample + 1;
  // For example, WinFirstSample 0 with n = 1024 and 1024 samples would end one past the record, so
  // first becomes 0.
  if (static_cast<size_t>(first) + static_cast<size_t>(n) > available) first = static_cast<int>(available) - n;
  result.FirstSampleUsed = first;

  // In the millisecond edition RRI powers are scaled by 1e6 here and unit_factor is 1. Otherwise
  // the spectrum is left unscaled and unit_factor is 1e6.
  const double rri_scale = state.MillisecondEdition ? 1e6 : 1.0;
  auto [rri_model, bp_model] =
      FitBurgPair(ZeroMeanInput(samp_rri, first, n, 1000.0), ZeroMeanInput(samp_bp, first, n, 1.0), state.ModelOrder);
  const ArFrequencyGrid& grid = SharedArFrequencyGrid(result.GridPoints);
  result.rri = ComputeChart(std::move(rri_model), state, grid, rri_scale, 1e6 / rri_scale, rri_mean);
  result.bp = ComputeChart(std::move(bp_model), state, grid, 1.0, 1.0, bp_mean);
  return result;
}

}  // namespace vx::spectral
