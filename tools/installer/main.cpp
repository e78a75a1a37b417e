// vx-install: the installer's last step on this platform. Records the program
// folder in the user's registry file, so that both programs find their
// settings files and samples there. A fresh installation of a program (none of
// its settings files in the folder yet) is marked, so that its settings files
// are made from their factory copies at its next start; a later installation
// keeps them.
//   vx-install PROGRAM_DIR [VERSION]
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "common/error.h"
#include "common/registry.h"
#include "common/text_file.h"

namespace {

// The analysis program's files start with "vxBPV", the preparation
// program's with "vxFP".
bool HasSettingsFiles(const std::filesystem::path& folder, std::string_view prefix) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = vx::PathToUtf8(entry.path().filename());
    if (entry.path().extension() == ".cfg" && name.starts_with(prefix)) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kUsage = "usage: vx-install PROGRAM_DIR [VERSION]\n";
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
      std::cout << kUsage;
      return 0;
    }
  }
  if (argc < 2 || argc > 3 || argv[1][0] == '-') {
    std::cerr << kUsage;
    return 2;
  }
  try {
    const auto folder = std::filesystem::absolute(vx::PathFromUtf8(argv[1])).lexically_normal();
    if (!std::filesystem::is_directory(folder)) {
      std::cerr << "No such folder: " << argv[1] << "\n";
      return 1;
    }
    std::string program_dir = vx::PathToUtf8(folder);
    if (program_dir.back() != '/') program_dir += '/';
    vx::Registry registry;
    registry.WriteString("\\Software\\Corvantis", "ProgramDir", program_dir);
    registry.WriteString("\\Software\\Corvantis", "Product version", argc > 2 ? argv[2] : "0.1.0");
    if (!HasSettingsFiles(folder, "vxBPV")) registry.WriteString("\\Software\\Corvantis", "Ainst", "1");
    // The preparation program reads its folder from a key of its own.
    registry.WriteString("\\Software\\Corvantis\\VX-ZAR", "ProgramDir", program_dir);
    if (!HasSettingsFiles(folder, "vxFP")) registry.WriteString("\\Software\\Corvantis\\VX-ZAR", "Binst", "1");
    registry.Flush();
    std::cout << "ProgramDir=" << program_dir << " written to " << vx::PathToUtf8(vx::Registry::DefaultPath()) << "\n";
  } catch (const vx::VxError& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}
