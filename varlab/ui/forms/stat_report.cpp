// The "Summary Statistics" report of the Statistics form. The page is laid
// out here; the values come from the form's computation.
//
// Layout (mm from the paper's top left corner): 15 mm side margins; the title
// "Statistics" 16 pt bold centred at the top, the program line (9 pt) with the
// logo at the right under it, a rule, the file name (11 pt bold); the file
// block; the "All Data" table (a column per series) and the "Segmented Data"
// table, 9 pt fixed pitch so that the "%10.xf" values line up; the chart of
// the whole record's RRI with its segment bars fills the rest of the page.

#include "common/ui/chart_widget.h"
#include "common/ui/text_codec.h"
#include "varlab/analysis/statistics_tables.h"
#include "varlab/settings/main_window_texts.h"
#include "varlab/store/time_diagram_fields.h"
#include "varlab/ui/forms/analysis_host.h"
#include "varlab/ui/forms/report_header.h"
#include "varlab/ui/forms/stat_form.h"

namespace vx::varlab {
namespace {

constexpr double kSideMargin = 15;
constexpr double kBottomMargin = 12;
constexpr double kRowHeight = 5;
constexpr double kLabelColumn = 42;
constexpr double kCaptionHeight = 6;

QString Text(std::string_view text) { return ui::FromUtf8(text); }

ui::ReportTable SeriesTable(const QString& name, double left, double top, double width,
                            const std::vector<StatisticsReportFields::Row>& rows, bool header) {
  ui::ReportTable table;
  table.name = name;
  const double value_width = (width - kLabelColumn) / kSeriesCount;
  table.column_widths_mm = {kLabelColumn};
  for (int i = 0; i < kSeriesCount; ++i) table.column_widths_mm.push_back(value_width);
  if (header) {
    std::vector<QString> titles = {""};
    for (const char* title : kSeriesHeaders) titles.push_back(title);
    table.rows.push_back(titles);
  }
  for (const auto& row : rows) {
    std::vector<QString> cells = {Text(row.label)};
    for (const auto& value : row.values) cells.push_back(Text(value));
    table.rows.push_back(cells);
  }
  table.rect_mm = QRectF(left, top, width, kRowHeight * static_cast<double>(table.rows.size()));
  table.font = {9};
  table.fixed_pitch = true;
  return table;
}

}  // namespace

ui::ReportPage TStatForm::BuildReport() {
  const StatisticsReportFields fields = StatisticsReport(results_, FileInfo(), DecExtended());

  ui::ReportPage page;
  page.paper = ReportPaper();
  page.title = "Summary Statistics";
  const QSizeF paper = ui::PaperSizeMm(page.paper);
  const double left = kSideMargin;
  const double width = paper.width() - 2 * kSideMargin;

  AddReportHeader(page, Host(), "Statistics", Text(fields.file_name), kSideMargin);

  double top = kReportHeaderBottom;
  page.texts.push_back({"FileInfoCaption", QRectF(left, top, width, kCaptionHeight), "File Info", {9, true}});
  top += kCaptionHeight;
  ui::ReportTable block;
  block.name = "FileInfo";
  block.column_widths_mm = {40, 30, 10};
  block.rows = {{"Size", Text(fields.size), "smpl."},
                {"Created -  Date", Text(fields.date)},
                {"Time", Text(fields.time)},
                {"Duration", Text(fields.duration), "s"},
                {"Time Range:  from", Text(fields.from), "s"},
                {"to", Text(fields.to), "s"},
                {"Segment Length", Text(fields.segment_length), "s"},
                {"No. of Segments", Text(fields.segment_count)}};
  block.rect_mm = QRectF(left, top, 110, kRowHeight * static_cast<double>(block.rows.size()));
  block.font = {9};
  block.fixed_pitch = true;
  page.tables.push_back(block);
  top += block.rect_mm.height() + 4;

  page.texts.push_back({"AllDataCaption", QRectF(left, top, width, kCaptionHeight), "All Data", {9, true}});
  top += kCaptionHeight;
  page.tables.push_back(SeriesTable("AllData", left, top, width, fields.all_data, true));
  top += page.tables.back().rect_mm.height() + 2;
  page.texts.push_back(
      {"SegmentedDataCaption", QRectF(left, top, width, kCaptionHeight), "Segmented Data", {9, true}});
  top += kCaptionHeight;
  page.tables.push_back(SeriesTable("SegmentedData", left, top, width, fields.segmented, false));
  top += page.tables.back().rect_mm.height() + 4;

  const double chart_height = paper.height() - kBottomMargin - top;
  page.charts.push_back({"StatChart", QRectF(left, top, width, chart_height), report_chart_});
  return page;
}

}  // namespace vx::varlab
