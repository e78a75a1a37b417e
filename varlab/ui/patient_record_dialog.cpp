/*
 * Builds a form of line edits inside an OK/Cancel dialog: eight captioned fields followed by
 * kNoteLines note lines. SetRecord copies record lines into the edits, and Record reads them back.
 * Each field is converted between QString and Windows-1252 on its own.
 */
#include "varlab/ui/patient_record_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/ui/text_codec.h"

namespace vx::varlab {
namespace {

constexpr std::array<const char*, 8> kFieldCaptions = {
    "Patient Name:", "ID:", "Date of Birth:", "Weight:", "Height:", "Sex:", "Physician:", "Assistant:"};
constexpr int kNoteLines = 4;

}  // namespace

PatientRecordDialog::PatientRecordDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("PatientRecordDialog");
  setWindowTitle("Patient Record");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  // All edits are created before any row is added. The rows then index fields_ up to 8 +
  // kNoteLines - 1, so fields_ must hold at least twelve entries.
  for (size_t i = 0; i < fields_.size(); ++i) {
    fields_[i] = new QLineEdit(this);
    fields_[i]->setMinimumWidth(320);
  }
  for (size_t i = 0; i < kFieldCaptions.size(); ++i) form->addRow(kFieldCaptions[i], fields_[i]);
  // Only the first note row carries the "Note:" caption; the other note rows get an empty label
  // and line up under it.
  for (int i = 0; i < kNoteLines; ++i) form->addRow(i == 0 ? "Note:" : "", fields_[kFieldCaptions.size() + i]);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void PatientRecordDialog::SetRecord(const PatientRecordLines& record) {
  // Edit i maps to record line i, in the same order as the form rows.
  for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->setText(ui::FromCp1252(record[i]));
}

PatientRecordLines PatientRecordDialog::Record() const {
  PatientRecordLines record;
  for (size_t i = 0; i < fields_.size(); ++i) record[i] = ui::ToCp1252(fields_[i]->text());
  return record;
}

}  // namespace vx::varlab
