/*
 * Converts the layout table's stored colour integers to Qt colours and applies them to the chart
 * widgets. The overview and source charts share ApplyChartColors, each passing its own six layout
 * table keys; the overview also recolours the series already on the chart.
 */
#include "beatforge/ui/layout_colors.h"

#include "common/ui/chart_widget.h"

namespace vx::beatforge {

QColor ColorOf(int32_t win_color) {
  if (win_color < 0) return Qt::lightGray;  // a system colour: no palette to look it up in
  // Red sits in the lowest byte: 0x0000FF gives pure red and 0xFF0000 pure blue.
  return QColor(win_color & 0xFF, (win_color >> 8) & 0xFF, (win_color >> 16) & 0xFF);
}

// Packs the channels back the same way, so for any x from 0 to 0xFFFFFF, WinColorOf(ColorOf(x))
// equals x.
int32_t WinColorOf(const QColor& color) { return color.red() | (color.green() << 8) | (color.blue() << 16); }

namespace {

struct ChartEntries {
  LayoutEntry panel, plot_back, no_back, grid, axis, grid_shown;
};

void ApplyChartColors(ui::ChartWidget& chart, const LayoutTable& layout, const ChartEntries& entries) {
  ui::ChartColors colors;
  colors.panel = ColorOf(layout[entries.panel]);
  colors.plot_back = ColorOf(layout[entries.plot_back]);
  colors.plot_back_transparent = layout[entries.no_back] != 0;
  colors.grid = ColorOf(layout[entries.grid]);
  colors.axis = ColorOf(layout[entries.axis]);
  // Titles reuse the axis colour.
  colors.title = colors.axis;
  chart.SetColors(colors);
  chart.SetGridShown(layout[entries.grid_shown] != 0);
}

}  // namespace

void ApplyTopChartColors(ui::ChartWidget& chart, const LayoutTable& layout) {
  ApplyChartColors(chart, layout, {kPanelColor, kOverviewBackColor, kNoBack, kGridColor, kAxisColor, kTopGridShown});
  // Only series already on the chart are recoloured, so this must run after they are added.
  for (int i = 0; i < chart.graphCount(); ++i) chart.graph(i)->setPen(QPen(ColorOf(layout[kRriPlotColor]), 1));
}

void ApplySourceChartColors(ui::ChartWidget& chart, const LayoutTable& layout) {
  ApplyChartColors(
      chart, layout,
      {kSourcePanelColor, kSourcePlotBackColor, kSourceNoBack, kSourceGridColor, kSourceAxisColor, kSourceGridShown});
}

}  // namespace vx::beatforge
