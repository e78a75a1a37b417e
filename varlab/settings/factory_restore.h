#pragma once
// Factory copies of the analysis program's settings files (common/factory_copy.h);
// the longest of its settings files is a list of 250 integers.
#include <filesystem>

#include "common/factory_copy.h"
#include "varlab/settings/settings_row.h"

namespace vx::varlab {

using vx::FactoryCopyPath;
using vx::RestoreResult;

inline RestoreResult RestoreFromFactoryCopy(const std::filesystem::path& file) {
  return vx::RestoreFromFactoryCopy(file, static_cast<size_t>(kSettingsRowEntries));
}

}  // namespace vx::varlab
