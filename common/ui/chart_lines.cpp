/*
 * A QCustomPlot layerable that draws a sorted list of x positions as vertical lines across the
 * plot area, all with one pen, without antialiasing and clipped to the axis rectangle.
 */
#include "common/ui/chart_lines.h"

#include <algorithm>

namespace vx::ui {

VerticalLines::VerticalLines(QCustomPlot* plot, const QString& layer) : QCPLayerable(plot, layer) {}

void VerticalLines::SetPositions(std::vector<double> xs) {
  // Sorting here lets draw() binary-search the first visible position.
  std::sort(xs.begin(), xs.end());
  xs_ = std::move(xs);
}

void VerticalLines::applyDefaultAntialiasingHint(QCPPainter* painter) const { painter->setAntialiasing(false); }

QRect VerticalLines::clipRect() const { return mParentPlot->axisRect()->rect(); }

void VerticalLines::draw(QCPPainter* painter) {
  if (xs_.empty() || pen_.style() == Qt::NoPen) return;
  QCPAxis* x_axis = mParentPlot->xAxis;
  const QRect area = mParentPlot->axisRect()->rect();
  const QCPRange range = x_axis->range();
  painter->setPen(pen_);
  // Starts at the first position not below the range's lower bound and stops after the upper one,
  // so positions on either bound are drawn.
  for (auto it = std::lower_bound(xs_.begin(), xs_.end(), range.lower); it != xs_.end() && *it <= range.upper; ++it) {
    const double column = x_axis->coordToPixel(*it);
    painter->drawLine(QLineF(column, area.top(), column, area.bottom()));
  }
}

}  // namespace vx::ui
