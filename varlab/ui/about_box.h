#pragma once
// The about box: program name, title, version and the memory read-outs.
#include <QDialog>

#include "varlab/settings/edition.h"

namespace vx::varlab {

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  AboutBox(const EditionRow& edition, const QString& version_text, QWidget* parent = nullptr);
};

}  // namespace vx::varlab
