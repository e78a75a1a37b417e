#pragma once
// The "Back" / "Continue" row of the import windows: Back rejects the window,
// Continue accepts it (through the window's own accept()).
#include <QDialog>

class QBoxLayout;
class QPushButton;

namespace vx::beatforge {

// Appends the row to `layout`, right-aligned, with `leading` (when given)
// before the two buttons; returns the Continue button.
QPushButton* AddBackContinue(QDialog* window, QBoxLayout* layout, QPushButton* leading = nullptr);

}  // namespace vx::beatforge
