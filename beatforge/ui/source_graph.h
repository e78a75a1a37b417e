#pragma once
// The source graph (Chart2): the ECG or BP samples of the window around the
// cursor, the R-peak arrows of the editor, the silver centre bar and the mouse
// line. In the RR editor a click inside the plot area asks for an R peak to be
// added (left) or the nearest one deleted (right).
#include <span>
#include <vector>

#include "beatforge/display/source_window.h"
#include "beatforge/settings/layout_table.h"
#include "beatforge/ui/recording_chart.h"

namespace vx::beatforge {

class SourceGraph : public RecordingChart {
  Q_OBJECT

 public:
  explicit SourceGraph(QWidget* parent = nullptr);

  void ApplyLayout(const LayoutTable& layout, bool bp);
  // Sample i at first_time_s + i x step_s.
  void ShowSamples(std::span<const float> values, double first_time_s, double step_s);
  void SetYRange(const AxisRange& range);
  void SetTimeAxis(const AxisRange& range);
  AxisRange TimeAxis() const;
  // The time range the plot shows now (the whole window, or the zoomed part).
  AxisRange ShownRange() const { return TimeAxis(); }
  // One arrow per R peak, rising from the Y axis minimum.
  void ShowPeakMarks(std::span<const double> times_s);
  int PeakMarkCount() const { return static_cast<int>(arrows_.size()); }
  void ShowCenterBar(std::optional<double> t);
  std::optional<double> CenterBar() const;
  void SetEditing(bool editing) { editing_ = editing; }
  bool Editing() const { return editing_; }

 signals:
  void AddPeakRequested(double seconds);
  void DeletePeakRequested(double seconds);

 private:
  void PlaceArrows();

  std::vector<QCPItemLine*> arrows_;
  std::vector<double> arrow_times_;
  QCPItemLine* center_bar_ = nullptr;
  QColor arrow_color_ = Qt::red;
  bool editing_ = false;
};

}  // namespace vx::beatforge
