// The "Summary Statistics" report of the Statistics form. The page is laid
// out here; the values come from the form's computation.
//
// Layout (mm from the paper's top left corner): 15 mm side margins; the title
// "Statistics" 16 pt bold centred at the top, the program line (9 pt) with the
// logo at the right under it, a rule, the file name (11 pt bold); the file
// block; the "All Data" table (a column per series) and the "Segmented Data"
// table, fixed pitch so that the "%10.xf" values line up, 9 pt or smaller
// (not below 7 pt) so that the widest value is whole; the chart of
// the whole record's RRI with its segment bars fills the rest of the page.

#include <algorithm>
#include <string_view>

#include "common/ui/chart_widget.h"
#include "common/ui/text_codec.h"
#include "varlab/analysis/statistics_tables.h"
#include "varlab/settings/main_window_texts.h"
#include "varlab/ui/forms/analysis_host.h"
#include "varlab/ui/forms/report_header.h"
#include "varlab/ui/forms/report_heading.h"
#include "varlab/ui/forms/stat_form.h"

namespace vx::varlab {
namespace {

constexpr double kSideMargin = 15;
constexpr double kBottomMargin = kReportFooterRoom;
constexpr double kRowHeight = 5;
constexpr double kCaptionHeight = 6;
// The series tables' type: as large as fits the widest value, within these.
constexpr double kLargestPoint = 9, kSmallestPoint = 7;
// A fixed-pitch character's advance in em, with a little room, and the
// renderer's cell padding (1 mm each side).
constexpr double kPitchEm = 0.61;
constexpr double kCellPaddingMm = 2;
constexpr double kMmPerPoint = 25.4 / 72;
constexpr double kNarrowestSideMargin = 8;

QString Text(std::string_view text) { return ui::FromUtf8(text); }

// Point size, width and column widths of the two series tables, so that the
// widest label and the widest value (ten decimals of 99999999 included) are
// whole: the type shrinks to kSmallestPoint first, then the tables reach
// into the side margins.
struct SeriesLayout {
  double point_size = kLargestPoint;
  double left = 0, width = 0;
  double label_mm = 0, value_mm = 0;
};

SeriesLayout FitSeriesTables(const StatisticsReportFields& fields, double left, double width, double paper_width) {
  size_t label_chars = 0, value_chars = 0;
  for (const char* title : kSeriesHeaders) value_chars = std::max(value_chars, std::string_view(title).size());
  for (const auto* rows : {&fields.all_data, &fields.segmented}) {
    for (const auto& row : *rows) {
      label_chars = std::max(label_chars, row.label.size());
      for (const auto& value : row.values) value_chars = std::max(value_chars, value.size());
    }
  }
  const double chars = static_cast<double>(label_chars + kSeriesCount * value_chars);
  const double padding = (kSeriesCount + 1) * kCellPaddingMm;
  const double em_mm = kPitchEm * kMmPerPoint;
  SeriesLayout layout;
  layout.point_size = std::clamp((width - padding) / (chars * em_mm), kSmallestPoint, kLargestPoint);
  const double needed = chars * em_mm * layout.point_size + padding;
  layout.width = std::clamp(needed, width, paper_width - 2 * kNarrowestSideMargin);
  layout.left = left - (layout.width - width) / 2;
  layout.label_mm = static_cast<double>(label_chars) * em_mm * layout.point_size + kCellPaddingMm;
  layout.value_mm = (layout.width - layout.label_mm) / kSeriesCount;
  return layout;
}

ui::ReportTable SeriesTable(const QString& name, double top, const SeriesLayout& layout,
                            const std::vector<StatisticsReportFields::Row>& rows, bool header) {
  ui::ReportTable table;
  table.name = name;
  table.column_widths_mm = {layout.label_mm};
  for (int i = 0; i < kSeriesCount; ++i) table.column_widths_mm.push_back(layout.value_mm);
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
  table.rect_mm = QRectF(layout.left, top, layout.width, kRowHeight * static_cast<double>(table.rows.size()));
  table.font = {layout.point_size};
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
  const SeriesLayout layout = FitSeriesTables(fields, left, width, paper.width());
  page.tables.push_back(SeriesTable("AllData", top, layout, fields.all_data, true));
  top += page.tables.back().rect_mm.height() + 2;
  page.texts.push_back({"SegmentedDataCaption", QRectF(left, top, width, kCaptionHeight), "Segmented Data", {9, true}});
  top += kCaptionHeight;
  page.tables.push_back(SeriesTable("SegmentedData", top, layout, fields.segmented, false));
  top += page.tables.back().rect_mm.height() + 1;
  if (!fields.segmented_note.empty()) {
    page.texts.push_back({"SegmentedDataNote",
                          QRectF(left, top, width, kCaptionHeight),
                          Text("n/a: " + fields.segmented_note),
                          {8, false, true}});
    top += kCaptionHeight;
  }
  top += 3;

  const double chart_height = paper.height() - kBottomMargin - top;
  page.charts.push_back({"StatChart", QRectF(left, top, width, chart_height), report_chart_});
  AddReportFooter(page, Host(), kSideMargin);
  return page;
}

}  // namespace vx::varlab
