#pragma once
// The Poincare form ("Poincare Plot"): the return maps of the RRI series and of
// the `BPChannel` series over the analysis window (each beat against the next),
// with the identity line, the SD1 axis, the SD1 and SD2 segments and the SD
// ellipse; eleven measures per chart, the results file and the report.
#include <QColor>
#include <array>
#include <string>
#include <vector>

#include "varlab/spectral/poincare.h"
#include "varlab/ui/forms/analysis_form.h"

class QCheckBox;
class QCPGraph;
class QCPCurve;
class QLabel;
class QSpinBox;
class QToolBar;

namespace vx::varlab {

class CrossCursor;

struct PoincareView {
  bool ShowPoints = true, ShowSlope = true, ShowSD = true, ShowEllipse = true, AutoScale = true, Grid = true;
  int PointSize = 3;
};

class TScatForm : public AnalysisForm {
  Q_OBJECT

 public:
  TScatForm(AnalysisHost& host, QWidget* parent = nullptr);

  void NarisiGraf();
  void SetView(const PoincareView& view);
  const PoincareView& View() const { return view_; }
  void FileSaveAsItemClick();
  bool SaveResultsFile(const QString& path);
  std::vector<std::string> ResultLines() const;
  const std::array<spectral::PoincareMeasures, 5>& Measures() const { return measures_; }
  // The value read-out `row` (0..10) of chart 0 (RRI) or 1 (the channel).
  QString Readout(int chart, int row) const;
  int DecExtended() const;

  ui::ChartWidget* UpperChart() const override { return charts_[0]; }
  ui::ChartWidget* LowerChart() const override { return charts_[1]; }

 protected:
  void ApplyAppearance(const SettingsRow& scheme) override;
  ui::ReportPage BuildReport() override;
  void SaveResults() override { FileSaveAsItemClick(); }
  void ChannelChanged() override { NarisiGraf(); }
  void Velikost() override;

 private:
  struct ChartItems {
    QCPGraph* points = nullptr;
    QCPCurve* identity = nullptr;
    QCPCurve* sd1_axis = nullptr;
    QCPCurve* sd1 = nullptr;
    QCPCurve* sd2 = nullptr;
    QCPCurve* ellipse = nullptr;
    // What the point series holds, so that a redraw of the same pairs keeps it.
    const float* series = nullptr;
    int first = -1, last = -1;
    double lo = 0.0, hi = 0.0;
    bool any = false;
    int style_size = 0;  // the size of the disc picture set, 0: none yet
  };
  void BuildCommands();
  void ReadState();
  void WriteState();
  void DrawChart(int chart, std::span<const float> series, const spectral::PoincareMeasures& m, double identity_end,
                 int fixed_min, int fixed_max);
  std::string WindowText() const;

  PoincareView view_;
  std::array<spectral::PoincareMeasures, 5> measures_;
  QToolBar* tools_ = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  QCheckBox* CheckSGAuto = nullptr;
  std::array<ui::ChartWidget*, 2> charts_{};
  QColor point_border_ = Qt::black, point_fill_ = QColor(0, 0, 160);
  ui::ChartWidget* report_time_chart_ = nullptr;  // the report's time chart, never shown
  std::array<ChartItems, 2> items_;
  std::array<QWidget*, 2> panels_{};
  std::array<std::array<QLabel*, 11>, 2> values_{};
  CrossCursor* cross_ = nullptr;
};

}  // namespace vx::varlab
