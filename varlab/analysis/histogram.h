#pragma once
// Histogram of each beat series over the analysis window: fixed-width classes
// aligned to multiples of the class width W over the y-scale range, the class
// counts, a fitted normal curve and the distribution measures.
//
// Measures (N = beats of the window, Ns = resampled samples of the window):
//   Mean = sum x / N; SD = sqrt(sum (x - mean)^2 / (N - 1)) (sample SD);
//   SE = SD / sqrt(N); Uncertainty = 2 SD / sqrt(N); Dispersion = SD / Mean
//   Skewness = m3 / m2^(3/2), Kurtosis = m4 / m2^2 - 3 with the population
//     moments mk = sum (x - mean)^k / N (excess kurtosis, no bias correction)
//   Median = the (N div 2)-th smallest value (as Statistics)
//   F(x) Upper (GaussPeak) = Ns W / (sqrt(2 pi) SD), the peak of the curve
//   Mode = centre of the fullest class (the lower one on ties)
//   VariabilityIndex = (sum of bar heights) / PlotTop = Ns / PlotTop
// Units: those of the series (ms, mmHg); Skewness, Kurtosis, Dispersion and
// VariabilityIndex have none. A measure whose divisor is zero (N < 2, SD 0,
// Mean 0, no beat in any class) is absent.
//
// Classes: ClassStart = the largest multiple of W not above the low limit,
// ClassTop = the smallest multiple of W above the high limit, nb = (ClassTop -
// ClassStart) / W classes centred at ClassStart + (k - 1) W. A value x is in
// class k when centre - W/2 <= x < centre + W/2, so a value on a boundary
// counts in the upper class; values outside every class are not counted.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "varlab/analysis/statistics.h"

namespace vx::varlab {

inline constexpr int kGaussPoints = 200;
// The curve's constants, as the program has always drawn it.
inline constexpr double kGaussE = 2.7182;
inline constexpr double kGaussPi = 3.14159265359;

struct HistogramClassRange {
  double ClassStart = 0, ClassTop = 0;
  int ClassCount = 0;  // nb
};
// nb is at least 1; W must be above 0.
HistogramClassRange ClassRangeFor(double low, double high, double width);

struct HistogramSeries {
  double ClassWidth = 0;
  HistogramClassRange range;
  std::vector<double> ClassCentre;  // nb centres
  std::vector<int> ClassCount;      // beats in each class
  std::vector<double> ClassFreq;    // count / sum of counts (0 when nothing counted)
  int SampleCount = 0;              // Ns
  std::optional<double> HistMean, HistSD, HistSE, HistMode, HistDispersion, HistSkewness, HistKurtosis, GaussPeak,
      HistUncertainty, VariabilityIndex, Median;
  double PlotTop = 0;                            // the larger of GaussPeak and the highest bar
  std::vector<std::pair<double, double>> gauss;  // the curve's points, empty without SD

  double AxisMin() const { return range.ClassStart - ClassWidth / 2; }
  double AxisMax() const { return range.ClassTop - ClassWidth / 2; }
  double BarHeight(int k) const { return SampleCount * ClassFreq[k]; }
  // The quantity written to the results file: Ns * ClassFreq rounded.
  long long Quantity(int k) const;
};

struct HistogramLimits {
  double rri_low = 400, rri_high = 1400;  // the y-scale limits in force
  double bp_low = 40, bp_high = 200;
  // ClassWidth, ms and mmHg; 1/128 s is the usual standard of RR histograms.
  double rri_width = 7.8125, bp_width = 2;
};

// One series (0 RRI .. 4 PP) over the window beats; `stats` gives the mean,
// SD, SE and median of the same window.
HistogramSeries ComputeHistogramSeries(const BeatSeriesStore& store, const StatResults& stats, int series, double low,
                                       double high, double width);

// All five series of the window the last FindWindowBeats left in the store,
// with ComputeStatistics for the shared measures.
std::array<HistogramSeries, kSeriesCount> ComputeHistogram(const BeatSeriesStore& store, const HistogramLimits& limits);

// A class limit as the class tables and the file show it: negative limits as
// 0, the shortest decimal form cut one digit after the point.
std::string ClassLimitText(double limit, bool clamp_negative);

}  // namespace vx::varlab
