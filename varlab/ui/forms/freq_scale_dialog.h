#pragma once
// "Axis Scale" of the spectrum forms: the frequency axis, automatic (the whole
// spectrum) or from a minimum to a maximum in Hz (0 to 5). A refused entry
// shows its message and keeps the dialog open with the axis in force.
#include <QDialog>

#include "varlab/spectral/fft_spectrum.h"

class QCheckBox;
class QLineEdit;

namespace vx::varlab {

class TFreqScaleDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TFreqScaleDialog(QWidget* parent = nullptr);

  void Preset(const spectral::AxisRange& axis);
  const spectral::AxisRange& Axis() const { return axis_; }
  void accept() override;

 private:
  QLineEdit* minEdit = nullptr;
  QLineEdit* maxEdit = nullptr;
  QCheckBox* CheckXAuto = nullptr;
  spectral::AxisRange axis_;
};

}  // namespace vx::varlab
