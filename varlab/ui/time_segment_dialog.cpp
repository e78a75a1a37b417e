/*
 * Implements the "Set Time Segment" dialog with one number field. Prefill puts in the current
 * segment and selects it so typing replaces it. accept reads the field as a whole number through
 * ReadWholeField with the kTsegField rules. A refused entry keeps the dialog open and leaves Tseg
 * unchanged.
 */
#include "varlab/ui/time_segment_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "varlab/store/navigation.h"
#include "varlab/ui/dialog_fields.h"

namespace vx::varlab {

TimeSegmentDialog::TimeSegmentDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("TsegForm");
  setWindowTitle("Set Time Segment");
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QFormLayout;
  field_ = NewNumberField(this, "TsegEdit");
  fields->addRow("Time Segment (s) :", field_);
  layout->addLayout(fields);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &TimeSegmentDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TimeSegmentDialog::reject);
}

void TimeSegmentDialog::Prefill(int tseg_s) {
  field_->setText(QString::number(tseg_s));
  field_->setFocus();
  field_->selectAll();
}

void TimeSegmentDialog::accept() {
  const auto tseg = ReadWholeField(this, field_, kTsegField, kInvalidEntry);
  // An empty result keeps the dialog open; tseg_s_ keeps its old value, 0 before the first accept.
  if (!tseg) return;
  tseg_s_ = static_cast<int>(*tseg);
  QDialog::accept();
}

}  // namespace vx::varlab
