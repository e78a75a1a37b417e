/*
 * Builds the two framed panels shown on the main window while no file is open: one with the
 * edition's name, title, version, logo text and memory read-outs, and one with the edition's hint
 * lines. Memory figures are read once, when the read-outs are created.
 */
#include "varlab/ui/intro_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/platform.h"
#include "common/ui/plain_label.h"
#include "common/ui/text_codec.h"
#include "varlab/settings/main_window_texts.h"

namespace vx::varlab {
using ui::NewPlainLabel;

// The labels are parented to the grid's widget, so `grid` must already be installed on a widget.
// Captions go in column 0 and right-aligned values in column 1.
void AddMemoryReadouts(QGridLayout* grid, int row) {
  QWidget* parent = grid->parentWidget();
  // Queried once; the labels show this snapshot and are not updated later.
  const MemoryStatus memory = QueryMemoryStatus();
  grid->addWidget(NewPlainLabel(ui::FromUtf8(kPhysicalMemoryCaption), "PhysicalMemoryCaption", parent), row, 0);
  grid->addWidget(
      NewPlainLabel(ui::FromUtf8(FormatPhysicalMemory(memory.total_physical_kb)), "PhysicalMemoryValue", parent), row,
      1, Qt::AlignRight);
  grid->addWidget(NewPlainLabel(ui::FromUtf8(kMemoryInUseCaption), "MemoryInUseCaption", parent), row + 1, 0);
  grid->addWidget(NewPlainLabel(ui::FromUtf8(FormatMemoryLoad(memory.memory_load_percent)), "MemoryInUseValue", parent),
                  row + 1, 1, Qt::AlignRight);
}

IntroPanel::IntroPanel(const EditionRow& edition, const QString& version_text, QWidget* parent) : QFrame(parent) {
  setObjectName("Uvod");
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  auto* grid = new QGridLayout(this);
  // The four heading labels each span both grid columns, above the two memory rows that start at
  // row 4.
  grid->addWidget(NewPlainLabel(ui::FromUtf8(edition.program_name), "ProgramName", this, 20, true), 0, 0, 1, 2);
  grid->addWidget(NewPlainLabel(ui::FromUtf8(edition.program_title), "ProgramTitle", this, 12, true), 1, 0, 1, 2);
  grid->addWidget(NewPlainLabel(version_text, "VersionLabel", this), 2, 0, 1, 2);
  grid->addWidget(NewPlainLabel(ui::FromUtf8(kLogoText), "LogoLabel", this, 16, true), 3, 0, 1, 2);
  AddMemoryReadouts(grid, 4);
}

HintPanel::HintPanel(const EditionRow& edition, QWidget* parent) : QFrame(parent) {
  setObjectName("Uvod1");
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  int line_number = 1;
  for (const std::string& line : HintLines(edition))
    layout->addWidget(NewPlainLabel(ui::FromUtf8(line), QString("HintLine%1").arg(line_number++), this));
}

}  // namespace vx::varlab
