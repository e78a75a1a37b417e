#pragma once
// The head of every analysis report: the title centred at the top, the
// program line with the logo at the right under it, a rule and the file name.
#include <QString>

#include "common/ui/report_page.h"

namespace vx::varlab {

class AnalysisHost;

// Millimetres from the paper's top edge where the report's own content starts.
inline constexpr double kReportHeaderBottom = 40;
// The page's content ends this far above the paper's bottom edge; the footer line lies below.
inline constexpr double kReportFooterRoom = 12;

// Fills the head of `page` (its paper set) between side margins of `margin_mm`.
void AddReportHeader(ui::ReportPage& page, AnalysisHost& host, const QString& title, const QString& file_name,
                     double margin_mm);

// The footer line (program, version, analysis date) at the bottom of the page, right-aligned.
void AddReportFooter(ui::ReportPage& page, AnalysisHost& host, double margin_mm);

}  // namespace vx::varlab
