#include "varlab/analysis/histogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "varlab/analysis/histogram_file.h"
#include "varlab/analysis/test_store.h"

namespace vx::varlab {
namespace {

std::unique_ptr<BeatSeriesStore> StoreOf(const std::vector<float>& rri) {
  std::vector<float> times(rri.size());
  for (size_t i = 0; i < rri.size(); ++i) times[i] = static_cast<float>(i);
  return testing::MakeStore(times, rri, static_cast<double>(rri.size()));
}

HistogramSeries RriHistogram(BeatSeriesStore& s, double low, double high, double width) {
  const StatResults stats = testing::WindowStatistics(s);
  return ComputeHistogramSeries(s, stats, 0, low, high, width);
}

TEST(HistogramClasses, RangeAlignedToMultiplesOfTheWidth) {
  struct Case {
    double low, high, width, start, top;
    int count;
  };
  const Case cases[] = {
      {600, 1000, 50, 600, 1050, 9},  // a limit on a multiple: the top lies above it
      {25, 100, 50, 0, 150, 3},           {0, 49, 50, 0, 50, 1},
      {610.3, 611, 0.1, 610.3, 611.1, 8}, {40, 200, 7.5, 37.5, 202.5, 22},
  };
  for (const auto& c : cases) {
    const HistogramClassRange r = ClassRangeFor(c.low, c.high, c.width);
    EXPECT_NEAR(r.ClassStart, c.start, 1e-9) << c.low;
    EXPECT_NEAR(r.ClassTop, c.top, 1e-9) << c.high;
    EXPECT_EQ(r.ClassCount, c.count) << c.low;
  }
}

// Counted as numpy.histogram counts with the edges 575, 625, ..., 1025 (each
// bin [a, b)), except that the last edge itself is outside here.
TEST(HistogramClasses, CountsWithValuesOnClassBoundaries) {
  auto s = StoreOf({600, 624.9f, 625, 649.99f, 650, 675, 1024.9f, 1025, 574.9f, 575});
  const HistogramSeries h = RriHistogram(*s, 600, 1000, 50);
  ASSERT_EQ(h.range.ClassCount, 9);
  EXPECT_EQ(h.ClassCentre.front(), 600);
  EXPECT_EQ(h.ClassCentre.back(), 1000);
  EXPECT_EQ(h.ClassCount, (std::vector<int>{3, 3, 1, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(h.AxisMin(), 575);
  EXPECT_EQ(h.AxisMax(), 1025);
  // Bars are scaled to the window's samples and add up to them.
  double bars = 0;
  for (int k = 0; k < 9; ++k) bars += h.BarHeight(k);
  EXPECT_NEAR(bars, s->WinSampleCount, 1e-9);
  // The two fullest classes tie: the lower one is the mode.
  EXPECT_EQ(*h.HistMode, 600);
}

// x = 2, 4, 4, 4, 5, 5, 7, 9: mean 5, deviations -3 -1 -1 -1 0 0 2 4;
// sum d^2 = 32, sum d^3 = 42, sum d^4 = 356. SD is the sample SD (n - 1);
// skewness and kurtosis use the population moments m2 = 4, m3 = 5.25,
// m4 = 44.5: g1 = 5.25 / 8, g2 = 44.5 / 16 - 3.
TEST(HistogramMeasures, MomentsOfAWorkedList) {
  auto s = StoreOf({2, 4, 4, 4, 5, 5, 7, 9});
  const HistogramSeries h = RriHistogram(*s, 0, 10, 1);
  const double sd = std::sqrt(32.0 / 7);
  EXPECT_DOUBLE_EQ(*h.HistMean, 5);
  EXPECT_DOUBLE_EQ(*h.HistSD, sd);
  EXPECT_DOUBLE_EQ(*h.HistSE, sd / std::sqrt(8.0));
  EXPECT_DOUBLE_EQ(*h.HistUncertainty, 2 * sd / std::sqrt(8.0));
  EXPECT_DOUBLE_EQ(*h.HistDispersion, sd / 5);
  EXPECT_DOUBLE_EQ(*h.HistSkewness, 0.65625);
  EXPECT_DOUBLE_EQ(*h.HistKurtosis, -0.21875);
  EXPECT_EQ(*h.Median, 4);  // the 4th smallest of 8
  EXPECT_EQ(*h.HistMode, 4);
  // Ns = 80 samples, W = 1.
  EXPECT_NEAR(*h.GaussPeak, 80 / (std::sqrt(2 * M_PI) * sd), 1e-9);
  ASSERT_EQ(h.gauss.size(), 200u);
  EXPECT_NEAR(h.gauss.back().first, 11, 1e-9);
  // The normal density scaled to Ns W, at x = 5.5 (half a unit from the mean).
  EXPECT_NEAR(h.gauss[99].first, 5.5, 1e-12);
  EXPECT_NEAR(h.gauss[99].second, *h.GaussPeak * std::exp(-0.25 / (2 * 32.0 / 7)), 1e-3);
  // The fullest bar (3 of 8 beats at 4) stands above the curve's peak.
  EXPECT_NEAR(h.PlotTop, 80 * 3 / 8.0, 1e-9);
  EXPECT_NEAR(*h.VariabilityIndex, 80 / h.PlotTop, 1e-9);
}

TEST(HistogramMeasures, ConstantSeriesHasNoCurveOrShape) {
  auto s = StoreOf({800, 800, 800});
  const HistogramSeries h = RriHistogram(*s, 600, 1000, 50);
  EXPECT_EQ(*h.HistSD, 0);
  EXPECT_FALSE(h.GaussPeak);
  EXPECT_FALSE(h.HistSkewness);
  EXPECT_FALSE(h.HistKurtosis);
  EXPECT_TRUE(h.gauss.empty());
  EXPECT_EQ(*h.HistMode, 800);
  EXPECT_NEAR(*h.VariabilityIndex, 1, 1e-12);  // one bar of all the samples

  auto none = StoreOf({100, 120});  // every value below the range
  const HistogramSeries empty = RriHistogram(*none, 600, 1000, 50);
  EXPECT_FALSE(empty.HistMode);
  EXPECT_EQ(empty.PlotTop > 0, true);  // the curve still stands
}

TEST(HistogramFile, ClassLinesAndSingleClassInterval) {
  EXPECT_EQ(ClassLimitText(612.25, false), "612.2");
  EXPECT_EQ(ClassLimitText(-25, true), "0");
  EXPECT_EQ(ClassLimitText(600, true), "600");

  auto s = StoreOf({600, 610, 620, 630});
  HistogramLimits limits;
  limits.rri_low = 600;
  limits.rri_high = 620;  // one class, 575 .. 625
  limits.rri_width = 50;
  limits.bp_low = 25;
  limits.bp_high = 100;
  limits.bp_width = 50;  // first centre 0, its lower limit shown as 0
  FindWindowBeats(*s);
  const auto all = ComputeHistogram(*s, limits);
  const auto lines = HistogramResultLines(all, {"rec", 0, 4}, 2);
  EXPECT_EQ(lines[1], "of rec from 0 to 4 s");
  EXPECT_EQ(lines[6], "  Class Interval    =          50.00         50.00         50.00         50.00         50.00");
  const auto rri = std::find(lines.begin(), lines.end(), "RR from  <=> to              Quantity");
  ASSERT_NE(rri, lines.end());
  EXPECT_EQ(rri[1], "   575\t625\t40");  // 3 of 3 counted beats scaled to Ns = 40
  EXPECT_EQ(rri[2], "No. of Bars = 1");
  const auto sbp = std::find(lines.begin(), lines.end(), "SBP from  <=> to            Quantity");
  ASSERT_NE(sbp, lines.end());
  EXPECT_EQ(sbp[1], "   0\t25\t0");
  EXPECT_EQ(sbp[2], "   25\t75\t40");
  EXPECT_EQ(sbp[3], "   75\t125\t0");
  EXPECT_EQ(lines.back(), "No. of Bars = 3");
}

}  // namespace
}  // namespace vx::varlab
