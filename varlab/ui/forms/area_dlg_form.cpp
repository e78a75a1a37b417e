/*
 * Dialog for the five band limits and the low-frequency limit used for normalized units. Preset
 * loads an entry into the fields and keeps it. accept reads the fields back, restores the kept
 * limits of a disabled band whose fields are not numbers, and checks the result with
 * CheckAreaLimits. On a problem it shows the message, focuses the offending field and stays open.
 * Only a valid entry replaces the kept one and closes the dialog, so Entry stays at the preset
 * after Cancel or a refused Ok.
 */
#include "varlab/ui/forms/area_dlg_form.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "common/number_format.h"
#include "common/strings.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"

namespace vx::varlab {
namespace {

constexpr const char* kGroupTitles[spectral::kBandCount] = {
    "ULF - Ultra Low Frequency Band", "VLF - Very Low Frequency Band", "LF - Low Frequency Band",
    "HF - High Frequency Band", "VHF - Very High Frequency Band"};
constexpr int kDecimals = 4;

QLineEdit* NewField(QWidget* parent, const QString& name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setAlignment(Qt::AlignRight);
  field->setFixedWidth(80);
  return field;
}

// Four decimals, e.g. 0.15 shows as 0.1500.
QString FieldText(double hz) { return ui::FromUtf8(FormatFixed(hz, kDecimals)); }

// A field that does not read as a number gives NaN, which the range check refuses.
double FieldValue(const QLineEdit* field) {
  // Surrounding spaces are trimmed before parsing, so " 0.04 " reads as 0.04.
  const auto value = ParseReal(TrimSpace(ui::ToUtf8(field->text())));
  return value ? *value : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

TAreaDlgForm::TAreaDlgForm(QWidget* parent) : QDialog(parent) {
  setObjectName("AreaDlgForm");
  setWindowTitle("Area Limits");
  auto* layout = new QVBoxLayout(this);
  for (int b = 0; b < spectral::kBandCount; ++b) {
    auto* group = new QGroupBox(kGroupTitles[b], this);
    auto* row = new QHBoxLayout(group);
    // Field names carry the band index, from f0minEdit to f4maxEdit.
    min_edits_[b] = NewField(group, QString("f%1minEdit").arg(b));
    max_edits_[b] = NewField(group, QString("f%1maxEdit").arg(b));
    checks_[b] = new QCheckBox("Enabled", group);
    checks_[b]->setObjectName(QString("CheckInt%1").arg(b));
    row->addWidget(new QLabel("from", group));
    row->addWidget(min_edits_[b]);
    row->addWidget(new QLabel("Hz    to", group));
    row->addWidget(max_edits_[b]);
    row->addWidget(new QLabel("Hz", group));
    row->addStretch(1);
    row->addWidget(checks_[b]);
    // Unchecking a band disables its two fields, but accept still reads that band's limits.
    connect(checks_[b], &QCheckBox::toggled, this, [this, b](bool on) { EnableBand(b, on); });
    layout->addWidget(group);
  }
  auto* nu_row = new QHBoxLayout();
  VLFEdit = NewField(this, "VLFEdit");
  nu_row->addWidget(new QLabel("Low Frequency Limit for n.u. Calculation (Hz):", this));
  nu_row->addWidget(VLFEdit);
  nu_row->addWidget(new QLabel("Hz", this));
  nu_row->addStretch(1);
  layout->addLayout(nu_row);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TAreaDlgForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void TAreaDlgForm::EnableBand(int band, bool enabled) {
  min_edits_[band]->setEnabled(enabled);
  max_edits_[band]->setEnabled(enabled);
}

void TAreaDlgForm::Preset(const spectral::AreaLimitsEntry& entry) {
  entry_ = entry;
  for (int b = 0; b < spectral::kBandCount; ++b) {
    min_edits_[b]->setText(FieldText(entry.bands.BandMin[b]));
    max_edits_[b]->setText(FieldText(entry.bands.BandMax[b]));
    checks_[b]->setChecked(entry.bands.BandEnabled[b]);
    // Called directly because setChecked emits toggled only when the state changes, so the fields
    // would otherwise keep a stale enabled state.
    EnableBand(b, entry.bands.BandEnabled[b]);
  }
  VLFEdit->setText(FieldText(entry.nu_low_hz));
}

void TAreaDlgForm::accept() {
  spectral::AreaLimitsEntry typed;
  for (int b = 0; b < spectral::kBandCount; ++b) {
    typed.bands.BandEnabled[b] = checks_[b]->isChecked();
    typed.bands.BandMin[b] = FieldValue(min_edits_[b]);
    typed.bands.BandMax[b] = FieldValue(max_edits_[b]);
    // A band left off keeps its limits when its fields do not read as numbers.
    if (!typed.bands.BandEnabled[b] &&
        !(std::isfinite(typed.bands.BandMin[b]) && std::isfinite(typed.bands.BandMax[b]))) {
      typed.bands.BandMin[b] = entry_.bands.BandMin[b];
      typed.bands.BandMax[b] = entry_.bands.BandMax[b];
    }
  }
  typed.nu_low_hz = FieldValue(VLFEdit);
  // CheckAreaLimits names the failing field and band. The retry flag only chooses between a retry
  // box and a plain error box, and in either case the dialog stays open.
  if (const auto problem = spectral::CheckAreaLimits(typed)) {
    const QString text = ui::FromUtf8(problem->message);
    if (problem->retry)
      ui::ShowRetry(this, ui::MessageKind::kError, text);
    else
      ui::ShowError(this, text);
    QLineEdit* field = nullptr;
    if (problem->field == spectral::AreaLimitsField::kBandMin) field = min_edits_[problem->band];
    if (problem->field == spectral::AreaLimitsField::kBandMax) field = max_edits_[problem->band];
    if (problem->field == spectral::AreaLimitsField::kNuLow) field = VLFEdit;
    // A problem that names no field, or a field kind not matched above, leaves the focus where it
    // is.
    if (field) {
      field->setFocus();
      field->selectAll();
    }
    return;
  }
  // entry_ is replaced only after the check passes, which keeps the preset for a rejected or
  // cancelled dialog.
  entry_ = typed;
  QDialog::accept();
}

}  // namespace vx::varlab
