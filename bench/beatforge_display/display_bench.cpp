// The recording display on a day-long recording at 1000 Hz (86.4 million
// samples per channel, 172.8 MB store, 108 000 beats), on the offscreen
// platform: a top-graph click that moves the cursor (window read from the
// store, series filled, both charts redrawn), the source window alone, and
// the redraw after an edit of the RR list.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "beatforge/display/source_samples.h"
#include "beatforge/settings/layout_table.h"
#include "beatforge/ui/beat_display.h"
#include "beatforge/ui/source_graph.h"
#include "common/text_file.h"

namespace {

using namespace vx::beatforge;

constexpr int kFs = 1000;
constexpr int64_t kSeconds = 24 * 3600;
constexpr double kBeatSeconds = 0.8;

// An ECG-like word stream: a spike every beat over a slow wave.
void WriteDayStore(const WorkFiles& files) {
  std::ofstream ecg(files.EcgStore(), std::ios::binary);
  std::vector<int16_t> block(kFs);
  const int beat = static_cast<int>(kBeatSeconds * kFs);
  for (int64_t second = 0; second < kSeconds; ++second) {
    for (int i = 0; i < kFs; ++i) {
      const int64_t k = second * kFs + i;
      const int phase = static_cast<int>(k % beat);
      block[i] = static_cast<int16_t>(200 * std::sin(k * 0.004) + (phase < 20 ? 1500 - 75 * phase : 0));
    }
    ecg.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 2));
  }
  const int16_t trailer[] = {kFs, kFs, 11, 111};
  ecg.write(reinterpret_cast<const char*>(trailer), sizeof(trailer));
}

struct Fixture {
  Fixture() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "beatforge_display_bench";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QApplication>(argc, argv);
    files.program_dir = vx::PathFromUtf8(folder.path().toStdString());
    WriteDayStore(files);
    for (double t = 0.01; t < kSeconds; t += kBeatSeconds) {
      list.RPeakTime.push_back(t);
      list.RRValue.push_back(static_cast<float>(kBeatSeconds * 1000 + 40 * std::sin(t * 0.1)));
    }
    display = std::make_unique<BeatDisplay>();
    display->resize(1280, 800);
    display->show();
    LayoutTable layout = DefaultLayout();
    DisplaySource source;
    source.files = files;
    source.fs_hz = kFs;
    source.record_seconds = kSeconds;
    display->SetRecording(source, &list);
    display->ApplyLayout(layout);
    QApplication::processEvents();
  }
  QTemporaryDir folder;
  WorkFiles files;
  RRList list;
  std::unique_ptr<QApplication> application;
  std::unique_ptr<BeatDisplay> display;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

double CursorOfStep(int step) { return std::fmod(step * 7919.3, static_cast<double>(kSeconds)); }

// A left click on the top graph at a new time: the editor window (4 s) read
// from the store, scaled, plotted with its R-peak arrows, and both charts
// redrawn and painted.
void BM_CursorMoveRedrawsTheSourceGraph(benchmark::State& state) {
  Fixture& f = Shared();
  int step = 0;
  for (auto _ : state) {
    f.display->PressTop(CursorOfStep(step++), Qt::LeftButton);
    f.display->repaint();
  }
  state.counters["samples"] = static_cast<double>(kSeconds) * kFs;
  state.counters["beats"] = static_cast<double>(f.list.RRCount());
}
BENCHMARK(BM_CursorMoveRedrawsTheSourceGraph)->Unit(benchmark::kMillisecond);

// The core part alone: window arithmetic, the read and the scaling.
void BM_SourceWindowLoad(benchmark::State& state) {
  Fixture& f = Shared();
  StoreSampleFile ecg(f.files.EcgStore(), true);
  int step = 0;
  for (auto _ : state) {
    const SourceWindow window = SourceWindowAround(CursorOfStep(step++), kFs, 4, ecg.SampleCount());
    benchmark::DoNotOptimize(EcgDisplayValues(ecg.Read(window), {}, 1.0));
  }
}
BENCHMARK(BM_SourceWindowLoad)->Unit(benchmark::kMicrosecond);

// After an edit: the RR series of the day, the points around the cursor and
// the arrows of the window rebuilt and painted.
void BM_RefreshBeatViewsAfterAnEdit(benchmark::State& state) {
  Fixture& f = Shared();
  f.display->PressTop(40000, Qt::LeftButton);
  for (auto _ : state) {
    f.display->RefreshBeatViews();
    f.display->repaint();
  }
}
BENCHMARK(BM_RefreshBeatViewsAfterAnEdit)->Unit(benchmark::kMillisecond);

}  // namespace
