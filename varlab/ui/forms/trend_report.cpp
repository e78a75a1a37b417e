// The two reports of the Trend form: "Trend" (both charts and the panel
// numbers) and the trend statistics (the tables of the results file).
#include <algorithm>

#include "common/ui/chart_widget.h"
#include "varlab/spectral/spectral_texts.h"
#include "varlab/ui/forms/analysis_host.h"
#include "varlab/ui/forms/report_heading.h"
#include "varlab/ui/forms/trend_form.h"

namespace vx::varlab {

ui::ReportPage TTrendForm::BuildReport() {
  ui::ReportPage page;
  page.paper = ReportPaper();
  const BeatSeriesStore& store = Host().Store();
  const std::vector<std::string> lines = TrendResultLines(results_, FileInfo(), DecExtended());
  page.title = !second_report_ ? "Trend" : "Trend Statistics";
  double top = AddReportHeading(page, Host(), page.title, store.DataFileTitle);
  if (second_report_) {
    // The file's tables, from the column header on.
    AddReportLines(page, "TrendTables", std::vector<std::string>(lines.begin() + 7, lines.end()), top, 7.5);
    return page;
  }
  // The whole-record (and zoomed) lines of RRI and of the channel.
  std::vector<std::string> numbers = {lines[7], "RRI", lines[11]};
  if (store.Zoomed) numbers.push_back(lines[13]);
  const auto channel = std::find(lines.begin() + 12, lines.end(), std::string(spectral::ChannelName(ChannelSeries())));
  if (channel != lines.end() && channel + 2 < lines.end()) {
    numbers.push_back(*channel);
    numbers.push_back(*(channel + 2));
    if (store.Zoomed && channel + 4 < lines.end()) numbers.push_back(*(channel + 4));
  }
  top = AddReportLines(page, "TrendNumbers", numbers, top, 8) + 4;
  const QSizeF paper = ui::PaperSizeMm(page.paper);
  const double width = paper.width() - 2 * kReportSideMargin;
  const double chart_height = (paper.height() - kReportBottomMargin - top - 2) / 2;
  page.charts.push_back({"ChartTrend", QRectF(kReportSideMargin, top, width, chart_height), charts_[0]});
  page.charts.push_back({"Chart2", QRectF(kReportSideMargin, top + chart_height + 2, width, chart_height), charts_[1]});
  return page;
}

void TTrendForm::PrintTrendStatistics(bool preview) { PrintSecondReport(this, second_report_, preview); }

}  // namespace vx::varlab
