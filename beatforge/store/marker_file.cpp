/*
 * Writes, reads and deletes the two marker work files. Writing always deletes both first and
 * writes the same lines to each; when either write fails both are removed, so no single copy is
 * left behind.
 */
#include "beatforge/store/marker_file.h"

#include <cmath>
#include <system_error>

#include "common/error.h"
#include "common/number_format.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx::beatforge {

void DeleteMarkerFiles(const WorkFiles& files) {
  for (const auto& path : {files.Markers(), files.MarkerCopy()}) {
    std::error_code error;
    // Removing a missing file is no error, so only an existing file that cannot be removed throws.
    std::filesystem::remove(path, error);
    if (error) throw VxError(std::string(kMarkerIoError));
  }
}

void WriteMarkerFiles(const WorkFiles& files, std::span<const EventMarker> markers) {
  DeleteMarkerFiles(files);
  std::vector<std::string> lines;
  lines.reserve(markers.size());
  for (const auto& marker : markers) {
    // CR and LF each become one blank: "two\r\nlines" becomes "two  lines".
    std::string label = ReplaceChar(ReplaceChar(marker.label, '\r', ' '), '\n', ' ');
    // TABs inside the label are kept, so only the first TAB of a line separates the time from the
    // label.
    lines.push_back(FormatInt(marker.time_ms) + "\t" + label);
  }
  try {
    WriteTextLines(files.Markers(), lines);
    WriteTextLines(files.MarkerCopy(), lines);
  } catch (const VxError&) {
    std::error_code ignored;
    std::filesystem::remove(files.Markers(), ignored);
    std::filesystem::remove(files.MarkerCopy(), ignored);
    throw VxError(std::string(kMarkerIoError));
  }
}

std::vector<EventMarker> ReadMarkerFile(const std::filesystem::path& path) {
  std::vector<EventMarker> markers;
  auto lines = ReadTextLines(path);
  if (!lines) return markers;
  for (const auto& line : *lines) {
    // The time is parsed as a real number and rounded, so "1500.6" gives 1501; the label is
    // everything after the first TAB, later TABs included.
    const auto time = ParseReal(BeforeFirst(line, '\t'));
    if (!time) continue;
    markers.push_back({static_cast<int64_t>(std::llround(*time)), std::string(AfterFirst(line, '\t'))});
  }
  return markers;
}

std::string WithoutTabs(std::string_view label) { return DropChars(label, "\t"); }

}  // namespace vx::beatforge
