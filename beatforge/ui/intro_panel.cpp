/*
 * Builds the fixed intro page: a centred, width-capped program panel with the title, version and a
 * memory snapshot, then a note sending users whose files hold interval lists to the Analysis
 * module. Everything is set at construction; the memory figures are read once and never refreshed.
 */
#include "beatforge/ui/intro_panel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "beatforge/settings/edition.h"
#include "common/platform.h"
#include "common/ui/plain_label.h"
#include "common/ui/text_codec.h"

namespace vx::beatforge {
namespace {

// Centres every label so each line sits in the middle of its panel.
QLabel* NewLabel(const QString& text, const char* name, QWidget* parent, int point_size = 0, bool bold = false) {
  QLabel* label = ui::NewPlainLabel(text, name, parent, point_size, bold);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

IntroPanel::IntroPanel(QWidget* parent) : QFrame(parent) {
  setObjectName("Uvod");
  auto* layout = new QVBoxLayout(this);
  // The stretches of 1 above and 2 below split the free height 1:2, placing the panels about a
  // third of the way down.
  layout->addStretch(1);
  auto* program = new QFrame(this);
  program->setObjectName("ProgramPanel");
  program->setFrameShape(QFrame::StyledPanel);
  program->setMaximumWidth(560);
  auto* program_layout = new QVBoxLayout(program);
  program_layout->addWidget(NewLabel(ui::FromUtf8(kProgramTitle), "ProgramName", program, 22, true));
  program_layout->addWidget(NewLabel("File Preparation", "ProgramTitle", program, 13, true));
  program_layout->addWidget(NewLabel(QString("Ver. ") + VX_FILE_VERSION, "VersionLabel", program));
  // The total is reported in kilobytes; integer division by 1024 gives whole megabytes, e.g.
  // 16777216 kB shows as 16384 MB.
  const MemoryStatus memory = QueryMemoryStatus();
  program_layout->addWidget(
      NewLabel(QString("Physical memory: %1 MB").arg(memory.total_physical_kb / 1024), "PhysicalMemory", program));
  program_layout->addWidget(
      NewLabel(QString("Memory in use: %1 %").arg(memory.memory_load_percent), "MemoryInUse", program));
  layout->addWidget(program, 0, Qt::AlignHCenter);
  layout->addSpacing(24);
  auto* note = new QFrame(this);
  note->setObjectName("NotePanel");
  note->setFrameShape(QFrame::StyledPanel);
  auto* note_layout = new QVBoxLayout(note);
  note_layout->addWidget(
      NewLabel("This is the correct module if you use files describing the complete ECG and BP signal.", "Note1", note,
               0, true));
  note_layout->addWidget(NewLabel("If your files are lists of R-to-R intervals and SBP/DBP values, ", "Note2", note));
  note_layout->addWidget(NewLabel("please close this module and start the Analysis module.", "Note3", note));
  layout->addWidget(note, 0, Qt::AlignHCenter);
  layout->addStretch(2);
}

}  // namespace vx::beatforge
