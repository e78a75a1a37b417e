#pragma once
// The preparation program's main window: start-up (program folder, first
// start, settings), menus and speed bar, the intro, Open with the format's
// import windows, the R-peak run and its RR overview, the editing of the R
// peaks with undo, pressure detection, Save, the analysis programs, closing.
#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "beatforge/detect/rr_list.h"
#include "beatforge/edit/analysis_launch.h"
#include "beatforge/edit/beat_pipeline.h"
#include "beatforge/edit/rr_edit_history.h"
#include "beatforge/import/import_options.h"
#include "beatforge/import/input_format.h"
#include "beatforge/import/recording.h"
#include "beatforge/settings/open_filter.h"
#include "beatforge/settings/preparation_settings.h"
#include "beatforge/settings/work_folder.h"
#include "beatforge/store/work_files.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolButton;

namespace vx {
class Registry;
}
namespace vx::ui {
class ChartWidget;
}

namespace vx::beatforge {

class BeatDisplay;
struct BeatLine;
struct PipelineSettings;

// The window's modes in the order a recording passes them.
enum class MainMode { kIntro, kRWaveDetection, kRrEditing, kBpDetection };

struct ChosenSource {
  std::filesystem::path path;
  int filter_index = 0;  // 1-based entry of the Open filter
};

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // Start-up: program folder from the registry (the current folder without
  // it), the first start's factory copies, the settings files.
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // The Open dialog; tests put a chooser of their own in its place.
  using SourceChooser = std::function<std::optional<ChosenSource>(const QString& folder, const QStringList& filters,
                                                                  int selected_filter)>;
  void SetSourceChooser(SourceChooser chooser) { chooser_ = std::move(chooser); }

  void Open1Click();
  // Runs the import of `format` on `source` (after the Open dialog).
  void ImportSource(InputFormat format, const std::filesystem::path& source);

  const std::filesystem::path& ProgramDir() const { return settings_->ProgramDir(); }
  const WorkFiles& Work() const { return work_files_; }
  PreparationSettings& Settings() { return *settings_; }
  InputFormat CurrentFormat() const { return input_format_; }
  MainMode Mode() const { return mode_; }
  const RRList& RrList() const { return rr_list_; }
  int SamplingFrequency() const { return fs_hz_; }
  // The pressures are detected and the beat files can be saved.
  bool BpStageReached() const { return bp_stage_reached_; }
  // The hand edits in force since the R-peak run, as `--edits` reads them.
  std::span<const BeatEdit> Edits() const { return edit_history_.Edits(); }

  // The Save As dialog; tests put a chooser of their own in its place.
  using SaveAsChooser =
      std::function<std::optional<std::filesystem::path>(const QString& folder, const QString& filter)>;
  void SetSaveAsChooser(SaveAsChooser chooser) { save_as_chooser_ = std::move(chooser); }
  // Starts a program without a shell and without waiting; tests note the call.
  using ProgramLauncher = std::function<bool(const QString& program, const QStringList& arguments)>;
  void SetProgramLauncher(ProgramLauncher launcher) { launcher_ = std::move(launcher); }

  // "Det. ": pressure detection over the edited R peaks.
  void sbBPDClick();
  void SbSaveClick();
  void FileSaveAsItemClick();
  // The four analysis buttons ("ZAR", "ZUR", "Pulsana", "LTPulsana").
  void LaunchAnalysis(AnalysisProgram program);
  void HelpContents1Click();

 public slots:
  // The RR Interval Editor's clicks in the source graph (left: add, right:
  // delete among the shown peaks). Each returns whether the RR list changed.
  bool AddPeakAt(double seconds);
  bool DeletePeakNear(double seconds, ShownRange shown = {});
  // Ctrl+Z: takes back the last edit.
  bool UndoLastEdit();

