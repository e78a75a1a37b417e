#pragma once
// The EMA file: one marker per line, the time in ms as an integer, a TAB, the
// text (everything after the first TAB; no TAB gives an empty text).
#include <filesystem>
#include <vector>

#include "varlab/store/beat_series_store.h"

namespace vx::varlab {

struct EventMarkerFile {
  std::vector<EventMarker> markers;  // at most kMaxMarkers, in file order
  bool truncated = false;            // the file held more lines than that
};

// A missing file gives no markers.
EventMarkerFile ReadEmaFile(const std::filesystem::path& path);

}  // namespace vx::varlab
