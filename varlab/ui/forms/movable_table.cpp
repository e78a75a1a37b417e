/*
 * Lets the user drag a table widget with the left mouse button by filtering mouse events on the
 * table and, for a scroll area, on its viewport, where a table widget's clicks land. A press
 * records the grab point in table coordinates and erases the cross cursor. Each later move, and
 * the release, shifts the table and emits moved with its new top left. Other events pass through
 * untouched, and so do moves or releases when no drag is running.
 */
#include "varlab/ui/forms/movable_table.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QWidget>

#include "varlab/ui/forms/cross_cursor.h"

namespace vx::varlab {

// Parented to the table, so the filter is deleted together with the table it watches.
MovableTable::MovableTable(QWidget* table, CrossCursor* cross) : QObject(table), table_(table), cross_(cross) {
  table_->installEventFilter(this);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(table_)) area->viewport()->installEventFilter(this);
}

void MovableTable::MoveBy(QPoint at) {
  // The grab point is in table coordinates and the table follows the mouse, so at - press_ is the
  // step since the last event: pressed at (10,5), the mouse now at (14,5) moves the table 4 px
  // right.
  table_->move(table_->pos() + at - press_);
  emit moved(table_->pos());
}

bool MovableTable::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  // Returning false lets every non-mouse event reach the watched widget unchanged.
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return false;
  auto* source = qobject_cast<QWidget*>(watched);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  // Table coordinates, whichever of the watched widgets got the event.
  const QPoint at = source == table_ ? mouse->position().toPoint() : source->mapTo(table_, mouse->position().toPoint());
  switch (type) {
    case QEvent::MouseButtonPress:
      // Right and middle presses start no drag and reach the table as usual.
      if (mouse->button() != Qt::LeftButton) return false;
      table_->setCursor(Qt::PointingHandCursor);
      dragging_ = true;
      press_ = at;
      if (cross_) cross_->Erase();
      return true;
    case QEvent::MouseMove:
      if (!dragging_) return false;
      MoveBy(at);
      return true;
    // Only the release can get here, since just three event types pass the check above; it makes
    // the last move before ending the drag.
    default:
      if (!dragging_) return false;
      MoveBy(at);
      dragging_ = false;
      table_->unsetCursor();
      return true;
  }
}

}  // namespace vx::varlab
