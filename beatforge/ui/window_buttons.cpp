/*
 * Builds the Back and Continue row shared by the import windows and wires it to the dialog. Back
 * rejects the window; Continue calls the window's accept(), so an override such as
 * TextColumnsWindow::accept can keep it open.
 */
#include "beatforge/ui/window_buttons.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace vx::beatforge {

QPushButton* AddBackContinue(QDialog* window, QBoxLayout* layout, QPushButton* leading) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  if (leading) buttons->addWidget(leading);
  auto* back = new QPushButton("Back", window);
  back->setObjectName("BackButton");
  auto* next = new QPushButton("Continue", window);
  next->setObjectName("ContinueButton");
  // Pressing Enter in the window presses Continue.
  next->setDefault(true);
  buttons->addWidget(back);
  buttons->addWidget(next);
  layout->addLayout(buttons);
  QObject::connect(back, &QPushButton::clicked, window, &QDialog::reject);
  QObject::connect(next, &QPushButton::clicked, window, [window] { window->accept(); });
  return next;
}

}  // namespace vx::beatforge
