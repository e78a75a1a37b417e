/*
 * Builds the about dialog on a two-column grid. The program name is enlarged and bold, the title
 * and version follow in rows 0 to 2, the memory readouts start at row 3, and the OK button is in
 * row 5. The window title uses the application name rather than the edition.
 */
#include "varlab/ui/about_box.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "common/ui/text_codec.h"
#include "varlab/ui/intro_panel.h"

namespace vx::varlab {

AboutBox::AboutBox(const EditionRow& edition, const QString& version_text, QWidget* parent) : QDialog(parent) {
  setObjectName("AboutBox");
  setWindowTitle(QString("About %1").arg(QCoreApplication::applicationName()));
  auto* grid = new QGridLayout(this);
  auto* name = new QLabel(ui::FromUtf8(edition.program_name), this);
  QFont font = name->font();
  font.setPointSize(16);
  font.setBold(true);
  name->setFont(font);
  grid->addWidget(name, 0, 0, 1, 2);
  grid->addWidget(new QLabel(ui::FromUtf8(edition.program_title), this), 1, 0, 1, 2);
  grid->addWidget(new QLabel(version_text, this), 2, 0, 1, 2);
  // The OK button goes in row 5, below the rows from 3 on that are handed to AddMemoryReadouts.
  AddMemoryReadouts(grid, 3);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  // OK is the only button, and it closes the dialog through accept.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  grid->addWidget(buttons, 5, 0, 1, 2);
}

}  // namespace vx::varlab
