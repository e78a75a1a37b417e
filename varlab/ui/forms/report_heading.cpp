#include "varlab/ui/forms/report_heading.h"

#include "common/ui/text_codec.h"
#include "varlab/ui/forms/report_header.h"

namespace vx::varlab {

double AddReportHeading(ui::ReportPage& page, AnalysisHost& host, const QString& title, const std::string& file_name) {
  AddReportHeader(page, host, title, ui::FromUtf8(file_name), kReportSideMargin);
  return kReportHeaderBottom + 1;
}

double AddReportLines(ui::ReportPage& page, const QString& name, const std::vector<std::string>& lines, double top,
                      double point_size) {
  const QSizeF paper = ui::PaperSizeMm(page.paper);
  ui::ReportTable table;
  table.name = name;
  table.column_widths_mm = {paper.width() - 2 * kReportSideMargin};
  for (const auto& line : lines) table.rows.push_back({ui::FromUtf8(line)});
  const double row = point_size * 0.45;
  table.rect_mm = QRectF(kReportSideMargin, top, paper.width() - 2 * kReportSideMargin,
                         row * static_cast<double>(lines.size()));
  table.font = {point_size};
  table.fixed_pitch = true;
  page.tables.push_back(table);
  return top + table.rect_mm.height();
}

}  // namespace vx::varlab
