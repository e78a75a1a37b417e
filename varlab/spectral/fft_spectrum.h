#pragma once
// The FFT form's computation: the RRI and blood pressure spectra of the
// analysis window, their smoothing, band powers and balance figures.
//
// N = the smallest power of two not below WinSampleCount div 2; the first N
// samples of the window are analysed (RRI as ms * u / 100 with u = 1000 in
// the millisecond edition, else 1; pressures in mmHg / 0.1). Lines
// f_i = i * Span / L, L = N / 2, df = 1 / (N * SampleStep).
// SpectrumNorm = (sum of S_i with f_i > NuLowFreq) * df / 100: in n.u. the
// spectrum reads in percent of the power above NuLowFreq per Hz. When it is
// 0 the n.u. figures are unavailable and the areas stay absolute.
// Smoothing: triangular weights (K - |i - j|) / K over j = i-K .. i+K,
// defined for lines K .. L-1-K (K = SmoothIndex; K = 1 leaves the spectrum).
#include <span>
#include <vector>

#include "varlab/spectral/band_areas.h"
#include "varlab/spectral/fft_analysis.h"
#include "varlab/spectral/spectrum_point.h"
#include "varlab/spectral/window_means.h"

namespace vx::spectral {

struct AxisRange {
  bool automatic = true;
  double minimum = 0.0;
  double maximum = 0.0;
};

// The FFT form's state (the parts the computation and the results file read).
struct FftState {
  int SpectrumKind = 3;  // 1 Amplitude, 2 RMS, 3 Power
  int WindowIndex = 1;   // 0..11, see WindowFromIndex
  int SmoothIndex = 1;   // K, 1..100
  int AreaSource = 0;    // 0 original, 1 smoothed
  bool NormalizedUnits = false;
  BandLimits Bands;
  double NuLowFreq = 0.0;          // Hz
  AxisRange FrequencyAxis;         // Hz; bounds the density file's lines
  bool MillisecondEdition = true;  // edition row "h": RRI in ms (u = 1000)
};

// Window table of the form: index -> component window.
TTimeWindow WindowFromIndex(int window_index);

// N from the window's sample count: smallest power of two >= count div 2.
int FftLength(int win_sample_count);

struct FftChartResult {
  std::vector<double> spectrum;  // S_i, L lines, as the analysis yields them
  std::vector<double> plotted;   // S_i / divisor
  std::vector<double> smoothed;  // smoothed plotted values; lines K..L-1-K, 0 elsewhere
  int smoothed_first = 0;        // K
  int smoothed_last = -1;        // L - 1 - K
  double SpectrumNorm = 0.0;     // the n.u. divisor
  bool nu_available = false;     // SpectrumNorm != 0
  double divisor = 1.0;          // SpectrumNorm in n.u. (when available), else 1
  double plotted_max = 0.0;      // for the automatic axis step (whole tens in n.u.)
  double plotted_min = 0.0;
  std::array<BandArea, kBandCount> bands;
  BandPowers powers;
  BalanceRatios ratios;
};

struct FftPassResult {
  int FftLength = 0;        // N
  int lines = 0;            // L
  double span = 0.0;        // Hz
  double df = 0.0;          // Hz per line
  double SampleStep = 0.1;  // s
  FftChartResult rri;
  FftChartResult bp;
};

// The two spectrum point + FFT analysis pairs of the form. Samples are taken
// when the form opens (and the BP point again on a channel change); every
// command then runs DrawingPass.
class FftSpectrumEngine {
 public:
  FftSpectrumEngine();

  // Fills both points from the resampled series (spans of SampleCount
  // samples). Throws VxError when the window holds fewer than 2 samples or N
  // samples from WinFirstSample leave a series.
  void LoadSamples(std::span<const float> samp_rri, std::span<const float> samp_bp, int win_first_sample,
                   int win_sample_count, double sample_step_s, bool millisecond_edition);
  // Refills only the blood pressure point (a `BPChannel` change).
  void LoadBpSamples(std::span<const float> samp_bp);

  // Runs both analyses and derives everything the form shows and saves.
  // `means` gives the CCV references (RRI and the channel's mean).
  FftPassResult DrawingPass(const FftState& state, std::optional<double> rri_mean, std::optional<double> bp_mean);

  int FftLength() const { return fft_length_; }
  TSpectrumPoint SpectrumPoint1, SpectrumPoint2;
  TFFTAnalysis FFTAnalysis1, FFTAnalysis2;

 private:
  int fft_length_ = 0;
  int win_first_sample_ = 0;
  double sample_step_ = 0.1;
};

// Smoothed values of `values` (triangular weights, half-width k) for lines
// k .. size-1-k; other entries 0.
std::vector<double> SmoothSpectrum(std::span<const double> values, int k);

}  // namespace vx::spectral
