#pragma once
// "Zoom": the shown range typed in seconds. OK closes the dialog only for a
// valid range; a refused one keeps the dialog open with its message.
#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace vx::varlab {

class SetZoomDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SetZoomDialog(QWidget* parent = nullptr);

  void Prefill(double view_tmin_s, double view_tmax_s, double record_duration_s);
  double Minimum() const { return minimum_s_; }
  double Maximum() const { return maximum_s_; }

  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* minimum_field_ = nullptr;
  QLineEdit* maximum_field_ = nullptr;
  QCheckBox* auto_scale_ = nullptr;
  double record_duration_s_ = 0;
  double minimum_s_ = 0, maximum_s_ = 0;
};

}  // namespace vx::varlab
