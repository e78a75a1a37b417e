#include "varlab/ui/forms/report_heading.h"

#include "common/ui/text_codec.h"
#include "varlab/settings/main_window_texts.h"
#include "varlab/store/time_diagram_fields.h"
#include "varlab/ui/forms/analysis_host.h"

namespace vx::varlab {

double AddReportHeading(ui::ReportPage& page, AnalysisHost& host, const QString& title, const std::string& file_name) {
  const EditionRow& edition = host.Edition();
  const QSizeF paper = ui::PaperSizeMm(page.paper);
  const double left = kReportSideMargin, width = paper.width() - 2 * kReportSideMargin;
  page.texts.push_back({"Title", QRectF(left, 12, width, 10), title, {16, true}, Qt::AlignHCenter | Qt::AlignVCenter});
  page.texts.push_back({"ProgramLine", QRectF(left, 23, width - 40, 6),
                        ui::FromUtf8(ReportProgramLine(edition.program_name, edition.program_title,
                                                       ui::ToUtf8(host.VersionText()))),
                        {9}});
  page.texts.push_back({"Logo", QRectF(left + width - 40, 23, 40, 6), ui::FromUtf8(kLogoText), {12, true, true},
                        Qt::AlignRight | Qt::AlignVCenter});
  page.rules.push_back({30, left, left + width});
  page.texts.push_back({"FileName", QRectF(left, 32, width, 7), ui::FromUtf8(file_name), {11, true}});
  return 41;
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
