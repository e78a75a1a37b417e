// Open and the import of one recording: the format's windows, the conversion
// into the store, the format's settings, "Delete Source File", and the R-peak
// run that follows.
#include <QApplication>
#include <QFileDialog>

#include "beatforge/detect/detection_run.h"
#include "beatforge/detect/detector_preset.h"
#include "beatforge/import/import_session.h"
#include "beatforge/settings/detection_input.h"
#include "beatforge/settings/open_filter.h"
#include "beatforge/settings/staged_store.h"
#include "beatforge/ui/example_file_window.h"
#include "beatforge/ui/format_window.h"
#include "beatforge/ui/main_form.h"

#include "beatforge/detect/detector_preset.h"
#include "beatforge/ui/live_overview.h"
#include "beatforge/ui/processing_panel.h"
#include "beatforge/ui/separator_window.h"
#include "beatforge/ui/text_columns_window.h"
#include "common/error.h"
#include "common/text_file.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/chart_widget.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"

namespace vx::beatforge {
namespace {

// Builds one Qt filter per Open filter entry. "*.*" becomes "*", and any other pattern is offered
// in its given and lower-case spellings, so "*.ABC" becomes "(*.ABC *.abc)".
QStringList QtFilters(const FilterExtensions& extensions) {
  QStringList filters;
  for (const FilterEntry& entry : OpenFilterEntries(extensions)) {
    const QString pattern = ui::FromCp1252(entry.pattern);
    // File names on this platform are case-sensitive: offer both spellings.
    const QString patterns = pattern == "*.*" ? QString("*") : pattern + " " + pattern.toLower();
    filters << ui::FromCp1252(entry.description) + " (" + patterns + ")";
  }
  return filters;
}

std::optional<ChosenSource> RunOpenDialog(QWidget* parent, const QString& folder, const QStringList& filters,
                                          int selected_filter) {
  QFileDialog dialog(parent, "Open", folder);
  dialog.setObjectName("OpenDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  // selected_filter is 1-based. QStringList::value gives an empty string for an index out of
  // range, such as 0, and that selects no filter.
  dialog.selectNameFilter(filters.value(selected_filter - 1));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return ChosenSource{ui::PathFromQString(dialog.selectedFiles().front()),
                      static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

bool IsDelimited(InputFormat format) { return format == InputFormat::kText || format == InputFormat::kCsv; }

}  // namespace

// Loops until an import finishes or the dialog is cancelled. Going back or a refusal reopens the
// dialog in the folder just used.
void TMainForm::Open1Click() {
  const FilterExtensions extensions = Extensions();
  const QStringList filters = QtFilters(extensions);
  for (;;) {
    const QString folder = ui::QStringFromPath(settings_->SourceFolder(input_format_));
    const int selected = FilterIndexOf(input_format_);
    const auto chosen = chooser_ ? chooser_(folder, filters, selected) : RunOpenDialog(this, folder, filters, selected);
    if (!chosen) return;
    // A chosen filter fixes the format; index 0 keeps the current one.
    const InputFormat format = chosen->filter_index >= 1 ? FormatOfFilterIndex(chosen->filter_index) : input_format_;
    SetInputFormat(format);
    // The folder is remembered and saved before the import runs, so it stays even when the import
    // is refused.
    settings_->SetSourceFolder(format, chosen->path.parent_path());
    try {
      settings_->SaveNow();
    } catch (const VxError& error) {
      ui::ShowError(this, ui::FromUtf8(error.what()));
    }
    if (RunImport(format, chosen->path) == ImportStep::kDone) return;
  }
}

QString TMainForm::DetectorInForceText() const {
  return ui::FromUtf8(DetectorInForceCaption(ReadDetectorSettings(settings_->Ini())));
}

// One import pass without the Open dialog; its outcome is not reported to the caller.
void TMainForm::ImportSource(InputFormat format, const std::filesystem::path& source) {
  SetInputFormat(format);
  RunImport(format, source);
}

void TMainForm::ShowRefusal(InputFormat format, const std::filesystem::path& source, const std::string& second_line) {
  ExampleFileWindow window(BuildExampleWindow(format, source, settings_->ProgramDir(), second_line), this);
  window.exec();
}

// Runs the format's windows in order: probe and column window for text and CSV, opening the
// recording, the channel separator for multichannel binary, and the format window. It then
// converts into a staging folder, promotes it, saves the options, offers to delete the source and
// starts R-peak detection. Cancel in any window returns kBack; a refusal or error returns
// kRefused.
TMainForm::ImportStep TMainForm::RunImport(InputFormat format, const std::filesystem::path& source) {
  // What the window changed without converting is forgotten: the settings
  // file's values are read afresh for every pass.
  ImportOptions options = ReadImportOptions(settings_->Ini(), format);
  // The extensions come from the current filter settings on every pass, whatever the settings file
  // holds.
  options.ecg_extension = Extensions().ecg;
  options.bp_extension = Extensions().bp;
  const RecordingReader& reader = ReaderFor(format);
  if (IsDelimited(format)) {
    // Text and CSV files are probed before any window opens; a refused probe shows the example
    // window with the probe's second line.
    const ProbeOutcome probe = reader.probe(source, options);
    if (!probe.accepted) {
      ShowRefusal(format, source, probe.second_line);
      return ImportStep::kRefused;
    }
    TextColumnsWindow columns(format, source, options, this);
    columns.SetDetectorInForce(DetectorInForceText());
    if (columns.exec() != QDialog::Accepted) return ImportStep::kBack;
    options = columns.Options();
  }

  OpenedRecording opened;
  try {
    ui::BusyCursor busy;
    opened = OpenRecording(format, source, options, settings_->ProgramDir());
  } catch (const VxError& error) {
    // Import errors are decoded as CP1252 here, where most other messages are decoded as UTF-8.
    ui::ShowError(this, ui::FromCp1252(error.what()));
    return ImportStep::kRefused;
  }
  if (!opened.recording) {
    // With no recording, the code relies on the refusal being set and shows it.
    ExampleFileWindow window(*opened.refusal, this);
    window.exec();
    return ImportStep::kRefused;
  }

  if (format == InputFormat::kMultichannelBinary) {
    // The separator window starts from the channel the layout marks as ECG.
    SeparatorWindow separator(*opened.recording, options, settings_->ActiveLayout()[kMarkedEcgChannel], this);
    if (separator.exec() != QDialog::Accepted) return ImportStep::kBack;
    options = separator.Options();
  }
  FormatWindow window(format, *opened.recording, source, options, this);
  window.SetDetectorInForce(DetectorInForceText());
  if (window.exec() != QDialog::Accepted) return ImportStep::kBack;
  options = window.Options();

  // The conversion fills a staging folder; the store changes only when it
  // has finished and was not cancelled.
  ImportOptions convert_options = options;
  // The conversion always keeps the source; the user's delete choice is applied only after the
  // store and the settings are updated.
  convert_options.delete_source = DeleteSource::kKeep;
  ImportOutcome outcome;
  try {
    const WorkFiles staging = FreshStaging(work_files_);
    const auto run = RunProcessing(this, [&] {
      outcome = ConvertRecording(format, *opened.recording, source, convert_options, staging, nullptr, {});
    });
    // A cancelled conversion returns kBack with the store untouched, because only PromoteStaging
    // replaces it.
    if (run == ProcessingOutcome::kCancelled) return ImportStep::kBack;
    if (outcome.refusal) {
      const bool has_example = !reader.example_file.empty();
      // The refusal's second line is shown only for formats that have an example file.
      ShowRefusal(format, source, has_example ? outcome.refusal->lines[1] : std::string());
      return ImportStep::kRefused;
    }
    PromoteStaging(staging, work_files_);
  } catch (const VxError& error) {
    ui::ShowError(this, ui::FromCp1252(error.what()));
    return ImportStep::kRefused;
  }

  // The window's source and caption change only after a successful promotion.
  source_ = source;
  caption_name_ = PathToUtf8(source.filename());
  // The source folder is stored with the options, so the next pass reads it back through
  // ReadImportOptions.
  options.source_directory = PathToUtf8(source.parent_path());
  WriteImportOptions(settings_->Ini(), format, options);
  try {
    settings_->SaveNow();
  } catch (const VxError& error) {
    ui::ShowError(this, ui::FromUtf8(error.what()));
  }
  ApplyDeleteSource(options.delete_source, source,
                    [this](const std::string& question) { return ui::Confirm(this, ui::FromUtf8(question)); });
  import_options_ = options;
  RunRPeakDetection(format, options, outcome.result);
  return ImportStep::kDone;
}

// Resets the R peaks, the edit history and the pressure stage for the new recording. It then
// either reads the RR work file that the conversion already wrote or runs the detector over the
// store. It ends in the RR Interval Editor mode whether or not detection succeeded.
void TMainForm::RunRPeakDetection(InputFormat format, const ImportOptions& options, const ConversionResult& result) {
  rr_list_ = {};
  edit_history_.Clear();
  bp_stage_reached_ = false;
  const PipelineSettings input = DetectionInputFor(format, options, result, ReadDetectorSettings(settings_->Ini()));
  detection_input_ = input;
  // The pipeline's rate is a first value; a detector run may replace it.
  fs_hz_ = input.fs_hz;
  SetMode(MainMode::kRWaveDetection);
  try {
    if (input.rr_work_ready) {
      rr_list_ = FileNalozi(work_files_.RrWork());
    } else {
      // With "show R-Wave graph" the beats appear on the overview as the
      // detector finds them; without it the "Processing Data ..." panel shows.
      const bool live = settings_->Ini().ReadBool("General", "show R-Wave graph", true);
      LiveRrPoints points;
      if (live) ShowOverviewChart(false);
      RPeakRun run;
      RunProcessing(
          this,
          [&] {
            run = Data2RR(work_files_, work_files_.RrWork(), input.fs_hz, input.r_wave, input.conditioning,
                          live ? points.Observer() : DetectorBlockObserver());
          },
          live ? std::function<void()>([&] { points.DrawNew(*overview_chart_); }) : std::function<void()>(),
          live ? PanelShown::kNever : PanelShown::kAfterAMoment);
      // A last draw adds the points found after the final redraw.
      if (live) points.DrawNew(*overview_chart_);
      rr_list_ = std::move(run.list);
      // The run's rate is used only when it is positive; otherwise the pipeline's rate stays.
      if (run.fs_hz > 0) fs_hz_ = run.fs_hz;
    }
  } catch (const VxError& error) {
    ui::ShowError(this, ui::FromUtf8(error.what()));
  }
  DrawRrList();
  StartBeatDisplay(input);
  SetMode(MainMode::kRrEditing);
  QApplication::beep();
  // An empty editor with "Det. " disabled would not say why.
  if (rr_list_.Empty()) ui::ShowInformation(this, ui::FromUtf8(kNoRPeaksMessage));
  // A recording that brings its own R peaks (Grass) has no ECG to edit them
  // on: its pressures are detected at once.
  else if (input.rr_work_ready)
    sbBPDClick();
}

// Plots each R peak's time against its RR value, with RRCount points, on the RR chart.
void TMainForm::DrawRrList() {
  rr_chart_->clearGraphs();
  rr_chart_->SetAxisTitles("RR Interval (ms)", "Time (s)");
  rr_chart_->SetLegendShown(false);
  auto* graph = rr_chart_->addGraph();
  QVector<double> x(static_cast<int>(rr_list_.RRCount())), y(x.size());
  for (int i = 0; i < x.size(); ++i) {
    x[i] = rr_list_.RPeakTime[i];
    y[i] = rr_list_.RRValue[i];
  }
  graph->setData(x, y, true);
  graph->setLineStyle(QCPGraph::lsLine);
  graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 3));
  // A little room after the last beat, so that its point is not cut.
  if (!x.isEmpty()) rr_chart_->SetXRange(0, std::max(1.0, x.back() * 1.02));
  rr_summary_->setText(QString("%1 R peaks detected, sampling frequency %2 Hz").arg(rr_list_.RRCount()).arg(fs_hz_));
  ApplyLayout();
}

}  // namespace vx::beatforge
