#pragma once
// Fixed vertical lines across a chart's plot area (time segment boundaries,
// event markers): drawn after the series in one pass, only those inside the
// shown x range, without one plot item per line.
#include <qcustomplot.h>
#include <QPen>
#include <vector>

namespace vx::ui {

class VerticalLines : public QCPLayerable {
  Q_OBJECT

 public:
  VerticalLines(QCustomPlot* plot, const QString& layer);

  // x positions in plot coordinates, any order.
  void SetPositions(std::vector<double> xs);
  const std::vector<double>& Positions() const { return xs_; }
  void SetPen(const QPen& pen) { pen_ = pen; }
  const QPen& Pen() const { return pen_; }

 protected:
  void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
  QRect clipRect() const override;
  void draw(QCPPainter* painter) override;

 private:
  std::vector<double> xs_;  // sorted
  QPen pen_;
};

}  // namespace vx::ui
