#pragma once
// The autoregressive form's computation: Burg spectra of the RRI (in s) and
// blood pressure (mmHg) series of the analysis window, band powers and
// balance figures.
//
// n = the largest power of two not above WinSampleCount. The samples taken
// are those after WinFirstSample (indices WinFirstSample + 1 .. + n); when
// that range would pass the last sample of the series it is shifted back to
// end at the last sample. Each vector has its own mean removed.
// Grid: M = max(1, round(0.5 / SampleStep)) * 5000 points, nu_k = 0.5 k / M,
// shown at f_k = k / 5000 Hz (0.0002 Hz apart). RRI values are scaled by 10^6
// in the millisecond edition (ms^2 / Hz). norm = (sum of P_k with
// f_k >= NuLowFreq) * 0.0002 / 100.
// A chart whose fit is unavailable (constant input, order not below n) has no
// spectrum: its values are unavailable and its band powers 0.
#include <optional>
#include <span>
#include <vector>

#include "varlab/spectral/band_areas.h"
#include "varlab/spectral/burg.h"

namespace vx::spectral {

inline constexpr double kArResolutionHz = 0.0002;
inline constexpr int kArDensityLines = 5000;

struct ArState {
  int ModelOrder = 16;  // m, 1..100
  bool NormalizedUnits = false;
  BandLimits Bands;
  double NuLowFreq = 0.0;  // Hz
  bool MillisecondEdition = true;
};

// n from the window's sample count: the largest power of two not above it (0 for none).
int ArLength(int win_sample_count);

// Grid points M for a sample step.
int ArGridPoints(double sample_step_s);

struct ArChartResult {
  std::optional<BurgModel> model;  // nullopt: the fit is undefined for this input
  std::vector<double> spectrum;    // P_k, k = 0..M (entry 0 unused); empty when unavailable
  double norm = 0.0;
  bool nu_available = false;
  double divisor = 1.0;
  double plotted_max = 0.0;
  double plotted_min = 0.0;
  std::array<BandArea, kBandCount> bands;
  BandPowers powers;
  BalanceRatios ratios;
  bool Available() const { return !spectrum.empty(); }
  // P_k / divisor, or nullopt when the chart has no spectrum.
  std::optional<double> Plotted(int k) const;
};

struct ArPassResult {
  int ArLength = 0;         // n
  int ModelOrder = 0;       // m
  int GridPoints = 0;       // M
  int FirstSampleUsed = 0;  // index of x_1 in the series
  double SampleStep = 0.1;  // s
  ArChartResult rri;
  ArChartResult bp;
};

// The drawing pass; takes its samples from the resampled series every time.
// The spans hold the series' SampleCount samples (not the store's whole
// capacity), so that the end of the record is known.
// Throws VxError when the window holds no sample or lies outside the series.
ArPassResult ComputeArPass(std::span<const float> samp_rri, std::span<const float> samp_bp, int win_first_sample,
                           int win_sample_count, double sample_step_s, const ArState& state,
                           std::optional<double> rri_mean, std::optional<double> bp_mean);

}  // namespace vx::spectral
