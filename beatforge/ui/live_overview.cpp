/*
 * Carries beats from the detector's worker thread to the window thread. The observer parses each
 * block of RR work lines and appends times and RR values under the mutex; DrawNew swaps them out
 * and appends them to the chart, so each beat is drawn once.
 */
#include "beatforge/ui/live_overview.h"

#include <algorithm>

#include "beatforge/detect/rr_list.h"
#include "common/ui/chart_widget.h"

namespace vx::beatforge {

DetectorBlockObserver LiveRrPoints::Observer() {
  // Captures this, so the LiveRrPoints must outlive the detector run.
  return [this](const std::vector<std::string>& lines) {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines) {
      const auto parsed = ParseRRWorkLine(line);
      if (!parsed || parsed->rr_ms == 0) continue;
      times_s_.push_back(parsed->time_ms / 1000.0);
      rr_ms_.push_back(parsed->rr_ms);
    }
  };
}

void LiveRrPoints::DrawNew(ui::ChartWidget& chart) {
  std::vector<double> times, values;
  {
    std::lock_guard lock(mutex_);
    // Swapping under the lock keeps the critical section short; the chart work runs after the lock
    // is released.
    times.swap(times_s_);
    values.swap(rr_ms_);
  }
  if (times.empty() || chart.graphCount() == 0) return;
  chart.graph(0)->addData(QVector<double>(times.begin(), times.end()), QVector<double>(values.begin(), values.end()),
                          true);
  // The beats so far with some room above and below, so that no point sits on the frame.
  bool found = false;
  const QCPRange range = chart.graph(0)->data()->valueRange(found);
  if (found) {
    // Room is 6% of the span but at least 20 ms: RR 600 to 1000 ms has span 400 and room 24,
    // giving 576 to 1024.
    const double room = std::max(20.0, range.size() * 0.06);
    chart.yAxis->setRange(range.lower - room, range.upper + room);
  }
  chart.replot(QCustomPlot::rpQueuedReplot);
}

}  // namespace vx::beatforge
