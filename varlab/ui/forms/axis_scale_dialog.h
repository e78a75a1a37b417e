#pragma once
// "Axis Scale" of the spectrum forms: the frequency axis and the spectral
// (left) axes, each automatic or from a minimum to a maximum. The FFT form
// has one spectral axis per chart, spectrum kind and unit system, the AR
// form one per chart and unit system. A refused entry shows its message and
// keeps the dialog open with the axes in force.
#include <QDialog>
#include <vector>

#include "varlab/spectral/axis_scales.h"

class QCheckBox;
class QLineEdit;
class QVBoxLayout;

namespace vx::ui {
class ChartWidget;
}

namespace vx::varlab {

class CommonSettings;

// A spectral axis as the common settings keep it, and back.
spectral::AxisRange ReadSpectralAxis(const CommonSettings& common, const spectral::AxisScaleEntries& entries);
void WriteSpectralAxis(CommonSettings& common, const spectral::AxisScaleEntries& entries,
                       const spectral::AxisRange& axis);
// The left axis of a spectrum chart: [minimum, maximum] with five label
// steps when fixed, else [automatic_min, automatic_max] with the chart's own ticks.
void ApplySpectralAxis(ui::ChartWidget* chart, const spectral::AxisRange& axis, double automatic_min,
                       double automatic_max);

class TAxisScaleDialog : public QDialog {
  Q_OBJECT

 public:
  // Axis 0 is the frequency axis; then FFT: 1 + chart * 6 + nu * 3 + kind - 1,
  // AR: 1 + chart * 2 + nu (chart 0 RRI, 1 BP; nu 0 absolute, 1 n.u.).
  static int FftAxis(int chart, int spectrum_kind, bool nu) { return 1 + chart * 6 + (nu ? 3 : 0) + spectrum_kind - 1; }
  static int ArAxis(int chart, bool nu) { return 1 + chart * 2 + (nu ? 1 : 0); }
  static TAxisScaleDialog* NewFft(QWidget* parent);  // "YScale3dForm"
  static TAxisScaleDialog* NewAr(QWidget* parent);   // "YScARForm"

  void Preset(const std::vector<spectral::AxisRange>& axes);
  const std::vector<spectral::AxisRange>& Axes() const { return axes_; }
  void accept() override;

 private:
  struct Group {
    QLineEdit* minimum = nullptr;
    QLineEdit* maximum = nullptr;
    QCheckBox* automatic = nullptr;
    spectral::AxisScaleGroupRules rules;
    int decimals = 3;
  };
  explicit TAxisScaleDialog(QWidget* parent);
  // Adds the fields of one axis to `box` and returns its group.
  Group& AddGroup(QWidget* box, int row, const QString& prefix, const QString& suffix,
                  const spectral::AxisScaleGroupRules& rules, int decimals);
  void AddFrequencyPanel();
  void Finish();

  std::vector<Group> groups_;
  std::vector<spectral::AxisRange> axes_;
  QVBoxLayout* layout_ = nullptr;
};

}  // namespace vx::varlab
