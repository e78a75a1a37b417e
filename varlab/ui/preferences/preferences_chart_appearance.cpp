/*
 * Maps a MainAppearance onto the two chart widgets: series pens, the panel brush (plain or
 * gradient), and the plot, grid, axis and title colours. ApplyMainAppearance sets all of these on
 * both charts. PreviewTimeDiagramEntry recomputes the appearance from an edited row and changes
 * only the element tied to one entry. The pen helpers ignore series indices the chart does not
 * have.
 */
#include "varlab/ui/preferences/preferences_chart_appearance.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include "common/ui/chart_widget.h"
#include "varlab/settings/factory_defaults.h"

namespace vx::varlab {
namespace {

constexpr int kRriSeries = 0;
// These index series within the pressure chart. kRriSeries indexes the RRI chart, so both start at
// 0.
constexpr int kSbpSeries = 0, kMbpSeries = 1, kDbpSeries = 2, kPpSeries = 3;

// Replaces the whole pen, colour and width together. An index at or past graphCount is ignored.
void SetSeriesColor(ui::ChartWidget& chart, int series, const QColor& color, int width) {
  if (series < chart.graphCount()) chart.graph(series)->setPen(QPen(color, width));
}

// Keeps the pen's colour and style and changes only its width.
void SetSeriesWidth(ui::ChartWidget& chart, int series, int width) {
  if (series >= chart.graphCount()) return;
  QPen pen = chart.graph(series)->pen();
  pen.setWidth(width);
  chart.graph(series)->setPen(pen);
}

void ApplyChart(const MainAppearance& a, ui::ChartWidget& chart) {
  chart.SetColors(ChartColorsFrom(a));
  chart.setBackground(PanelBrush(a));
  // The legend is filled with the back wall colour.
  chart.legend->setBrush(QBrush(ToQColor(a.back_wall)));
}

// The preview changes one element at a time and leaves the rest as shown.
void PreviewGrid(const MainAppearance& a, ui::ChartWidget& chart) {
  // Only the grid pen's colour changes; its width and style stay as shown.
  for (QCPAxis* axis : {chart.xAxis, chart.yAxis}) {
    QPen pen = axis->grid()->pen();
    pen.setColor(ToQColor(a.grid));
    axis->grid()->setPen(pen);
  }
}

void PreviewAxis(const MainAppearance& a, ui::ChartWidget& chart) {
  const QColor color = ToQColor(a.axis);
  for (QCPAxis* axis : {chart.xAxis, chart.yAxis}) {
    axis->setTickLabelColor(color);
    axis->setLabelColor(color);
  }
}

}  // namespace

// ObjectMode makes the coordinates relative to the painted area, so one brush fits any widget
// size. Direction values outside 1..6 fall to top-to-bottom.
QBrush GradientBrush(int direction, const QColor& start, const QColor& end) {
  // Unit coordinates of the painted area: (0, 0) top left, (1, 1) bottom right.
  auto linear = [&](QPointF from, QPointF to) {
    QLinearGradient gradient(from, to);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end);
    return QBrush(gradient);
  };
  switch (direction) {
    case 1: return linear({0, 1}, {0, 0});  // Bottom Top
    case 2: return linear({0, 0}, {1, 0});  // Left Right
    case 3: return linear({1, 0}, {0, 0});  // Right Left
    case 4: {                               // From Center
      // A radius of 0.71 is about half the unit square's diagonal (√0.5 ≈ 0.707), so the end
      // colour reaches the corners.
      QRadialGradient gradient(QPointF(0.5, 0.5), 0.71);
      gradient.setCoordinateMode(QGradient::ObjectMode);
      gradient.setColorAt(0, start);
      gradient.setColorAt(1, end);
      return QBrush(gradient);
    }
    case 5: return linear({0, 0}, {1, 1});   // From Top Left
    case 6: return linear({0, 1}, {1, 0});   // From Bottom Left
    default: return linear({0, 0}, {0, 1});  // Top Bottom
  }
}

QBrush PanelBrush(const MainAppearance& a) {
  // The gradient runs from gradient_start to the panel colour, so the panel colour is the end
  // colour in both cases.
  return a.gradient_visible ? GradientBrush(a.gradient_direction, ToQColor(a.gradient_start), ToQColor(a.panel))
                            : QBrush(ToQColor(a.panel));
}

ui::ChartColors ChartColorsFrom(const MainAppearance& a) {
  ui::ChartColors colors;
  colors.panel = ToQColor(a.panel);
  colors.plot_back = ToQColor(a.back_wall);
  colors.plot_back_transparent = a.back_wall_transparent;
  colors.grid = ToQColor(a.grid);
  colors.axis = ToQColor(a.axis);
  colors.title = ToQColor(a.title);
  return colors;
}

// Sets the series pens first, then the panel and the colours on each chart, then replots each
// chart once.
void ApplyMainAppearance(const MainAppearance& a, ui::ChartWidget& rri_chart, ui::ChartWidget& pressure_chart) {
  SetSeriesColor(rri_chart, kRriSeries, ToQColor(a.rri), a.line_width);
  SetSeriesColor(pressure_chart, kSbpSeries, ToQColor(a.sbp), a.line_width);
  SetSeriesColor(pressure_chart, kMbpSeries, ToQColor(a.mbp), a.line_width);
  SetSeriesColor(pressure_chart, kDbpSeries, ToQColor(a.dbp), a.line_width);
  SetSeriesColor(pressure_chart, kPpSeries, ToQColor(a.pp), a.line_width);
  ApplyChart(a, rri_chart);
  ApplyChart(a, pressure_chart);
  rri_chart.replot();
  pressure_chart.replot();
}

void PreviewTimeDiagramEntry(const SettingsRow& edited, int entry, ui::ChartWidget& rri_chart,
                             ui::ChartWidget& pressure_chart) {
  // The factory scheme is computed on the first call and kept for every later call.
  static const SettingsRow kFactory = FactoryStandardScheme();
  // Default CommonSettings are used, so the preview reflects only the edited row with the factory
  // scheme behind it.
  const MainAppearance a = ComputeMainAppearance(edited, CommonSettings{}, kFactory);
  switch (entry) {
    case kMainRriColor: SetSeriesColor(rri_chart, kRriSeries, ToQColor(a.rri), a.line_width); break;
    case kMainSbpColor: SetSeriesColor(pressure_chart, kSbpSeries, ToQColor(a.sbp), a.line_width); break;
    case kMainDbpColor: SetSeriesColor(pressure_chart, kDbpSeries, ToQColor(a.dbp), a.line_width); break;
    case kMainPpColor: SetSeriesColor(pressure_chart, kPpSeries, ToQColor(a.pp), a.line_width); break;
    case kMainPanelColor:
    case kMainGradientStartColor:
    case kMainGradientVisible:
    // These four entries all feed the panel brush, so each one rebuilds the whole brush. Only the
    // RRI chart's background is previewed.
    case kMainGradientDirection: rri_chart.setBackground(PanelBrush(a)); break;
    case kMainGridColor: PreviewGrid(a, rri_chart); break;
    case kMainAxisColor: PreviewAxis(a, rri_chart); break;
    // The wider pen is previewed only on the RRI series.
    case kMainWiderPen: SetSeriesWidth(rri_chart, kRriSeries, a.line_width); break;
    // Entries without a case return before the replot.
    default: return;  // no preview on the charts
  }
  rri_chart.replot();
  pressure_chart.replot();
}

}  // namespace vx::varlab
