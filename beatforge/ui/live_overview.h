#pragma once
// The overview chart while the R-peak detector runs: the detector reports
// its RR work file lines block by block on its worker thread; the window
// thread draws the beats found so far.
#include <mutex>
#include <vector>

#include "beatforge/detect/detection_stages.h"

namespace vx::ui {
class ChartWidget;
}

namespace vx::beatforge {

class LiveRrPoints {
 public:
  // For the detector (any thread): notes each line's beat with a nonzero RR.
  DetectorBlockObserver Observer();
  // Window thread: adds the beats noted since the last call to the chart's
  // first series and repaints it.
  void DrawNew(ui::ChartWidget& chart);

 private:
  std::mutex mutex_;
  std::vector<double> times_s_, rr_ms_;
};

}  // namespace vx::beatforge
