#pragma once
// What the main window's tests share: a program folder as the installer
// leaves it, and Open driven without the file dialog (tests only; needs
// VX_FACTORY_DIR).
#include <filesystem>
#include <optional>

#include "beatforge/settings/open_filter.h"
#include "beatforge/ui/main_form.h"
#include "common/text_file.h"

namespace vx::beatforge {

// The factory settings copies in `program_dir`, and a registry file of the
// test's own under `root` that names the folder.
inline void InstallProgramFolder(const std::filesystem::path& root, const std::filesystem::path& program_dir) {
  std::filesystem::remove_all(program_dir);
  std::filesystem::create_directories(program_dir / "FPsamples");
  for (const auto& entry : std::filesystem::directory_iterator(VX_FACTORY_DIR))
    if (entry.path().extension() == ".cxc")
      std::filesystem::copy_file(entry.path(), program_dir / entry.path().filename());
  WriteTextLines(root / "registry.ini",
                 {"[Software\\Corvantis\\VX-ZAR]", "ProgramDir=" + PathToUtf8(program_dir) + "/", "Binst=1"});
  qputenv("CORVANTIS_REGISTRY", QByteArray::fromStdString(PathToUtf8(root / "registry.ini")));
}

// Opens `source` through the Open command with the format's filter entry;
// the caller's ModalScript drives the windows that follow.
inline void OpenThrough(TMainForm& form, InputFormat format, const std::filesystem::path& source) {
  bool offered = false;
  form.SetSourceChooser([&](const QString&, const QStringList&, int) -> std::optional<ChosenSource> {
    if (offered) return std::nullopt;  // Open again after a refusal: cancel
    offered = true;
    return ChosenSource{source, FilterIndexOf(format)};
  });
  form.Open1Click();
}

}  // namespace vx::beatforge
