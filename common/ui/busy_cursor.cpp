/*
 * Construction pushes a busy cursor onto Qt's override stack and destruction pops it, so nested
 * instances unwind in order.
 */
#include "common/ui/busy_cursor.h"

#include <QApplication>
#include <QCursor>

namespace vx::ui {

BusyCursor::BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::BusyCursor)); }

BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace vx::ui
