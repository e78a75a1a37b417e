#pragma once
// A time chart on QCustomPlot: a title above the plot, axis titles, and fast
// line series for up to a few hundred thousand evenly spaced points (handed to
// the plot already sorted by x and drawn with adaptive sampling, so a full
// record of 175 001 samples per series redraws at interactive speed).
//
// Above the series sit fixed vertical lines (time segments, event markers) and
// an overlay on its own buffered layer: the cursor cross and the two mouse
// marker lines. Moving the overlay repaints only that layer, never the series.
#include <qcustomplot.h>
#include <QColor>
#include <QPen>
#include <QString>
#include <optional>
#include <span>

#include "common/ui/chart_lines.h"

namespace vx::ui {

struct ChartColors {
  QColor panel = Qt::white;
  QColor plot_back = Qt::white;
  bool plot_back_transparent = false;
  QColor grid = QColor(200, 200, 200);
  QColor axis = Qt::black;
  QColor title = Qt::black;
};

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
  // Left axis with fixed limits and a label every `label_step`.
  void SetYFixed(double min, double max, double label_step);
  // Left axis fitted to the data, labels placed by the plot.
  void SetYAutomatic();

  // A legend of the series names drawn in their pens, in one row at the top
  // right of the plot area; hidden series leave it.
  void SetLegendShown(bool shown);
  bool LegendShown() const;
  void SetSeriesShown(int series, bool shown);
  bool SeriesShown(int series) const;
  // A line of text over the plot area (why it is empty, or that values lie
  // outside the scale): centred in the plot, or along its top edge. An empty
  // text removes it.
  void SetNotice(const QString& text, Qt::Alignment where = Qt::AlignCenter);
  QString Notice() const;

  void SetColors(const ChartColors& colors);
  void SetGridShown(bool shown);
  bool GridShown() const;

  // The plot area (axis rectangle) in widget pixels, and the conversions.
  QRect PlotArea() const;
  double XAt(double pixel_x) const;
  double YAt(double pixel_y) const;

  VerticalLines* SegmentLines() const { return segment_lines_; }
  VerticalLines* EventLines() const { return event_lines_; }

  // Overlay: nullopt hides a line. The cursor has a vertical line at x and,
  // when y is given, a horizontal one at y; marker is 1 or 2.
  void SetCursorLines(std::optional<double> x, std::optional<double> y);
  void SetMarkerLine(int marker, std::optional<double> x);
  std::optional<double> MarkerLine(int marker) const;
  std::optional<double> CursorLine() const;
  void SetOverlayPens(const QPen& cursor, const QPen& marker1, const QPen& marker2);
  // Repaints the overlay layer only.
  void ReplotOverlay();
  // The overlay layer, which pictures of the chart leave out.
  static constexpr const char* kOverlayLayer = "overlay";

 signals:
  void mouseLeft();

 protected:
  void leaveEvent(QEvent* event) override;

 private:
  QCPItemStraightLine* NewOverlayLine();
  static void PlaceVertical(QCPItemStraightLine* line, std::optional<double> x);

  QCPTextElement* title_ = nullptr;
  QCPItemText* notice_ = nullptr;
  VerticalLines* segment_lines_ = nullptr;
  VerticalLines* event_lines_ = nullptr;
  QCPItemStraightLine* cursor_vertical_ = nullptr;
  QCPItemStraightLine* cursor_horizontal_ = nullptr;
  QCPItemStraightLine* marker_lines_[2] = {nullptr, nullptr};
};

}  // namespace vx::ui
