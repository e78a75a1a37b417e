/*
 * GoogleTest checks of spectrum points, time signals, averaging and the FFT analysis: length
 * rounding, scale, amplitude/RMS/power calibration, Parseval, mean removal, window parameters,
 * plan caching, padding, averaging, decibels, phases, peak interpolation, marks, distortion
 * figures, complex signals, integration and a refused window. Most tests fill a TSpectrumPoint
 * with Fill, attach it with SetMPoint, set options and call AnalyzeData. The order matters:
 * SetWindow and SetSidelobeAtt compute coefficients for the point's current length, so the point
 * is filled before the analysis is configured.
 */
#include "varlab/spectral/fft_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>

#include "varlab/spectral/mark_list.h"
#include "varlab/spectral/spectral_errors.h"
#include "varlab/spectral/spectrum_point.h"

namespace vx::spectral {
namespace {

constexpr double kPi = std::numbers::pi;

// A spectrum point of n samples over n * step seconds, filled by `sample`.
template <typename F>
void Fill(TSpectrumPoint& point, int n, double step, F sample) {
  // SetLength rounds up to a power of two, so the loop runs over point.Length(). SetSampleTime
  // takes the total duration; step 0.1 gives a resolution of 1 / (n * 0.1).
  point.SetLength(n);
  point.SetSampleTime(n * step);
  for (int k = 0; k < point.Length(); ++k) point.TimeSignal().Samples()[k] = sample(k);
}

TEST(SpectrumPoint, LengthRoundsUpToAPowerOfTwo) {
  struct Case {
    int set;
    int expected;
  };
  // Each case is rounded up to a power of two (1000 gives 1024, 3 gives 4), 1 stays 1, and the
  // point spectrum has half as many lines.
  const Case cases[] = {{1000, 1024}, {1024, 1024}, {1025, 2048}, {1500, 2048}, {3, 4}, {1, 1}};
  for (const Case& c : cases) {
    TSpectrumPoint point;
    point.SetLength(c.set);
    EXPECT_EQ(point.Length(), c.expected) << c.set;
    EXPECT_EQ(point.TimeSignal().Length(), c.expected);
    EXPECT_EQ(point.PointSpectrum().Length(), c.expected / 2);
  }
  TSpectrumPoint point;
  point.SetLength(512);
  // A length of 0 is ignored and the old length stays; a negative length throws.
  point.SetLength(0);
  EXPECT_EQ(point.Length(), 512);
  EXPECT_THROW(point.SetLength(-4), VxError);
}

TEST(SpectrumPoint, SampleTimeSetsTheScale) {
  TSpectrumPoint point;
  point.SetLength(512);
  point.SetSampleTime(51.2);
  // 512 samples over 51.2 s: resolution 1 / 51.2 Hz, interval 0.1 s, and a span of 256 lines
  // reaching 5 Hz.
  EXPECT_DOUBLE_EQ(point.PointSpectrum().Resolution(), 0.01953125);
  EXPECT_DOUBLE_EQ(point.PointSpectrum().Span(), 5.0);
  EXPECT_DOUBLE_EQ(point.TimeSignal().SampleInterval(), 0.1);
}

TEST(TimeSignal, LengthKeepsTheSampleInterval) {
  TTimeSignal signal;
  signal.SetLength(100);
  signal.SetDuration(10.0);
  // The interval of 0.1 s is kept, so 200 samples last 20 s; a negative duration is ignored.
  signal.SetLength(200);
  EXPECT_DOUBLE_EQ(signal.Duration(), 20.0);
  signal.SetDuration(-1.0);
  EXPECT_DOUBLE_EQ(signal.Duration(), 20.0);
  try {
    signal.SetLength(-3);
    FAIL();
  } catch (const VxError& error) {
    EXPECT_STREQ(error.what(), "Invalid memory size: -3");
  }
}

TEST(FFTAnalysis, WithoutMeasuringPointRaisesMPointIsNil) {
  TFFTAnalysis analysis;
  try {
    analysis.AnalyzeData();
    FAIL();
  } catch (const EMPointIsNil& error) {
    // The text is checked exactly.
    EXPECT_STREQ(error.what(), "MPoint = nil");
  }
  // A point destroyed first clears the reference.
  auto point = std::make_unique<TSpectrumPoint>();
  analysis.SetMPoint(point.get());
  point.reset();
  EXPECT_EQ(analysis.MPoint(), nullptr);
}

TEST(FFTAnalysis, SineAtALineReadsAmplitudeRmsAndPowerWithHanning) {
  const int n = 512;
  const double step = 0.1;
  const double a = 3.5;
  // An integer line puts the sine exactly on a bin, so Hanning leakage reaches only the
  // neighbouring lines and line + 3 stays below 1e-9.
  const int line = 40;  // 40 / 51.2 s
  struct Case {
    TSpectrumType type;
    double expected;
  };
  const Case cases[] = {
      {TSpectrumType::stAmplt, a}, {TSpectrumType::stRMS, a * 0.707106781}, {TSpectrumType::stPower, a * a}};
  for (const Case& c : cases) {
    TSpectrumPoint point;
    Fill(point, n, step, [&](int k) { return 7.0 + a * std::sin(2 * kPi * line * k / n + 0.3); });
    TFFTAnalysis analysis;
    analysis.SetMPoint(&point);
    analysis.SetWindow(TTimeWindow::wtHanning);
    analysis.SetDCDump(true);
    analysis.SetSpectrumType(c.type);
    analysis.AnalyzeData();
    const TSpectrum& s = analysis.Spectrum();
    ASSERT_EQ(s.Length(), n / 2);
    EXPECT_NEAR(s.Values()[line], c.expected, 1e-6 * c.expected);
    EXPECT_NEAR(s.LineFrequency(line), line / (n * step), 1e-12);
    EXPECT_NEAR(s.Values()[0], 0.0, 1e-9);
    EXPECT_LT(s.Values()[line + 3], 1e-9);
    EXPECT_DOUBLE_EQ(s.MaxValue, s.Values()[line]);
  }
}

TEST(FFTAnalysis, RectangularPowerSpectrumSatisfiesParseval) {
  const int n = 1024;
  // A fixed seed makes the noise repeatable; DC dump removes the offset near 100.
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0.0, 2.0);
  std::vector<double> x(n);
  for (double& v : x) v = 100.0 + noise(random);
  TSpectrumPoint point;
  Fill(point, n, 0.1, [&](int k) { return x[k]; });
  TFFTAnalysis analysis;
  analysis.SetMPoint(&point);
  analysis.SetDCDump(true);
  analysis.SetSpectrumType(TSpectrumType::stPower);
  analysis.AnalyzeData();
  double mean = 0.0;
  for (double v : x) mean += v / n;
  double variance = 0.0;
  double nyquist = 0.0;
  for (int k = 0; k < n; ++k) {
    variance += (x[k] - mean) * (x[k] - mean) / n;
    // The alternating sum of the centred samples is the Nyquist term X_{N/2} that the spectrum
    // drops.
    nyquist += (k % 2 == 0 ? 1 : -1) * (x[k] - mean);
  }
  // Power lines are (2|X_k|/N)^2: half their sum plus the dropped Nyquist
  // term (X_{N/2}/N)^2 is the variance.
  double half_sum = 0.0;
  for (int k = 0; k < analysis.Spectrum().Length(); ++k) half_sum += analysis.Spectrum().Values()[k] / 2;
  EXPECT_NEAR(half_sum + (nyquist / n) * (nyquist / n), variance, 1e-6 * variance);
  EXPECT_DOUBLE_EQ(analysis.WindowGain(), 1.0);
}

TEST(FFTAnalysis, ConstantSignalWithMeanRemovalIsZero) {
  TSpectrumPoint point;
  // Subtracting the mean of a constant leaves exact zeros, so every line is zero whatever the
  // Blackman weights.
  Fill(point, 256, 0.1, [](int) { return 812.25; });
  TFFTAnalysis analysis;
  analysis.SetMPoint(&point);
  analysis.SetDCDump(true);
  analysis.SetWindow(TTimeWindow::wtBlackman);
  analysis.AnalyzeData();
  for (int k = 0; k < analysis.Spectrum().Length(); ++k) EXPECT_NEAR(analysis.Spectrum().Values()[k], 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(point.TimeSignal().Mean, 812.25);
}

TEST(FFTAnalysis, SidelobeAttIsClampedAndSetsBeta) {
  TFFTAnalysis analysis;
  EXPECT_EQ(analysis.SidelobeAtt(), 40.0);
  // 10 is clamped to 13, for which the expected beta is 0.
  analysis.SetSidelobeAtt(10);
  EXPECT_EQ(analysis.SidelobeAtt(), 13.0);
  EXPECT_EQ(analysis.KaiserBetaValue(), 0.0);
  analysis.SetSidelobeAtt(400);
  EXPECT_EQ(analysis.SidelobeAtt(), 300.0);
  // 400 is clamped to 300, for which the expected beta is 0.12438 * (300 + 6.3).
  EXPECT_NEAR(analysis.KaiserBetaValue(), 0.12438 * 306.3, 1e-12);
}

TEST(FFTAnalysis, ExponentWindowWeightsFirstSampleOneAndLastOneHundredth) {
  // A unit impulse at sample k has a flat amplitude spectrum of 2 G w_k / N.
  const int n = 128;
  for (int at : {0, n - 1}) {
    TSpectrumPoint point;
    Fill(point, n, 0.1, [&](int k) { return k == at ? 1.0 : 0.0; });
    TFFTAnalysis analysis;
    analysis.SetMPoint(&point);
    analysis.SetWindow(TTimeWindow::wtExponent);
    analysis.AnalyzeData();
    const double weight = at == 0 ? 1.0 : 0.01;
    EXPECT_NEAR(analysis.Spectrum().Values()[5], 2 * 2.55832615 * weight / n, 1e-12) << at;
  }
}

TEST(FFTAnalysis, PlanIsMadeOncePerLength) {
  TSpectrumPoint point;
  Fill(point, 2048, 0.1, [](int k) { return std::sin(k * 0.1); });
  TFFTAnalysis analysis;
  analysis.SetMPoint(&point);
  analysis.AnalyzeData();
  // A second run and a second instance at the same length must reuse the cached plan, so the count
  // does not grow.
  const int plans = FftPlanCache::Shared().PlanCount();
  analysis.AnalyzeData();
  TFFTAnalysis other;
  other.SetMPoint(&point);
  other.AnalyzeData();
  EXPECT_EQ(FftPlanCache::Shared().PlanCount(), plans);
  EXPECT_EQ(analysis.PreparedLength(), 2048);
}

TEST(FFTAnalysis, ZeroPaddingKeepsAmplitudeAndHalvesResolution) {
  const int n = 256;
  TSpectrumPoint point;
  Fill(point, n, 0.1, [&](int k) { return 2.0 * std::cos(2 * kPi * 16 * k / n); });
  TFFTAnalysis analysis;
  analysis.SetMPoint(&point);
  analysis.SetWindow(TTimeWindow::wtHanning);
  analysis.SetZeroPadding(3);  // becomes 4
  EXPECT_EQ(analysis.ZeroPadding(), 4);
  analysis.AnalyzeData();
  EXPECT_EQ(analysis.Spectrum().Length(), 2 * n);
  EXPECT_DOUBLE_EQ(analysis.Spectrum().Resolution(), 1.0 / (4 * n * 0.1));
  EXPECT_NEAR(analysis.Spectrum().Values()[64], 2.0, 1e-9);
}

TEST(FFTAnalysis, LinearAveragingWithDeviation) {
  TSpectrumPoint point;
  const int n = 64;
  TFFTAnalysis analysis;
  analysis.SetMPoint(&point);
  analysis.Averaging = TAveraging::avInfiniteLinear;
  analysis.StandardDeviation = true;
  // Sines of amplitude 1, 2, 3 at line 8: mean 2, sample deviation 1.
  for (double a : {1.0, 2.0, 3.0}) {
    Fill(point, n, 0.1, [&](int k) { return a * std::cos(2 * kPi * 8 * k / n); });
    // Each pass refills the same point, so the analysis folds three spectra.
    analysis.AnalyzeData();
  }
  EXPECT_EQ(analysis.Averaged, 3u);
  EXPECT_NEAR(analysis.Spectrum().Values()[8], 2.0, 1e-12);
  EXPECT_NEAR(analysis.DeviationSpectrum().Values()[8], 1.0, 1e-12);
  analysis.GetStandardDeviation = true;
  // With GetStandardDeviation set, the re-derived result holds the deviation instead of the mean.
  analysis.SetLogarithmic(false);  // re-derives the result
  EXPECT_NEAR(analysis.Spectrum().Values()[8], 1.0, 1e-12);
}

TEST(SpectrumAveraging, EachModeFoldsTheSpectraLineByLine) {
  // Three spectra of two lines: 1 3 2 on line 0, 4 2 6 on line 1.
  const double spectra[3][2] = {{1, 4}, {3, 2}, {2, 6}};
  struct Case {
    TAveraging mode;
    int decay;
    double line0, line1;
  };
  const Case cases[] = {
      {TAveraging::avInfiniteLinear, 5, 2, 4},
      {TAveraging::avFiniteLinear, 5, 2, 4},
      {TAveraging::avInfiniteExponential, 2, 2, 4.5},  // (1 + 3) / 2 = 2, (2 + 2) / 2; (4 + 2) / 2, (3 + 6) / 2
      {TAveraging::avPeakHold, 5, 3, 6},
      {TAveraging::avInfinitePeakHold, 5, 3, 6}};
  for (const Case& c : cases) {
    TSpectrum latest, average, deviation;
    for (TSpectrum* s : {&latest, &average, &deviation}) s->SetLength(2);
    const AveragingSettings settings{c.mode, c.decay, true};
    // n is the count before each spectrum, as in Average.
    for (uint32_t n = 0; n < 3; ++n) {
      latest.Values()[0] = spectra[n][0];
      latest.Values()[1] = spectra[n][1];
      AddToAverage(settings, n, latest, average, deviation);
    }
    EXPECT_DOUBLE_EQ(average.Values()[0], c.line0) << static_cast<int>(c.mode);
    EXPECT_DOUBLE_EQ(average.Values()[1], c.line1) << static_cast<int>(c.mode);
    if (c.mode == TAveraging::avInfiniteLinear) {
      // Sample deviations: 1 and 2.
      EXPECT_NEAR(deviation.Values()[0], 1.0, 1e-12);
      EXPECT_NEAR(deviation.Values()[1], 2.0, 1e-12);
    }
  }
}

TEST(FFTAnalysis, LogarithmicAbsoluteReadsZeroDecibelsAtThePeak) {
  TSpectrumPoint point;
  const int n = 128;
  Fill(point, n, 0.1, [&](int k) { return std::cos(2 * kPi * 10 * k / n) + 0.1 * std::cos(2 * kPi * 30 * k / n); });
  TFFTAnalysis analysis;
  analysis.SetMPoint(&point);
  analysis.AnalyzeData();
  analysis.SetLogarithmic(true);
  EXPECT_NEAR(analysis.Spectrum().Values()[10], 0.0, 1e-9);
  EXPECT_NEAR(analysis.Spectrum().Values()[30], -20.0, 1e-9);
  EXPECT_EQ(analysis.Spectrum().Values()[20], -120.0);  // zero line takes the floor
  // SetLogarithmic(true) saved the linear lines in the average spectrum, so switching back
  // restores them.
  analysis.SetLogarithmic(false);                       // back to the linear lines of the average
  EXPECT_NEAR(analysis.Spectrum().Values()[10], 1.0, 1e-12);
  EXPECT_NEAR(analysis.Spectrum().Values()[30], 0.1, 1e-12);
}

TEST(FFTAnalysis, PhasesFollowTheRuleWhenRead) {
  // cos at line 8 sampled from k = 0: the reversed transform input gives
  // Y_8 = e^{-i phi 8} X_8 with X_8 = N / 2 real, so the angle is
  // -phi * 8 (mod 360) with phi = 360 (N - 1) / N, and the stored phase is
  // 360 - (angle - 180 * 8 / L - 90) reduced into [0, 360).
  const int n = 64;
  TSpectrumPoint point;
  Fill(point, n, 0.1, [&](int k) { return std::cos(2 * kPi * 8 * k / n); });
  TFFTAnalysis analysis;
  analysis.SetMPoint(&point);
  analysis.AnalyzeData();
  // fmod keeps the sign of its argument, so negative angles are wrapped up into [0, 360).
  double angle = std::fmod(-360.0 * (n - 1) / n * 8, 360.0);
  if (angle < 0) angle += 360;
  double expected = std::fmod(360 - (angle - 180.0 * 8 / (n / 2) - 90), 360.0);
  if (expected < 0) expected += 360;
  EXPECT_NEAR(analysis.Spectrum().PhaseAt(8), expected, 1e-9);
  EXPECT_NEAR(analysis.Spectrum().Phases()[8], expected, 1e-9);
  EXPECT_NEAR(expected, 90.0, 1e-9);  // the rule undoes the reversal: a cosine reads 90
}

TEST(FFTAnalysis, LargestPeakTraceFindsTheToneBetweenLines) {
  const int n = 1024;
  const double line = 100.3;
  TSpectrumPoint point;
  Fill(point, n, 0.1, [&](int k) { return std::cos(2 * kPi * line * k / n); });
  // Interpolation must place a tone 0.3 line off a bin within a quarter line. The Quinn and Jain
  // estimators run on a rectangular window, the others on Hanning.
  for (TInterpolation mode : {TInterpolation::itQuadratic, TInterpolation::itNumeric, TInterpolation::itBarycentric,
                              TInterpolation::itJain, TInterpolation::itQuinnFirst, TInterpolation::itQuinnSecond}) {
    TFFTAnalysis analysis;
    analysis.SetMPoint(&point);
    analysis.SetWindow(mode == TInterpolation::itQuinnFirst || mode == TInterpolation::itQuinnSecond ||
                               mode == TInterpolation::itJain
                           ? TTimeWindow::wtRectangular
                           : TTimeWindow::wtHanning);
    analysis.PeakSearch.PeakTrace = TPeakTrace::ptLargest;
    analysis.PeakSearch.Interpolation = mode;
    analysis.AnalyzeData();
    // With the largest-peak trace and one tone, a single mark is expected.
    const TMarkList& marks = analysis.Spectrum().MarkLists[0];
    ASSERT_EQ(marks.Count(), 1);
    EXPECT_NEAR(marks[0].frequency, line / (n * 0.1), 0.25 / (n * 0.1)) << int(mode);
  }
}

TEST(FFTAnalysis, MarksAreReReadOrTracedToTheNearestPeak) {
  const int n = 512;
  TSpectrumPoint point;
  Fill(point, n, 0.1, [&](int k) { return 3.0 * std::cos(2 * kPi * 32 * k / n); });
  TFFTAnalysis analysis;
  analysis.SetMPoint(&point);
  analysis.Spectrum().MarkLists[0].Add({32 / 51.2, 0.0, 0.0});
  analysis.Spectrum().MarkLists[0].Add({29 / 51.2, 0.0, 0.0});
  analysis.AnalyzeData();  // ptNone: amplitudes re-read where the marks are
  const TMarkList& marks = analysis.Spectrum().MarkLists[0];
  EXPECT_NEAR(marks[0].amplitude, 3.0, 1e-9);
  EXPECT_NEAR(marks[0].phase, 90.0, 1e-9);
  EXPECT_NEAR(marks[1].amplitude, 0.0, 1e-9);
  analysis.PeakSearch.PeakTrace = TPeakTrace::ptCurrent;
  analysis.PeakSearch.TraceInterval = 2.0;  // +-1 % of the span: +-2 lines
  analysis.AnalyzeData();
  // The reference stays valid because DeriveResult keeps the result's mark lists.
  EXPECT_LE(marks[1].frequency, 31 / 51.2 + 1e-12);  // the peak, 3 lines away, is out of reach
  analysis.PeakSearch.TraceInterval = 4.0;           // +-5 lines
  analysis.AnalyzeData();
  EXPECT_NEAR(marks[1].frequency, 32 / 51.2, 1e-12);
  EXPECT_NEAR(marks[1].amplitude, 3.0, 1e-9);
}

TEST(FFTAnalysis, DistortionFiguresOfAToneWithOneHarmonic) {
  // Fundamental 1 at line 32, second harmonic 0.1 at line 64, no noise:
  // THD = 10 %, SFDR = 20 dB; with Hanning each tone spreads over 3 lines alike.
  const int n = 1024;
  TSpectrumPoint point;
  Fill(point, n, 0.1, [&](int k) { return std::cos(2 * kPi * 32 * k / n) + 0.1 * std::cos(2 * kPi * 64 * k / n); });
  TFFTAnalysis analysis;
  analysis.SetMPoint(&point);
  analysis.SetWindow(TTimeWindow::wtHanning);
  // In field order: THD, THD+N, SINAD, SNR and SFDR on, NF off, 25 harmonics.
  analysis.Distortion = {true, true, true, true, true, false, 25};
  analysis.AnalyzeData();
  const DistortionFigures& figures = analysis.DistortionResults();
  EXPECT_NEAR(*figures.thd_percent, 10.0, 1e-6);
  EXPECT_NEAR(*figures.sfdr_db, 20.0, 1e-6);
  // With no added noise, only rounding remains, so SNR is expected above 100 dB.
  EXPECT_GT(*figures.snr_db, 100.0);
  EXPECT_NEAR(*figures.sinad_db, 20.0, 1e-3);
  EXPECT_FALSE(figures.noise_floor_db.has_value());  // not asked for
}

TEST(FFTAnalysis, ComplexSignalKeepsAllLines) {
  const int n = 64;
  TSpectrumPoint point;
  point.SetComplex(true);
  Fill(point, n, 0.1, [&](int k) { return std::cos(2 * kPi * 5 * k / n); });
  // cos plus i sin gives e^{i 2 pi 5 k / n}, a single line.
  for (int k = 0; k < n; ++k) point.TimeSignal().ImagSamples()[k] = std::sin(2 * kPi * 5 * k / n);
  TFFTAnalysis analysis;
  analysis.SetMPoint(&point);
  analysis.AnalyzeData();
  const TSpectrum& s = analysis.Spectrum();
  ASSERT_EQ(s.Length(), n);
  // e^{i 2 pi 5 k / n} reversed in time sits at line n - 5; amplitude G / L = 1.
  int peak = 0;
  for (int k = 1; k < n; ++k)
    if (s.Values()[k] > s.Values()[peak]) peak = k;
  EXPECT_EQ(peak, n - 5);
  EXPECT_NEAR(s.Values()[peak], 1.0, 1e-12);
}

TEST(FFTAnalysis, IntegrationDividesByAngularFrequency) {
  const int n = 256;
  TSpectrumPoint point;
  Fill(point, n, 0.1, [&](int k) { return 2.0 * std::cos(2 * kPi * 20 * k / n); });
  TFFTAnalysis analysis;
  analysis.SetMPoint(&point);
  analysis.Integration = TIntegration::inOnce;
  analysis.AnalyzeData();
  // inOnce divides the cosine's amplitude 2 by omega. MaxValue must follow because integration
  // forces a fresh extremes search.
  const double omega = 2 * kPi * 20 / (n * 0.1);  // rad/s of line 20
  EXPECT_NEAR(analysis.Spectrum().Values()[20], 2.0 / omega, 1e-12);
  EXPECT_DOUBLE_EQ(analysis.Spectrum().MaxValue, analysis.Spectrum().Values()[20]);
  analysis.Integration = TIntegration::diffTwice;
  analysis.AnalyzeData();
  // diffTwice multiplies by omega squared, giving 2 omega^2.
  EXPECT_NEAR(analysis.Spectrum().Values()[20], 2.0 * omega * omega, 1e-9);
}

TEST(FFTAnalysis, RefusedWindowKeepsThePreviousOne) {
  TSpectrumPoint point;
  // Four samples are too few for a Chebyshev window, so SetWindow throws.
  Fill(point, 4, 0.1, [](int k) { return k; });
  TFFTAnalysis analysis;
  analysis.SetMPoint(&point);
  analysis.SetWindow(TTimeWindow::wtHanning);
  EXPECT_THROW(analysis.SetWindow(TTimeWindow::wtChebyshev), EFloatingPointErr);
  EXPECT_EQ(analysis.Window(), TTimeWindow::wtHanning);
  // Hanning's gain of 2 is still in force.
  EXPECT_DOUBLE_EQ(analysis.WindowGain(), 2.0);
}

}  // namespace
}  // namespace vx::spectral
