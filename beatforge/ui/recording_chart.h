#pragma once
// A chart of the recording display: reports presses inside its plot area and
// the time under the mouse.
#include <optional>

#include "common/ui/chart_widget.h"

namespace vx::beatforge {

class RecordingChart : public ui::ChartWidget {
  Q_OBJECT

 public:
  explicit RecordingChart(QWidget* parent = nullptr);

 signals:
  // A press inside the plot area, at the time under the mouse.
  void PlotPressed(double t, Qt::MouseButton button);
  // The time under the mouse, nullopt when it left the plot area.
  void MouseAt(std::optional<double> t);
};

}  // namespace vx::beatforge
