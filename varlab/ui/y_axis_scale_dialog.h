#pragma once
// "Y Axis Scale": fixed or automatic left axes of the RRI and pressure charts.
#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace vx::varlab {

struct AxisLimits {
  bool automatic = true;
  int minimum = 0, maximum = 0;
};

class YAxisScaleDialog : public QDialog {
  Q_OBJECT

 public:
  explicit YAxisScaleDialog(QWidget* parent = nullptr);

  void Prefill(const AxisLimits& rri, const AxisLimits& pressure);
  AxisLimits Rri() const { return results_[0]; }
  AxisLimits Pressure() const { return results_[1]; }

  void accept() override;

 private:
  struct Group {
    QLineEdit* maximum = nullptr;
    QLineEdit* minimum = nullptr;
    QCheckBox* automatic = nullptr;
  };
  Group NewGroup(const char* title, const char* name);
  // The group's limits, or false after a refused entry.
  bool ReadGroup(const Group& group, AxisLimits& limits);

  Group groups_[2];
  AxisLimits results_[2];
};

}  // namespace vx::varlab
