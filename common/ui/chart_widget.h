#pragma once
// A time chart on QCustomPlot: a title above the plot, axis titles, and fast
// line series for up to a few hundred thousand evenly spaced points (handed to
// the plot already sorted by x and drawn with adaptive sampling, so a full
// record of 175 001 samples per series redraws at interactive speed).
#include <QColor>
#include <QString>
#include <qcustomplot.h>
#include <span>

namespace vx::ui {

class ChartWidget : public QCustomPlot {
  Q_OBJECT

 public:
  explicit ChartWidget(QWidget* parent = nullptr);

  void SetChartTitle(const QString& title);
  QString ChartTitle() const;
  void SetAxisTitles(const QString& left, const QString& bottom);
  QString LeftAxisTitle() const;
  QString BottomAxisTitle() const;
  // Fixed room in pixels for the left axis labels and title, so that charts
  // stacked above each other line up their plot areas.
  void SetLeftAxisRoom(int pixels);

  // A new fast line series; returns its index.
  int AddFastLine(const QString& name, const QColor& color, int width = 1);
  int SeriesCount() const;
  QString SeriesName(int series) const;
  void SetSeriesPen(int series, const QColor& color, int width);
  // Point i at x = first_x + i * step_x with the value values[i].
  void SetSeriesValues(int series, std::span<const float> values, double first_x, double step_x);
  int PointCount(int series) const;
  void ClearSeries();

  void SetXRange(double min, double max);
  // Left axis fitted to the values of all series.
  void FitYToData();

 private:
  QCPTextElement* title_ = nullptr;
};

}  // namespace vx::ui
