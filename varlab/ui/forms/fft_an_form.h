#pragma once
// The FFT form ("FFT"): the spectra of the RRI series (upper chart) and of the
// `BPChannel` series (lower chart) over the analysis window, as bars and/or a
// line, the smoothed spectrum and the five band areas; the band tables, the
// balance read-outs, the cursor read-outs, the "Smooth Index", "Area Limits"
// and "Axis Scale" dialogs, the three results files and the report.
//
// The samples are taken when the form opens (and the pressure ones again on
// a channel change); every command then runs the drawing pass (NarisiFFT),
// which recomputes both spectra with the state in force.
#include <QPointer>
#include <array>
#include <string>
#include <vector>

#include "varlab/spectral/fft_spectrum.h"
#include "varlab/spectral/spectrum_result_files.h"
#include "varlab/ui/forms/analysis_form.h"
#include "varlab/ui/forms/spectrum_chart.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QTableWidget;
class QToolBar;

namespace vx::varlab {

class CrossCursor;
class SpectrumReadoutRow;
class TAreaDlgForm;
class TSmDlgForm;

// What the form shows besides the computation's state.
struct FftView {
  bool ShowBars = false;
  bool ShowLine = true;
  bool ShowAreas = true;
  bool ShowSmoothed = false;
  bool ShowResults = true;
  bool Grid = true;
};

class TFFTAnForm : public AnalysisForm {
  Q_OBJECT

 public:
  TFFTAnForm(AnalysisHost& host, QWidget* parent = nullptr);

  // The drawing pass: both analyses, every series, titles, tables and read-outs.
  void NarisiFFT();

  // Commands (each ends with the drawing pass).
  void SetSpectrumKind(int kind);
  void SetWindowIndex(int index);
  void SetShowBars(bool on);
  void SetShowLine(bool on);
  void SetShowAreas(bool on);
  void SetShowSmoothed(bool on);
  void SetAreaSource(int source);
  void SetNormalizedUnits(bool on);
  void SetShowResults(bool on);
  void SetGrid(bool on);
  void SetIndex1Click();   // "Smooth Index"
  void SetLimits1Click();  // "Area Limits"
  void AxisScale1Click();  // "Axis Scale"
  void FileSaveAsItemClick();
  // Writes the results file of `kind`; false (after the error message) when it cannot be written.
  bool SaveResultsFile(const QString& path, spectral::SpectrumFileKind kind);
  std::vector<std::string> ResultLines(spectral::SpectrumFileKind kind) const;
  // The read-outs for the mouse at frequency `hz` over chart 0 (RRI) or 1 (BP); nullopt: outside.
  void ShowReadouts(std::optional<double> hz);

  const spectral::FftState& State() const { return state_; }
  // The left axis of `chart` for a spectrum kind and unit system.
  const spectral::AxisRange& SpectralAxis(int chart, int kind, bool nu) const {
    return spectral_axes_[AxisIndex(chart, kind, nu)];
  }
  const FftView& View() const { return view_; }
  const spectral::FftPassResult& Result() const { return result_; }
  QTableWidget* ResultsTable(int chart) const { return tables_[chart]; }
  QString Footer() const;
  TSmDlgForm* SmoothDialog() const { return smooth_dialog_; }
  TAreaDlgForm* AreaDialog() const { return area_dialog_; }

  ui::ChartWidget* UpperChart() const override { return charts_[0]; }
  ui::ChartWidget* LowerChart() const override { return charts_[1]; }

 protected:
  void ApplyAppearance(const SettingsRow& scheme) override;
  ui::ReportPage BuildReport() override;
  void SaveResults() override { FileSaveAsItemClick(); }
  void ChannelChanged() override;
  void Velikost() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static size_t AxisIndex(int chart, int kind, bool nu) {
    return static_cast<size_t>(chart * 6 + (nu ? 3 : 0) + kind - 1);
  }
  spectral::AxisRange& MutableSpectralAxis(int chart, int kind, bool nu) {
    return spectral_axes_[AxisIndex(chart, kind, nu)];
  }
  void BuildCommands();
  void PlaceTables();
  void ReadState();
  void WriteState();
  void LoadSamples();
  void SyncControls();
  void DrawChart(int chart, const spectral::FftChartResult& values);
  std::string UnitText(int chart) const;
  QString LeftTitle(int chart) const;
  QString UpperTitle() const;

  spectral::FftSpectrumEngine engine_;
  spectral::FftState state_;
  FftView view_;
  std::array<spectral::AxisRange, 12> spectral_axes_;  // per chart, unit system and kind
  spectral::FftPassResult result_;
  spectral::WindowMeans means_;
  bool samples_loaded_ = false;
  int last_filter_ = 1;

  QToolBar* tools_ = nullptr;
  QComboBox* ComboBox1 = nullptr;  // window
  QComboBox* ComboCalc = nullptr;  // area source
  std::array<ui::ChartWidget*, 2> charts_{};
  ui::ChartWidget* report_time_chart_ = nullptr;  // the report's time chart, never shown
  std::array<SpectrumSeries, 2> series_;
  std::array<QTableWidget*, 2> tables_{};
  std::array<SpectrumReadoutRow*, 2> rows_{};
  QLabel* footer_ = nullptr;
  CrossCursor* cross_ = nullptr;
  TSmDlgForm* smooth_dialog_ = nullptr;
  TAreaDlgForm* area_dialog_ = nullptr;
};

}  // namespace vx::varlab
