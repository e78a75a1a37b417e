#pragma once
// The values of the "Time Diagram" report of the main charts, taken from the
// store at the moment the report is built, so that the report shows the range
// currently on screen.
#include <cstdint>
#include <string>
#include <string_view>

#include "varlab/store/beat_series_store.h"

namespace vx::varlab {

inline constexpr const char* kTimeDiagramTitle = "Time Diagram";

struct TimeDiagramFields {
  std::string title = kTimeDiagramTitle;
  std::string program_line;  // name - title / version
  std::string logo;
  std::string file_name;
  std::string size;                // line count of the data file
  std::string date, time;          // the data file's last change
  std::string duration;            // RecordDuration, "%10.3f"
  std::string page;                // the page indication of the RRI chart
  std::string zoom_from, zoom_to;  // Tmin and WinEnd, "%10.3f"
};

// program name + " - " + program title + " / " + version text
std::string ReportProgramLine(std::string_view program_name, std::string_view program_title,
                              std::string_view version_text);

// The footer of every report: when the analysis was printed and by which
// program version, "Analysed 2026-12-13 05:36:16 with VX-ZAR Ver. 1.0".
std::string ReportFooterLine(std::string_view program_name, std::string_view version_text, int64_t unix_seconds);

TimeDiagramFields TimeDiagramReportFields(const BeatSeriesStore& store, std::string_view program_line,
                                          std::string_view logo, std::string_view page_text);

}  // namespace vx::varlab
