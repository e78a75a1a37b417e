/*
 * A dialog with two spin boxes holding the decimals for basic and extended parameters, each
 * limited to 0..kMaxDecimals. The caller calls Preset before exec and reads Basic and Extended
 * after an Accepted result. OK and Cancel go straight to QDialog's accept and reject, so the spin
 * box range is the only check on the values.
 */
#include "varlab/ui/forms/stat_dlg_form.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vx::varlab {
namespace {

QSpinBox* DecimalsField(const QString& name, QWidget* parent) {
  auto* field = new QSpinBox(parent);
  field->setObjectName(name);
  // QSpinBox clamps any value outside this range, including one passed to Preset. For example, 12
  // becomes 10.
  field->setRange(0, kMaxDecimals);
  return field;
}

}  // namespace

TStatDlgForm::TStatDlgForm(QWidget* parent) : QDialog(parent) {
  setObjectName("StatDlgForm");
  setWindowTitle("Decimal Places");
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QFormLayout();
  stdec1Edit = DecimalsField("stdec1Edit", this);
  stdec2Edit = DecimalsField("stdec2Edit", this);
  fields->addRow(new QLabel(" Basic \nparameters", this), stdec1Edit);
  fields->addRow(new QLabel("Extended \nparameters", this), stdec2Edit);
  layout->addLayout(fields);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void TStatDlgForm::Preset(int dec_basic, int dec_extended) {
  stdec1Edit->setValue(dec_basic);
  stdec2Edit->setValue(dec_extended);
}

// Both getters return the current spin box values, which are meaningful only after an Accepted
// exec.
int TStatDlgForm::Basic() const { return stdec1Edit->value(); }
int TStatDlgForm::Extended() const { return stdec2Edit->value(); }

}  // namespace vx::varlab
