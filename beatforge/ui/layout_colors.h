#pragma once
// The layout table's colours on the charts.
#include <QColor>

#include "beatforge/settings/layout_table.h"

namespace vx::ui {
class ChartWidget;
}

namespace vx::beatforge {

QColor ColorOf(int32_t win_color);
int32_t WinColorOf(const QColor& color);

// The RR overview: series, grid, axis, plot and panel colours and the grid.
void ApplyTopChartColors(ui::ChartWidget& chart, const LayoutTable& layout);
// The source graph: grid, axis, plot and panel colours and the grid.
void ApplySourceChartColors(ui::ChartWidget& chart, const LayoutTable& layout);

}  // namespace vx::beatforge
