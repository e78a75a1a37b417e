#pragma once
// The first window of the text and CSV formats: the start of the file ("TXT
// Files": the first 101 lines; "CSV Files": a grid of 300 rows by 32 columns
// with the chosen columns coloured), the lines to skip and the ECG and BP
// columns. "Continue" counts the file's lines: a file under 10000 lines is
// refused with "Selected file is too short!" and the window stays.
#include <QDialog>
#include <filesystem>

#include "beatforge/import/import_options.h"
#include "beatforge/import/input_format.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QTableWidget;

namespace vx::beatforge {

class TextColumnsWindow : public QDialog {
  Q_OBJECT

 public:
  TextColumnsWindow(InputFormat format, const std::filesystem::path& source, const ImportOptions& options,
                    QWidget* parent = nullptr);

  ImportOptions Options() const;
  // Which detector preset and R-peak detector the run after the import uses.
  void SetDetectorInForce(const QString& text);
  void accept() override;

 private:
  QLabel* detector_in_force_ = nullptr;
  void ColourColumns();

  InputFormat format_;
  std::filesystem::path source_;
  ImportOptions options_;
  QSpinBox* offset_ = nullptr;
  QComboBox* ecg_column_ = nullptr;
  QComboBox* bp_column_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  QTableWidget* grid_ = nullptr;
};

}  // namespace vx::beatforge
