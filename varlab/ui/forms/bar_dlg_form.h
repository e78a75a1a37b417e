#pragma once
// "Set Class Interval": the class width of RRI (1 to 10 000 ms, 4 decimals)
// and of the four BP series (0.1 to 100 mmHg, 2 decimals). An invalid entry
// beeps, says "Invalid entry!" and keeps the dialog open with the focus on
// the RR field.
#include <QDialog>

class QLineEdit;

namespace vx::varlab {

class TBarDlgForm : public QDialog {
  Q_OBJECT

 public:
  explicit TBarDlgForm(QWidget* parent = nullptr);
  void Preset(double rri_width, double bp_width);
  double RriWidth() const { return rri_width_; }
  double BpWidth() const { return bp_width_; }

 protected:
  void accept() override;

 private:
  QLineEdit* BarEdit = nullptr;
  QLineEdit* BloodEdit = nullptr;
  double rri_width_ = 0, bp_width_ = 0;
};

}  // namespace vx::varlab
