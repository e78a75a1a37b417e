// The time-domain analyses on a record of the largest size the store holds
// (175 001 samples, 17 500 s at 0.1 s): each form's whole computation, and
// each form's opening with its first paint on the offscreen platform. Time
// segments of 180 s give 97 segments, within the Segmented form's 100.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "tests/varlab_ui/analysis_form_host.h"
#include "tools/beatgen/beat_list_generator.h"
#include "varlab/analysis/histogram.h"
#include "varlab/analysis/statistics.h"
#include "varlab/analysis/trend.h"
#include "varlab/io/brh_loader.h"

namespace {

// Built once through Shared(), in the order it needs: platform, application before any widget,
// record written and loaded at a 0.1 s step, segment length set, then the form host shown. Members
// are destroyed in reverse order, host first and folder last.
struct Fixture {
  Fixture() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QApplication keeps references to argc and argv for its whole lifetime.
    static int argc = 1;
    static char name[] = "time_domain_bench";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QApplication>(argc, argv);
    const auto dir = vx::PathFromUtf8(folder.path().toStdString());
    std::filesystem::create_directories(dir / "program");
    vx::tools::BeatListParameters parameters;
    parameters.duration_s = 17495;  // just under the 175 001 samples the store holds
    const auto record = dir / "max.BRH";
    vx::tools::WriteBeatFile(record, vx::tools::GenerateBeatList(parameters));
    store = std::make_unique<vx::varlab::BeatSeriesStore>();
    vx::varlab::LoadRequest request;
    request.brh_path = record;
    request.sample_step_s = 0.1;
    vx::varlab::LoadBrhFile(request, *store);
    // Set after the load, so it overrides any segment length the load left in the store.
    store->Tseg = 180;
    host = std::make_unique<vx::varlab::FormHost>(*store, dir / "program");
    // A fixed size, so paint cost does not follow the offscreen platform's screen size.
    host->resize(1280, 900);
    host->show();
    // Lets the show and the first layout finish before any benchmark times anything.
    QApplication::processEvents();
  }
  QTemporaryDir folder;
  std::unique_ptr<QApplication> application;
  std::unique_ptr<vx::varlab::BeatSeriesStore> store;
  std::unique_ptr<vx::varlab::FormHost> host;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// The window beat search runs in every iteration ahead of the statistics, so both are timed.
void BM_SegmentedComputation(benchmark::State& state) {
  auto& store = *Shared().store;
  for (auto _ : state) {
    vx::varlab::FindWindowBeats(store);
    benchmark::DoNotOptimize(vx::varlab::ComputeStatistics(vx::varlab::WindowStatisticsInput(store)));
  }
  // Reports how many samples the store actually loaded.
  state.counters["samples"] = store.SampleCount;
}

void BM_HistogramComputation(benchmark::State& state) {
  auto& store = *Shared().store;
  vx::varlab::HistogramLimits limits;
  limits.rri_width = 7.8125;
  limits.bp_width = 1;
  for (auto _ : state) benchmark::DoNotOptimize(vx::varlab::ComputeHistogram(store, limits));
}

void BM_TrendComputation(benchmark::State& state) {
  auto& store = *Shared().store;
  for (auto _ : state) benchmark::DoNotOptimize(vx::varlab::ComputeTrend(store));
}

// Opening the form and painting it once, as the user first sees it.
void BM_OpenAndFirstPaint(benchmark::State& state, vx::varlab::AnalysisKind kind) {
  // Only opening the form and grabbing it are timed. Going back to the time-domain plot and
  // sending pending DeferredDelete events run with timing paused; without that, objects scheduled
  // with deleteLater would not be destroyed, since no event loop runs between iterations.
  auto& host = *Shared().host;
  for (auto _ : state) {
    host.OpenAnalysis(kind);
    // grab() renders the widget into a pixmap, which forces the first paint.
    benchmark::DoNotOptimize(host.Current()->grab());
    state.PauseTiming();
    host.Timedomainplot1Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}

}  // namespace

// The first benchmark to call Shared() builds the fixture before its loop, so setup is never
// timed.
BENCHMARK(BM_SegmentedComputation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistogramComputation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrendComputation)->Unit(benchmark::kMillisecond);
// BENCHMARK_CAPTURE passes the analysis kind as an extra argument and adds the label to the run's
// name.
BENCHMARK_CAPTURE(BM_OpenAndFirstPaint, Segmented, vx::varlab::AnalysisKind::kSegmentedStatistics)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenAndFirstPaint, Histogram, vx::varlab::AnalysisKind::kHistogram)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenAndFirstPaint, Trend, vx::varlab::AnalysisKind::kTrend)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
