// One click in the RR Interval Editor on the RR list of a day (about 100 000
// beats): the peak added or deleted with its undo record, and the RR series
// of the top graph rebuilt from the list (time in s, RR in ms, as the chart
// takes them). Target: well under 30 ms per click.
#include <benchmark/benchmark.h>

#include <random>

#include "beatforge/edit/rr_edit_history.h"

namespace vx::beatforge {
namespace {

constexpr int kBeats = 100000;

RRList DayOfBeats() {
  RRList list;
  std::mt19937 random(11);
  std::uniform_real_distribution<double> rr(0.6, 1.1);
  double t = 1.0;
  for (int i = 0; i < kBeats; ++i) {
    const double step = rr(random);
    t += step;
    list.RPeakTime.push_back(t);
    list.RRValue.push_back(static_cast<float>(i == 0 ? 0.0 : step * 1000.0));
  }
  return list;
}

struct RrSeries {
  std::vector<double> time_s, rr_ms;
};

void RebuildSeries(const RRList& list, RrSeries& series) {
  series.time_s.assign(list.RPeakTime.begin(), list.RPeakTime.end());
  series.rr_ms.assign(list.RRValue.begin(), list.RRValue.end());
}

// Alternately adds a peak and deletes it again (the click halfway into the
// record, where inserting moves the most), each followed by the rebuild.
void BM_EditClickOnADayOfBeats(benchmark::State& state) {
  RRList list = DayOfBeats();
  RrEditHistory history;
  RrSeries series;
  const size_t middle = list.RRCount() / 2;
  const double at = (list.RPeakTime[middle] + list.RPeakTime[middle + 1]) / 2;
  bool add = true;
  for (auto _ : state) {
    const bool changed = add ? history.Add(list, at) : history.Delete(list, at);
    if (!changed) state.SkipWithError("the click changed nothing");
    RebuildSeries(list, series);
    benchmark::DoNotOptimize(series.time_s.data());
    add = !add;
  }
  state.counters["beats"] = static_cast<double>(list.RRCount());
}
BENCHMARK(BM_EditClickOnADayOfBeats)->Unit(benchmark::kMillisecond);

// Undo of a click, with the same rebuild.
void BM_UndoOnADayOfBeats(benchmark::State& state) {
  RRList list = DayOfBeats();
  RrEditHistory history;
  RrSeries series;
  const size_t middle = list.RRCount() / 2;
  const double at = (list.RPeakTime[middle] + list.RPeakTime[middle + 1]) / 2;
  for (auto _ : state) {
    state.PauseTiming();
    history.Add(list, at);
    state.ResumeTiming();
    history.Undo(list);
    RebuildSeries(list, series);
    benchmark::DoNotOptimize(series.time_s.data());
  }
}
BENCHMARK(BM_UndoOnADayOfBeats)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx::beatforge
