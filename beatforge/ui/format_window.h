#pragma once
// The format window of every recording format: previews of the chosen ECG and
// BP channels, channels, gains, zero line offset, invert, the rate for formats
// without one, the Data Translation frame layout ("Apply"), the Dataquest BP
// file ("Open BP File"), the Grass correction settings, "File Info" and
// "Delete Source File". "Continue" accepts with the options as chosen; the
// conversion itself is the caller's.
#include <QDialog>
#include <filesystem>
#include <memory>

#include "beatforge/import/import_options.h"
#include "beatforge/import/input_format.h"
#include "beatforge/import/recording.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vx::ui {
class ChartWidget;
}

namespace vx::beatforge {

class FormatWindow : public QDialog {
  Q_OBJECT

 public:
  FormatWindow(InputFormat format, const Recording& recording, const std::filesystem::path& source,
               const ImportOptions& options, QWidget* parent = nullptr);

  ImportOptions Options() const;
  // Which detector preset and R-peak detector the run after the import uses.
  void SetDetectorInForce(const QString& text);

  // Redraws both previews from the current fields (the window's `Risi`).
  void Redraw();
  void ShowFileInfo();
  // Dataquest: takes the BP file; the ECG file itself is refused with its
  // message (false).
  bool SetBpFile(const std::filesystem::path& bp_file);

 private:
  QLabel* detector_in_force_ = nullptr;
  void BuildControls();
  void ChooseBpFile();
  void UpdateContinue();

  InputFormat format_;
  const Recording& recording_;
  std::filesystem::path source_;
  ImportOptions options_;
  int channel_count_ = 1;

  ui::ChartWidget* ecg_chart_ = nullptr;
  ui::ChartWidget* bp_chart_ = nullptr;
  QLabel* ecg_id_ = nullptr;
  QLabel* bp_id_ = nullptr;
  QLabel* preview_note_ = nullptr;
  QSpinBox* ecg_channel_ = nullptr;
  QSpinBox* bp_channel_ = nullptr;
  QDoubleSpinBox* ecg_gain_ = nullptr;
  QDoubleSpinBox* bp_gain_ = nullptr;
  QSpinBox* zero_adj_ = nullptr;
  QCheckBox* invert_ = nullptr;
  QSpinBox* rate_ = nullptr;
  QSpinBox* raw_channels_ = nullptr;
  QSpinBox* raw_offset_ = nullptr;
  QPushButton* bp_file_button_ = nullptr;
  QCheckBox* correction_ = nullptr;
  QSpinBox* ref_beats_ = nullptr;
  QDoubleSpinBox* excluding_ = nullptr;
  QDoubleSpinBox* nxstd_ = nullptr;
  QRadioButton* delete_buttons_[3] = {};
  QPushButton* continue_ = nullptr;
};

}  // namespace vx::beatforge
