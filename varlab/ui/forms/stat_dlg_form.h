#pragma once
// "Decimal Places": the decimals of the Statistics tables' basic and extended
// parameters, whole numbers 0 to 10.
#include <QDialog>

class QSpinBox;

namespace vx::varlab {

inline constexpr int kMaxDecimals = 10;

class TStatDlgForm : public QDialog {
  Q_OBJECT

 public:
  explicit TStatDlgForm(QWidget* parent = nullptr);

  void Preset(int dec_basic, int dec_extended);
  int Basic() const;
  int Extended() const;

 private:
  QSpinBox* stdec1Edit = nullptr;
  QSpinBox* stdec2Edit = nullptr;
};

}  // namespace vx::varlab
