#pragma once
// A throw-away VarLab program folder as the installer leaves it, for the
// window tests, benchmarks and the screenshot tool: the factory settings
// files, so that the main window starts without the missing-files notice, and
// a registry file of the caller's own that names the folder. The registry file
// is made the process's registry through CORVANTIS_REGISTRY.
#include <filesystem>
#include <string>
#include <vector>

namespace vx::tools {

void WriteVarLabFactorySettings(const std::filesystem::path& program_dir);

// Makes `program_dir` with the factory settings and points the registry (the
// file `registry_file`) at it. `more_registry_lines` follow the folder's entry
// (e.g. a window placement section).
void InstallVarLabProgramFolder(const std::filesystem::path& program_dir, const std::filesystem::path& registry_file,
                                const std::vector<std::string>& more_registry_lines = {});

}  // namespace vx::tools
