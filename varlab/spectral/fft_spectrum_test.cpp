#include "varlab/spectral/fft_spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "common/error.h"
#include "varlab/spectral/spectral_test_support.h"

namespace vx::spectral {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kStep = 0.1;

using test_support::StandardBands;

// RRI (ms) and SBP (mmHg) series: a mean plus sines at the given line
// frequencies of an N = 512 analysis (line k at k / 51.2 Hz).
struct Series {
  std::vector<float> rri, bp;
};
Series TwoTones(int count, double lf_line, double lf_amp, double hf_line, double hf_amp) {
  Series s;
  for (int i = 0; i < count; ++i) {
    const double t = i * kStep;
    const double tone =
        lf_amp * std::sin(2 * kPi * lf_line / 51.2 * t) + hf_amp * std::sin(2 * kPi * hf_line / 51.2 * t + 0.4);
    s.rri.push_back(static_cast<float>(800.0 + tone));
    s.bp.push_back(static_cast<float>(120.0 + tone / 10.0));
  }
  return s;
}

TEST(FftSpectrum, FftLengthFromWindowSampleCount) {
  struct Case {
    int count;
    int n;
  };
  for (const Case& c :
       {Case{600, 512}, Case{1200, 1024}, Case{1024, 512}, Case{1025, 512}, Case{1026, 1024}, Case{64, 32}})
    EXPECT_EQ(FftLength(c.count), c.n) << c.count;
}

TEST(FftSpectrum, ResolutionAndFirstSamplesOfTheWindow) {
  const Series s = TwoTones(700, 5, 20, 12, 10);
  FftSpectrumEngine engine;
  engine.LoadSamples(s.rri, s.bp, 40, 600, kStep, true);
  EXPECT_EQ(engine.FftLength(), 512);
  // RRI as ms * 1000 / 100, pressure as mmHg / 0.1; from WinFirstSample on.
  EXPECT_DOUBLE_EQ(engine.SpectrumPoint1.TimeSignal().Samples()[0], double(s.rri[40]) * 1000 / 100);
  EXPECT_DOUBLE_EQ(engine.SpectrumPoint2.TimeSignal().Samples()[511], double(s.bp[551]) / 0.1);
  FftState state;
  state.Bands = StandardBands();
  const FftPassResult result = engine.DrawingPass(state, 800.0, 120.0);
  EXPECT_EQ(result.lines, 256);
  EXPECT_DOUBLE_EQ(result.df, 0.01953125);
  EXPECT_DOUBLE_EQ(result.span, 5.0);
}

TEST(FftSpectrum, WindowOutsideTheRecordIsRefused) {
  const Series s = TwoTones(600, 5, 20, 12, 10);
  FftSpectrumEngine engine;
  EXPECT_THROW(engine.LoadSamples(s.rri, s.bp, 200, 600, kStep, true), VxError);
  EXPECT_THROW(engine.LoadSamples(s.rri, s.bp, 0, 1, kStep, true), VxError);
}

TEST(FftSpectrum, SmoothIndexOneLeavesTheSpectrumAndTwoAveragesNeighbours) {
  const std::vector<double> v = {1, 4, 2, 8, 5, 7, 3};
  const std::vector<double> same = SmoothSpectrum(v, 1);
  for (size_t i = 1; i + 1 < v.size(); ++i) EXPECT_DOUBLE_EQ(same[i], v[i]);
  const std::vector<double> k2 = SmoothSpectrum(v, 2);
  // Weights 0, 1/2, 1, 1/2, 0 over i-2..i+2, divided by their sum 2.
  EXPECT_DOUBLE_EQ(k2[2], (0.5 * 4 + 2 + 0.5 * 8) / 2);
  EXPECT_EQ(k2[1], 0.0);  // outside K..L-1-K
}

TEST(FftSpectrum, BandBetweenTwoLinesContributesNothing) {
  std::vector<double> values(256, 3.0);
  const LineScale scale{5.0, 256};
  // Lines 5 and 6 sit at 0.0977 and 0.1172 Hz.
  const BandArea band = IntegrateBand(values, scale, 5.0 / 256, 0, 255, 0.10, 0.11);
  EXPECT_EQ(band.area, 0.0);
  EXPECT_EQ(band.largest, 0.0);
  EXPECT_TRUE(band.points.empty());
  // A band reaching past the last line stops there.
  const BandArea tail = IntegrateBand(values, scale, 5.0 / 256, 0, 255, 4.9, 10.0);
  EXPECT_NEAR(tail.area, 3.0 * (255 - 251) * 5.0 / 256, 1e-12);
}

TEST(FftSpectrum, NormalizedAreasAboveTheLowLimitAddUpToAboutHundred) {
  const Series s = TwoTones(1100, 4, 30, 15, 12);
  FftSpectrumEngine engine;
  engine.LoadSamples(s.rri, s.bp, 0, 1100, kStep, true);
  FftState state;
  state.Bands = StandardBands();
  state.NuLowFreq = 0.04;
  state.NormalizedUnits = true;
  state.WindowIndex = 0;
  const FftPassResult result = engine.DrawingPass(state, 800.0, 120.0);
  const auto& nu = result.rri.powers.normalized;
  EXPECT_NEAR(*nu[kLf] + *nu[kHf] + *nu[kVhf], 100.0, 3.0);
}

TEST(FftSpectrum, PowersAgreeInBothUnitSystemsAndGiveTheToneRatio) {
  // Tones at lines 5 (0.098 Hz, LF) and 12 (0.234 Hz, HF), amplitude 20 and
  // 10 ms: with Hanning each puts a^2 (power of the x10 samples) on its line
  // and a^2/4 on each neighbour, so LF/HF = (20/10)^2.
  const Series s = TwoTones(1024, 5, 20, 12, 10);
  FftSpectrumEngine engine;
  engine.LoadSamples(s.rri, s.bp, 0, 1024, kStep, true);
  FftState state;
  state.Bands = StandardBands();
  const FftPassResult absolute = engine.DrawingPass(state, 800.0, 120.0);
  state.NormalizedUnits = true;
  const FftPassResult normalized = engine.DrawingPass(state, 800.0, 120.0);
  for (int b = 0; b < kBandCount; ++b) {
    EXPECT_NEAR(absolute.rri.powers.absolute[b], normalized.rri.powers.absolute[b],
                1e-9 * (1 + absolute.rri.powers.absolute[b]));
    EXPECT_NEAR(*absolute.bp.powers.normalized[b], *normalized.bp.powers.normalized[b], 1e-9);
  }
  const double df = absolute.df;
  EXPECT_NEAR(absolute.rri.powers.absolute[kLf], 1.5 * 200.0 * 200.0 * df, 1e-3);
  EXPECT_NEAR(*absolute.rri.ratios.lf_hf, 4.0, 1e-5);  // power lines are single precision
  EXPECT_NEAR(*absolute.bp.ratios.lf_hf, 4.0, 1e-5);
  EXPECT_NEAR(*absolute.rri.ratios.lf_share, 0.8, 1e-5);
  EXPECT_NEAR(*absolute.rri.ratios.ccv_lf, std::sqrt(absolute.rri.powers.absolute[kLf]) * 100 / 800.0, 1e-12);
  EXPECT_DOUBLE_EQ(absolute.rri.bands[kLf].largest_frequency, 5 * df);
  // In the second-unit edition RRI samples are ms / 100 and the powers are
  // scaled by 10^6 / u^2 = 10^6: the absolute power is the same.
  engine.LoadSamples(s.rri, s.bp, 0, 1024, kStep, false);
  state.NormalizedUnits = false;
  state.MillisecondEdition = false;
  const FftPassResult seconds = engine.DrawingPass(state, 800.0, 120.0);
  EXPECT_NEAR(seconds.rri.powers.absolute[kLf], absolute.rri.powers.absolute[kLf],
              1e-6 * absolute.rri.powers.absolute[kLf]);
}

TEST(FftSpectrum, ConstantSignalHasNoNormalizedFiguresAndNoRatios) {
  const std::vector<float> flat(600, 800.0f);
  FftSpectrumEngine engine;
  engine.LoadSamples(flat, flat, 0, 600, kStep, true);
  FftState state;
  state.Bands = StandardBands();
  state.NormalizedUnits = true;
  const FftPassResult result = engine.DrawingPass(state, 800.0, 120.0);
  EXPECT_FALSE(result.rri.nu_available);
  EXPECT_FALSE(result.rri.powers.normalized[kLf].has_value());
  EXPECT_EQ(result.rri.powers.total_absolute, 0.0);
  EXPECT_FALSE(result.rri.ratios.lf_hf.has_value());
  EXPECT_FALSE(result.rri.ratios.lf_share.has_value());
}

TEST(FftSpectrum, WindowMeansDivideByTheBeatCount) {
  const std::vector<float> rri = {800, 810, 820, 830, 840};
  const std::vector<float> sbp = {120, 121, 122, 123, 124};
  const BeatSeries beats{rri, sbp, sbp, sbp, sbp};
  const WindowMeans means = ComputeWindowMeans(beats, 1, 3, 3);
  EXPECT_DOUBLE_EQ(*means.rri, 820.0);
  EXPECT_DOUBLE_EQ(*means.Channel(4), 122.0);
  EXPECT_FALSE(ComputeWindowMeans(beats, 1, 3, 0).rri.has_value());
  EXPECT_FALSE(ComputeWindowMeans(beats, 3, 5, 3).rri.has_value());  // past the list
}

// A slow sine has no power above 0.4 Hz: every window, the Chebyshev one
// included, must leave the VHF band with a trace of the total.
TEST(FftSpectrum, SlowSineLeavesVhfEmptyUnderEveryWindow) {
  const Series s = TwoTones(1024, 5, 20, 5, 0);
  FftSpectrumEngine engine;
  engine.LoadSamples(s.rri, s.bp, 0, 1024, kStep, true);
  for (int window : {1, 9, 11}) {
    FftState state;
    state.Bands = StandardBands();
    state.WindowIndex = window;
    const FftPassResult result = engine.DrawingPass(state, 800.0, 120.0);
    const BandPowers& p = result.rri.powers;
    EXPECT_LT(p.absolute[kVhf] / p.total_absolute, 1e-3) << window;
    EXPECT_GT(p.absolute[kLf] / p.total_absolute, 0.95) << window;
  }
}

}  // namespace
}  // namespace vx::spectral
