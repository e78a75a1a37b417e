#pragma once
// "CSV Files" (MS-Excel CSV, Nexfin, Finometer): the file's first lines in a
// grid of columns coloured by what they hold, column pickers that wrap round,
// the gain, the ECG data format, and the MBP and marker switches.
#include <QDialog>

#include "varlab/io/beat_list_importer.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace vx::varlab {

class TCSVFileDlgForm : public QDialog {
  Q_OBJECT

 public:
  explicit TCSVFileDlgForm(QWidget* parent = nullptr);

  // `finometer`: the Finometer import, which reads event markers and whose
  // lines are not quoted.
  void Fill(const std::string& heading, const BeatListShape& shape, const ImporterSettings& settings, bool finometer);
  ImporterSettings Values() const;

  void accept() override;

 private:
  void Refresh();

  ImporterSettings settings_;
  BeatListShape shape_;
  QLabel* heading_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QSpinBox* offset_ = nullptr;
  QSpinBox* rri_column_ = nullptr;
  QSpinBox* sbp_column_ = nullptr;
  QSpinBox* mbp_column_ = nullptr;
  QSpinBox* dbp_column_ = nullptr;
  QSpinBox* markers_column_ = nullptr;
  QCheckBox* mbp_switch_ = nullptr;
  QCheckBox* markers_switch_ = nullptr;
  QLabel* rri_label_ = nullptr;
  QLabel* rri_unit_ = nullptr;
  QLabel* mbp_label_ = nullptr;
  QLabel* gain_label_ = nullptr;
  QLabel* gain_note_ = nullptr;
  QLineEdit* gain_ = nullptr;
  QButtonGroup* ecg_format_ = nullptr;
  QLabel* legend_[6] = {};
};

}  // namespace vx::varlab
