// The analysis programs and the help program, started with an argument list
// (never through a shell, never cut) and without waiting.
#include <QProcess>

#include "beatforge/edit/edit_messages.h"
#include "beatforge/ui/main_form.h"
#include "common/error.h"
#include "common/text_file.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"

namespace vx::beatforge {

// A launcher set by tests replaces QProcess::startDetached. Either way, a false result shows the
// path that failed, and the result is returned.
bool TMainForm::StartProgram(const std::filesystem::path& program, const QStringList& arguments) {
  const QString file = ui::QStringFromPath(program);
  const bool started = launcher_ ? launcher_(file, arguments) : QProcess::startDetached(file, arguments);
  if (!started) ui::ShowError(this, "Cannot start " + file + ".");
  return started;
}

// Refused until the pressure stage was reached. analysis_folders_ is indexed by the enum's value.
// When PrepareLaunch gives no command, its missing_message explains why and nothing starts.
void TMainForm::LaunchAnalysis(AnalysisProgram program) {
  if (!bp_stage_reached_) return;
  LaunchPreparation prepared;
  try {
    prepared = PrepareLaunch(program, analysis_folders_[static_cast<int>(program)], work_files_, CurrentSaveTargets(),
                             CurrentSaveDialogs());
  } catch (const VxError& error) {
    ui::ShowError(this, ui::FromUtf8(error.what()));
    return;
  }
  if (!prepared.command) {
    ui::ShowInformation(this, ui::FromUtf8(prepared.missing_message));
    return;
  }
  StartProgram(prepared.command->program, {ui::FromUtf8(prepared.command->argument)});
}

// Tries the help program's file name in the program folder first, then the same path without its
// extension, and starts the first one that is a regular file. If neither is, a message says so.
void TMainForm::HelpContents1Click() {
  const std::filesystem::path help = ProgramDir() / PathFromUtf8(kHelpProgramFile);
  std::filesystem::path bare = help;
  bare.replace_extension();
  for (const std::filesystem::path& candidate : {help, bare}) {
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) {
      StartProgram(candidate, {});
      return;
    }
  }
  ui::ShowInformation(this, ui::FromUtf8(kHelpMissingMessage));
}

}  // namespace vx::beatforge
