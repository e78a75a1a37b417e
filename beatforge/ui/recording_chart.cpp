/*
 * Turns raw mouse events on the chart into time-based signals: presses inside the plot area with
 * their time and button, and the time under the pointer. The time becomes empty when the pointer
 * is outside the plot area or leaves the widget.
 */
#include "beatforge/ui/recording_chart.h"

#include <QMouseEvent>

namespace vx::beatforge {

RecordingChart::RecordingChart(QWidget* parent) : ui::ChartWidget(parent) {
  SetLeftAxisRoom(70);
  connect(this, &QCustomPlot::mousePress, this, [this](QMouseEvent* event) {
    // Presses on the axes or margins are ignored.
    if (PlotArea().contains(event->pos())) emit PlotPressed(XAt(event->pos().x()), event->button());
  });
  connect(this, &QCustomPlot::mouseMove, this, [this](QMouseEvent* event) {
    // Moving over the margins reports no time, just as leaving the widget does.
    if (PlotArea().contains(event->pos()))
      emit MouseAt(XAt(event->pos().x()));
    else
      emit MouseAt(std::nullopt);
  });
  connect(this, &ui::ChartWidget::mouseLeft, this, [this] { emit MouseAt(std::nullopt); });
}

}  // namespace vx::beatforge
