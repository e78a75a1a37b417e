/*
 * Edits a frequency axis range for the spectrum forms. Preset loads an AxisRange into the two
 * fields and the Automatic box, and the box's toggle handler enables the fields only while
 * automatic is off. accept checks the fields, and only when every check passes does it store the
 * result in axis_ and close. So Axis() read after an accepted exec gives the new range, and a
 * refused entry leaves the previous one.
 */
#include "varlab/ui/forms/freq_scale_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/number_format.h"
#include "common/strings.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"

namespace vx::varlab {
namespace {

constexpr double kMaxFrequencyHz = 5.0;

// The text is trimmed and parsed. Unparseable text, or a value outside 0 to kMaxFrequencyHz with
// both ends included, gives nullopt, so "5" passes and "5.01" or "-1" fail.
std::optional<double> FieldValue(const QLineEdit* field) {
  const auto value = ParseReal(TrimSpace(ui::ToUtf8(field->text())));
  if (!value || *value < 0.0 || *value > kMaxFrequencyHz) return std::nullopt;
  return value;
}

}  // namespace

TFreqScaleDialog::TFreqScaleDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("YScale3dForm");
  setWindowTitle("Axis Scale");
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox("FREQUENCY  [Hz]", this);
  auto* grid = new QGridLayout(group);
  minEdit = new QLineEdit(group);
  minEdit->setObjectName("minEdit");
  maxEdit = new QLineEdit(group);
  maxEdit->setObjectName("maxEdit");
  CheckXAuto = new QCheckBox("Automatic", group);
  CheckXAuto->setObjectName("CheckXAuto");
  grid->addWidget(new QLabel("min", group), 0, 0);
  grid->addWidget(minEdit, 0, 1);
  grid->addWidget(new QLabel("max", group), 1, 0);
  grid->addWidget(maxEdit, 1, 1);
  grid->addWidget(CheckXAuto, 2, 0, 1, 2);
  connect(CheckXAuto, &QCheckBox::toggled, this, [this](bool on) {
    minEdit->setEnabled(!on);
    maxEdit->setEnabled(!on);
  });
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TFreqScaleDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void TFreqScaleDialog::Preset(const spectral::AxisRange& axis) {
  axis_ = axis;
  minEdit->setText(ui::FromUtf8(FormatFixed(axis.minimum, 2)));
  maxEdit->setText(ui::FromUtf8(FormatFixed(axis.maximum, 2)));
  CheckXAuto->setChecked(axis.automatic);
  // The fields are set here as well because setChecked emits toggled only when the state changes,
  // so the handler alone would miss a preset equal to the box's current state.
  minEdit->setEnabled(!axis.automatic);
  maxEdit->setEnabled(!axis.automatic);
}

void TFreqScaleDialog::accept() {
  // Starting from the preset axis keeps the stored minimum and maximum when Automatic is on.
  spectral::AxisRange typed = axis_;
  typed.automatic = CheckXAuto->isChecked();
  if (!typed.automatic) {
    const auto minimum = FieldValue(minEdit);
    if (!minimum) {
      ui::ShowError(this, "Invalid Frequency MINIMUM entry!");
      minEdit->setFocus();
      return;
    }
    const auto maximum = FieldValue(maxEdit);
    if (!maximum) {
      ui::ShowError(this, "Invalid Frequency MAXIMUM entry!");
      maxEdit->setFocus();
      return;
    }
    // Equal values are refused too, so min 2 with max 2 fails.
    if (*minimum >= *maximum) {
      ui::ShowRetry(this, ui::MessageKind::kError, "Invalid X SCALE entry!   (max<min)");
      maxEdit->setFocus();
      return;
    }
    typed.minimum = *minimum;
    typed.maximum = *maximum;
  }
  axis_ = typed;
  QDialog::accept();
}

}  // namespace vx::varlab
