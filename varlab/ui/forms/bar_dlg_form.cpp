/*
 * Builds the "Set Class Interval" dialog, with one width field for RR intervals and one for blood
 * pressure. Preset stores and shows both widths. accept replaces both stored widths only when both
 * fields parse inside their ranges, so after Cancel or a refused entry, RriWidth and BpWidth
 * return the preset values.
 */
#include "varlab/ui/forms/bar_dlg_form.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/number_format.h"
#include "common/strings.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"
#include "varlab/store/navigation.h"

namespace vx::varlab {
namespace {

// A decimal number in [low, high]; a decimal comma is taken as well.
std::optional<double> WidthIn(const QLineEdit* field, double low, double high) {
  // The text is trimmed and every comma becomes a point, so "2,5" parses as 2.5.
  std::string text = ui::ToUtf8(field->text().trimmed());
  for (char& c : text)
    if (c == ',') c = '.';
  const auto value = ParseReal(text);
  // The range test is negated so that a NaN, which fails both comparisons, is refused too. The
  // bounds are inclusive: 1 and 10000 both pass for RRI.
  if (!value || !(*value >= low && *value <= high)) return std::nullopt;
  return value;
}

QGroupBox* Group(const QString& title, const QString& label, QLineEdit* field, const QString& note, QWidget* parent) {
  auto* group = new QGroupBox(title, parent);
  auto* form = new QFormLayout(group);
  form->addRow(label, field);
  // The note row is added only for a non-empty note; the blood pressure group has none.
  if (!note.isEmpty()) form->addRow(new QLabel(note, group));
  return group;
}

}  // namespace

TBarDlgForm::TBarDlgForm(QWidget* parent) : QDialog(parent) {
  setObjectName("BarDlgForm");
  setWindowTitle("Set Class Interval");
  auto* layout = new QVBoxLayout(this);
  BarEdit = new QLineEdit(this);
  BarEdit->setObjectName("BarEdit");
  BloodEdit = new QLineEdit(this);
  BloodEdit->setObjectName("BloodEdit");
  layout->addWidget(Group("RR Interval", " Width (ms)", BarEdit, "* Standard", this));
  layout->addWidget(Group("Blood Pressure", " Width (mmHg)", BloodEdit, {}, this));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TBarDlgForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void TBarDlgForm::Preset(double rri_width, double bp_width) {
  rri_width_ = rri_width;
  bp_width_ = bp_width;
  // The RRI width shows 4 decimals and the BP width 2.
  BarEdit->setText(ui::FromUtf8(FormatFixed(rri_width, 4)));
  BloodEdit->setText(ui::FromUtf8(FormatFixed(bp_width, 2)));
}

void TBarDlgForm::accept() {
  const auto rri = WidthIn(BarEdit, 1, 10000);
  const auto bp = WidthIn(BloodEdit, 0.1, 100);
  // Both fields are checked before either is stored, so one bad field leaves both widths as they
  // were. Focus goes to the RR field whichever field failed.
  if (!rri || !bp) {
    QApplication::beep();
    ui::ShowError(this, kInvalidEntry);
    BarEdit->setFocus();
    return;
  }
  rri_width_ = *rri;
  bp_width_ = *bp;
  QDialog::accept();
}

}  // namespace vx::varlab
