// The two reports of the Trend form: "Trend" (both charts and the panel
// numbers) and the trend statistics (the tables of the results file).
#include <algorithm>

#include "common/ui/chart_widget.h"
#include "varlab/spectral/spectral_texts.h"
#include "varlab/ui/forms/analysis_host.h"
#include "varlab/ui/forms/report_heading.h"
#include "varlab/ui/forms/trend_form.h"

namespace vx::varlab {
namespace {

// The series' name over the "from" column and the units of the columns:
// from, to, Coef. A, Coef. B (per second), R*R (none), SEE.
std::string UnitLine(const std::string& name, int series) {
  const std::string unit = SeriesUnit(series), slope = unit.substr(0, unit.size() - 1) + "/s]";
  std::string line = ColumnUnitLine({{10, "[s]"}, {10, "[s]"}, {14, unit}, {14, slope}, {14, "[-]"}, {14, unit}});
  line.replace(0, std::min(name.size(), size_t{6}), name.substr(0, 6));
  return line;
}

}  // namespace

ui::ReportPage TTrendForm::BuildReport() {
  ui::ReportPage page;
  page.paper = ReportPaper();
  const BeatSeriesStore& store = Host().Store();
  const std::vector<std::string> lines = TrendResultLines(results_, FileInfo(), DecExtended());
  page.title = !second_report_ ? "Trend" : "Trend Statistics";
  double top = AddReportHeading(page, Host(), page.title, store.DataFileTitle);
  const auto channel = std::find(lines.begin() + 12, lines.end(), std::string(spectral::ChannelName(ChannelSeries())));
  if (second_report_) {
    // The file's tables from the column header on, RRI and the channel apart,
    // each headed by the column titles and its units on every page.
    const auto rri_end = channel != lines.end() ? channel : lines.end();
    std::vector<std::string> rri = {lines[7], UnitLine("RRI", 0)};
    rri.insert(rri.end(), lines.begin() + 10, rri_end);
    top = AddReportLines(page, "TrendTables", rri, top, 7.5, 2);
    if (channel != lines.end()) {
      std::vector<std::string> bp = {lines[7], UnitLine(*channel, ChannelSeries())};
      bp.insert(bp.end(), channel + 1, lines.end());
      AddReportLines(page, "ChannelTrendTables", bp, top, 7.5, 2);
    }
    AddReportFooter(page, Host(), kReportSideMargin);
    return page;
  }
  // The whole-record (and zoomed) lines of RRI and of the channel, under the
  // series' names and units.
  std::vector<std::string> numbers = {lines[7], UnitLine("RRI", 0), lines[11]};
  if (store.Zoomed) numbers.push_back(lines[13]);
  if (channel != lines.end() && channel + 2 < lines.end()) {
    numbers.push_back(UnitLine(*channel, ChannelSeries()));
    numbers.push_back(*(channel + 2));
    if (store.Zoomed && channel + 4 < lines.end()) numbers.push_back(*(channel + 4));
  }
  top = AddReportLines(page, "TrendNumbers", numbers, top, 8) + 4;
  const QSizeF paper = ui::PaperSizeMm(page.paper);
  const double width = paper.width() - 2 * kReportSideMargin;
  const double chart_height = (paper.height() - kReportBottomMargin - top - 2) / 2;
  page.charts.push_back({"ChartTrend", QRectF(kReportSideMargin, top, width, chart_height), charts_[0]});
  page.charts.push_back({"Chart2", QRectF(kReportSideMargin, top + chart_height + 2, width, chart_height), charts_[1]});
  AddReportFooter(page, Host(), kReportSideMargin);
  return page;
}

void TTrendForm::PrintTrendStatistics(bool preview) { PrintSecondReport(this, second_report_, preview); }

ui::ReportPage TTrendForm::TrendStatisticsReport() { return SecondReport(this, second_report_); }

}  // namespace vx::varlab
