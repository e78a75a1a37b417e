#pragma once
// A results table the user drags across the form with the mouse: pressed, it
// shows the hand cursor (and erases the cross cursor), moves with the mouse,
// and stays where it is released until the form puts it back (reset command
// or the next layout; see form_layout.h for the positions).
#include <QObject>
#include <QPoint>

class QWidget;

namespace vx::varlab {

class CrossCursor;

class MovableTable : public QObject {
  Q_OBJECT

 public:
  // Watches `table` and, for a scroll area such as a table widget, its viewport.
  explicit MovableTable(QWidget* table, CrossCursor* cross = nullptr);

  bool Dragging() const { return dragging_; }

 signals:
  void moved(QPoint top_left);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MoveBy(QPoint at);

  QWidget* table_;
  CrossCursor* cross_;
  bool dragging_ = false;
  QPoint press_;  // in table coordinates
};

}  // namespace vx::varlab
