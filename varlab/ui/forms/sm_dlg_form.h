#pragma once
// One whole-number entry from 1 to 100: "Smooth Index" ("Index") of the FFT
// form and "Model Order" ("Order") of the autoregressive form. An entry
// outside the range shows "Invalid entry!" and keeps the dialog open with the
// focus back on the field.
#include <QDialog>

class QLineEdit;

namespace vx::varlab {

inline constexpr int kMinIndexEntry = 1;
inline constexpr int kMaxIndexEntry = 100;

class TSmDlgForm : public QDialog {
  Q_OBJECT

 public:
  TSmDlgForm(const QString& caption, const QString& label, QWidget* parent = nullptr);

  void Preset(int value);
  int Value() const { return value_; }
  void accept() override;

 private:
  QLineEdit* IndexEdit = nullptr;
  int value_ = kMinIndexEntry;
};

}  // namespace vx::varlab
