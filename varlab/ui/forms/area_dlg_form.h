#pragma once
// "Area Limits": the five frequency bands (from, to, Enabled) and the low
// frequency limit of the n.u. figures. OK runs the checks of area_limits.h;
// a failed check shows its message and the dialog stays open, so that values
// that fail never reach the computation and the bands in force stay.
#include <QDialog>
#include <array>

#include "varlab/spectral/area_limits.h"

class QCheckBox;
class QLineEdit;

namespace vx::varlab {

class TAreaDlgForm : public QDialog {
  Q_OBJECT

 public:
  explicit TAreaDlgForm(QWidget* parent = nullptr);

  void Preset(const spectral::AreaLimitsEntry& entry);
  // The entry taken by the last accepted OK.
  const spectral::AreaLimitsEntry& Entry() const { return entry_; }
  void accept() override;

 private:
  void EnableBand(int band, bool enabled);

  std::array<QLineEdit*, spectral::kBandCount> min_edits_{};
  std::array<QLineEdit*, spectral::kBandCount> max_edits_{};
  std::array<QCheckBox*, spectral::kBandCount> checks_{};
  QLineEdit* VLFEdit = nullptr;
  spectral::AreaLimitsEntry entry_;
};

}  // namespace vx::varlab
