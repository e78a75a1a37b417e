#pragma once
// The panels shown while no file is open: `Uvod` with the program's name,
// title, version and memory read-outs, and `Uvod1` with the hint about the
// program's purpose.
#include <QFrame>

#include "varlab/settings/edition.h"

class QGridLayout;
class QLabel;

namespace vx::varlab {

// Adds the two memory read-outs ("Physical memory available: ", "Memory in
// Use:") as two rows from `row` on; the intro panel and the about box share them.
void AddMemoryReadouts(QGridLayout* grid, int row);

class IntroPanel : public QFrame {
  Q_OBJECT

 public:
  IntroPanel(const EditionRow& edition, const QString& version_text, QWidget* parent = nullptr);
};

class HintPanel : public QFrame {
  Q_OBJECT

 public:
  HintPanel(const EditionRow& edition, QWidget* parent = nullptr);
};

}  // namespace vx::varlab
