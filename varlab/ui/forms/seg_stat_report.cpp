// The two reports of the Segmented Statistics form: "Segmented statistics"
// (both charts, the indices and the t-test of RRI and of the channel) and
// "Segmented Statistics" (the segment tables).
#include "common/number_format.h"
#include "common/ui/chart_widget.h"
#include "common/ui/text_codec.h"
#include "varlab/analysis/statistics_file.h"
#include "varlab/ui/forms/analysis_host.h"
#include "varlab/ui/forms/report_heading.h"
#include "varlab/ui/forms/seg_stat_form.h"

namespace vx::varlab {
namespace {

constexpr int kSegmentTableHeaderRows = 3;

std::vector<std::string> IndexLines(const StatResults& r, int series, const std::string& name, int32_t tseg,
                                    const std::optional<SegmentTTest>& test, int dec) {
  const std::string unit = series == 0 ? " ms" : " mmHg";
  std::vector<std::string> lines = {
      name,
      "  Seg. Length   " + FormatInt(tseg, 10) + " s",
      "  No. of Seg.   " + FormatInt(static_cast<long long>(r.segments[series].size()), 10),
      "  SDANN         " + AlignedNumber(r.SDANN[series], dec, 10) + unit,
      "  SDNN Index    " + AlignedNumber(r.SDNNIndex[series], dec, 10) + unit,
  };
  if (test) {
    lines.push_back("  T Value       " + AlignedNumber(series == 0 ? test->t_rri : test->t_bp, 6, 10));
    lines.push_back("  Group 1       " + FormatInt(test->group1 + 1, 10));
    lines.push_back("  Group 2       " + FormatInt(test->group2 + 1, 10));
  } else {
    lines.push_back("  t-test was not performed");
  }
  return lines;
}

std::vector<std::string> SegmentTable(const StatResults& r, int series, const std::string& name, int k0, int32_t tseg,
                                      int dec) {
  // The name, the column titles and their units head every page of the table.
  const std::string unit = SeriesUnit(series);
  std::vector<std::string> lines = {
      name,
      " No.        Time          Mean     Std. Dev.     Std. Err. 95 % Conf. I. "
      "99 % Conf. I.",
      ColumnUnitLine({{4, ""}, {12, "[s]"}, {14, unit}, {14, unit}, {14, unit}, {14, unit}, {14, unit}})};
  const auto& segments = r.segments[series];
  for (size_t n = 0; n < segments.size(); ++n) {
    const SegmentValues& s = segments[n];
    std::string line =
        FormatInt(static_cast<long long>(n) + 1, 4) + FormatFixed(SegmentCentre(k0, static_cast<int>(n), tseg), 3, 12);
    for (const auto& v : {s.mean, s.sd, s.se, s.ci95, s.ci99}) line += AlignedNumber(v, dec, 14);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

ui::ReportPage TSegStatForm::BuildReport() {
  ui::ReportPage page;
  page.paper = ReportPaper();
  const BeatSeriesStore& store = Host().Store();
  const int dec = DecExtended();
  if (!second_report_) {
    page.title = "Segmented statistics";
    double top = AddReportHeading(page, Host(), "Segmented statistics", store.DataFileTitle);
    const QSizeF paper = ui::PaperSizeMm(page.paper);
    const double width = paper.width() - 2 * kReportSideMargin;
    std::vector<std::string> lines = IndexLines(results_, 0, "RRI", store.Tseg, Test(), dec);
    const auto bp = IndexLines(results_, ChannelSeries(), ChannelName(), store.Tseg, Test(), dec);
    // The two blocks side by side.
    std::vector<std::string> both;
    for (size_t i = 0; i < std::max(lines.size(), bp.size()); ++i) {
      std::string left = i < lines.size() ? lines[i] : "";
      left.resize(44, ' ');
      both.push_back(left + (i < bp.size() ? bp[i] : ""));
    }
    top = AddReportLines(page, "Indices", both, top, 9) + 4;
    const double chart_height = (paper.height() - kReportBottomMargin - top - 2) / 2;
    page.charts.push_back({"ChartEBars", QRectF(kReportSideMargin, top, width, chart_height), charts_[0]});
    page.charts.push_back(
        {"Chart2", QRectF(kReportSideMargin, top + chart_height + 2, width, chart_height), charts_[1]});
  } else {
    page.title = "Segmented Statistics";
    double top = AddReportHeading(page, Host(), "Segmented Statistics", store.DataFileTitle);
    // RRI and the channel as tables of their own, so that a table running
    // onto further pages carries its own heading there.
    top = AddReportLines(page, "SegmentTable", SegmentTable(results_, 0, "RRI", first_segment_, store.Tseg, dec), top,
                         7.5, kSegmentTableHeaderRows) +
          3;
    AddReportLines(page, "ChannelSegmentTable",
                   SegmentTable(results_, ChannelSeries(), ChannelName(), first_segment_, store.Tseg, dec), top, 7.5,
                   kSegmentTableHeaderRows);
  }
  AddReportFooter(page, Host(), kReportSideMargin);
  return page;
}

void TSegStatForm::PrintSegmentStatistics(bool preview) { PrintSecondReport(this, second_report_, preview); }

ui::ReportPage TSegStatForm::SegmentStatisticsReport() { return SecondReport(this, second_report_); }

}  // namespace vx::varlab
