/*
 * A modal dialog that asks for one whole number and checks it on OK. The caller calls Preset
 * before exec, which fills both the field and value_. accept parses the trimmed text and closes
 * the dialog only when the number lies between kMinIndexEntry and kMaxIndexEntry; only then does
 * it overwrite value_, which Value returns.
 */
#include "varlab/ui/forms/sm_dlg_form.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/strings.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"

namespace vx::varlab {

// OK is routed to the overridden accept so that the range check runs. Cancel goes straight to
// QDialog::reject, which leaves value_ at its preset.
TSmDlgForm::TSmDlgForm(const QString& caption, const QString& label, QWidget* parent) : QDialog(parent) {
  setObjectName("SmDlgForm");
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QFormLayout();
  IndexEdit = new QLineEdit(this);
  IndexEdit->setObjectName("IndexEdit");
  IndexEdit->setAlignment(Qt::AlignCenter);
  IndexEdit->setMaximumWidth(90);
  fields->addRow(new QLabel(label, this), IndexEdit);
  layout->addLayout(fields);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TSmDlgForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void TSmDlgForm::Preset(int value) {
  value_ = value;
  IndexEdit->setText(QString::number(value));
  // Selecting the preset text means the first key typed replaces it rather than adding to it.
  IndexEdit->selectAll();
  IndexEdit->setFocus();
}

void TSmDlgForm::accept() {
  const auto value = ParseInt(TrimSpace(ui::ToUtf8(IndexEdit->text())));
  // Text that does not parse, such as "abc", and numbers outside the range, such as 0 or 101, all
  // keep the dialog open.
  if (!value || *value < kMinIndexEntry || *value > kMaxIndexEntry) {
    ui::ShowError(this, "Invalid entry!");
    IndexEdit->setFocus();
    IndexEdit->selectAll();
    return;
  }
  // The range check above guarantees that the number fits an int.
  value_ = static_cast<int>(*value);
  QDialog::accept();
}

}  // namespace vx::varlab
