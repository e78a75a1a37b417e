#include "common/ui/chart_widget.h"

#include <QVector>

namespace vx::ui {

ChartWidget::ChartWidget(QWidget* parent) : QCustomPlot(parent) {
  plotLayout()->insertRow(0);
  title_ = new QCPTextElement(this, QString(), QFont(font().family(), 10, QFont::Bold));
  plotLayout()->addElement(0, 0, title_);
  setNoAntialiasingOnDrag(true);
  setPlottingHint(QCP::phFastPolylines, true);
}

void ChartWidget::SetChartTitle(const QString& title) { title_->setText(title); }

QString ChartWidget::ChartTitle() const { return title_->text(); }

void ChartWidget::SetAxisTitles(const QString& left, const QString& bottom) {
  yAxis->setLabel(left);
  xAxis->setLabel(bottom);
}

QString ChartWidget::LeftAxisTitle() const { return yAxis->label(); }

QString ChartWidget::BottomAxisTitle() const { return xAxis->label(); }

void ChartWidget::SetLeftAxisRoom(int pixels) {
  QCPAxisRect* rect = axisRect();
  rect->setAutoMargins(QCP::msTop | QCP::msRight | QCP::msBottom);
  QMargins margins = rect->margins();
  margins.setLeft(pixels);
  rect->setMargins(margins);
}

int ChartWidget::AddFastLine(const QString& name, const QColor& color, int width) {
  QCPGraph* series = addGraph();
  series->setName(name);
  series->setPen(QPen(color, width));
  series->setLineStyle(QCPGraph::lsLine);
  series->setAdaptiveSampling(true);
  return graphCount() - 1;
}

int ChartWidget::SeriesCount() const { return graphCount(); }

QString ChartWidget::SeriesName(int series) const { return graph(series)->name(); }

void ChartWidget::SetSeriesPen(int series, const QColor& color, int width) {
  graph(series)->setPen(QPen(color, width));
}

void ChartWidget::SetSeriesValues(int series, std::span<const float> values, double first_x,
                                  double step_x) {
  QVector<QCPGraphData> points(static_cast<qsizetype>(values.size()));
  for (size_t i = 0; i < values.size(); ++i)
    points[static_cast<qsizetype>(i)] = QCPGraphData(first_x + static_cast<double>(i) * step_x, values[i]);
  graph(series)->data()->set(points, /*alreadySorted=*/true);
}

int ChartWidget::PointCount(int series) const { return graph(series)->data()->size(); }

void ChartWidget::ClearSeries() {
  for (int i = 0; i < graphCount(); ++i) graph(i)->data()->clear();
}

void ChartWidget::SetXRange(double min, double max) { xAxis->setRange(min, max); }

void ChartWidget::FitYToData() {
  bool found = false;
  QCPRange range;
  for (int i = 0; i < graphCount(); ++i) {
    bool series_found = false;
    const QCPRange series_range = graph(i)->getValueRange(series_found);
    if (!series_found) continue;
    range = found ? QCPRange(qMin(range.lower, series_range.lower), qMax(range.upper, series_range.upper))
                  : series_range;
    found = true;
  }
  if (!found) return;
  const double pad = range.size() > 0 ? range.size() * 0.05 : 1.0;
  yAxis->setRange(range.lower - pad, range.upper + pad);
}

}  // namespace vx::ui