  // The recording and beat display (main_form_display.cpp).
  BeatDisplay* Display() const { return display_; }
  // Redraws the top graph and the source graph's R-peak marks from the RR
  // list (after an edit).
  void RefreshBeatViews();
  // The top graph shows the pressures of `beats`; the source graph is hidden.
  void ShowPressureStage(std::vector<BeatLine> beats);
  void DediClick();
  void dediClickBP();
  void sbShowMarClick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void RestorePlacement();
  void SavePlacement();
  void BuildMenus();
  void BuildSpeedBar();
  void BuildClientArea();
  void SetInputFormat(InputFormat format);
  void SetMode(MainMode mode);
  void ShowRefusal(InputFormat format, const std::filesystem::path& source, const std::string& second_line);
  // One pass of the format's windows; false when the user went back.
  enum class ImportStep { kDone, kBack, kRefused };
  ImportStep RunImport(InputFormat format, const std::filesystem::path& source);
  QString DetectorInForceText() const;
  void RunRPeakDetection(InputFormat format, const ImportOptions& options, const ConversionResult& result);
  void DrawRrList();
  void BuildEditMenu();
  void UpdateEditActions();
  void ShowOverviewChart(bool pressures);
  void DrawPressures();
  SaveTargets CurrentSaveTargets() const;
  SaveDialogs CurrentSaveDialogs();
  // Save with its questions and messages; the result, or nullopt after a failure was shown.
  std::optional<SaveResult> SaveWithMessages();
  void AutosaveAtClose();
  bool StartProgram(const std::filesystem::path& program, const QStringList& arguments);
  void ApplyLayout();
  void ApplyYScale();
  void ShowPreferences();
  void ShowYAxisScale();
  void ChooseScreen(int screen);
  FilterExtensions Extensions() const;
  void RenameTextFormatItem();
  void BuildSourceGraphMenu(QMenu* menu);
  void BuildBeatDisplay();
  void StartBeatDisplay(const PipelineSettings& input);
  void ApplyDisplayLayout();
  void SetSourceFullRange(bool full);
  void AskWindowSeconds(bool editor);
  void LeaveViewer();

  std::unique_ptr<PreparationSettings> settings_;
  WorkFolder work_folder_;
  WorkFiles work_files_;
  SourceChooser chooser_;
  InputFormat input_format_ = InputFormat::kAcqKnowledge;
  MainMode mode_ = MainMode::kIntro;
  std::filesystem::path source_;
  std::string caption_name_;
  RRList rr_list_;
  RrEditHistory edit_history_;
  int fs_hz_ = 0;
  ImportOptions import_options_;
  PipelineSettings detection_input_;
  bool bp_stage_reached_ = false;
  bool closing_done_ = false;
  SaveAsChooser save_as_chooser_;
  ProgramLauncher launcher_;
  std::string analysis_folders_[4];

  QActionGroup* format_group_ = nullptr;
  QAction* format_actions_[kInputFormatCount] = {};
  QAction* standard_action_ = nullptr;
  QAction* custom_action_ = nullptr;
  QAction* top_grid_action_ = nullptr;
  QToolButton* detect_button_ = nullptr;
  QToolButton* save_button_ = nullptr;
  QToolButton* markers_button_ = nullptr;
  QAction* undo_action_ = nullptr;
  QAction* save_action_ = nullptr;
  QAction* save_as_action_ = nullptr;
  QList<QWidget*> after_bp_buttons_;
  QStackedWidget* client_ = nullptr;
  QWidget* intro_ = nullptr;
  ui::ChartWidget* rr_chart_ = nullptr;
  QLabel* rr_summary_ = nullptr;
  ui::ChartWidget* overview_chart_ = nullptr;  // Chart3, live while a detector runs
  BeatDisplay* display_ = nullptr;
  QAction* full_range_action_ = nullptr;
  QAction* auto_scale_action_ = nullptr;
  QList<QAction*> source_menu_actions_;
  QToolButton* ecg_viewer_button_ = nullptr;
  QToolButton* bp_viewer_button_ = nullptr;
};

}  // namespace vx::beatforge
