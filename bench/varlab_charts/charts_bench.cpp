// The main charts on a record of the largest size the store holds (175 001
// samples per series, 17 500 s at 0.1 s), in the real main window on the
// offscreen platform: a full redraw of both charts with the after-draw
// bookkeeping, and the cursor overlay update of one mouse move.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "common/text_file.h"
#include "common/ui/chart_widget.h"
#include "tools/beatgen/beat_list_generator.h"
#include "varlab/store/beat_series_store.h"
#include "varlab/ui/main_form.h"

namespace {

// One application, one window with the maximum record, built on first use.
struct Fixture {
  Fixture() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "varlab_charts_bench";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QApplication>(argc, argv);
    const auto dir = vx::PathFromUtf8(folder.path().toStdString());
    std::filesystem::create_directories(dir / "program");
    // A normal window of a usual desktop size rather than the platform's whole screen.
    vx::WriteTextLines(dir / "registry.ini",
                       {"[Software\\Corvantis]", "ProgramDir=" + vx::PathToUtf8(dir / "program"),
                        "[Software\\Corvantis\\VX-ZAR]", "State=0", "Left=0", "Top=0", "Width=1280", "Height=900"});
    qputenv("CORVANTIS_REGISTRY", QByteArray::fromStdString(vx::PathToUtf8(dir / "registry.ini")));
    vx::tools::BeatListParameters parameters;
    parameters.duration_s = 17495;  // just under the 175 001 samples the store holds
    parameters.mean_rri_ms = 870;
    const auto record = dir / "max.BRH";
    vx::tools::WriteBeatFile(record, vx::tools::GenerateBeatList(parameters));
    vx::tools::WriteMarkerFile(std::filesystem::path(record).replace_extension(".ema"),
                               vx::tools::GenerateMarkers(parameters));
    store = std::make_unique<vx::varlab::BeatSeriesStore>();
    form = std::make_unique<vx::varlab::TMainForm>(*store, QStringList{QString::fromStdString(vx::PathToUtf8(record))});
    form->show();
    QApplication::processEvents();
  }
  QTemporaryDir folder;
  std::unique_ptr<QApplication> application;
  std::unique_ptr<vx::varlab::BeatSeriesStore> store;
  std::unique_ptr<vx::varlab::TMainForm> form;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// Grid on/off redraws both charts (every series, the segment and event
// lines) and runs the after-draw bookkeeping.
void BM_RedrawBothCharts(benchmark::State& state) {
  Fixture& f = Shared();
  QAction* grid = f.form->findChild<QAction*>("Grid1");
  for (auto _ : state) grid->trigger();
  state.counters["samples"] = f.store->SampleCount;
  state.counters["chart_width"] = f.form->Chart1()->width();
}
BENCHMARK(BM_RedrawBothCharts)->Unit(benchmark::kMillisecond);

// One mouse move over the pressure chart: cursor lines on both charts'
// overlay layers, the six read-outs, the event marker bar; painted at once.
void BM_OverlayUpdateOnMouseMove(benchmark::State& state) {
  Fixture& f = Shared();
  vx::ui::ChartWidget* pressure = f.form->Chart4();
  const QRect area = pressure->PlotArea();
  int step = 0;
  for (auto _ : state) {
    const QPointF at(area.left() + 1 + (step++ * 7) % (area.width() - 2), area.center().y());
    QMouseEvent move(QEvent::MouseMove, at, pressure->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pressure, &move);
    f.form->Chart1()->repaint();
    pressure->repaint();
  }
}
BENCHMARK(BM_OverlayUpdateOnMouseMove)->Unit(benchmark::kMicrosecond);

// The overlay part alone: both charts' cursor lines moved and painted,
// without the read-out labels.
void BM_OverlayLayersOnly(benchmark::State& state) {
  Fixture& f = Shared();
  vx::ui::ChartWidget* charts[] = {f.form->Chart1(), f.form->Chart4()};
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
