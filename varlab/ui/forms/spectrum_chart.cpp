#include "varlab/ui/forms/spectrum_chart.h"

#include <qcustomplot.h>

#include "common/ui/chart_widget.h"

namespace vx::varlab {

SpectrumSeries AddSpectrumSeries(ui::ChartWidget* chart) {
  SpectrumSeries s;
  for (int b = 0; b < spectral::kBandCount; ++b) {
    s.areas[b] = chart->addGraph();
    s.areas[b]->setName(QString("Area %1").arg(b));
    s.areas[b]->setLineStyle(QCPGraph::lsLine);
  }
  s.bars = new QCPBars(chart->xAxis, chart->yAxis);
  s.bars->setName("Bars");
  s.line = chart->addGraph();
  s.line->setName("Spectrum");
  s.smooth = chart->addGraph();
  s.smooth->setName("Smoothed");
  return s;
}

void SetSpectrumValues(QCPGraph* graph, std::span<const double> values, double first_hz, double step_hz) {
  QVector<QCPGraphData> data(static_cast<qsizetype>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) data[static_cast<qsizetype>(i)] = {first_hz + i * step_hz, values[i]};
  graph->data()->set(data, true);
}

void SetSpectrumValues(QCPBars* bars, std::span<const double> values, double first_hz, double step_hz) {
  QVector<QCPBarsData> data(static_cast<qsizetype>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) data[static_cast<qsizetype>(i)] = {first_hz + i * step_hz, values[i]};
  bars->data()->set(data, true);
  bars->setWidth(step_hz * 0.8);
}

void SetBandArea(QCPGraph* graph, const spectral::BandArea& band) {
  QVector<QCPGraphData> data;
  data.reserve(static_cast<qsizetype>(band.points.size()));
  for (const auto& p : band.points) data.push_back({p.frequency, p.value});
  graph->data()->set(data, true);
}

QBrush BandBrush(const QColor& color, int pattern) {
  static constexpr Qt::BrushStyle kStyles[] = {Qt::SolidPattern, Qt::NoBrush,    Qt::HorPattern,
                                               Qt::VerPattern,   Qt::FDiagPattern, Qt::BDiagPattern,
                                               Qt::CrossPattern, Qt::DiagCrossPattern};
  const int index = pattern >= 0 && pattern < 8 ? pattern : 0;
  return QBrush(color, kStyles[index]);
}

}  // namespace vx::varlab
