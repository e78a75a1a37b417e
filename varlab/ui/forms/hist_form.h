#pragma once
// The Histogram form ("Histogram"): the distribution of RRI over the analysis
// window (upper chart) and of the BP channel or of all four BP channels
// (lower chart) as bars over fixed-width classes, with a fitted normal curve,
// markers for mean, +/-SD, mode and median, class tables inside the charts
// and the results table of eleven measures for all five series. Classes come
// from the main window's y scale and the class widths of the settings.
#include <array>
#include <string>
#include <vector>

#include "varlab/analysis/histogram_file.h"
#include "varlab/ui/forms/analysis_form.h"
#include "varlab/ui/forms/time_domain_kit.h"

class QCPBars;
class QCPGraph;
class QCPItemText;
class QSpinBox;
class QTableWidget;

namespace vx::varlab {

class CrossCursor;
class TBarDlgForm;

class THistForm : public AnalysisForm {
  Q_OBJECT

 public:
  THistForm(AnalysisHost& host, QWidget* parent = nullptr);

  // Classes and measures of all five series, then the drawing.
  void IzracunajHist();
  void NarisiHist();
  void SetClassIntervalClick();
  void sbAllClick();
  void FileSaveAsItemClick();
  bool SaveResultsFile(const QString& path);
  std::vector<std::string> ResultLines() const;

  const std::array<HistogramSeries, kSeriesCount>& Results() const { return results_; }
  int DecExtended() const;
  bool AllBP() const;
  QTableWidget* ResultsTable() const { return results_table_; }
  QTableWidget* ClassTable(int chart) const { return class_tables_[chart]; }
  ui::ChartWidget* UpperChart() const override { return charts_[0]; }
  ui::ChartWidget* LowerChart() const override { return charts_[1]; }
  double RriClassWidth() const;
  double BpClassWidth() const;
  QCPBars* Bars(int series) const { return bars_[series]; }

 protected:
  void ApplyAppearance(const SettingsRow& scheme) override;
  ui::ReportPage BuildReport() override;
  void SaveResults() override { FileSaveAsItemClick(); }
  void ChannelChanged() override;
  void Velikost() override;

 private:
  struct Markers {
    QCPGraph* lines = nullptr;
    std::vector<QCPItemText*> labels;
    std::array<bool, 5> present{};
  };
  void BuildCharts();
  void BuildTables();
  void BuildCommands();
  void FillSeries(int series);
  void FillMarkers(Markers& markers, const HistogramSeries& h, ui::ChartWidget* chart);
  void FillTables();
  int ChannelSeries() const;

  std::array<HistogramSeries, kSeriesCount> results_;
  ui::ChartWidget* charts_[2] = {};
  ui::ChartWidget* report_chart_ = nullptr;
  std::array<QCPBars*, kSeriesCount> bars_{};
  std::array<QCPGraph*, kSeriesCount> gauss_{};
  std::array<Markers, kSeriesCount> markers_{};
  QTableWidget* class_tables_[2] = {};
  QTableWidget* results_table_ = nullptr;
  QSpinBox* bar_width_ = nullptr;
  bool show_bars_ = true, show_class_table_ = false;
  QAction* bars_item_ = nullptr;
  QAction* class_table_item_ = nullptr;
  FlagCommand* show_gauss_ = nullptr;
  FlagCommand* show_markers_ = nullptr;
  FlagCommand* show_results_ = nullptr;
  FlagCommand* show_grid_ = nullptr;
  CrossCursor* cross_ = nullptr;
  TBarDlgForm* class_dialog_ = nullptr;
};

}  // namespace vx::varlab
