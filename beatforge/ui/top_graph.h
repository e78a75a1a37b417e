#pragma once
// The top graph (Chart1): the RR list over the whole recording, or the beat
// pressures in the BP stage and the BP viewer; the cursor bar, the stretch
// around the cursor as points, the event marker lines and the mouse line.
#include <QVector>
#include <optional>
#include <span>
#include <vector>

#include "beatforge/detect/beat_work_file.h"
#include "beatforge/detect/rr_list.h"
#include "beatforge/display/beat_marks.h"
#include "beatforge/settings/layout_table.h"
#include "beatforge/ui/recording_chart.h"

namespace vx::beatforge {

class TopGraph : public RecordingChart {
  Q_OBJECT

 public:
  explicit TopGraph(QWidget* parent = nullptr);

  void ApplyLayout(const LayoutTable& layout);
  void SetRecordSeconds(double seconds);
  // The RR list as a line ("RR Interval (ms)").
  void ShowRrList(const RRList& list);
  // SBP and DBP (and MBP when asked) as lines ("Blood Pressure (mmHg)").
  void ShowPressures(std::span<const BeatLine> beats, bool with_mbp);
  bool ShowsPressures() const { return pressures_; }
  // The beats within `range` again as points; nullopt removes them.
  void ShowLowerPart(std::optional<TimeRange> range);
  void ShowCursorBar(std::optional<double> t);
  // Repaints the cursor bar and the points only.
  void ReplotCursorParts();
  void SetEventMarkers(std::vector<double> times_s, bool shown);
  // The Y axis from the "Y scale" settings: automatic or fixed.
  void SetYScale(bool automatic, double minimum, double maximum);
  int LowerPartPoints() const;

 private:
  struct Line {
    QVector<double> x, y;
  };
  void ShowLines();
  void FitY();

  LayoutTable layout_{};
  std::vector<Line> lines_;
  bool pressures_ = false;
  bool y_automatic_ = true;
  double y_min_ = 0, y_max_ = 0;
  double record_seconds_ = 0;
};

}  // namespace vx::beatforge
