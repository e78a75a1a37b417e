/*
 * Builds and styles the plottables of a spectrum chart on a QCustomPlot-based ChartWidget.
 * AddSpectrumSeries creates the five band graphs first, then the bars, the line and the smoothed
 * graph, and moves the legend into a row of its own below the plot. The SetSpectrumValues
 * overloads and SetBandArea later fill these plottables with data, and ShowSpectrumLegend rebuilds
 * the legend from whichever are visible. ApplySpectrumScheme colours them from an appearance set,
 * using BandBrush for the band fills.
 */
#include "varlab/ui/forms/spectrum_chart.h"

#include <qcustomplot.h>

#include "common/ui/chart_widget.h"
#include "varlab/settings/win_color.h"

namespace vx::varlab {

SpectrumSeries AddSpectrumSeries(ui::ChartWidget* chart) {
  SpectrumSeries s;
  static const char* kBandNames[spectral::kBandCount] = {"ULF", "VLF", "LF", "HF", "VHF"};
  for (int b = 0; b < spectral::kBandCount; ++b) {
    // The band graphs are added before the spectrum plottables, so they come earlier in the layer
    // and the lines are drawn over them.
    s.areas[b] = chart->addGraph();
    s.areas[b]->setName(kBandNames[b]);
    s.areas[b]->setLineStyle(QCPGraph::lsLine);
  }
  s.bars = new QCPBars(chart->xAxis, chart->yAxis);
  s.bars->setName("Spectrum (bars)");
  s.line = chart->addGraph();
  s.line->setName("Spectrum");
  s.smooth = chart->addGraph();
  s.smooth->setName("Smoothed");
  // The legend in a row under the plot: inside it would hide the peaks or
  // lie under the band table.
  auto* row = new QCPLayoutGrid;
  // The legend row is appended after the plot's existing rows. A stretch factor of 0.001 gives it
  // almost none of the spare height, so it keeps roughly its minimum height.
  chart->plotLayout()->addElement(chart->plotLayout()->rowCount(), 0, row);
  chart->plotLayout()->setRowStretchFactor(chart->plotLayout()->rowCount() - 1, 0.001);
  row->setMargins(QMargins(0, 0, 0, 2));
  // The legend must leave the axis rect's inset layout before it joins the new grid, because a
  // layout element belongs to only one layout.
  chart->axisRect()->insetLayout()->take(chart->legend);
  // Empty cells either side keep it at its own width, centred.
  row->addElement(0, 0, new QCPLayoutElement(chart));
  row->addElement(0, 1, chart->legend);
  row->addElement(0, 2, new QCPLayoutElement(chart));
  row->setColumnStretchFactors({1.0, 0.001, 1.0});
  chart->legend->setVisible(true);
  return s;
}

void ShowSpectrumLegend(ui::ChartWidget* chart, const SpectrumSeries& series) {
  chart->legend->setFont(chart->xAxis->tickLabelFont());
  // Every plottable is first removed and then only the visible ones are re-added. Because
  // addToLegend appends, the legend order is always line, bars, smoothed, then the bands from ULF
  // to VHF.
  std::vector<QCPAbstractPlottable*> order = {series.line, series.bars, series.smooth};
  order.insert(order.end(), series.areas.begin(), series.areas.end());
  for (QCPAbstractPlottable* plottable : order) plottable->removeFromLegend();
  for (QCPAbstractPlottable* plottable : order)
    if (plottable->visible()) plottable->addToLegend();
}

void SetSpectrumValues(QCPGraph* graph, std::span<const double> values, double first_hz, double step_hz) {
  QVector<QCPGraphData> data(static_cast<qsizetype>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) data[static_cast<qsizetype>(i)] = {first_hz + i * step_hz, values[i]};
  // The true argument declares the data already sorted. Keys rise with i whenever step_hz is
  // positive.
  graph->data()->set(data, true);
}

void SetSpectrumValues(QCPBars* bars, std::span<const double> values, double first_hz, double step_hz) {
  QVector<QCPBarsData> data(static_cast<qsizetype>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) data[static_cast<qsizetype>(i)] = {first_hz + i * step_hz, values[i]};
  bars->data()->set(data, true);
  // The bars cover 80 % of a bin, leaving a gap between them. For example, a step of 0.01 Hz gives
  // bars 0.008 Hz wide.
  bars->setWidth(step_hz * 0.8);
}

void SetBandArea(QCPGraph* graph, const spectral::BandArea& band) {
  QVector<QCPGraphData> data;
  data.reserve(static_cast<qsizetype>(band.points.size()));
  for (const auto& p : band.points) data.push_back({p.frequency, p.value});
  graph->data()->set(data, true);
}

QBrush BandBrush(const QColor& color, int pattern) {
  static constexpr Qt::BrushStyle kStyles[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                               Qt::VerPattern,   Qt::FDiagPattern,    Qt::BDiagPattern,
                                               Qt::CrossPattern, Qt::DiagCrossPattern};
  // An index outside 0..7, such as -1 or 8, falls back to index 0, the solid pattern.
  const int index = pattern >= 0 && pattern < 8 ? pattern : 0;
  return QBrush(color, kStyles[index]);
}

namespace {

QColor SchemeColor(const SettingsRow& scheme, int entry, Rgb fallback) {
  // An entry of 0 or less means the form has no such element, so the fallback is used without
  // reading the scheme.
  const Rgb c = entry > 0 ? ResolveWinColor(scheme[entry], fallback) : fallback;
  return QColor(c.r, c.g, c.b);
}

}  // namespace

ui::ChartColors ApplySpectrumScheme(const SettingsRow& scheme, const SpectrumSchemeEntries& e, ui::ChartWidget* chart,
                                    const SpectrumSeries& s) {
  ui::ChartColors colors;
  colors.panel = SchemeColor(scheme, e.panel, {236, 233, 216});
  colors.plot_back = SchemeColor(scheme, e.plot_back, {255, 255, 255});
  // The plot background is transparent only when the entry exists and its stored value is exactly
  // 1.
  colors.plot_back_transparent = e.no_back > 0 && scheme[e.no_back] == 1;
  colors.grid = SchemeColor(scheme, e.grid, {200, 200, 200});
  colors.axis = SchemeColor(scheme, e.axis, {0, 0, 0});
  colors.title = SchemeColor(scheme, e.title, {0, 0, 128});
  chart->SetColors(colors);
  const QColor line = SchemeColor(scheme, e.line, {0, 0, 160});
  s.line->setPen(QPen(line, e.wider_line > 0 && scheme[e.wider_line] == 1 ? 2 : 1));
  // When a form has no bar entry, the bars take the line's colour.
  const QColor bar = e.bar > 0 ? SchemeColor(scheme, e.bar, {0, 0, 160}) : line;
  s.bars->setPen(QPen(bar));
  s.bars->setBrush(bar);
  const QColor smooth = SchemeColor(scheme, e.smooth, {200, 0, 0});
  s.smooth->setPen(QPen(smooth, e.wider_smooth > 0 && scheme[e.wider_smooth] == 1 ? 2 : 1));
  for (int b = 0; b < spectral::kBandCount; ++b) {
    const QColor band = SchemeColor(scheme, e.band_colors[b], {128, 128, 128});
    s.areas[b]->setPen(QPen(band));
    // The stored pattern number goes through BandBrush, so an unknown number becomes a solid fill.
    s.areas[b]->setBrush(BandBrush(band, scheme[e.band_patterns[b]]));
  }
  return colors;
}

}  // namespace vx::varlab
