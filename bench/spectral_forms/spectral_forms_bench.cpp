// The analysis forms on a record of the largest size the store holds (17 495 s
// at 0.1 s, N = 131 072 for the FFT), in the real main window on the offscreen
// platform: a command of the FFT form (recompute both spectra and redraw both
// charts) after a channel, window or smoothing change; the autoregressive
// form's pass of order 100; the Poincare form's redraw of every beat pair.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>

#include "bench/support/varlab_bench_window.h"
#include "tools/beatgen/beat_list_generator.h"
#include "varlab/ui/forms/ar_an_form.h"
#include "varlab/ui/forms/fft_an_form.h"
#include "varlab/ui/forms/scat_form.h"

namespace {

// One window with the maximum record, built on first use.
struct Fixture {
  vx::bench::VarLabBenchWindow window{"spectral_forms_bench", [](const std::filesystem::path& record) {
                                        vx::tools::BeatListParameters parameters;
                                        parameters.duration_s = 17495;
                                        vx::tools::WriteBeatFile(record, vx::tools::GenerateBeatList(parameters));
                                      }};
  template <typename Form>
  Form* Open(vx::varlab::AnalysisKind kind) {
    if (Form* open = window.Form().findChild<Form*>()) return open;
    window.Form().OpenAnalysis(kind);
    QApplication::processEvents();
    return window.Form().findChild<Form*>();
  }
  vx::varlab::TFFTAnForm* Fft() { return Open<vx::varlab::TFFTAnForm>(vx::varlab::AnalysisKind::kFft); }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_FftSwitchChannel(benchmark::State& state) {
  vx::varlab::TFFTAnForm* form = Shared().Fft();
  int channel = 1;
  for (auto _ : state) form->SetBPChannel(channel = channel == 1 ? 3 : 1);
  state.counters["N"] = form->Result().FftLength;
}
BENCHMARK(BM_FftSwitchChannel)->Unit(benchmark::kMillisecond);

void BM_FftSwitchWindow(benchmark::State& state) {
  vx::varlab::TFFTAnForm* form = Shared().Fft();
  int window = 1;
  // Hanning and Chebyshev: the Chebyshev coefficients are made anew each time.
  for (auto _ : state) form->SetWindowIndex(window = window == 1 ? 9 : 1);
  state.counters["N"] = form->Result().FftLength;
}
BENCHMARK(BM_FftSwitchWindow)->Unit(benchmark::kMillisecond);

void BM_FftSwitchSmoothing(benchmark::State& state) {
  vx::varlab::TFFTAnForm* form = Shared().Fft();
  bool on = false;
  for (auto _ : state) form->SetShowSmoothed(on = !on);
  state.counters["N"] = form->Result().FftLength;
}
BENCHMARK(BM_FftSwitchSmoothing)->Unit(benchmark::kMillisecond);

// One pass of the autoregressive form with model order 100 (both Burg fits,
// both spectra of 25 000 points, both charts redrawn).
void BM_ArOrder100(benchmark::State& state) {
  Shared().window.Form().AppSettings().Common()[81] = 100;  // the model order the form opens with
  auto* form = Shared().Open<vx::varlab::TARAnForm>(vx::varlab::AnalysisKind::kAutoregressive);
  for (auto _ : state) form->NarisiFFT();
  state.counters["order"] = form->Result().ModelOrder;
  state.counters["n"] = form->Result().ArLength;
}
BENCHMARK(BM_ArOrder100)->Unit(benchmark::kMillisecond);

// The Poincare form's redraw of every beat pair of the record on both charts.
void BM_PoincareRedraw(benchmark::State& state) {
  auto* form = Shared().Open<vx::varlab::TScatForm>(vx::varlab::AnalysisKind::kPoincare);
  for (auto _ : state) form->NarisiGraf();
  state.counters["pairs"] = form->Measures()[0].pairs;
}
BENCHMARK(BM_PoincareRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
