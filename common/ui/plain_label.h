#pragma once
// A label that shows its text as it stands (never as rich text), named for
// the tests, in an optional point size and weight.
#include <QLabel>

namespace vx::ui {

QLabel* NewPlainLabel(const QString& text, const QString& name, QWidget* parent, int point_size = 0, bool bold = false);

}  // namespace vx::ui
