/*
 * Creates a program folder, fills it with the factory settings files of the built edition, and
 * writes a registry file that names the folder. It then points CORVANTIS_REGISTRY at that file
 * through setenv, overwriting any earlier value, so later registry use in this process finds the
 * folder.
 */
#include "tools/program_folder/program_folder.h"

#include <cstdlib>

#include "common/text_file.h"
#include "varlab/settings/edition.h"
#include "varlab/settings/factory_defaults.h"

namespace vx::tools {

void WriteVarLabFactorySettings(const std::filesystem::path& program_dir) {
  for (const varlab::FactoryFile& file : varlab::FactoryFiles(varlab::EditionFor(varlab::kEdition)))
    WriteTextLines(program_dir / PathFromUtf8(file.name), file.lines);
}

void InstallVarLabProgramFolder(const std::filesystem::path& program_dir, const std::filesystem::path& registry_file,
                                const std::vector<std::string>& more_registry_lines) {
  std::filesystem::create_directories(program_dir);
  WriteVarLabFactorySettings(program_dir);
  std::vector<std::string> registry = {"[Software\\Corvantis]", "ProgramDir=" + PathToUtf8(program_dir)};
  registry.insert(registry.end(), more_registry_lines.begin(), more_registry_lines.end());
  WriteTextLines(registry_file, registry);
  setenv("CORVANTIS_REGISTRY", PathToUtf8(registry_file).c_str(), 1);
}

}  // namespace vx::tools
