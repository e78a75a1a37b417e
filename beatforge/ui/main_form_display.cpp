// The main window's recording and beat display: the Source Graph Setting
// menu, the ECG and BP viewers, the event markers button, and the hand-over
// of a detected recording to the display.
#include <QAction>
#include <QActionGroup>
#include <QInputDialog>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>

#include "beatforge/detect/beat_work_file.h"
#include "beatforge/edit/beat_pipeline.h"
#include "beatforge/store/marker_file.h"
#include "beatforge/store/raw_sample_store.h"
#include "beatforge/ui/beat_display.h"
#include "beatforge/ui/main_form.h"
#include "beatforge/ui/y_axis_scale_dialog.h"
#include "common/error.h"
#include "common/text_file.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"

namespace vx::beatforge {
namespace {

// The settings section whose "show" flag remembers the event-marker button between recordings.
constexpr std::string_view kMarkersSection = "Markers";

// Copies a stored Y-scale group into the display's form, widening its limits to double.
TopYScale TopScaleOf(const YScaleGroup& group) {
  return {group.automatic, static_cast<double>(group.minimum), static_cast<double>(group.maximum)};
}

// The record length comes from the ECG store, or from the BP store when the ECG store's size
// cannot be read, and is 0 when neither can. Each successful file_size call clears the error, so
// reusing it is correct.
double RecordSecondsOfStore(const WorkFiles& files, int fs_hz) {
  std::error_code error;
  for (const auto& path : {files.EcgStore(), files.BpStore()}) {
    const auto bytes = std::filesystem::file_size(path, error);
    if (!error) return static_cast<double>(RecordSecondsOf(bytes, fs_hz));
  }
  return 0;
}

}  // namespace

// The two Y-scale choices are exclusive through the action group. Their state lives in the
// layout's kSourceFullRange entry, and ApplyDisplayLayout sets the check marks from it. The
// Y-scale submenu, Editor Window and Viewer Window go into source_menu_actions_ and are enabled or
// disabled together as views change. Grid is left out of that list and stays enabled.
void TMainForm::BuildSourceGraphMenu(QMenu* menu) {
  QMenu* y_scale = menu->addMenu("Y Axis Scale");
  auto* choice = new QActionGroup(this);
  full_range_action_ = y_scale->addAction("Full Range", this, [this] { SetSourceFullRange(true); });
  full_range_action_->setObjectName("FullRange");
  auto_scale_action_ = y_scale->addAction("Auto Scale", this, [this] { SetSourceFullRange(false); });
  auto_scale_action_->setObjectName("AutoScale");
  for (QAction* action : {full_range_action_, auto_scale_action_}) {
    action->setCheckable(true);
    choice->addAction(action);
  }
  QAction* grid = menu->addAction("Grid", this, [this] {
    auto& shown = settings_->ActiveLayout()[kSourceGridShown];
    // Flips the layout entry between 0 and 1, whatever nonzero value it held.
    shown = shown ? 0 : 1;
    ApplyDisplayLayout();
  });
  grid->setObjectName("Grid2");
  QAction* editor = menu->addAction("Editor Window", this, [this] { AskWindowSeconds(true); });
  editor->setObjectName("ECGWindow1");
  QAction* viewer = menu->addAction("Viewer Window", this, [this] { AskWindowSeconds(false); });
  viewer->setObjectName("ECGWindow2");
  source_menu_actions_ = {y_scale->menuAction(), editor, viewer};
}

// The viewer buttons are found by object name and markers_button_ must already exist, so the speed
// bar has to be built before this runs.
void TMainForm::BuildBeatDisplay() {
  display_ = new BeatDisplay(client_);
  client_->addWidget(display_);
  ecg_viewer_button_ = findChild<QToolButton*>("sbDedi");
  bp_viewer_button_ = findChild<QToolButton*>("sbdediBP");
  connect(ecg_viewer_button_, &QToolButton::clicked, this, &TMainForm::DediClick);
  connect(bp_viewer_button_, &QToolButton::clicked, this, &TMainForm::dediClickBP);
  connect(markers_button_, &QToolButton::clicked, this, &TMainForm::sbShowMarClick);
  // The RR Interval Editor's mouse edits in the source graph.
  connect(display_, &BeatDisplay::AddPeakRequested, this, &TMainForm::AddPeakAt);
  // Delete passes the axis range shown at click time, so only the peaks shown can be removed.
  connect(display_, &BeatDisplay::DeletePeakRequested, this, [this](double seconds) {
    const AxisRange shown = display_->ShownRange();
    DeletePeakNear(seconds, ShownRange{shown.min, shown.max});
  });
}

void TMainForm::ApplyDisplayLayout() {
  // Does nothing until BuildBeatDisplay has made the display.
  if (!display_) return;
  const LayoutTable& layout = settings_->ActiveLayout();
  const bool full = layout[kSourceFullRange] != 0;
  full_range_action_->setChecked(full);
  auto_scale_action_->setChecked(!full);
  // Both top-graph Y scales are reread from the settings file, for the groups ReadYScale returns
  // with false and with true.
  display_->SetTopYScale(TopScaleOf(ReadYScale(settings_->Ini(), false)),
                         TopScaleOf(ReadYScale(settings_->Ini(), true)));
  display_->ApplyLayout(layout);
}

void TMainForm::SetSourceFullRange(bool full) {
  settings_->ActiveLayout()[kSourceFullRange] = full ? 1 : 0;
  ApplyDisplayLayout();
}

// The editor and viewer window lengths are kept in separate layout entries, each with its own
// allowed range. The stored value passes through its SecondsOf function before the dialog shows
// it.
void TMainForm::AskWindowSeconds(bool editor) {
  LayoutTable& layout = settings_->ActiveLayout();
  const LayoutEntry entry = editor ? kEditorWindowSeconds : kViewerWindowSeconds;
  QInputDialog dialog(this);
  dialog.setObjectName("EcgWindowDialog");
  dialog.setWindowTitle("ECG Window (s)");
  dialog.setLabelText("ECG Window (s)");
  dialog.setInputMode(QInputDialog::IntInput);
  if (editor)
    dialog.setIntRange(kEditorWindowMin, kEditorWindowMax);
  else
    dialog.setIntRange(kViewerWindowMin, kViewerWindowMax);
  dialog.setIntValue(editor ? EditorWindowSecondsOf(layout[entry]) : ViewerWindowSecondsOf(layout[entry]));
  // Cancel leaves the layout as it was; an accepted integer is stored as entered.
  if (dialog.exec() != QDialog::Accepted) return;
  layout[entry] = dialog.intValue();
  ApplyDisplayLayout();
}

// Hands a freshly detected recording to the display. The display gets a pointer to rr_list_, not a
// copy, so later edits show after RefreshBeatViews. Both viewer buttons are unchecked, so every
// recording starts in the editor view.
void TMainForm::StartBeatDisplay(const PipelineSettings& input) {
  DisplaySource source;
  source.files = work_files_;
  source.fs_hz = fs_hz_;
  source.conditioning = input.conditioning;
  source.scale = input.r_wave.scale;
  source.pressure = input.pressure;
  source.record_seconds = RecordSecondsOfStore(work_files_, fs_hz_);
  if (ecg_viewer_button_) ecg_viewer_button_->setChecked(false);
  if (bp_viewer_button_) bp_viewer_button_->setChecked(false);
  display_->SetRecording(source, &rr_list_);
  std::vector<EventMarker> markers;
  // An unreadable marker file is reported, and the display gets an empty marker list.
  try {
    markers = ReadMarkerFile(work_files_.Markers());
  } catch (const VxError& error) {
    ui::ShowError(this, ui::FromUtf8(error.what()));
  }
  display_->SetMarkers(std::move(markers));
  const bool shown = settings_->Ini().ReadBool(kMarkersSection, "show", false);
  display_->SetMarkersShown(shown);
  // The button is checked only when the saved flag is on and this recording has markers.
  markers_button_->setChecked(shown && !display_->Markers().empty());
  for (QAction* action : source_menu_actions_) action->setEnabled(true);
  ApplyDisplayLayout();
}

void TMainForm::RefreshBeatViews() {
  if (display_) display_->RefreshBeatViews();
}

// The source-graph menu entries are disabled here; DediClick and dediClickBP enable them again.
void TMainForm::ShowPressureStage(std::vector<BeatLine> beats) {
  display_->SetPressures(std::move(beats));
  display_->SetView(DisplayView::kPressureStage);
  client_->setCurrentWidget(display_);
  // The source graph is hidden until a viewer is chosen.
  for (QAction* action : source_menu_actions_) action->setEnabled(false);
}

// Closing a viewer returns to the pressure stage once pressures exist, otherwise to the RR
// Interval Editor, with the window title to match.
void TMainForm::LeaveViewer() {
  const QString name = ui::FromUtf8(caption_name_);
  if (display_->HasPressures()) {
    display_->SetView(DisplayView::kPressureStage);
    setWindowTitle("SBP & DBP Detector - " + name);
    for (QAction* action : source_menu_actions_) action->setEnabled(false);
  } else {
    display_->SetView(DisplayView::kRrEditor);
    setWindowTitle("RR Interval Editor - " + name);
  }
}

// The two viewer buttons act as an exclusive pair: opening one unchecks the other, and unchecking
// the active one leaves the viewer.
void TMainForm::DediClick() {
  if (!ecg_viewer_button_->isChecked()) {
    LeaveViewer();
    return;
  }
  // The Grass importer brings R-R intervals, no ECG samples.
  if (input_format_ == InputFormat::kGrassGamma || !std::filesystem::exists(work_files_.EcgStore())) {
    ui::ShowInformation(this, "ECG source file is not available in this format!");
    ecg_viewer_button_->setChecked(false);
    return;
  }
  bp_viewer_button_->setChecked(false);
  display_->SetView(DisplayView::kEcgViewer);
  for (QAction* action : source_menu_actions_) action->setEnabled(true);
  setWindowTitle("ECG Viewer - " + ui::FromUtf8(caption_name_));
}

// The BP viewer needs the BP store. It fills missing pressures from the beat work file, and a
// parse error is shown without stopping the viewer from opening.
void TMainForm::dediClickBP() {
  if (!bp_viewer_button_->isChecked()) {
    LeaveViewer();
    return;
  }
  const auto bp_file = work_files_.BpStore();
  if (!std::filesystem::exists(bp_file)) {
    ui::ShowInformation(this, "BP file " + ui::QStringFromPath(bp_file).toUpper() + " not found!");
    bp_viewer_button_->setChecked(false);
    return;
  }
  if (!display_->HasPressures()) {
    // The beat list of the pressure stage, when it ran.
    if (const auto lines = ReadTextLines(work_files_.BrhWork())) {
      try {
        display_->SetPressures(ParseBeatLines(*lines));
      } catch (const VxError& error) {
        ui::ShowError(this, ui::FromUtf8(error.what()));
      }
    }
  }
  ecg_viewer_button_->setChecked(false);
  display_->SetView(DisplayView::kBpViewer);
  for (QAction* action : source_menu_actions_) action->setEnabled(true);
  setWindowTitle("BP Viewer - " + ui::FromUtf8(caption_name_));
}

// Without markers, the click is undone and explained. Otherwise the choice is written and saved at
// once, so the next recording's StartBeatDisplay reads it. A save failure is shown, but the
// display still follows the button.
void TMainForm::sbShowMarClick() {
  if (display_->Markers().empty()) {
    ui::ShowInformation(this, "No Event Markers in this file!");
    markers_button_->setChecked(false);
    return;
  }
  const bool shown = markers_button_->isChecked();
  settings_->Ini().WriteBool(kMarkersSection, "show", shown);
  try {
    settings_->SaveNow();
  } catch (const VxError& error) {
    ui::ShowError(this, ui::FromUtf8(error.what()));
  }
  display_->SetMarkersShown(shown);
}

}  // namespace vx::beatforge
