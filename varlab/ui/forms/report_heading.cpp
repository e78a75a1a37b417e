/*
 * Builds the layout the time-domain reports share on top of AddReportHeader with the fixed 15 mm
 * side margin, and stacks text tables under it. Each call returns the top of the next free space,
 * so callers chain AddReportHeading into one or more AddReportLines calls. ColumnUnitLine and
 * SeriesUnit produce the unit texts those lines carry.
 */
#include "varlab/ui/forms/report_heading.h"

#include <algorithm>
#include <ctime>

#include "common/ui/text_codec.h"
#include "varlab/store/time_diagram_fields.h"
#include "varlab/ui/forms/analysis_host.h"
#include "varlab/ui/forms/report_header.h"

namespace vx::varlab {

double AddReportHeading(ui::ReportPage& page, AnalysisHost& host, const QString& title, const std::string& file_name) {
  AddReportHeader(page, host, title, ui::FromUtf8(file_name), kReportSideMargin);
  // A page of a long table, printed on its own, still says what it belongs to.
  page.running_head = title + " - " + ui::FromUtf8(file_name);
  // One millimetre of space under the head: content starts at 41 mm.
  return kReportHeaderBottom + 1;
}

double AddReportLines(ui::ReportPage& page, const QString& name, const std::vector<std::string>& lines, double top,
                      double point_size, int header_rows) {
  const QSizeF paper = ui::PaperSizeMm(page.paper);
  ui::ReportTable table;
  table.name = name;
  // A single column the full width between the side margins, so every line is one cell.
  table.column_widths_mm = {paper.width() - 2 * kReportSideMargin};
  for (const auto& line : lines) table.rows.push_back({ui::FromUtf8(line)});
  // Row height follows the font: 8 pt gives 3.6 mm per line, so ten lines take 36 mm.
  const double row = point_size * 0.45;
  table.rect_mm =
      QRectF(kReportSideMargin, top, paper.width() - 2 * kReportSideMargin, row * static_cast<double>(lines.size()));
  table.font = {point_size};
  table.fixed_pitch = true;
  table.header_rows = header_rows;
  page.tables.push_back(table);
  return top + table.rect_mm.height();
}

std::string ColumnUnitLine(const std::vector<std::pair<int, std::string>>& columns) {
  std::string line;
  for (const auto& [width, unit] : columns) {
    // A negative width counts as zero.
    const size_t room = static_cast<size_t>(std::max(width, 0));
    // Width 8 with "[ms]" gives four spaces then the unit. A unit longer than its width is kept
    // whole and pushes the later columns right. An empty unit gives just the spaces.
    line += std::string(room > unit.size() ? room - unit.size() : 0, ' ') + unit;
  }
  return line;
}

// Every series other than 0 gets "[mmHg]", out-of-range numbers included.
std::string SeriesUnit(int series) { return series == 0 ? "[ms]" : "[mmHg]"; }

}  // namespace vx::varlab
