/*
 * Turns the resampled RRI and blood pressure series into the form's two spectra and everything
 * derived from them. LoadSamples checks the window, fixes N and the sampling on both spectrum
 * points, and scales the first N samples into their time signals. LoadBpSamples refills only the
 * pressure point at the stored offset. DrawingPass, which needs a prior successful LoadSamples,
 * runs both analyses and passes each spectrum through DeriveChart, which normalises it, smooths
 * it, integrates the enabled bands and derives powers and ratios.
 */
#include "varlab/spectral/fft_spectrum.h"

#include <algorithm>
#include <string>

#include "common/error.h"

namespace vx::spectral {
namespace {

// Any kind other than 1 or 2, including out-of-range values, yields a power spectrum.
TSpectrumType TypeFromKind(int spectrum_kind) {
  switch (spectrum_kind) {
    case 1: return TSpectrumType::stAmplt;
    case 2: return TSpectrumType::stRMS;
    default: return TSpectrumType::stPower;
  }
}

// Everything one chart derives from its analysed spectrum.
FftChartResult DeriveChart(const TSpectrum& spectrum, const FftState& state, double unit_factor,
                           std::optional<double> mean) {
  FftChartResult chart;
  const int lines = spectrum.Length();
  const LineScale scale{spectrum.Span(), lines};
  // For example, a span of 5 Hz over 256 lines gives df = 0.01953125 Hz.
  const double df = spectrum.Span() / lines;
  chart.spectrum.assign(spectrum.Values(), spectrum.Values() + lines);

  double above = 0.0;
  // Only lines strictly above NuLowFreq count, so after dividing by SpectrumNorm the area above
  // that limit is 100.
  for (int i = 0; i < lines; ++i)
    if (scale.Frequency(i) > state.NuLowFreq) above += chart.spectrum[static_cast<size_t>(i)];
  chart.SpectrumNorm = above * df / 100.0;
  // The comparison is exact: a constant signal gives 0, and the chart stays in absolute units even
  // when NormalizedUnits is set.
  chart.nu_available = chart.SpectrumNorm != 0.0;
  const bool in_nu = state.NormalizedUnits && chart.nu_available;
  chart.divisor = in_nu ? chart.SpectrumNorm : 1.0;

  chart.plotted.resize(chart.spectrum.size());
  for (size_t i = 0; i < chart.spectrum.size(); ++i) chart.plotted[i] = chart.spectrum[i] / chart.divisor;
  // minmax_element on an empty range returns end, which must not be dereferenced.
  if (lines > 0) {
    const auto [lo, hi] = std::minmax_element(chart.spectrum.begin(), chart.spectrum.end());
    chart.plotted_max = AxisExtreme(*hi, in_nu, chart.SpectrumNorm);
    chart.plotted_min = AxisExtreme(*lo, in_nu, chart.SpectrumNorm);
  }

  // When 2K >= L, smoothed_last falls below smoothed_first and the smoothed source covers no
  // lines.
  const int k = std::clamp(state.SmoothIndex, 1, 100);
  chart.smoothed = SmoothSpectrum(chart.plotted, k);
  chart.smoothed_first = k;
  chart.smoothed_last = lines - 1 - k;

  // With AreaSource 1, bands integrate the smoothed values, restricted to the lines where
  // smoothing is defined.
  const bool smoothed_source = state.AreaSource == 1;
  const std::span<const double> source = smoothed_source ? chart.smoothed : chart.plotted;
  const int first = smoothed_source ? chart.smoothed_first : 0;
  const int last = smoothed_source ? chart.smoothed_last : lines - 1;
  for (int b = 0; b < kBandCount; ++b) {
    // A disabled band keeps its default BandArea.
    if (!state.Bands.BandEnabled[static_cast<size_t>(b)]) continue;
    chart.bands[static_cast<size_t>(b)] =
        IntegrateBand(source, scale, df, first, last, state.Bands.BandMin[static_cast<size_t>(b)],
                      state.Bands.BandMax[static_cast<size_t>(b)]);
  }
  chart.powers = ComputeBandPowers(chart.bands, in_nu, chart.SpectrumNorm, unit_factor);
  chart.ratios = ComputeBalanceRatios(chart.powers, mean);
  return chart;
}

}  // namespace

TTimeWindow WindowFromIndex(int window_index) {
  static constexpr TTimeWindow kTable[] = {
      TTimeWindow::wtRectangular, TTimeWindow::wtHanning,        TTimeWindow::wtHamming,
      TTimeWindow::wtFlatTop,     TTimeWindow::wtBartlet,        TTimeWindow::wtBlackman,
      TTimeWindow::wtExponent,    TTimeWindow::wtBlackmanExact,  TTimeWindow::wtBlackmanHarris,
      TTimeWindow::wtChebyshev,   TTimeWindow::wtCosineTappered, TTimeWindow::wtKaiser};
  // Out-of-range indices pick the first or last window rather than reading past the table.
  return kTable[std::clamp(window_index, 0, 11)];
}

int FftLength(int win_sample_count) {
  // Integer halving: 600 gives 300 and N = 512, 1025 gives 512 and N = 512, and a count below 2
  // gives 0.
  const int half = win_sample_count / 2;
  if (half < 1) return 0;
  int n = 1;
  while (n < half) n *= 2;
  return n;
}

std::vector<double> SmoothSpectrum(std::span<const double> values, int k) {
  const int lines = static_cast<int>(values.size());
  std::vector<double> smoothed(values.size(), 0.0);
  // Lines closer than k to either end stay 0. With k = 1 the weights are 0, 1, 0, so each value is
  // returned unchanged.
  for (int i = k; i <= lines - 1 - k; ++i) {
    double sum = 0.0;
    double weights = 0.0;
    for (int j = i - k; j <= i + k; ++j) {
      // The outermost taps j = i ± k get weight 0. For k = 2 the weights are 0, 1/2, 1, 1/2, 0,
      // summing to 2.
      const double w = static_cast<double>(k - std::abs(i - j)) / k;
      sum += w * values[static_cast<size_t>(j)];
      weights += w;
    }
    smoothed[static_cast<size_t>(i)] = sum / weights;
  }
  return smoothed;
}

FftSpectrumEngine::FftSpectrumEngine() {
  FFTAnalysis1.SetMPoint(&SpectrumPoint1);
  FFTAnalysis2.SetMPoint(&SpectrumPoint2);
}

void FftSpectrumEngine::LoadSamples(std::span<const float> samp_rri, std::span<const float> samp_bp,
                                    int win_first_sample, int win_sample_count, double sample_step_s,
                                    bool millisecond_edition) {
  const int n = spectral::FftLength(win_sample_count);
  // Writing the step test as !(x > 0) also rejects NaN.
  if (n < 1 || win_first_sample < 0 || !(sample_step_s > 0))
    throw VxError("The analysis window is too short for a spectrum.");
  // The end is computed in size_t so that offset + N cannot overflow int. It is checked before any
  // member changes, so a refused window leaves the previous load intact.
  const size_t end = static_cast<size_t>(win_first_sample) + static_cast<size_t>(n);
  if (end > samp_rri.size() || end > samp_bp.size()) throw VxError("The analysis window lies outside the record.");
  fft_length_ = n;
  win_first_sample_ = win_first_sample;
  sample_step_ = sample_step_s;
  for (TSpectrumPoint* point : {&SpectrumPoint1, &SpectrumPoint2}) {
    point->SetLength(n);
    // The point takes the total duration, e.g. 512 * 0.1 s = 51.2 s, not the sample interval.
    point->SetSampleTime(n * sample_step_s);
  }
  const double u = millisecond_edition ? 1000.0 : 1.0;
  double* rri = SpectrumPoint1.TimeSignal().Samples();
  for (int k = 0; k < n; ++k)
    rri[k] = static_cast<double>(samp_rri[static_cast<size_t>(win_first_sample) + static_cast<size_t>(k)]) * u / 100.0;
  LoadBpSamples(samp_bp);
}

void FftSpectrumEngine::LoadBpSamples(std::span<const float> samp_bp) {
  const int n = fft_length_;
  if (static_cast<size_t>(win_first_sample_) + static_cast<size_t>(n) > samp_bp.size())
    throw VxError("The analysis window lies outside the record.");
  double* bp = SpectrumPoint2.TimeSignal().Samples();
  for (int k = 0; k < n; ++k)
    bp[k] = static_cast<double>(samp_bp[static_cast<size_t>(win_first_sample_) + static_cast<size_t>(k)]) / 0.1;
}

FftPassResult FftSpectrumEngine::DrawingPass(const FftState& state, std::optional<double> rri_mean,
                                             std::optional<double> bp_mean) {
  // fft_length_ stays 0 until a LoadSamples call succeeds.
  if (fft_length_ == 0) throw VxError("No samples loaded for the spectrum.");
  for (TFFTAnalysis* analysis : {&FFTAnalysis1, &FFTAnalysis2}) {
    analysis->SetSpectrumType(TypeFromKind(state.SpectrumKind));
    analysis->SetWindow(WindowFromIndex(state.WindowIndex));
    analysis->SetDCDump(true);
    if (analysis->Logarithmic()) analysis->SetLogarithmic(false);
    analysis->AnalyzeData();
  }
  FftPassResult result;
  result.FftLength = fft_length_;
  result.lines = FFTAnalysis1.Spectrum().Length();
  result.span = FFTAnalysis1.Spectrum().Span();
  result.df = result.span / result.lines;
  result.SampleStep = sample_step_;
  const double u = state.MillisecondEdition ? 1000.0 : 1.0;
  // RRI samples carry a factor u, so their power carries u²; 1e6 / u² (1 for u = 1000, 1e6 for u =
  // 1) makes the absolute RRI power agree between editions.
  result.rri = DeriveChart(FFTAnalysis1.Spectrum(), state, 1e6 / (u * u), rri_mean);
  result.bp = DeriveChart(FFTAnalysis2.Spectrum(), state, 1.0, bp_mean);
  return result;
}

}  // namespace vx::spectral
