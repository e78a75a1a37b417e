// The Histogram report: the title, the results table ("%10.<d>f"), both
// histograms and the time diagram of the whole record's RRI.
#include <string_view>

#include "common/number_format.h"
#include "common/ui/chart_widget.h"
#include "common/ui/text_codec.h"
#include "varlab/analysis/segmented_file.h"
#include "varlab/ui/forms/analysis_host.h"
#include "varlab/ui/forms/hist_form.h"
#include "varlab/ui/forms/report_heading.h"

namespace vx::varlab {
namespace {

// This is the width of the label column. Labels are padded or cut to it, and each series value
// then takes 10 characters, matching the header line.
constexpr int kLabelWidth = 22;

// The unit of a row whose values are not in the series' own unit.
std::string OwnUnit(std::string_view label) {
  // Labels are matched exactly. "F(x) Upper" gets " [smpl]" and the four ratio rows get " [-]", as
  // in "Kurtosis [-]". Any other row gets nothing and relies on the unit line above.
  if (label == "F(x) Upper") return " [smpl]";
  for (std::string_view ratio : {"Dispersion", "Skeweness", "Kurtosis", "Variability Ind."})
    if (label == ratio) return " [-]";
  return "";
}

}  // namespace

ui::ReportPage THistForm::BuildReport() {
  ui::ReportPage page;
  page.paper = ReportPaper();
  page.title = "Histogram";
  const BeatSeriesStore& store = Host().Store();
  // AddReportHeading returns the position below the heading. Positions on the page are in
  // millimetres, as given by PaperSizeMm.
  double top = AddReportHeading(page, Host(), "Histogram", store.DataFileTitle);
  const QSizeF paper = ui::PaperSizeMm(page.paper);
  const double width = paper.width() - 2 * kReportSideMargin;
  page.texts.push_back({"HistTitle",
                        QRectF(kReportSideMargin, top, width, 6),
                        ui::FromUtf8(HistogramTitle(store.DataFileTitle, store.Tmin, store.WinEnd)),
                        {10, true}});
  top += 7;
  // Units under the column titles; the rows without the series' unit say so.
  std::vector<std::pair<int, std::string>> units = {{kLabelWidth, ""}};
  // The unit line gives the label column no unit and each series its own unit, 10 characters wide.
  for (size_t series = 0; series < results_.size(); ++series)
    units.emplace_back(10, SeriesUnit(static_cast<int>(series)));
  std::vector<std::string> lines = {
      std::string(kLabelWidth, ' ') + "       RRI       SBP       MBP       DBP        PP", ColumnUnitLine(units)};
  const int dec = DecExtended();
  for (const auto& row : HistogramTableRows()) {
    std::string line = std::string(row.table_label) + OwnUnit(row.table_label);
    // resize pads short labels and cuts longer ones, unit suffix included, to 22 characters.
    line.resize(kLabelWidth, ' ');
    for (const auto& h : results_) line += AlignedNumber(row.value(h), row.four_decimals ? 4 : dec, 10);
    lines.push_back(line);
  }
  top = AddReportLines(page, "Results", lines, top, 8, 2) + 3;
  const double room = paper.height() - kReportBottomMargin - top;
  // Each histogram takes 36 % of the remaining height, and the time diagram takes the rest less
  // two 2 mm gaps. With 150 mm left, that is 54 + 54 + 38 + 4.
  const double chart_height = room * 0.36, diagram_height = room - 2 * chart_height - 4;
  page.charts.push_back({"ChartHist", QRectF(kReportSideMargin, top, width, chart_height), charts_[0]});
  page.charts.push_back({"Chart2", QRectF(kReportSideMargin, top + chart_height + 2, width, chart_height), charts_[1]});
  page.charts.push_back(
      {"HistTimeChart", QRectF(kReportSideMargin, top + 2 * chart_height + 4, width, diagram_height), report_chart_});
  AddReportFooter(page, Host(), kReportSideMargin);
  return page;
}

}  // namespace vx::varlab
