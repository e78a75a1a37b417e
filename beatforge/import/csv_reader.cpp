/*
 * Detects CSV recordings from the tenth line and opens them with the shared delimited-text reader.
 */
#include "beatforge/import/csv_reader.h"

#include "beatforge/import/delimited_recording.h"
#include "common/text_file.h"

namespace vx::beatforge {

ProbeOutcome ProbeCsv(const std::filesystem::path& path) {
  TextLineReader reader(path);
  std::string line;
  // A file with fewer than ten lines fails the probe; afterwards line holds the tenth line.
  for (int i = 0; i < 10; ++i)
    if (!reader.ReadLine(line, 1 << 16)) return {};
  return {line.find_first_of(",;") != std::string::npos, {}};
}

std::unique_ptr<Recording> OpenCsv(const std::filesystem::path& path) {
  return OpenDelimited(path, DelimitedDialect::kCsv);
}

}  // namespace vx::beatforge
