#pragma once
// The REC file: twelve text lines (patient name, ID, date of birth, weight,
// height, sex, physician, assistant, four lines of note).
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "varlab/store/beat_series_store.h"

namespace vx::varlab {

using PatientRecordLines = std::array<std::string, kPatientRecordLines>;

// nullopt when the file does not exist or cannot be read; missing lines are empty.
std::optional<PatientRecordLines> ReadRecFile(const std::filesystem::path& path);
// Throws VxError when the file cannot be written.
void WriteRecFile(const std::filesystem::path& path, const PatientRecordLines& record);

}  // namespace vx::varlab
