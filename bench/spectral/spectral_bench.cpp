// Speed of the spectral engine: the FFT analysis against bare FFTW execution
// of the same length, the FFT form's whole drawing pass for both channels and
// the autoregressive pass for model orders 16 and 100 (25 000 grid points).
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "varlab/spectral/ar_spectrum.h"
#include "varlab/spectral/chebyshev_window.h"
#include "varlab/spectral/fft_analysis.h"
#include "varlab/spectral/fft_plan_cache.h"
#include "varlab/spectral/fft_spectrum.h"
#include "varlab/spectral/spectral_test_support.h"

namespace vx::spectral {
namespace {

constexpr double kStep = 0.1;

// A resampled RRI-like and pressure-like record of `count` samples.
struct Record {
  std::vector<float> rri, bp;
};
Record MakeRecord(int count) {
  Record r;
  r.rri.reserve(static_cast<size_t>(count));
  r.bp.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double t = i * kStep;
    r.rri.push_back(static_cast<float>(850 + 25 * std::sin(2 * std::numbers::pi * 0.1 * t) +
                                       12 * std::sin(2 * std::numbers::pi * 0.3 * t) +
                                       4 * std::sin(0.37 * i) * std::cos(0.011 * i)));
    r.bp.push_back(
        static_cast<float>(120 + 4 * std::sin(2 * std::numbers::pi * 0.1 * t + 1) + 1.5 * std::sin(0.53 * i)));
  }
  return r;
}

void BM_AnalyzeData(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Record record = MakeRecord(n);
  TSpectrumPoint point;
  point.SetLength(n);
  point.SetSampleTime(n * kStep);
  for (int k = 0; k < n; ++k) point.TimeSignal().Samples()[k] = record.rri[k];
  TFFTAnalysis analysis;
  analysis.SetMPoint(&point);
  analysis.SetWindow(TTimeWindow::wtHanning);
  analysis.SetSpectrumType(TSpectrumType::stPower);
  analysis.SetDCDump(true);
  analysis.AnalyzeData();  // plan and window made once, as in the form
  for (auto _ : state) {
    analysis.AnalyzeData();
    benchmark::DoNotOptimize(analysis.Spectrum().Values());
  }
}
BENCHMARK(BM_AnalyzeData)->Arg(1024)->Arg(65536)->Unit(benchmark::kMicrosecond);

void BM_BareFftwExecute(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Record record = MakeRecord(n);
  AlignedDoubles input(record.rri.begin(), record.rri.end());
  AlignedDoubles output(2 * (static_cast<size_t>(n) / 2 + 1));
  const fftw_plan plan = FftPlanCache::Shared().RealForward(n);
  for (auto _ : state) {
    fftw_execute_dft_r2c(plan, input.data(), reinterpret_cast<fftw_complex*>(output.data()));
    benchmark::DoNotOptimize(output.data());
  }
}
BENCHMARK(BM_BareFftwExecute)->Arg(1024)->Arg(65536)->Unit(benchmark::kMicrosecond);

using test_support::StandardBands;

// The FFT form's drawing pass: both analyses, norm, smoothing, five bands,
// ratios. Argument: WinSampleCount (N = next power of two of half of it).
void BM_FftDrawingPass(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Record record = MakeRecord(count);
  FftSpectrumEngine engine;
  engine.LoadSamples(record.rri, record.bp, 0, count, kStep, true);
  FftState settings;
  settings.Bands = StandardBands();
  settings.NuLowFreq = 0.04;
  settings.SmoothIndex = 5;
  settings.AreaSource = 1;
  for (auto _ : state) {
    FftPassResult result = engine.DrawingPass(settings, 850.0, 120.0);
    benchmark::DoNotOptimize(result.rri.powers.total_absolute);
  }
  state.counters["N"] = engine.FftLength();
}
BENCHMARK(BM_FftDrawingPass)->Arg(6000)->Arg(131072)->Unit(benchmark::kMicrosecond);

// The autoregressive drawing pass: two Burg fits of n samples and two spectra
// over 25 000 grid points. Arguments: model order, WinSampleCount.
void BM_ArPass(benchmark::State& state) {
  const int order = static_cast<int>(state.range(0));
  const int count = static_cast<int>(state.range(1));
  const Record record = MakeRecord(count + 1);
  ArState settings;
  settings.ModelOrder = order;
  settings.Bands = StandardBands();
  settings.NuLowFreq = 0.04;
  for (auto _ : state) {
    ArPassResult result = ComputeArPass(record.rri, record.bp, 0, count, kStep, settings, 850.0, 120.0);
    benchmark::DoNotOptimize(result.rri.powers.total_absolute);
  }
}
BENCHMARK(BM_ArPass)
    ->Args({16, 6000})
    ->Args({100, 6000})
    ->Args({16, 131072})
    ->Args({100, 131072})
    ->Unit(benchmark::kMillisecond);

// The spectrum evaluation alone (one chart, 25 000 points).
void BM_ArSpectrumEvaluation(benchmark::State& state) {
  BurgModel model;
  model.d.assign(static_cast<size_t>(state.range(0)), 0.01);
  model.Xms = 1.0;
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateArSpectrum(model, 25000));
}
BENCHMARK(BM_ArSpectrumEvaluation)->Arg(16)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
// The Dolph-Chebyshev window of a 4-hour record's FFT length.
void BM_ChebyshevWindow(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  DolphChebyshevWindow(n, 40);  // plan made once; the window itself is made anew each time
  for (auto _ : state) benchmark::DoNotOptimize(DolphChebyshevWindow(n, 40));
}
BENCHMARK(BM_ChebyshevWindow)->Arg(4096)->Arg(131072)->Unit(benchmark::kMillisecond);

}  // namespace vx::spectral
