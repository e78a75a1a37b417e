#pragma once
// Band powers of a spectrum, shared by the FFT and autoregressive passes.
//
// A band [BandMin, BandMax] (Hz) integrates the values of the lines whose
// frequency f_i = i * span / lines lies in the band, from the first such line
// while f_(i+1) <= BandMax, by trapezoids of width df. The walk never
// leaves the given line range: a band reaching past the last line ends there.
// Each band also keeps its largest and smallest value with their frequencies
// (0 and 1e8 when no line falls inside).
//
// Powers: absolute = area * (norm when the areas are in n.u.) * unit factor;
// n.u. = area (areas in n.u.) or area / norm. The n.u. figures are
// unavailable when norm is 0 (no power above the n.u. low limit).
// Balance ratios use the absolute LF and HF powers; each is unavailable when
// its denominator is 0. CCV = sqrt(power) * 100 / mean (%), unavailable for a
// zero mean.
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace vx::spectral {

inline constexpr int kBandCount = 5;
enum BandIndex { kUlf = 0, kVlf = 1, kLf = 2, kHf = 3, kVhf = 4 };

// `BandMin`, `BandMax` (Hz) and `BandEnabled`, in the order ULF, VLF, LF, HF, VHF.
struct BandLimits {
  std::array<double, kBandCount> BandMin{};
  std::array<double, kBandCount> BandMax{};
  std::array<bool, kBandCount> BandEnabled{};
};

// Frequency of line i: i * span / lines (Hz).
struct LineScale {
  double span = 0.0;
  int lines = 1;
  double Frequency(int line) const { return line * span / lines; }
};

struct PlotPoint {
  double frequency = 0.0;
  double value = 0.0;
};

struct BandArea {
  bool enabled = false;
  double area = 0.0;
  double largest = 0.0;
  double largest_frequency = 0.0;
  double smallest = 1e8;
  double smallest_frequency = 0.0;
  std::vector<PlotPoint> points;  // the band's area series
};

// Integrates `values` (index = line) over lines first..last.
BandArea IntegrateBand(std::span<const double> values, const LineScale& scale, double df, int first, int last,
                       double band_min, double band_max);

struct BandPowers {
  std::array<double, kBandCount> absolute{};
  std::array<std::optional<double>, kBandCount> normalized{};
  double total_absolute = 0.0;
  std::optional<double> total_normalized;
};

// `areas_in_nu`: the band areas were integrated from values divided by norm.
// `unit_factor`: 10^6 / u^2 for RRI (1e6 / r in the autoregressive pass), 1 for BP.
BandPowers ComputeBandPowers(const std::array<BandArea, kBandCount>& bands, bool areas_in_nu, double norm,
                             double unit_factor);

struct BalanceRatios {
  std::optional<double> lf_hf;     // LF / HF
  std::optional<double> lf_share;  // LF / (LF + HF)
  std::optional<double> hf_share;  // HF / (LF + HF)
  std::optional<double> ccv_lf;    // sqrt(LF) * 100 / mean, %
  std::optional<double> ccv_hf;    // sqrt(HF) * 100 / mean, %
};

BalanceRatios ComputeBalanceRatios(const BandPowers& powers, std::optional<double> mean);

// The axis extreme of a chart: the value itself, or in n.u. rounded to whole
// tens of the normalized value.
double AxisExtreme(double value, bool normalized_units, double norm);

}  // namespace vx::spectral
