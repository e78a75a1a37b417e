#include "varlab/io/event_marker_file.h"

#include "common/strings.h"
#include "common/text_file.h"

namespace vx::varlab {

EventMarkerFile ReadEmaFile(const std::filesystem::path& path) {
  EventMarkerFile result;
  TextLineReader reader(path);
  if (!reader.IsOpen()) return result;
  std::string line;
  while (reader.ReadLine(line, 4096)) {
    if (TrimSpace(line).empty()) continue;
    if (static_cast<int>(result.markers.size()) == kMaxMarkers) {
      result.truncated = true;
      break;
    }
    // The time is a whole number of ms; a decimal one is accepted as well.
    const auto time_ms = ParseRealLenient(BeforeFirst(line, '\t'));
    result.markers.push_back({time_ms.value_or(0.0) / 1000.0, std::string(AfterFirst(line, '\t'))});
  }
  return result;
}

}  // namespace vx::varlab
