#pragma once
// The Trend form ("Trend"): least-squares lines through the beat values of
// RRI (upper chart) and of the BP channel (lower chart) for the whole record,
// the analysis window and every time segment, over the resampled series;
// numbers panels with the coefficients, R^2 and SEE, and in Measurement mode
// the values of the segment nearest to the mouse. The fits are computed once,
// when the form is created (all four BP channels at once).
#include <string>
#include <vector>

#include "varlab/analysis/trend_file.h"
#include "varlab/ui/forms/analysis_form.h"
#include "varlab/ui/forms/time_domain_kit.h"

class QCPGraph;

namespace vx::varlab {

class TTrendForm : public AnalysisForm {
  Q_OBJECT

 public:
  TTrendForm(AnalysisHost& host, QWidget* parent = nullptr);

  void NarisiTrend();
  void sbValuesClick(bool down);
  void MouseMoveAt(double x, double y);
  void FileSaveAsItemClick();
  bool SaveResultsFile(const QString& path);
  std::vector<std::string> ResultLines() const;
  void PrintTrendStatistics(bool preview);
  // The second report, the tables of the results file, as printed.
  ui::ReportPage TrendStatisticsReport();

  const TrendResults& Results() const { return results_; }
  int NearestSegment() const { return nearest_; }
  int DecExtended() const;
  NumbersPanel* RriPanel() const { return panels_[0]; }
  NumbersPanel* BpPanel() const { return panels_[1]; }
  ui::ChartWidget* UpperChart() const override { return charts_[0]; }
  ui::ChartWidget* LowerChart() const override { return charts_[1]; }
  QPointF PointPixel(int m) const;

 protected:
  void ApplyAppearance(const SettingsRow& scheme) override;
  ui::ReportPage BuildReport() override;
  void SaveResults() override { FileSaveAsItemClick(); }
  void ChannelChanged() override { NarisiTrend(); }
  void Velikost() override;

 private:
  struct ChartSeries {
    int source = -1;
    QCPGraph* whole = nullptr;
    QCPGraph* zoomed = nullptr;
    QCPGraph* segments = nullptr;
    QCPGraph* points = nullptr;
    QCPGraph* nearest = nullptr;
  };
  void BuildCharts();
  void BuildPanels();
  void BuildCommands();
  void FillLines(int chart, int series);
  void ApplyFlags();
  void ShowReadOuts();
  void EnableZoomedButton();
  bool ZoomedShown() const;
  int ChannelSeries() const;
  TrendFileInfo FileInfo() const;

  TrendResults results_;
  int nearest_ = -1;
  bool measure_mode_ = false;
  bool saved_source_ = false, saved_segments_ = false;
  bool second_report_ = false;

  ui::ChartWidget* charts_[2] = {};
  ChartSeries series_[2];
  NumbersPanel* panels_[2] = {};
  QAction* sb_values_ = nullptr;
  FlagCommand* show_whole_ = nullptr;
  FlagCommand* show_zoomed_ = nullptr;
  FlagCommand* show_segment_trends_ = nullptr;
  FlagCommand* show_source_ = nullptr;
  FlagCommand* show_segments_ = nullptr;
  FlagCommand* show_grid_ = nullptr;
  CommandLock mode_lock_;
};

}  // namespace vx::varlab
