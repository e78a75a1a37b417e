// The main window's file commands: open with the format check, the load into
// the store and the charts, Save As, the patient record, recent files, and the
// closing sequence that writes settings and registry.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <optional>
#include <span>
#include <system_error>

#include "common/error.h"
#include "common/number_format.h"
#include "common/text_file.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/chart_widget.h"
#include "common/ui/file_dialog.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"
#include "varlab/io/brh_check.h"
#include "varlab/io/brh_save_as.h"
#include "varlab/io/companion_files.h"
#include "varlab/io/patient_record_file.h"
#include "varlab/settings/main_window_texts.h"
#include "varlab/ui/ex_form.h"
#include "varlab/ui/intro_panel.h"
#include "varlab/ui/main_form.h"
#include "varlab/ui/patient_record_dialog.h"
#include "varlab/ui/value_panel.h"

namespace vx::varlab {
// The open dialog repeats until a file loads or the user cancels, so a refused file reopens the
// dialog. The intro is shown again only if nothing is loaded.
void TMainForm::FileOpen() {
  ShowIntro(false);
  const auto filters = OpenDialogFilters(finometer_extension_, text_extension_);
  QStringList names;
  for (const auto& filter : filters) names << ui::FromUtf8(filter.description);
  for (;;) {
    // Filter index i stands for format i + kFirstInputFormat; for example, the third filter (index
    // 2) is format kFirstInputFormat + 2.
    QString selected = names.value(default_format_ - kFirstInputFormat);
    const QString path = ui::AskOpenFileName(this, "Open", ui::FromUtf8(store_.DataDir), names.join(";;"), &selected);
    if (path.isEmpty()) break;
    // indexOf gives −1 for a filter not in the list, which yields a format below
    // kFirstInputFormat, so default_format_ is used.
    const int format = static_cast<int>(names.indexOf(selected)) + kFirstInputFormat;
    if (OpenChosenFile(path, format >= kFirstInputFormat ? format : default_format_)) break;
  }
  if (!store_.HasData()) ShowIntro(true);
}

// The folder and the format are remembered even when the load fails. Only the first input format
// is checked here; the others go through ImportAndLoad. A false result reopens the dialog.
bool TMainForm::OpenChosenFile(const QString& path, int format) {
  const std::filesystem::path file = ui::PathFromQString(path);
  store_.DataDir = PathToUtf8(file.parent_path());
  Settings().SetDataDirectory(store_.DataDir);
  SetDefaultFormat(format);
  if (format != kFirstInputFormat) return ImportAndLoad(file, format);
  bool passes = false;
  try {
    // Throws with "... is a folder, not a file." for a folder, or on a read error.
    passes = PassesBrhCheck(file);
  } catch (const std::exception& error) {
    ui::ShowError(this, ui::FromUtf8(error.what()));
    return false;
  }
  if (!passes) {
    ExMessage(kBrhFormatDescription, kBrhExampleFile, "", IsNoteFile(file));
    return false;
  }
  // With ema_through_jecd set, the EMA path is left as RequestForDataFile chose it.
  FileNalozi(RequestFor(file, /*ema_through_jecd=*/true));
  return true;
}

void TMainForm::ExMessage(const std::string& description, const std::string& example_file,
                          const std::string& extra_line, bool note_file) {
  const RejectedFileMessage message =
      BuildRejectedFileMessage({description, example_file, extra_line, note_file, program_dir_});
  if (information_dialog_) {
    information_dialog_->ExMessage(message);
  } else {
    ExForm fallback(this);
    fallback.ExMessage(message);
  }
}

LoadRequest TMainForm::RequestFor(const std::filesystem::path& data_file, bool ema_through_jecd) const {
  LoadRequest request = RequestForDataFile(data_file, edition_.sample_step_s, PathFromUtf8(store_.ResultsDir));
  // Files named on the command line or in the recent list keep their EMA file beside them.
  if (!ema_through_jecd) request.ema_path = EmaPathFor(data_file);
  return request;
}

// Returns false only when the read fails, leaving everything unchanged.
bool TMainForm::FileNalozi(const LoadRequest& request) {
  const std::filesystem::path& file = request.brh_path;
  // Held in an optional so the busy cursor can be dropped before any message box.
  std::optional<ui::BusyCursor> busy(std::in_place);
  // The file is read completely before anything changes: a refused file
  // leaves the open recording, its charts and its caption as they were.
  LoadedRecording recording;
  try {
    recording = ReadRecording(request);
  } catch (const std::exception& error) {
    busy.reset();
    ui::ShowError(this, ui::FromUtf8(error.what()));
    return false;
  }

  chart1_->hide();
  chart4_->hide();
  value_panel_->hide();
  store_.DataFileName = PathToUtf8(file);
  store_.DataFileTitle = PathToUtf8(file.filename());
  store_.DataDir = PathToUtf8(file.parent_path());
  // EmaExists needs both a path and an existing file at that path.
  store_.EmaExists = request.ema_path && std::filesystem::exists(*request.ema_path);
  setWindowTitle(ui::FromUtf8(MainCaption(edition_, store_.DataFileTitle)));
  PushRecent(recent_files_, store_.DataFileName, kRecentFilesCapacity);
  RebuildRecentMenu();
  const QString chart_title = ui::FromUtf8(std::string(kDataFileTitlePrefix) + store_.DataFileTitle);
  chart1_->SetChartTitle(chart_title);
  chart4_->SetChartTitle(chart_title);

  progress_ = new QProgressBar(this);
  progress_->setObjectName("LoadProgress");
  statusBar()->addWidget(progress_, 1);
  statusBar()->show();
  // The range runs to 6: one step after CommitToStore, then one step for each of the five series
  // filled in DrawCharts.
  progress_->setRange(0, 6);  // the store, then the five series
  // SampleStep is set before CommitToStore and DrawCharts read it.
  store_.SampleStep = request.sample_step_s;
  CommitToStore(recording, store_);
  progress_->setValue(1);
  DrawCharts();
  statusBar()->removeWidget(progress_);
  delete progress_;
  progress_ = nullptr;
  statusBar()->hide();
  NerediVidneUkaze();

  show_markers_->setChecked(store_.EmaExists && store_.MarkersVisible);
  ShowIntro(false);
  Timedomainplot1Click();
  busy.reset();
  // These notices come after the busy cursor is released.
  if (recording.zero_interval_lines > 0)
    ui::ShowInformation(this, ui::FromUtf8(ZeroIntervalLinesMessage(recording.zero_interval_lines)));
  if (recording.markers_truncated) ui::ShowInformation(this, ui::FromUtf8(MarkersTruncatedMessage(kMaxMarkers)));
  return true;
}

// Each series is passed cut to SampleCount, so every vector must hold at least that many values.
// With a step of 0.5 s, sample 0 sits at 0.5 s and sample 3 at 2.0 s.
void TMainForm::DrawCharts() {
  const auto samples = static_cast<size_t>(store_.SampleCount);
  const double step = store_.SampleStep;
  // Sample i sits at (i + 1) * SampleStep.
  auto fill = [&](ui::ChartWidget* chart, int series, const std::vector<float>& values) {
    chart->SetSeriesValues(series, std::span<const float>(values.data(), samples), step, step);
    if (progress_) progress_->setValue(progress_->value() + 1);
  };
  fill(chart1_, 0, store_.SampRRI);
  fill(chart4_, 0, store_.SampSBP);
  fill(chart4_, 1, store_.SampMBP);
  fill(chart4_, 2, store_.SampDBP);
  fill(chart4_, 3, store_.SampPP);
  // A load starts on the whole record with unset mouse markers.
  page_ = 1;
  points_per_page_ = 0;
  segments_shown_ = view_.segments_shown;
  // A q of −1 marks an unset marker, as Chart1MouseDown tests.
  for (MouseMarker& marker : mouse_markers_) marker = MouseMarker{ChartReadout{-1}, false};
  // Must run before ApplyYAxes and ShowView, which read pressure_recorded_.
  ShowPressurePresence();
  ApplyYAxes(/*pressure_label_divisor=*/5);
  ShowView();
}

void TMainForm::OpenCommandLine(const QStringList& arguments) {
  std::vector<std::string> parts;
  for (const QString& argument : arguments) parts.push_back(ui::ToUtf8(argument));
  // The arguments are joined into one path; an empty result loads nothing.
  const std::string path = JoinCommandLine(parts);
  if (path.empty()) return;
  // The file comes from the preparation program or the user's shell; it is
  // loaded without the open dialog's format check. A relative path is made
  // absolute now, so that the recent-files list re-opens it from any folder.
  std::error_code error;
  std::filesystem::path file = std::filesystem::absolute(PathFromUtf8(path), error);
  // If making the path absolute fails, the path is used as given.
  if (error) file = PathFromUtf8(path);
  // lexically_normal drops "." and ".." parts; for example, C:/data/../rec/a.brh becomes
  // C:/rec/a.brh.
  FileNalozi(RequestFor(file.lexically_normal(), /*ema_through_jecd=*/false));
}

void TMainForm::OpenRecentFile(const QString& path) {
  FileNalozi(RequestFor(ui::PathFromQString(path), /*ema_through_jecd=*/false));
}

void TMainForm::RebuildRecentMenu() {
  recent_menu_->clear();
  int number = 1;
  for (const std::string& entry : recent_files_) {
    const QString path = ui::FromUtf8(entry);
    // The accelerator digit is number % 10: entries 1 to 9 get 1 to 9, and the tenth gets 0.
    QAction* item = recent_menu_->addAction(QString("&%1 %2").arg(number++ % 10).arg(path));
    // The path is captured by value, so each item opens its own entry.
    connect(item, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
  }
  recent_menu_->setEnabled(!recent_files_.empty());
}

void TMainForm::FileSaveAs() {
  if (!store_.HasData()) return;
  QFileDialog dialog(this, "Save As", ui::FromUtf8(store_.DataDir), "BRH Format (*.BRH)");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("BRH");
  dialog.selectFile(ui::FromUtf8(store_.DataFileTitle));
  ui::FitFileDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SaveWindowAs(dialog.selectedFiles().first());
}

// Writes the shown window WinFirstSample..WinLastSample of the current data file to the target.
// JeCD may move the target into ResultsDir, and the user is told when it does.
void TMainForm::SaveWindowAs(const QString& target) {
  const JeCDResult where = JeCD(ui::PathFromQString(target), PathFromUtf8(store_.ResultsDir));
  if (where.moved) ui::ShowInformation(this, ui::FromUtf8(CdRomRedirectMessage(store_.ResultsDir)));
  std::optional<ui::BusyCursor> busy(std::in_place);
  try {
    SaveWindowAsBrh(PathFromUtf8(store_.DataFileName), where.path,
                    {store_.WinFirstSample, store_.WinLastSample, store_.SampleCount, store_.SampleStep});
  } catch (const std::exception& error) {
    // The busy cursor is dropped before the error box appears.
    busy.reset();
    ui::ShowError(this, ui::FromUtf8(error.what()));
  }
}

// Uses the kept dialog if there is one, otherwise a local one. The store keeps the edited record
// even if writing the record file fails.
void TMainForm::sbPatientClick() {
  if (!store_.HasData()) return;
  PatientRecordDialog fallback(this);
  PatientRecordDialog* dialog = patient_record_dialog_ ? patient_record_dialog_ : &fallback;
  dialog->SetRecord(store_.PatientRecord);
  if (dialog->exec() != QDialog::Accepted) return;
  store_.PatientRecord = dialog->Record();
  // The record file sits beside the data file unless JeCD moves it into ResultsDir.
  const JeCDResult where = JeCD(RecPathFor(PathFromUtf8(store_.DataFileName)), PathFromUtf8(store_.ResultsDir));
  if (where.moved) ui::ShowInformation(this, ui::FromUtf8(CdRomRedirectMessage(store_.ResultsDir)));
  try {
    WriteRecFile(where.path, store_.PatientRecord);
  } catch (const std::exception& error) {
    ui::ShowError(this, ui::FromUtf8(error.what()));
  }
  ShowView();
}

void TMainForm::FormClose() {
  // closed_ makes the closing sequence run once. The keys, settings and recent list are written
  // first, then the placement, then the registry is flushed.
  if (closed_) return;
  closed_ = true;
  settings_->WriteClosingKeys(store_.ResultsDir, {store_.BandMin, store_.BandMax, store_.BandEnabled});
  SaveSettingsByPolicy();
  const std::string key = CorvantisKey(edition_.program_name);
  registry_.WriteList(key, kRecentFilesListName, recent_files_);
  SavePlacement();
  try {
    registry_.Flush();
  } catch (const std::exception& error) {
    ui::ShowError(this, ui::FromUtf8(error.what()));
  }
  std::error_code ignored;
  // Errors from removing the temporary file are ignored on purpose.
  std::filesystem::remove(program_dir_ / "Temp.$$$", ignored);
}

void TMainForm::SaveSettingsByPolicy() {
  bool save = false;
  switch (settings_->ExitPolicy()) {
    case SavePolicy::kSave: save = true; break;
    case SavePolicy::kDiscard: save = false; break;
    case SavePolicy::kAsk: save = ui::Confirm(this, ui::FromUtf8(kSaveSettingsQuestion)); break;
  }
  try {
    settings_->SaveAtExit(save);
  } catch (const std::exception& error) {
    // A read-only program folder must not keep the program from closing.
    ui::ShowError(this, ui::FromUtf8(error.what()));
  }
}

void TMainForm::SavePlacement() {
  const std::string key = CorvantisKey(edition_.program_name);
  // normalGeometry keeps the restored size of a maximized window, falling back to geometry when it
  // is invalid.
  const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
  // "2" is written for a maximized window and "0" otherwise.
  registry_.WriteString(key, "State", isMaximized() ? "2" : "0");
  registry_.WriteString(key, "Left", std::to_string(normal.left()));
  registry_.WriteString(key, "Top", std::to_string(normal.top()));
  registry_.WriteString(key, "Width", std::to_string(normal.width()));
  registry_.WriteString(key, "Height", std::to_string(normal.height()));
}

}  // namespace vx::varlab
