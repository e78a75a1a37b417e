#pragma once
// The heading the time-domain reports share: the title, the program line with
// the logo, a rule and the file name; and a fixed-pitch table of text lines.
#include <string>
#include <vector>

#include "common/ui/report_page.h"

namespace vx::varlab {

class AnalysisHost;

inline constexpr double kReportSideMargin = 15;
inline constexpr double kReportBottomMargin = 12;

// Fills the heading; returns the top (mm) of the free space below it.
double AddReportHeading(ui::ReportPage& page, AnalysisHost& host, const QString& title, const std::string& file_name);

// Lines of fixed-pitch text, one row each, from `top` (mm); returns the top below them.
double AddReportLines(ui::ReportPage& page, const QString& name, const std::vector<std::string>& lines, double top,
                      double point_size = 8);

}  // namespace vx::varlab
