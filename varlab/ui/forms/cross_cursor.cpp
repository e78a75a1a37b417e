/*
 * Draws one cross cursor shared by a list of charts by filtering their mouse moves. Each move over
 * a chart first erases the cross on every chart. If the point lies in that chart's plot area, the
 * cursor then draws lines at the same pixel position on all charts and emits moved with that
 * chart's plot coordinates.
 */
#include "varlab/ui/forms/cross_cursor.h"

#include <QMouseEvent>

#include "common/ui/chart_widget.h"
#include "varlab/settings/win_color.h"

namespace vx::varlab {

QPen CrossPen(const SettingsRow& scheme, int cursor_entry, int back_entry, Qt::PenStyle style) {
  // Black and white are passed to ResolveWinColor as defaults for the cursor and background
  // entries, and the pen colour is XorColor of the two.
  const Rgb cursor = ResolveWinColor(scheme[cursor_entry], {0, 0, 0});
  const Rgb back = ResolveWinColor(scheme[back_entry], {255, 255, 255});
  const Rgb shown = XorColor(cursor, back);
  return QPen(QColor(shown.r, shown.g, shown.b), 1, style);
}

CrossCursor::CrossCursor(std::vector<ui::ChartWidget*> charts, QObject* parent)
    : QObject(parent), charts_(std::move(charts)) {
  for (ui::ChartWidget* chart : charts_) {
    // Mouse tracking lets moves without a pressed button reach the filter.
    chart->setMouseTracking(true);
    chart->installEventFilter(this);
  }
}

void CrossCursor::SetPen(const QPen& pen) {
  for (ui::ChartWidget* chart : charts_) chart->SetOverlayPens(pen, pen, pen);
}

void CrossCursor::Erase() {
  // There is nothing to erase when no cross is drawn.
  if (cross_x_ < 0) return;
  for (ui::ChartWidget* chart : charts_) {
    chart->SetCursorLines(std::nullopt, std::nullopt);
    chart->ReplotOverlay();
  }
  cross_x_ = -1;
}

void CrossCursor::Draw(int index, QPoint at) {
  // The same pixel column (and row) on every chart: their plot areas line up.
  for (ui::ChartWidget* chart : charts_) {
    const QRect area = chart->PlotArea();
    // The horizontal line appears on a chart only when enabled and when the pixel row lies inside
    // that chart's plot area; the vertical line is placed on every chart.
    const std::optional<double> y = horizontal_ && at.y() >= area.top() && at.y() <= area.bottom()
                                        ? std::optional(chart->YAt(at.y()))
                                        : std::nullopt;
    chart->SetCursorLines(chart->XAt(at.x()), y);
    chart->ReplotOverlay();
  }
  cross_x_ = at.x();
  cross_y_ = at.y();
  ui::ChartWidget* chart = charts_[static_cast<size_t>(index)];
  emit moved(index, chart->XAt(at.x()), chart->YAt(at.y()));
}

bool CrossCursor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseMove) return false;
  for (size_t i = 0; i < charts_.size(); ++i) {
    if (charts_[i] != watched) continue;
    // Erasing before the plot-area test means that leaving the area leaves no cross behind.
    Erase();
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (charts_[i]->PlotArea().contains(at)) Draw(static_cast<int>(i), at);
  }
  // Returning false lets the charts still handle their own mouse events.
  return false;
}

}  // namespace vx::varlab
