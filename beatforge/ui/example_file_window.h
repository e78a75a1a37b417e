#pragma once
// "Information": why a selected file was refused and which example file shows
// the expected format.
#include <QDialog>

#include "beatforge/import/example_window.h"

namespace vx::beatforge {

class ExampleFileWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ExampleFileWindow(const ExampleWindowText& text, QWidget* parent = nullptr);
};

}  // namespace vx::beatforge
