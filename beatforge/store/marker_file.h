#pragma once
// The event marker work files "Temp.ema" and "Temp3.ema" (two identical
// copies): one marker per line, the time in ms as a whole number, a TAB, then
// the label. Windows-1252 text, CR LF.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "beatforge/store/work_files.h"

namespace vx::beatforge {

// The most markers any reader passes on; later ones are dropped.
inline constexpr size_t kMaxEventMarkers = 256;
inline constexpr std::string_view kMarkerIoError = "File I/O error.";

struct EventMarker {
  int64_t time_ms = 0;
  std::string label;  // may hold TABs (the VAGUS test lines use them as columns)
};

// Removes old "Temp.ema" and "Temp3.ema"; throws VxError("File I/O error.")
// when one exists and cannot be removed.
void DeleteMarkerFiles(const WorkFiles& files);

// Writes both copies (old ones removed first). Line breaks inside a label become
// blanks so that one marker stays one line. Throws VxError("File I/O error.");
// on failure neither copy is left behind.
void WriteMarkerFiles(const WorkFiles& files, std::span<const EventMarker> markers);

// Reads a marker file; a missing file gives no markers. Lines whose time does
// not parse are skipped.
std::vector<EventMarker> ReadMarkerFile(const std::filesystem::path& path);

// A label with every TAB removed (the EDF annotations are stored this way).
std::string WithoutTabs(std::string_view label);

}  // namespace vx::beatforge
