#pragma once
// The "Patient Record" dialog: twelve fields (name, ID, date of birth, weight,
// height, sex, physician, assistant and four lines of note).
#include <QDialog>
#include <array>

#include "varlab/io/patient_record_file.h"

class QLineEdit;

namespace vx::varlab {

class PatientRecordDialog : public QDialog {
  Q_OBJECT

 public:
  explicit PatientRecordDialog(QWidget* parent = nullptr);

  // Lines as the REC file holds them (Windows-1252).
  void SetRecord(const PatientRecordLines& record);
  PatientRecordLines Record() const;

 private:
  std::array<QLineEdit*, kPatientRecordLines> fields_{};
};

}  // namespace vx::varlab
