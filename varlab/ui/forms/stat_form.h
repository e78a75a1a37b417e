#pragma once
// The Statistics form ("Statistics"): the descriptive statistics of the five
// beat series over the analysis window in three tables ("All Data",
// "Segmented Data", "File Info"), the Decimal Places dialog, the results text
// file and the "Summary Statistics" report. The statistics are computed once,
// when the form is created; changing the decimals only re-formats.
//
// The layout is fixed (the form does nothing on resize): title panels and
// tables 628 pixels wide at left 8, each table (row height + 1) x rows + 3
// high. A hidden chart of the whole record's RRI serves the report.
#include <string>
#include <vector>

#include "varlab/analysis/statistics.h"
#include "varlab/analysis/statistics_file.h"
#include "varlab/ui/forms/analysis_form.h"

class QLabel;
class QTableWidget;

namespace vx::varlab {

class TStatDlgForm;

class TStatForm : public AnalysisForm {
  Q_OBJECT

 public:
  TStatForm(AnalysisHost& host, QWidget* parent = nullptr);

  // Writes the three tables with the current decimal places.
  void NarisiStat();
  void DecimalPlaces1Click();
  void FileSaveAsItemClick();
  // The results file; false (after the error message) when it cannot be written.
  bool SaveResultsFile(const QString& path);
  std::vector<std::string> ResultLines() const;

  const StatResults& Results() const { return results_; }
  int DecBasic() const;
  int DecExtended() const;
  QTableWidget* Grid(int number) const;  // 1, 2, 3
  ui::ChartWidget* ReportChart() const { return report_chart_; }

 protected:
  void ApplyAppearance(const SettingsRow& scheme) override;
  ui::ReportPage BuildReport() override;
  void SaveResults() override { FileSaveAsItemClick(); }

 private:
  void LayOut();
  StatisticsFileInfo FileInfo() const;

  StatResults results_;
  QLabel* panels_[3] = {};
  QTableWidget* grids_[3] = {};
  ui::ChartWidget* report_chart_ = nullptr;
  TStatDlgForm* decimals_dialog_ = nullptr;
};

}  // namespace vx::varlab
