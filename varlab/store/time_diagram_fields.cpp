/*
 * Builds the text of the reports: the program line, the footer with the local date and time of a
 * Unix time, and the Time Diagram fields read from the store when called. The zoom range uses Tmin
 * and WinEnd, the values the charts' window holds at that moment.
 */
#include "varlab/store/time_diagram_fields.h"

#include "common/date_time.h"
#include "common/number_format.h"

namespace vx::varlab {

std::string ReportProgramLine(std::string_view program_name, std::string_view program_title,
                              std::string_view version_text) {
  return std::string(program_name) + " - " + std::string(program_title) + " / " + std::string(version_text);
}

std::string ReportFooterLine(std::string_view program_name, std::string_view version_text, int64_t unix_seconds) {
  // The date and the time both come from the same unix_seconds, so they cannot disagree.
  return "Analysed " + LocalDateText(unix_seconds) + " " + LocalTimeText(unix_seconds) + " with " +
         std::string(program_name) + " " + std::string(version_text);
}

TimeDiagramFields TimeDiagramReportFields(const BeatSeriesStore& s, std::string_view program_line,
                                          std::string_view logo, std::string_view page_text) {
  TimeDiagramFields f;
  f.program_line = program_line;
  f.logo = logo;
  f.file_name = s.DataFileTitle;
  f.size = FormatInt(s.DataFileLineCount);
  f.date = LocalDateText(s.DataFileModified);
  f.time = LocalTimeText(s.DataFileModified);
  // Ten characters with three decimals: 1500.25 becomes "  1500.250".
  f.duration = FormatFixed(s.RecordDuration, 3, 10);
  f.page = page_text;
  f.zoom_from = FormatFixed(s.Tmin, 3, 10);
  // The range ends at WinEnd rather than Tmax, so a range past the record end shows where the
  // window stops.
  f.zoom_to = FormatFixed(s.WinEnd, 3, 10);
  return f;
}

}  // namespace vx::varlab
