#pragma once
// The synthetic recordings `recgen` writes, in the readers' terms. The
// writers describe what they wrote in their own words (so that no layout or
// table of the readers is shared with them); this turns that description into
// the format number and the import options a reader is given. For the tests
// and benchmarks only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "beatforge/import/import_options.h"
#include "beatforge/import/input_format.h"
#include "tools/recgen/format_writers.h"

namespace vx::recgen {

struct ReadableRecording {
  beatforge::InputFormat format{};
  std::filesystem::path path;        // the file to open
  beatforge::ImportOptions options;  // how to read it back
  int store_fs_hz = 0;
  double bp_tolerance_mmhg = 0.0;  // quantisation of the pressure on its way
  std::vector<int64_t> marker_times_ms;
  std::vector<std::string> marker_labels;
  bool writes_ecg = true;  // false: Grass (the R peaks come as an RR list)
};

beatforge::InputFormat InputFormatOf(RecordingFormat format);
RecordingFormat RecordingFormatOf(beatforge::InputFormat format);

// The reader's defaults with the writer's hints laid over them.
beatforge::ImportOptions ImportOptionsOf(const ReadBackHints& hints);

ReadableRecording AsReadable(const WrittenRecording& written);
std::vector<ReadableRecording> AsReadable(const std::vector<WrittenRecording>& written);

// `format` with its default writer (WriteFormat).
ReadableRecording WriteRecording(beatforge::InputFormat format, const SyntheticRecording& rec,
                                 const std::filesystem::path& folder, const std::string& stem);

}  // namespace vx::recgen
