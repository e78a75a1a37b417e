#pragma once
// Where the preparation program keeps its settings and samples, and the
// first start after an installation.
#include <filesystem>
#include <string>

namespace vx {
class Registry;
}

namespace vx::beatforge {

// "ProgramDir" of the program's key cut before its last separator ('/' or
// '\'), so a value ending in a separator only loses that separator. Without
// the family key, or without the value, `fallback_dir` (the program takes the
// folder of its executable, never the folder it happened to be started from).
std::filesystem::path ProgramDirFrom(const Registry& registry, const std::filesystem::path& fallback_dir);

// Lines copied from a factory copy; the layout tables have 300.
inline constexpr size_t kFactoryCopyLines = 300;

struct FirstStartOutcome {
  bool restored = false;  // "Binst" was "1"
  std::string failure;    // a file that could not be made from its copy
};

// When "Binst" is "1": makes the three settings files from their factory
// copies and writes "Binst" as "0".
FirstStartOutcome ApplyFirstStart(Registry& registry, const std::filesystem::path& program_dir);

}  // namespace vx::beatforge
