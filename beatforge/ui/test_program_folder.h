#pragma once
// For the window tests: a program folder as the installer leaves it (the
// factory copies of the settings files) and a registry of the test's own that
// names it.
#include <QByteArray>
#include <QtGlobal>
#include <filesystem>

#include "common/text_file.h"

namespace vx::beatforge {

inline void InstallProgramFolder(const std::filesystem::path& factory_dir, const std::filesystem::path& program_dir,
                                 const std::filesystem::path& registry_file) {
  std::filesystem::remove_all(program_dir);
  std::filesystem::create_directories(program_dir);
  for (const auto& entry : std::filesystem::directory_iterator(factory_dir))
    if (entry.path().extension() == ".cxc")
      std::filesystem::copy_file(entry.path(), program_dir / entry.path().filename());
  WriteTextLines(registry_file,
                 {"[Software\\Corvantis\\VX-ZAR]", "ProgramDir=" + PathToUtf8(program_dir) + "/", "Binst=1"});
  qputenv("CORVANTIS_REGISTRY", QByteArray::fromStdString(PathToUtf8(registry_file)));
}

}  // namespace vx::beatforge
