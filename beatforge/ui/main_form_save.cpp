// Save, Save As and the save at closing: the BRH work file with its RRI and
// EMA companions in the results folder, asking before an existing BRH file
// is replaced.
#include <QFileDialog>

#include "beatforge/edit/edit_messages.h"
#include "beatforge/import/import_session.h"
#include "beatforge/store/source_identity.h"
#include "beatforge/ui/main_form.h"
#include "common/error.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"

namespace vx::beatforge {
namespace {

std::optional<std::filesystem::path> RunSaveAsDialog(QWidget* parent, const QString& folder, const QString& filter) {
  QFileDialog dialog(parent, "Save BRH File As", folder);
  dialog.setObjectName("SaveAsDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(ui::FromUtf8(kSaveAsDefaultExtension));
  // File names are case-sensitive here: list "x.brh" as well.
  dialog.setNameFilter(QString(filter).replace("*.BRH)", "*.BRH *.brh)"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return ui::PathFromQString(dialog.selectedFiles().front());
}

}  // namespace

SaveTargets TMainForm::CurrentSaveTargets() const {
  const SourceIdentity source = IdentifySource(source_, settings_->ResultPathIsSourcePath(), settings_->BrhDirectory());
  return {source.results_dir, source.base_name, settings_->BrhDirectory(),
          RecordingInputFiles(input_format_, source_, import_options_)};
}

SaveDialogs TMainForm::CurrentSaveDialogs() {
  SaveDialogs dialogs;
  // The question shows the path in capitals; the file written keeps its own spelling.
  dialogs.confirm_overwrite = [this](const std::string& question) {
    return ui::AskYesNo(this, ui::MessageKind::kWarning, ui::FromUtf8(question));
  };
  dialogs.inform = [this](const std::string& message) { ui::ShowInformation(this, ui::FromUtf8(message)); };
  return dialogs;
}

std::optional<SaveResult> TMainForm::SaveWithMessages() {
  try {
    return SaveBeatFiles(work_files_, CurrentSaveTargets(), CurrentSaveDialogs());
  } catch (const VxError& error) {
    ui::ShowError(this, ui::FromUtf8(error.what()));
    return std::nullopt;
  }
}

void TMainForm::SbSaveClick() {
  if (!bp_stage_reached_) return;
  SaveWithMessages();
}

void TMainForm::FileSaveAsItemClick() {
  if (!bp_stage_reached_) return;
  const QString folder = ui::QStringFromPath(CurrentSaveTargets().results_dir);
  const QString filter = "BRH Format (*.BRH)";
  const auto chosen = save_as_chooser_ ? save_as_chooser_(folder, filter) : RunSaveAsDialog(this, folder, filter);
  if (!chosen) return;
  try {
    ui::BusyCursor busy;
    SaveBeatFilesAs(work_files_, *chosen, CurrentSaveTargets().input_files);
  } catch (const VxError& error) {
    ui::ShowError(this, ui::FromUtf8(error.what()));
  }
}

void TMainForm::AutosaveAtClose() {
  if (!bp_stage_reached_) return;
  const auto choice = settings_->Ini().ReadInteger("General", "autosave BRH", 2);
  if (choice == 1) return;
  if (choice == 2 && !ui::Confirm(this, "Save RR Interval File?")) return;
  // "Save without asking" still asks before it replaces an existing BRH file.
  SaveWithMessages();
}

}  // namespace vx::beatforge
