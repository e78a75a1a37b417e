#pragma once
// Puts an appearance set on the main window's two charts: series pens, panel
// colour or gradient, back wall, grid and axis colours, chart titles. Also the
// immediate preview of the Preferences dialog's Time Diagram page, which
// changes only the elements that page previews.
//
// The RRI chart holds the RRI series (series 0); the pressure chart SBP, MBP,
// DBP and PP (series 0 to 3).
#include <QBrush>
#include <QColor>
#include <QRectF>

#include "common/ui/chart_widget.h"
#include "varlab/settings/main_appearance.h"
#include "varlab/settings/settings_row.h"

namespace vx::varlab {

inline QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }
inline Rgb ToRgb(const QColor& c) {
  return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue())};
}

// The panel brush: the panel colour, or the gradient from `start` to `end`
// in one of the seven directions (index into kGradientDirections), laid
// over the whole widget.
QBrush GradientBrush(int direction, const QColor& start, const QColor& end);
// The panel of a chart: the gradient when it is visible, else the panel colour.
QBrush PanelBrush(const MainAppearance& appearance);
// Panel (plain), back wall, grid, axis and title colours for ChartWidget::SetColors.
ui::ChartColors ChartColorsFrom(const MainAppearance& appearance);

// Colours, pens and gradient of the set in force on both charts; the axis
// limits, Tseg and the switches of `appearance` are left to the window.
void ApplyMainAppearance(const MainAppearance& appearance, ui::ChartWidget& rri_chart, ui::ChartWidget& pressure_chart);

// The immediate preview of one Time Diagram entry, from the page's edited row.
void PreviewTimeDiagramEntry(const SettingsRow& edited, int entry, ui::ChartWidget& rri_chart,
                             ui::ChartWidget& pressure_chart);

}  // namespace vx::varlab
