/*
 * Lays the report head and footer onto a ReportPage as positioned text boxes and a rule, all in
 * millimetres from the paper's top left. The head stacks the title at 12 mm, the program line and
 * logo sharing a row at 23 mm, a rule at 30 mm and the file name at 32 to 39 mm. It ends before
 * kReportHeaderBottom (40), where callers start their own content. The footer reserves
 * kReportFooterRoom at the bottom and stamps the current time into its line.
 */
#include "varlab/ui/forms/report_header.h"

#include <ctime>

#include "common/ui/text_codec.h"
#include "varlab/settings/main_window_texts.h"
#include "varlab/store/time_diagram_fields.h"
#include "varlab/ui/forms/analysis_host.h"

namespace vx::varlab {

namespace {
constexpr double kTopMargin = 12;
}  // namespace

void AddReportHeader(ui::ReportPage& page, AnalysisHost& host, const QString& title, const QString& file_name,
                     double margin_mm) {
  const EditionRow& edition = host.Edition();
  const double left = margin_mm;
  // For a 210 mm wide paper and 15 mm margins the text spans 180 mm.
  const double width = ui::PaperSizeMm(page.paper).width() - 2 * margin_mm;
  page.texts.push_back(
      {"Title", QRectF(left, kTopMargin, width, 10), title, {16, true}, Qt::AlignHCenter | Qt::AlignVCenter});
  page.texts.push_back(
      {"ProgramLine",
       QRectF(left, 23, width - 40, 6),
       ui::FromUtf8(ReportProgramLine(edition.program_name, edition.program_title, ui::ToUtf8(host.VersionText()))),
       {9}});
  page.texts.push_back({"Logo",
                        QRectF(left + width - 40, 23, 40, 6),
                        ui::FromUtf8(kLogoText),
                        {12, true, true},
                        Qt::AlignRight | Qt::AlignVCenter});
  page.rules.push_back({30, left, left + width});
  page.texts.push_back({"FileName", QRectF(left, 32, width, 7), file_name, {11, true}});
}

void AddReportFooter(ui::ReportPage& page, AnalysisHost& host, double margin_mm) {
  const QSizeF paper = ui::PaperSizeMm(page.paper);
  const EditionRow& edition = host.Edition();
  // Content laid out by the page stops here, leaving the bottom 12 mm to the footer line.
  page.bottom_margin_mm = kReportFooterRoom;
  page.texts.push_back({"Footer",
                        QRectF(margin_mm, paper.height() - kReportFooterRoom + 2, paper.width() - 2 * margin_mm, 5),
                        ui::FromUtf8(ReportFooterLine(edition.program_name, ui::ToUtf8(host.VersionText()),
                                                      static_cast<int64_t>(std::time(nullptr)))),
                        {7},
                        Qt::AlignRight | Qt::AlignVCenter});
}

}  // namespace vx::varlab
