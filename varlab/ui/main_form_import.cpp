// The open sequence for beat lists of other systems: the format's shape check,
// its dialog until the parameters fit the file, the conversion into a BRH file
// with a progress bar, and the load of that file.
#include <QApplication>
#include <QProgressBar>
#include <QStatusBar>
#include <system_error>

#include "common/error.h"
#include "common/text_file.h"
#include "common/ui/file_dialog.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"
#include "varlab/io/beat_list_importer.h"
#include "varlab/io/beat_list_texts.h"
#include "varlab/io/rejected_file_message.h"
#include "varlab/ui/csv_file_dlg_form.h"
#include "varlab/ui/main_form.h"
#include "varlab/ui/txt_file_dlg_form.h"

namespace vx::varlab {
namespace {

// Default Input Format numbers 2..6.
ImportFormat ImportFormatOf(int default_format) {
  // Numbers outside 2..5, such as 6, 0 or a negative value, take the default branch and map to
  // kText.
  switch (default_format) {
    case 2: return ImportFormat::kNexfin;
    case 3: return ImportFormat::kFinometer;
    case 4: return ImportFormat::kCsv;
    case 5: return ImportFormat::kChart;
    default: return ImportFormat::kText;
  }
}

// Resolves both paths with weakly_canonical and compares them component by component. A path equal
// to the folder counts as inside. A folder that resolves to an empty path gives false.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::error_code error;
  const auto inner = std::filesystem::weakly_canonical(path, error);
  const auto outer = std::filesystem::weakly_canonical(folder, error);
  if (error || outer.empty()) return false;
  auto a = inner.begin();
  // Example: path /data/results/x.brh and folder /data/results match on /, data and results, and
  // the loop ends at the folder's end, so the result is true. With folder /data/res the third
  // component differs, so the result is false.
  for (auto b = outer.begin(); b != outer.end(); ++a, ++b)
    if (a == inner.end() || *a != *b) return false;
  return true;
}

// The parameters dialog of the format; false on "Back".
bool AskParameters(QWidget* parent, const BeatListImporter& importer, const std::filesystem::path& file,
                   const BeatListShape& shape, ImporterSettings& settings) {
  const std::string heading = importer.caption(file);
  switch (importer.format) {
    case ImportFormat::kText:
    case ImportFormat::kChart: {
      // A TCHTFileDlgForm is held through a TTXTFileDlgForm pointer, so both formats share the
      // Fill, exec and Values calls below.
      std::unique_ptr<TTXTFileDlgForm> dialog;
      if (importer.format == ImportFormat::kText)
        dialog = std::make_unique<TTXTFileDlgForm>(parent);
      else
        dialog = std::make_unique<TCHTFileDlgForm>(parent);
      dialog->Fill(heading, shape, settings);
      if (dialog->exec() != QDialog::Accepted) return false;
      // Settings are overwritten only on Accept, so "Back" leaves the caller's settings untouched.
      settings = dialog->Values();
      return true;
    }
    default: {
      TCSVFileDlgForm dialog(parent);
      // This dialog serves kNexfin, kFinometer and kCsv. The last argument is true only for
      // kFinometer.
      dialog.Fill(heading, shape, settings, importer.format == ImportFormat::kFinometer);
      if (dialog.exec() != QDialog::Accepted) return false;
      settings = dialog.Values();
      return true;
    }
  }
}

}  // namespace

// Gives the BRH path the conversion writes to, or an empty path when the save dialog is cancelled.
// The results folder is used directly only when it is set, lies outside program_dir_ and exists as
// a directory. Otherwise the save dialog proposes a target next to the source file.
std::filesystem::path TMainForm::ImportTargetFor(const std::filesystem::path& file) {
  // The converted file goes into the results folder; when that is the
  // program's own folder the user chooses where it goes.
  const auto results = PathFromUtf8(store_.ResultsDir);
  std::error_code error;
  if (!store_.ResultsDir.empty() && !IsInside(results, program_dir_) && std::filesystem::is_directory(results, error))
    return ImportTarget(file, results);
  const QString chosen =
      ui::AskSaveFileName(this, "Save the converted beat file as",
                          ui::QStringFromPath(ImportTarget(file, file.parent_path())), "BRH Format (*.BRH)");
  return chosen.isEmpty() ? std::filesystem::path() : ui::PathFromQString(chosen);
}

// The stored settings for the format, or its factory settings, are first checked against the
// file's shape. A file that does not fit ends with the format's description message. Returns false
// on a failed check, "Back", a cancelled save or a conversion error, and otherwise returns the
// result of loading the new BRH file.
bool TMainForm::ImportAndLoad(const std::filesystem::path& file, int default_format) {
  const ImportFormat format = ImportFormatOf(default_format);
  const BeatListImporter& importer = ImporterFor(format);
  ImporterSettings settings = Settings().Importer(format, FactoryImporterSettings(format));
  const ShapeCheck check = importer.check_shape(file, settings);
  if (!check.shape) {
    ExMessage(check.format_description, check.example_file, "", IsNoteFile(file));
    return false;
  }
  // The detected shape adjusts the settings before the dialog is filled with them.
  ApplyShape(*check.shape, settings);
  ImportValidation validation;
  // Each accepted pass is stored before validation, so after an error the dialog reopens with what
  // the user last entered.
  for (;;) {
    if (!AskParameters(this, importer, file, *check.shape, settings)) return false;
    Settings().SetImporter(format, settings);
    validation = importer.validate(file, *check.shape, settings);
    if (validation.error.empty()) break;
    ui::ShowError(this, ui::FromUtf8(validation.error));
  }
  // A warning is shown but does not stop the import; only validation.error sends the user back to
  // the dialog.
  if (!validation.warning.empty()) ui::ShowWarning(this, ui::FromUtf8(validation.warning));

  const std::filesystem::path target = ImportTargetFor(file);
  if (target.empty()) return false;
  auto* bar = new QProgressBar(this);
  bar->setObjectName("ImportProgress");
  bar->setRange(0, 100);
  statusBar()->addWidget(bar, 1);
  statusBar()->show();
  ConversionResult result;
  std::string failure;
  try {
    // The callback runs during conversion. processEvents lets the bar repaint while user input is
    // excluded, so no other command can start mid-conversion.
    result = ConvertBeatList(file, validation.layout, target, [bar](int percent) {
      bar->setValue(percent);
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // The bar is removed and deleted after the try block on both the success and the failure path.
  statusBar()->removeWidget(bar);
  delete bar;
  statusBar()->hide();
  if (!failure.empty()) {
    ui::ShowError(this, ui::FromUtf8(failure));
    return false;
  }
  if (result.too_many_markers) {
    ui::ShowWarning(this, ui::FromUtf8(kTooManyMarkers));
    // Marker display is switched off for this format, and the change is saved with the settings
    // just below.
    settings.show_markers = false;
  }
  Settings().SetImporter(format, settings);
  // The request is built for the converted BRH file, with its ema_through_jecd flag false.
  return FileNalozi(RequestFor(target, /*ema_through_jecd=*/false));
}

}  // namespace vx::varlab
