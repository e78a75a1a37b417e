#pragma once
// Starting the analysis programs with the saved files: the program file in
// the folder the registry names, and exactly one argument, the BRH path (ZAR,
// ZUR) or the RRI path (the two HRV programs). The caller starts it without a
// shell and without waiting (QProcess::startDetached(program, {argument})), so
// a path with blanks or shell characters stays one argument and is never cut.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "beatforge/edit/beat_file_saving.h"
#include "common/registry.h"

namespace vx::beatforge {

enum class AnalysisProgram { kZar, kZur, kHrv, kLongTermHrv };

struct AnalysisProgramInfo {
  std::string_view registry_subkey;  // under "\Software\Corvantis\"
  std::string_view program_file;
  bool takes_rri = false;  // argument: RRI path instead of BRH path
  bool separator_before_file = false;
  std::string_view missing_message;
};

const AnalysisProgramInfo& InfoOf(AnalysisProgram program);

// The program's folder: the "ProgramDir" value of its key; empty when the key
// (or "\Software\Corvantis" itself) does not exist.
std::string AnalysisProgramFolder(const Registry& registry, AnalysisProgram program);

struct LaunchCommand {
  std::filesystem::path program;
  std::string argument;
  // For display only: program, one blank, argument, never cut.
  std::string CommandLine() const;
};

// The program file found in `folder`, also without its ".EXE" suffix;
// nullopt when neither can be opened for reading.
std::optional<std::filesystem::path> FindProgramFile(std::string_view folder, const AnalysisProgramInfo& info);

struct LaunchPreparation {
  std::optional<LaunchCommand> command;  // nullopt when the program is not installed
  std::string missing_message;           // set when the program is not installed
  SaveResult save;
};

// The steps of a launch button before starting: the HRV programs first get a
// copy of the RR work file ("Temp.tmp"); a missing program gives its message
// and saves nothing; otherwise Save runs with its questions (declining the
// overwrite still launches with the existing file) and the command is built.
LaunchPreparation PrepareLaunch(AnalysisProgram program, std::string_view folder, const WorkFiles& files,
                                const SaveTargets& targets, const SaveDialogs& dialogs);

}  // namespace vx::beatforge
