#pragma once
// A program folder as the installer leaves it: the five settings files, so
// that the main window starts without the missing-files notice, and a
// registry file of the test's own that names the folder.
#include <QByteArray>
#include <QtGlobal>
#include <filesystem>

#include "common/text_file.h"
#include "varlab/settings/edition.h"
#include "varlab/settings/factory_defaults.h"

namespace vx::varlab {

inline void WriteFactorySettings(const std::filesystem::path& program_dir) {
  for (const FactoryFile& file : FactoryFiles(EditionFor(kEdition)))
    WriteTextLines(program_dir / PathFromUtf8(file.name), file.lines);
}

// Makes `program_dir` with the factory settings and points the registry
// (the file `registry_file`, through CORVANTIS_REGISTRY) at it.
inline void InstallProgramFolder(const std::filesystem::path& program_dir, const std::filesystem::path& registry_file) {
  std::filesystem::create_directories(program_dir);
  WriteFactorySettings(program_dir);
  WriteTextLines(registry_file, {"[Software\\Corvantis]", "ProgramDir=" + PathToUtf8(program_dir)});
  qputenv("CORVANTIS_REGISTRY", QByteArray::fromStdString(PathToUtf8(registry_file)));
}

}  // namespace vx::varlab
