/*
 * Creates a QLabel owned by `parent`, named and set to plain text; its font is copied and changed
 * only when a positive size or bold is asked for.
 */
#include "common/ui/plain_label.h"

namespace vx::ui {

QLabel* NewPlainLabel(const QString& text, const QString& name, QWidget* parent, int point_size, bool bold) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  if (point_size > 0 || bold) {
    QFont font = label->font();
    if (point_size > 0) font.setPointSize(point_size);
    font.setBold(bold);
    label->setFont(font);
  }
  return label;
}

}  // namespace vx::ui
