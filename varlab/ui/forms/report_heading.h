#pragma once
// The heading the time-domain reports share: the title, the program line with
// the logo, a rule and the file name; and a fixed-pitch table of text lines.
#include <string>
#include <utility>
#include <vector>

#include "common/ui/report_page.h"
#include "varlab/ui/forms/report_header.h"

namespace vx::varlab {

class AnalysisHost;

inline constexpr double kReportSideMargin = 15;
inline constexpr double kReportBottomMargin = kReportFooterRoom;

// Fills the heading; returns the top (mm) of the free space below it.
double AddReportHeading(ui::ReportPage& page, AnalysisHost& host, const QString& title, const std::string& file_name);

// Lines of fixed-pitch text, one row each, from `top` (mm); returns the top
// below them. The first `header_rows` lines head every page the lines run onto.
double AddReportLines(ui::ReportPage& page, const QString& name, const std::vector<std::string>& lines, double top,
                      double point_size = 8, int header_rows = 0);

// A fixed-pitch line of units, each right-aligned in its column: (column
// width in characters, unit); an empty unit leaves its column blank.
std::string ColumnUnitLine(const std::vector<std::pair<int, std::string>>& columns);

// "[ms]" for RRI (series 0), "[mmHg]" for the pressures.
std::string SeriesUnit(int series);

}  // namespace vx::varlab
