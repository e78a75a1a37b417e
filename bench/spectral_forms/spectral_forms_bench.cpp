// The analysis forms on a record of the largest size the store holds (17 495 s
// at 0.1 s, N = 131 072 for the FFT), in the real main window on the offscreen
// platform: a command of the FFT form (recompute both spectra and redraw both
// charts) after a channel, window or smoothing change; the autoregressive
// form's pass of order 100; the Poincare form's redraw of every beat pair.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "common/text_file.h"
#include "tools/beatgen/beat_list_generator.h"
#include "varlab/store/beat_series_store.h"
#include "varlab/ui/forms/ar_an_form.h"
#include "varlab/ui/forms/fft_an_form.h"
#include "varlab/ui/forms/scat_form.h"
#include "varlab/ui/main_form.h"

namespace {

struct Fixture {
  Fixture() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "spectral_forms_bench";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QApplication>(argc, argv);
    const auto dir = vx::PathFromUtf8(folder.path().toStdString());
    std::filesystem::create_directories(dir / "program");
    vx::WriteTextLines(dir / "registry.ini",
                       {"[Software\\Corvantis]", "ProgramDir=" + vx::PathToUtf8(dir / "program"),
                        "[Software\\Corvantis\\VX-ZAR]", "State=0", "Left=0", "Top=0", "Width=1280", "Height=900"});
    qputenv("CORVANTIS_REGISTRY", QByteArray::fromStdString(vx::PathToUtf8(dir / "registry.ini")));
    vx::tools::BeatListParameters parameters;
    parameters.duration_s = 17495;
    const auto record = dir / "max.BRH";
    vx::tools::WriteBeatFile(record, vx::tools::GenerateBeatList(parameters));
    // The start notice of a fresh program folder (settings written) is answered.
    dismiss = std::make_unique<QTimer>();
    QObject::connect(dismiss.get(), &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->buttons().first()->click();
    });
    dismiss->start(50);
    store = std::make_unique<vx::varlab::BeatSeriesStore>();
    form = std::make_unique<vx::varlab::TMainForm>(*store, QStringList{QString::fromStdString(vx::PathToUtf8(record))});
    form->show();
    QApplication::processEvents();
  }
  template <typename Form>
  Form* Open(vx::varlab::AnalysisKind kind) {
    if (Form* open = form->findChild<Form*>()) return open;
    form->OpenAnalysis(kind);
    QApplication::processEvents();
    return form->findChild<Form*>();
  }
  vx::varlab::TFFTAnForm* Fft() { return Open<vx::varlab::TFFTAnForm>(vx::varlab::AnalysisKind::kFft); }
  QTemporaryDir folder;
  std::unique_ptr<QApplication> application;
  std::unique_ptr<QTimer> dismiss;
  std::unique_ptr<vx::varlab::BeatSeriesStore> store;
  std::unique_ptr<vx::varlab::TMainForm> form;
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
  Shared().form->AppSettings().Common()[81] = 100;  // the model order the form opens with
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
