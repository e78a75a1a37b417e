/*
 * Maps the REC file to a fixed array of lines. Reading stops at the end of the file or when the
 * array is full, so lines past the array are ignored.
 */
#include "varlab/io/patient_record_file.h"

#include <vector>

#include "common/text_file.h"

namespace vx::varlab {

std::optional<PatientRecordLines> ReadRecFile(const std::filesystem::path& path) {
  TextLineReader reader(path);
  if (!reader.IsOpen()) return std::nullopt;
  PatientRecordLines record;
  std::string line;
  for (auto& field : record) {
    // A two-line file fills entries 0 and 1, and the rest stay empty.
    if (!reader.ReadLine(line, 4096)) break;
    field = line;
  }
  return record;
}

void WriteRecFile(const std::filesystem::path& path, const PatientRecordLines& record) {
  WriteTextLines(path, std::vector<std::string>(record.begin(), record.end()));
}

}  // namespace vx::varlab
