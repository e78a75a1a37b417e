/*
 * Builds the histograms of the analysis window: ComputeHistogram takes the window statistics once,
 * then bins the RR series with the RR limits and every other series with the pressure limits. For
 * each series, ClassRangeFor lays out the classes and ClassOf bins each beat. Frequencies are
 * counted over the binned beats, and moments come from the statistics' mean. Finally the fitted
 * normal curve, the mode and the variability index are derived from the bars.
 */
#include "varlab/analysis/histogram.h"

#include <algorithm>
#include <cmath>

#include "common/number_format.h"

namespace vx::varlab {
namespace {

// Class k spans [centre - width/2, centre + width/2). With a start of 600 and width 10, class 0
// covers 595 to 605.
double ClassLower(const HistogramSeries& h, int k) { return h.ClassCentre[k] - h.ClassWidth / 2; }
double ClassUpper(const HistogramSeries& h, int k) { return h.ClassCentre[k] + h.ClassWidth / 2; }

// The class of x by the boundary rule, or -1 outside every class. The first
// guess by division is corrected against the limits themselves.
int ClassOf(const HistogramSeries& h, double x) {
  const int nb = h.range.ClassCount;
  // The negated comparisons also reject NaN. The lower limit is inclusive and the upper exclusive.
  if (!(x >= ClassLower(h, 0)) || !(x < ClassUpper(h, nb - 1))) return -1;
  // Division can land one class off through rounding. The loops then compare against the same
  // limits used above, so boundary values bin consistently.
  int k = static_cast<int>(std::floor((x - ClassLower(h, 0)) / h.ClassWidth));
  k = std::clamp(k, 0, nb - 1);
  while (k > 0 && x < ClassLower(h, k)) --k;
  while (k < nb - 1 && x >= ClassUpper(h, k)) ++k;
  return k;
}

void ComputeMoments(const std::vector<float>& x, int first, int n, HistogramSeries& h) {
  // These are population moments about the statistics' mean, divided by n. Kurtosis is reported
  // less 3. When all values are equal (m2 = 0), skewness and kurtosis stay unset.
  if (n < 1 || !h.HistMean) return;
  const double mean = *h.HistMean;
  double m2 = 0, m3 = 0, m4 = 0;
  for (int i = first; i < first + n; ++i) {
    const double d = x[i] - mean;
    m2 += d * d;
    m3 += d * d * d;
    m4 += d * d * d * d;
  }
  m2 /= n;
  m3 /= n;
  m4 /= n;
  if (m2 > 0) {
    h.HistSkewness = m3 / std::sqrt(m2 * m2 * m2);
    h.HistKurtosis = m4 / (m2 * m2) - 3;
  }
}

void ComputeCurveAndMarkers(HistogramSeries& h) {
  const int nb = h.range.ClassCount;
  double highest = 0;
  for (int k = 0; k < nb; ++k) highest = std::max(highest, h.BarHeight(k));
  // Scales the normal density to counts per class. GaussPeak is the curve's height at the mean.
  const double scale = h.SampleCount * h.ClassWidth;
  if (h.HistSD && *h.HistSD > 0 && h.HistMean) {
    const double sd = *h.HistSD;
    h.GaussPeak = scale / (std::sqrt(2 * kGaussPi) * sd);
    // The curve points run from one step above ClassStart up to ClassTop.
    const double step = (h.range.ClassTop - h.range.ClassStart) / kGaussPoints;
    h.gauss.reserve(kGaussPoints);
    for (int j = 1; j <= kGaussPoints; ++j) {
      const double x = h.range.ClassStart + j * step;
      const double exponent = -(x - *h.HistMean) * (x - *h.HistMean) / (2 * sd * sd);
      h.gauss.emplace_back(x, scale * std::pow(kGaussE, exponent) / (std::sqrt(2 * kGaussPi) * sd));
    }
  }
  // PlotTop is the taller of the curve peak and the highest bar, or 0 when there is neither.
  h.PlotTop = std::max(h.GaussPeak.value_or(0), highest);
  // The first fullest class wins, so a tie gives the lower class.
  int mode = -1;
  for (int k = 0; k < nb; ++k)
    if (h.ClassCount[k] > 0 && (mode < 0 || h.ClassFreq[k] > h.ClassFreq[mode])) mode = k;
  if (mode >= 0) h.HistMode = h.ClassCentre[mode];
  double bars = 0;
  for (int k = 0; k < nb; ++k) bars += h.BarHeight(k);
  // This is the total bar height over PlotTop; it stays unset when PlotTop is 0.
  if (h.PlotTop > 0) h.VariabilityIndex = bars / h.PlotTop;
}

}  // namespace

// With low 600, high 700 and width 10, this gives start 60 and top 71, that is ClassStart 600,
// ClassTop 710 and 11 classes. The +1 gives `high` a class of its own. The epsilon turns 6102.999…
// into 6103 before the floor.
HistogramClassRange ClassRangeFor(double low, double high, double width) {
  // A limit within rounding of a multiple is on it (610.3 / 0.1 is not 6103
  // in binary).
  constexpr double kOnMultiple = 1e-9;
  HistogramClassRange r;
  const double start = std::floor(low / width + kOnMultiple);
  const double top = std::floor(high / width + kOnMultiple) + 1;
  r.ClassStart = start * width;
  r.ClassTop = top * width;
  r.ClassCount = std::max(1, static_cast<int>(std::llround(top - start)));
  return r;
}

// Frequency times the window's sample count, rounded half up: 0.25 × 200 gives 50.
long long HistogramSeries::Quantity(int k) const {
  return static_cast<long long>(std::floor(SampleCount * ClassFreq[k] + 0.5));
}

HistogramSeries ComputeHistogramSeries(const BeatSeriesStore& store, const StatResults& stats, int series, double low,
                                       double high, double width) {
  HistogramSeries h;
  if (!(width > 0)) width = 1;  // the dialogs never give one; a safe width all the same
  h.ClassWidth = width;
  h.range = ClassRangeFor(low, high, width);
  h.SampleCount = store.WinSampleCount;
  const int nb = h.range.ClassCount;
  h.ClassCentre.resize(nb);
  for (int k = 0; k < nb; ++k) h.ClassCentre[k] = h.range.ClassStart + k * width;
  h.ClassCount.assign(nb, 0);
  h.ClassFreq.assign(nb, 0);

  // The uncertainty is twice the standard error. The dispersion is SD / mean, set only for a
  // non-zero mean.
  h.HistMean = stats.MeanNN[series];
  h.HistSD = stats.SD[series];
  h.HistSE = stats.SE[series];
  h.Median = stats.Median[series];
  if (h.HistSD) h.HistUncertainty = 2 * *h.HistSE;
  if (h.HistSD && h.HistMean && *h.HistMean != 0) h.HistDispersion = *h.HistSD / *h.HistMean;

  const std::vector<float>& x = BeatSeries(store, series);
  // These are the window's beats: BeatCount beats from WinFirstBeat.
  const int first = store.WinFirstBeat, n = stats.BeatCount;
  ComputeMoments(x, first, n, h);
  long long counted = 0;
  for (int i = first; i < first + n; ++i) {
    const int k = ClassOf(h, x[i]);
    // Beats outside every class are not counted, so the frequencies are shares of the binned beats
    // only.
    if (k < 0) continue;
    ++h.ClassCount[k];
    ++counted;
  }
  // When no beat is binned, every frequency stays 0.
  if (counted > 0)
    for (int k = 0; k < nb; ++k) h.ClassFreq[k] = static_cast<double>(h.ClassCount[k]) / counted;
  ComputeCurveAndMarkers(h);
  return h;
}

std::array<HistogramSeries, kSeriesCount> ComputeHistogram(const BeatSeriesStore& store,
                                                           const HistogramLimits& limits) {
  const StatResults stats = ComputeStatistics(WindowStatisticsInput(store));
  std::array<HistogramSeries, kSeriesCount> all;
  all[0] = ComputeHistogramSeries(store, stats, 0, limits.rri_low, limits.rri_high, limits.rri_width);
  for (int s = 1; s < kSeriesCount; ++s)
    all[s] = ComputeHistogramSeries(store, stats, s, limits.bp_low, limits.bp_high, limits.bp_width);
  return all;
}

std::string ClassLimitText(double limit, bool clamp_negative) {
  if (clamp_negative && limit < 0) limit = 0;
  std::string text = FloatToStr(limit);
  const auto point = text.find('.');
  // Truncates, not rounds, to one decimal place, so "610.36" becomes "610.3". Exponent notation is
  // left whole.
  if (point != std::string::npos && text.find('E') == std::string::npos) text.resize(std::min(text.size(), point + 2));
  return text;
}

}  // namespace vx::varlab
