#pragma once
// The autoregressive form ("Autoregressive Spectrum"): Burg spectra of the RRI
// series (upper chart) and of the `BPChannel` series (lower chart) over the
// analysis window with the band areas, the band tables, the balance and
// cursor read-outs, the "Model Order", "Area Limits" and "Axis Scale"
// dialogs, the three results files and the report. Every command recomputes
// the whole pass from the resampled series.
#include <array>
#include <string>
#include <vector>

#include "varlab/spectral/ar_spectrum.h"
#include "varlab/spectral/fft_spectrum.h"
#include "varlab/spectral/spectrum_result_files.h"
#include "varlab/spectral/window_means.h"
#include "varlab/ui/forms/analysis_form.h"
#include "varlab/ui/forms/spectrum_chart.h"

class QLabel;
class QTableWidget;
class QToolBar;

namespace vx::varlab {

class CrossCursor;
class SpectrumReadoutRow;
class TAreaDlgForm;
class TSmDlgForm;

class TARAnForm : public AnalysisForm {
  Q_OBJECT

 public:
  TARAnForm(AnalysisHost& host, QWidget* parent = nullptr);

  // The drawing pass.
  void NarisiFFT();

  void SetNormalizedUnits(bool on);
  void SetShowAreas(bool on);
  void SetShowResults(bool on);
  void SetGrid(bool on);
  void Order1Click();      // "Model Order"
  void SetLimits1Click();  // "Area Limits"
  void AxisScale1Click();  // "Axis Scale"
  void FileSaveAsItemClick();
  bool SaveResultsFile(const QString& path, spectral::SpectrumFileKind kind);
  std::vector<std::string> ResultLines(spectral::SpectrumFileKind kind) const;
  void ShowReadouts(std::optional<double> hz);

  const spectral::ArState& State() const { return state_; }
  // The left axis of `chart` in a unit system.
  const spectral::AxisRange& SpectralAxis(int chart, bool nu) const { return spectral_axes_[AxisIndex(chart, nu)]; }
  const spectral::ArPassResult& Result() const { return result_; }
  QTableWidget* ResultsTable(int chart) const { return tables_[chart]; }
  QString Footer() const;
  TSmDlgForm* OrderDialog() const { return order_dialog_; }

  ui::ChartWidget* UpperChart() const override { return charts_[0]; }
  ui::ChartWidget* LowerChart() const override { return charts_[1]; }

 protected:
  void ApplyAppearance(const SettingsRow& scheme) override;
  ui::ReportPage BuildReport() override;
  void SaveResults() override { FileSaveAsItemClick(); }
  void ChannelChanged() override { NarisiFFT(); }
  void Velikost() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static size_t AxisIndex(int chart, bool nu) { return static_cast<size_t>(chart * 2 + (nu ? 1 : 0)); }
  void BuildCommands();
  void ReadState();
  void WriteState();
  void SyncControls();
  void DrawChart(int chart, const spectral::ArChartResult& values);
  QString UpperTitle() const;

  spectral::ArState state_;
  spectral::AxisRange frequency_axis_;
  std::array<spectral::AxisRange, 4> spectral_axes_;  // per chart and unit system
  bool show_areas_ = true, show_results_ = true, grid_ = true;
  int last_filter_ = 1;
  spectral::WindowMeans means_;
  spectral::ArPassResult result_;
  bool computed_ = false;

  QToolBar* tools_ = nullptr;
  std::array<ui::ChartWidget*, 2> charts_{};
  ui::ChartWidget* report_time_chart_ = nullptr;  // the report's time chart, never shown
  std::array<SpectrumSeries, 2> series_;
  std::array<QTableWidget*, 2> tables_{};
  std::array<SpectrumReadoutRow*, 2> rows_{};
  QLabel* footer_ = nullptr;
  CrossCursor* cross_ = nullptr;
  TSmDlgForm* order_dialog_ = nullptr;
  TAreaDlgForm* area_dialog_ = nullptr;
};

}  // namespace vx::varlab
