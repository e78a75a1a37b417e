/*
 * Implements the Zoom dialog: From and To fields in seconds plus an Auto Scale check box. Prefill
 * must run before exec, since it sets the record duration that Auto Scale and the checks use.
 * Checking Auto Scale writes 0 and the duration into the fields; a click or user edit in either
 * field unchecks it. accept uses 0 to the duration under Auto Scale and otherwise the typed
 * values. It passes them through CheckSetZoom and sets Minimum and Maximum only when the range is
 * valid.
 */
#include "varlab/ui/set_zoom_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/number_format.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"
#include "varlab/store/navigation.h"
#include "varlab/ui/dialog_fields.h"

namespace vx::varlab {

SetZoomDialog::SetZoomDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("ZoomForm");
  setWindowTitle("Zoom");
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QFormLayout;
  minimum_field_ = NewNumberField(this, "MinEdit");
  maximum_field_ = NewNumberField(this, "MaxEdit");
  fields->addRow(" From (s) :", minimum_field_);
  fields->addRow(" To (s) :", maximum_field_);
  layout->addLayout(fields);
  auto_scale_ = new QCheckBox("Auto Scale", this);
  auto_scale_->setObjectName("AutoScale");
  layout->addWidget(auto_scale_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &SetZoomDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &SetZoomDialog::reject);
  // Example: with a 300 s record, checking fills "0" and 300 formatted by FloatToStr; unchecking
  // leaves the fields as they are.
  connect(auto_scale_, &QCheckBox::toggled, this, [this](bool checked) {
    if (!checked) return;
    minimum_field_->setText("0");
    maximum_field_->setText(ui::FromUtf8(FloatToStr(record_duration_s_)));
  });
  // Clicking or typing in a field means a range of one's own.
  for (QLineEdit* field : {minimum_field_, maximum_field_}) {
    // The filter catches mouse presses; textEdited fires only for user typing, not for setText, so
    // prefilling and the Auto Scale fill do not uncheck the box.
    field->installEventFilter(this);
    connect(field, &QLineEdit::textEdited, auto_scale_, [this] { auto_scale_->setChecked(false); });
  }
}

bool SetZoomDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && (watched == minimum_field_ || watched == maximum_field_))
    auto_scale_->setChecked(false);
  // The base result is returned, so the press still reaches the field.
  return QDialog::eventFilter(watched, event);
}

void SetZoomDialog::Prefill(double view_tmin_s, double view_tmax_s, double record_duration_s) {
  // The duration is stored first, so a later Auto Scale check fills in the right maximum.
  record_duration_s_ = record_duration_s;
  auto_scale_->setChecked(false);
  minimum_field_->setText(ui::FromUtf8(FloatToStr(view_tmin_s)));
  maximum_field_->setText(ui::FromUtf8(FloatToStr(view_tmax_s)));
  minimum_field_->setFocus();
}

void SetZoomDialog::accept() {
  // Under Auto Scale the fields are ignored and the range is 0 to the record duration; it is still
  // checked below.
  double minimum = 0, maximum = record_duration_s_;
  if (!auto_scale_->isChecked()) {
    const auto typed_minimum = ReadField(this, minimum_field_, kZoomMinimumField, kInvalidMinimum);
    // An empty result from ReadField keeps the dialog open with nothing stored.
    if (!typed_minimum) return;
    const auto typed_maximum = ReadField(this, maximum_field_, kZoomMaximumField, kInvalidMaximum);
    if (!typed_maximum) return;
    minimum = *typed_minimum;
    maximum = *typed_maximum;
  }
  if (const auto refusal = CheckSetZoom(minimum, maximum, record_duration_s_)) {
    ui::ShowError(this, ui::FromUtf8(*refusal));
    return;
  }
  // Cancel or a refused range leaves Minimum and Maximum at their previous values (0 before the
  // first accept).
  minimum_s_ = minimum;
  maximum_s_ = maximum;
  QDialog::accept();
}

}  // namespace vx::varlab
