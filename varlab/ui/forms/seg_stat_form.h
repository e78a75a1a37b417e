#pragma once
// The Segmented Statistics form ("Segmented Statistics"): each time segment's
// mean and SD of RRI (upper chart) and of the BP channel (lower chart) in
// several plot styles, SDANN and SDNN Index, the read-out of the segment
// nearest to the mouse (Measurement mode) and the unpaired t statistic
// between two segments picked with the mouse (t-test mode). The statistics
// are computed once, when the form is created.
#include <QPointer>
#include <optional>
#include <string>
#include <vector>

#include "varlab/analysis/segmented_file.h"
#include "varlab/ui/forms/analysis_form.h"
#include "varlab/ui/forms/time_domain_kit.h"

class QCheckBox;
class QLabel;
class QCPBars;
class QCPErrorBars;
class QCPGraph;
class QCPItemText;

namespace vx::varlab {

class TSegStatForm : public AnalysisForm {
  Q_OBJECT

 public:
  TSegStatForm(AnalysisHost& host, QWidget* parent = nullptr);

  void NarisiGraf();
  void sbValuesClick(bool down);
  void sbtTestClick(bool down);
  // Mouse over either chart at pixel (x, y) of the upper chart's plot.
  void MouseMoveAt(double x, double y);
  // A pick in t-test mode: left (group 1) or right (group 2) button.
  void MouseDownAt(double x, double y, bool left_button);
  void FileSaveAsItemClick();
  bool SaveResultsFile(const QString& path);
  std::vector<std::string> ResultLines() const;
  void PrintSegmentStatistics(bool preview);
  // The second report, the segment tables, as printed.
  ui::ReportPage SegmentStatisticsReport();

  const StatResults& Results() const { return results_; }
  int NearestSegment() const { return nearest_; }
  // The completed test shown, if any.
  std::optional<SegmentTTest> Test() const { return test_done_ ? last_test_ : std::nullopt; }
  int FirstSegment() const { return first_segment_; }
  int DecExtended() const;
  NumbersPanel* RriPanel() const { return panels_[0]; }
  NumbersPanel* BpPanel() const { return panels_[1]; }
  NumbersPanel* TestPanel() const { return test_panel_; }
  ui::ChartWidget* UpperChart() const override { return charts_[0]; }
  ui::ChartWidget* LowerChart() const override { return charts_[1]; }
  // The pixel position of segment n's mean on the upper chart.
  QPointF PointPixel(int n) const;

 protected:
  void ApplyAppearance(const SettingsRow& scheme) override;
  ui::ReportPage BuildReport() override;
  void SaveResults() override { FileSaveAsItemClick(); }
  void ChannelChanged() override { NarisiGraf(); }
  void Velikost() override;

 private:
  struct ChartSeries {
    QCPBars* mean_plus_sd = nullptr;
    QCPErrorBars* plus_sd = nullptr;
    QCPGraph* mean_sd = nullptr;
    QCPErrorBars* mean_sd_errors = nullptr;
    QCPGraph* mean = nullptr;
    QCPGraph* sd = nullptr;
    int source = -1;
    QCPGraph* points = nullptr;
    QCPGraph* nearest = nullptr;
    QCPGraph* groups = nullptr;
    QCPItemText* group_labels[2] = {nullptr, nullptr};
  };
  void BuildCharts();
  void BuildPanels();
  void BuildCommands();
  void FillChart(int chart, int series);
  void ApplyFlags();
  void ShowReadOuts();
  void DrawTestMarkers();
  void SetModeCommands(bool enabled, bool test_mode);
  void ShowTestValues();
  int ChannelSeries() const;
  SegmentedFileInfo FileInfo() const;
  std::string ChannelName() const;

  StatResults results_;
  int first_segment_ = 0;
  int nearest_ = -1;
  int pick1_ = -1, pick2_ = -1;
  std::optional<SegmentTTest> last_test_;
  bool test_done_ = false;
  CommandLock mode_lock_;
  bool measure_mode_ = false, test_mode_ = false;
  bool saved_show_source_ = false;
  bool grid_ = true;
  bool second_report_ = false;

  ui::ChartWidget* charts_[2] = {};
  ChartSeries series_[2];
  NumbersPanel* panels_[2] = {};
  NumbersPanel* test_panel_ = nullptr;
  QLabel* test_memo_ = nullptr;
  QCheckBox* y_auto_ = nullptr;
  QAction* sb_values_ = nullptr;
  QAction* sb_test_ = nullptr;
  QAction* grid_item_ = nullptr;
  FlagCommand* show_mean_sd_ = nullptr;
  FlagCommand* show_mean_plus_sd_ = nullptr;
  FlagCommand* show_mean_ = nullptr;
  FlagCommand* show_sd_ = nullptr;
  FlagCommand* show_source_ = nullptr;
  FlagCommand* show_segments_ = nullptr;
};

}  // namespace vx::varlab
