/*
 * Finds the program folder from the registry, falling back to a given folder, and on the first
 * start after an installation makes the settings files from their factory copies, then clears the
 * "Binst" flag so this happens once.
 */
#include "beatforge/settings/program_folder.h"

#include "beatforge/settings/edition.h"
#include "common/factory_copy.h"
#include "common/registry.h"
#include "common/text_file.h"

namespace vx::beatforge {

std::filesystem::path ProgramDirFrom(const Registry& registry, const std::filesystem::path& fallback_dir) {
  // A subkey implies its family key, as in any registry.
  if (!registry.KeyExists(kFamilyKey) && !registry.KeyExists(kProgramKey)) return fallback_dir;
  const auto value = registry.ReadString(kProgramKey, kProgramDirValue);
  if (!value || value->empty()) return fallback_dir;
  // "/opt/vx/BeatForge" is cut at its last '/' to "/opt/vx"; "C:\Program Files\VX\" loses only the
  // trailing '\'; a value with no separator is kept whole.
  const size_t cut = value->find_last_of("/\\");
  std::string folder = cut == std::string::npos ? *value : value->substr(0, cut);
  // A value such as "/" is cut at position 0, giving an empty string, so its first character is
  // kept as the root.
  if (folder.empty()) folder = value->substr(0, 1);  // the root folder itself
  return PathFromUtf8(folder);
}

FirstStartOutcome ApplyFirstStart(Registry& registry, const std::filesystem::path& program_dir) {
  FirstStartOutcome outcome;
  // Any value but exactly "1", a missing one included, leaves the files and the registry
  // untouched.
  if (registry.ReadString(kProgramKey, kFreshInstallValue).value_or("") != "1") return outcome;
  outcome.restored = true;
  for (std::string_view name : kSettingsFiles) {
    const auto file = program_dir / PathFromUtf8(name);
    // Every file is tried even after a failure, and only the first failing path is reported;
    // "Binst" is written as "0" even then.
    if (RestoreFromFactoryCopy(file, kFactoryCopyLines) == RestoreResult::kWriteFailed && outcome.failure.empty())
      outcome.failure = PathToUtf8(file);
  }
  registry.WriteString(kProgramKey, kFreshInstallValue, "0");
  registry.Flush();
  return outcome;
}

}  // namespace vx::beatforge
