#pragma once
// The cross cursor of the analysis forms' charts, on each chart's overlay
// layer (moving it repaints only that layer, as drawing in XOR mode did):
// a vertical line at the mouse's x across the plot area of every chart and,
// with CrossHorizontal, a horizontal line at its y. Every mouse move first
// erases the old cross (CrossX = -1); the new one is drawn only while the
// mouse is inside a plot area.
#include <QObject>
#include <QPen>
#include <vector>

#include "varlab/settings/settings_row.h"

namespace vx::ui {
class ChartWidget;
}

namespace vx::varlab {

// The cross's pen: the exclusive or of two of the form's scheme colours (as
// the XOR pen showed it over the plot background), width 1.
QPen CrossPen(const SettingsRow& scheme, int cursor_entry, int back_entry, Qt::PenStyle style = Qt::SolidLine);

class CrossCursor : public QObject {
  Q_OBJECT

 public:
  CrossCursor(std::vector<ui::ChartWidget*> charts, QObject* parent = nullptr);

  void SetPen(const QPen& pen);
  void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
  bool Horizontal() const { return horizontal_; }

  // Takes the cross off the screen.
  void Erase();
  // Pixel position of the cross on screen; CrossX is -1 without one.
  int CrossX() const { return cross_x_; }
  int CrossY() const { return cross_y_; }

 signals:
  // The cross was drawn over chart `chart` (index in the list) at the plot
  // coordinates (x, y) of that chart; the form writes its read-outs.
  void moved(int chart, double x, double y);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Draw(int chart, QPoint at);

  std::vector<ui::ChartWidget*> charts_;
  bool horizontal_ = false;
  int cross_x_ = -1, cross_y_ = -1;
};

}  // namespace vx::varlab
