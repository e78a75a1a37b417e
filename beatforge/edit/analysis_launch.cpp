#include "beatforge/edit/analysis_launch.h"

#include <array>
#include <fstream>

#include "common/text_file.h"

namespace vx::beatforge {
namespace {

constexpr std::string_view kRegistryRoot = "\\Software\\Corvantis";
constexpr std::string_view kExeSuffix = ".EXE";

constexpr std::array<AnalysisProgramInfo, 4> kPrograms = {{
    {"VX-ZAR", "VarLab.EXE", false, false, "Corvantis VX-ZAR is NOT installed on this computer!"},
    {"VX-ZUR", "VXBRS.EXE", false, false, "Corvantis VX-ZUR is NOT installed on this computer!"},
    {"VX-Pulsana", "VXPulsana.EXE", true, true, "Corvantis VX-HRV is NOT installed on this computer!"},
    {"VX-LTPulsana", "VXPulsanaLT.EXE", true, false, "Corvantis VX-LTPulsana is NOT installed on this computer!"},
}};

bool IsReadableFile(const std::filesystem::path& path) {
  std::ifstream probe(path, std::ios::binary);
  return probe.is_open() && std::filesystem::is_regular_file(path);
}

}  // namespace

const AnalysisProgramInfo& InfoOf(AnalysisProgram program) { return kPrograms[static_cast<size_t>(program)]; }

std::string AnalysisProgramFolder(const Registry& registry, AnalysisProgram program) {
  // Without the key "\Software\Corvantis" its subkeys are missing too: empty.
  const std::string key = std::string(kRegistryRoot) + "\\" + std::string(InfoOf(program).registry_subkey);
  return registry.ReadString(key, "ProgramDir").value_or("");
}

std::string LaunchCommand::CommandLine() const { return PathToUtf8(program) + " " + argument; }

std::optional<std::filesystem::path> FindProgramFile(std::string_view folder, const AnalysisProgramInfo& info) {
  // The folder value is followed directly by the file name, as the installer
  // writes it with its closing separator; only the HRV program adds one.
  std::string path(folder);
  if (info.separator_before_file) path += static_cast<char>(std::filesystem::path::preferred_separator);
  path += info.program_file;
  if (IsReadableFile(PathFromUtf8(path))) return PathFromUtf8(path);
  const std::string bare = path.substr(0, path.size() - kExeSuffix.size());
  if (IsReadableFile(PathFromUtf8(bare))) return PathFromUtf8(bare);
  return std::nullopt;
}

LaunchPreparation PrepareLaunch(AnalysisProgram program, std::string_view folder, const WorkFiles& files,
                                const SaveTargets& targets, const SaveDialogs& dialogs) {
  LaunchPreparation prep;
  const AnalysisProgramInfo& info = InfoOf(program);
  if (info.takes_rri) CopyFileTXT(files.RrWork(), files.HrvCopy());
  const auto program_path = FindProgramFile(folder, info);
  if (!program_path) {
    prep.missing_message = std::string(info.missing_message);
    return prep;
  }
  prep.save = SaveBeatFiles(files, targets, dialogs);
  // The argument names the file as saved, or as it already was when the
  // user kept it; the HRV programs get the RRI path without a redirect.
  const std::filesystem::path argument = info.takes_rri ? RRIPath(targets) : prep.save.brh_path;
  prep.command = LaunchCommand{*program_path, PathToUtf8(argument)};
  return prep;
}

}  // namespace vx::beatforge
