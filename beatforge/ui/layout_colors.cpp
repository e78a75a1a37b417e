#include "beatforge/ui/layout_colors.h"

#include "common/ui/chart_widget.h"

namespace vx::beatforge {

QColor ColorOf(int32_t win_color) {
  if (win_color < 0) return Qt::lightGray;  // a system colour: no palette to look it up in
  return QColor(win_color & 0xFF, (win_color >> 8) & 0xFF, (win_color >> 16) & 0xFF);
}

int32_t WinColorOf(const QColor& color) { return color.red() | (color.green() << 8) | (color.blue() << 16); }

void ApplyTopChartColors(ui::ChartWidget& chart, const LayoutTable& layout) {
  ui::ChartColors colors;
  colors.panel = ColorOf(layout[kPanelColor]);
  colors.plot_back = ColorOf(layout[kOverviewBackColor]);
  colors.plot_back_transparent = layout[kNoBack] != 0;
  colors.grid = ColorOf(layout[kGridColor]);
  colors.axis = ColorOf(layout[kAxisColor]);
  colors.title = ColorOf(layout[kAxisColor]);
  chart.SetColors(colors);
  chart.SetGridShown(layout[kTopGridShown] != 0);
  for (int i = 0; i < chart.graphCount(); ++i) chart.graph(i)->setPen(QPen(ColorOf(layout[kRriPlotColor]), 1));
}

}  // namespace vx::beatforge
