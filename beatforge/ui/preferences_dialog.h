#pragma once
// "Custom Preferences": the colours of the active layout (pages "Detector
// Diagram" and "Source Diagram"), the detector constants ("R-Wave and SBP/DBP
// Detector", behind "Advanced ...") and the "General" page. OK writes the
// settings; Cancel leaves everything as it was.
#include <QDialog>
#include <vector>

#include "beatforge/detect/detector_settings_file.h"
#include "beatforge/settings/preparation_settings.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vx::beatforge {

class PreferencesDialog : public QDialog {
  Q_OBJECT

 public:
  PreferencesDialog(PreparationSettings& settings, QWidget* parent = nullptr);
  void accept() override;

 private:
  QWidget* NewColourPage(const std::vector<std::pair<const char*, int>>& colours, int no_back, int gradient,
                         int direction);
  QWidget* NewDetectorPage();
  QWidget* NewGeneralPage();
  void FillDetector(const DetectorSettings& detector);
  DetectorPreset ChosenPreset() const;
  // The detector settings as the page shows them.
  DetectorSettings FieldValues() const;
  void SetColour(QPushButton* button, int entry, int32_t value);

  PreparationSettings& settings_;
  LayoutTable layout_;
  QList<QWidget*> detector_fields_;
  QSpinBox* det_begin_ = nullptr;
  QSpinBox* det_width_ = nullptr;
  QSpinBox* const_nn_ = nullptr;
  QSpinBox* const_r_ = nullptr;
  QSpinBox* const_rr_ = nullptr;
  QSpinBox* const_time2_ = nullptr;
  QSpinBox* const_no2_ = nullptr;
  QDoubleSpinBox* scale_ = nullptr;
  QSpinBox* ref_no_ = nullptr;
  QSpinBox* smooth_ = nullptr;
  QComboBox* preset_ = nullptr;
  QComboBox* method_ = nullptr;
  QCheckBox* show_graph_ = nullptr;
  QLineEdit* brh_path_ = nullptr;
  QCheckBox* source_path_ = nullptr;
  QRadioButton* save_settings_[3] = {};
  QRadioButton* save_brh_[3] = {};
  QLineEdit* ecg_extension_ = nullptr;
  QLineEdit* bp_extension_ = nullptr;
  QLineEdit* text_extension_ = nullptr;
};

}  // namespace vx::beatforge
