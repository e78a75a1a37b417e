#pragma once
// "TXT Files" (text tables) and "Chart Files" (PowerLab exports): the first
// lines of the file, the header length, the R-R gain, the ECG data format and
// the column of each quantity. "Continue" accepts only an offset and a gain
// inside their ranges; "Back" returns to the open dialog.
#include <QDialog>

#include "varlab/io/beat_list_importer.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vx::varlab {

class TTXTFileDlgForm : public QDialog {
  Q_OBJECT

 public:
  enum class Kind { kText, kChart };
  explicit TTXTFileDlgForm(QWidget* parent = nullptr) : TTXTFileDlgForm(Kind::kText, parent) {}

  // `heading` is the file's caption ("Text Data File - " + path, ...).
  void Fill(const std::string& heading, const BeatListShape& shape, const ImporterSettings& settings);
  // The entered values over those given to Fill.
  ImporterSettings Values() const;

  void accept() override;

 protected:
  TTXTFileDlgForm(Kind kind, QWidget* parent);

 private:
  void EcgFormatChanged();

  Kind kind_;
  int max_offset_ = 1000;
  double min_gain_ = 0.01;
  ImporterSettings settings_;
  QLabel* heading_ = nullptr;
  QPlainTextEdit* preview_ = nullptr;
  QLineEdit* offset_ = nullptr;
  QLineEdit* gain_ = nullptr;
  QLabel* gain_label_ = nullptr;
  QLabel* rri_label_ = nullptr;
  QButtonGroup* ecg_format_ = nullptr;
  QComboBox* rri_column_ = nullptr;
  QComboBox* sbp_column_ = nullptr;
  QComboBox* mbp_column_ = nullptr;
  QComboBox* dbp_column_ = nullptr;
};

// The PowerLab variant: 16 columns, no MBP, no running time, a gain from 0.1.
class TCHTFileDlgForm : public TTXTFileDlgForm {
  Q_OBJECT

 public:
  explicit TCHTFileDlgForm(QWidget* parent = nullptr) : TTXTFileDlgForm(Kind::kChart, parent) {}
};

}  // namespace vx::varlab
