// The main charts on a record of the largest size the store holds (175 001
// samples per series, 17 500 s at 0.1 s), in the real main window on the
// offscreen platform: a full redraw of both charts with the after-draw
// bookkeeping, and the cursor overlay update of one mouse move.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <filesystem>

#include "bench/support/varlab_bench_window.h"
#include "common/ui/chart_widget.h"
#include "tools/beatgen/beat_list_generator.h"

namespace {

// One window with the maximum record and its event markers, built on first use.
struct Fixture {
  vx::bench::VarLabBenchWindow window{
      "varlab_charts_bench", [](const std::filesystem::path& record) {
        vx::tools::BeatListParameters parameters;
        parameters.duration_s = 17495;  // just under the 175 001 samples the store holds
        parameters.mean_rri_ms = 870;
        vx::tools::WriteBeatFile(record, vx::tools::GenerateBeatList(parameters));
        vx::tools::WriteMarkerFile(std::filesystem::path(record).replace_extension(".ema"),
                                   vx::tools::GenerateMarkers(parameters));
      }};
  vx::varlab::TMainForm& Form() { return window.Form(); }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// Grid on/off redraws both charts (every series, the segment and event
// lines) and runs the after-draw bookkeeping.
void BM_RedrawBothCharts(benchmark::State& state) {
  Fixture& f = Shared();
  QAction* grid = f.Form().findChild<QAction*>("Grid1");
  for (auto _ : state) grid->trigger();
  state.counters["samples"] = f.window.Store().SampleCount;
  state.counters["chart_width"] = f.Form().Chart1()->width();
}
BENCHMARK(BM_RedrawBothCharts)->Unit(benchmark::kMillisecond);

// One mouse move over the pressure chart: cursor lines on both charts'
// overlay layers, the six read-outs, the event marker bar; painted at once.
void BM_OverlayUpdateOnMouseMove(benchmark::State& state) {
  Fixture& f = Shared();
  vx::ui::ChartWidget* pressure = f.Form().Chart4();
  const QRect area = pressure->PlotArea();
  int step = 0;
  for (auto _ : state) {
    const QPointF at(area.left() + 1 + (step++ * 7) % (area.width() - 2), area.center().y());
    QMouseEvent move(QEvent::MouseMove, at, pressure->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pressure, &move);
    f.Form().Chart1()->repaint();
    pressure->repaint();
  }
}
BENCHMARK(BM_OverlayUpdateOnMouseMove)->Unit(benchmark::kMicrosecond);

// The overlay part alone: both charts' cursor lines moved and painted,
// without the read-out labels.
void BM_OverlayLayersOnly(benchmark::State& state) {
  Fixture& f = Shared();
  vx::ui::ChartWidget* charts[] = {f.Form().Chart1(), f.Form().Chart4()};
  const QCPRange range = charts[0]->xAxis->range();
  int step = 0;
  for (auto _ : state) {
    const double x = range.lower + range.size() * ((step++ * 7) % 1000) / 1000.0;
    for (vx::ui::ChartWidget* chart : charts) {
      chart->SetCursorLines(x, std::nullopt);
      chart->ReplotOverlay();
      chart->repaint();
    }
  }
}
BENCHMARK(BM_OverlayLayersOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
