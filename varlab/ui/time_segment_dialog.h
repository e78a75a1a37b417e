#pragma once
// "Set Time Segment": the segment length in whole seconds.
#include <QDialog>

class QLineEdit;

namespace vx::varlab {

class TimeSegmentDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TimeSegmentDialog(QWidget* parent = nullptr);

  void Prefill(int tseg_s);
  int Tseg() const { return tseg_s_; }

  void accept() override;

 private:
  QLineEdit* field_ = nullptr;
  int tseg_s_ = 0;
};

}  // namespace vx::varlab
