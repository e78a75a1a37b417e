#pragma once
// The checks the CSV family (MS-Excel, Nexfin, Finometer) makes after the
// user has chosen the columns.
#include <filesystem>
#include <string>

#include "varlab/io/beat_list_conversion.h"

namespace vx::varlab {

struct ColumnCheck {
  std::string error, warning;
};

// Signal columns that coincide; `markers` adds the marker column's checks.
ColumnCheck CheckColumns(const ConversionLayout& layout, bool markers);

// Reads at most 100 lines after the header until the R-R, SBP and DBP fields
// convert and checks that the R-R column holds what the ECG data format says:
// a running time steps by 0..3000 ms, an interval is at least 10 ms, a heart
// rate at least 20 bpm.
bool IsPlausible(const std::filesystem::path& source, const ConversionLayout& layout);

}  // namespace vx::varlab

namespace vx::varlab {
struct ImporterSettings;
// The layout of the CSV family's columns and parameters (MBP from its column
// only while "MBP" is checked).
ConversionLayout CsvFamilyLayout(const ImporterSettings& settings);
}  // namespace vx::varlab
