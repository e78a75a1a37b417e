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

// A day of beats and a click between the two peaks halfway into the record,
// where inserting and erasing move the most.
struct EditorSession {
  RRList list = DayOfBeats();
  RrEditHistory history;
  RrSeries series;
  double click_s = 0;
  EditorSession() {
    const size_t middle = list.RRCount() / 2;
    click_s = (list.RPeakTime[middle] + list.RPeakTime[middle + 1]) / 2;
  }
  void Rebuild() {
    RebuildSeries(list, series);
    benchmark::DoNotOptimize(series.time_s.data());
  }
};

// Alternately adds a peak and deletes it again, each followed by the rebuild.
void BM_EditClickOnADayOfBeats(benchmark::State& state) {
  EditorSession session;
  bool add = true;
  for (auto _ : state) {
    const bool changed = add ? session.history.Add(session.list, session.click_s)
                             : session.history.Delete(session.list, session.click_s);
    if (!changed) state.SkipWithError("the click changed nothing");
    session.Rebuild();
    add = !add;
  }
  state.counters["beats"] = static_cast<double>(session.list.RRCount());
}
BENCHMARK(BM_EditClickOnADayOfBeats)->Unit(benchmark::kMillisecond);

// Undo of a click, with the same rebuild.
void BM_UndoOnADayOfBeats(benchmark::State& state) {
  EditorSession session;
  for (auto _ : state) {
    state.PauseTiming();
    session.history.Add(session.list, session.click_s);
    state.ResumeTiming();
    session.history.Undo(session.list);
    session.Rebuild();
  }
}
BENCHMARK(BM_UndoOnADayOfBeats)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx::beatforge
