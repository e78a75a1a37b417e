/*
 * Builds the main window of the file preparation module: the menus, the speed bar and a stacked
 * client area whose pages are the intro, an RR chart with its summary line, a second RR chart and
 * the beat display. SetMode chooses the page and caption and enables the buttons each stage
 * allows, while ApplyLayout pushes the active layout table's colours and grid setting onto the
 * charts. Settings are loaded before any widget is built, the window's placement is kept in the
 * registry, and closeEvent saves settings, work files and placement once.
 */
#include "beatforge/ui/main_form.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "beatforge/settings/edition.h"
#include "beatforge/settings/open_filter.h"
#include "beatforge/settings/program_folder.h"
#include "beatforge/ui/beat_display.h"
#include "beatforge/ui/intro_panel.h"
#include "beatforge/ui/layout_colors.h"
#include "common/error.h"
#include "common/platform.h"
#include "common/registry.h"
#include "common/strings.h"
#include "common/ui/chart_widget.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"

namespace vx::beatforge {
namespace {

// Runs first-start setup before the settings object is made, so anything it writes is there to be
// read; a failed write is only reported and the settings still load.
std::unique_ptr<PreparationSettings> StartSettings(QWidget* parent) {
  Registry registry;
  const auto program_dir = ProgramDirFrom(registry, ExecutableFolder());
  const FirstStartOutcome first = ApplyFirstStart(registry, program_dir);
  if (!first.failure.empty()) ui::ShowError(parent, "Cannot write " + ui::FromUtf8(first.failure) + ".");
  return std::make_unique<PreparationSettings>(program_dir);
}

// Text-only tool buttons at least 56 pixels wide, appended to the bar in call order.
QToolButton* NewSpeedButton(QToolBar* bar, const QString& text, const QString& hint, const char* name,
                            bool checkable = false) {
  auto* button = new QToolButton(bar);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(hint);
  button->setCheckable(checkable);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setMinimumWidth(56);
  bar->addWidget(button);
  return button;
}

}  // namespace

// settings_ is ready before any Build call reads it; work_files_ takes work_folder_'s path, so
// work_folder_ must be declared before it for the member initialization order to work.
TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent), settings_(StartSettings(this)), work_files_{work_folder_.Path()} {
  setObjectName("MainForm");
  QApplication::setApplicationName(ui::FromUtf8(kStartTitle));
  QApplication::setApplicationName(ui::FromUtf8(kProgramTitle));
  setWindowTitle(ui::FromUtf8(kProgramTitle));
  // Each damaged or missing settings file is named in one warning.
  if (!settings_->Notices().empty()) {
    QStringList names;
    for (const auto& name : settings_->Notices()) names << ui::FromUtf8(name);
    ui::ShowWarning(this, "The settings file " + names.join(", ") +
                              " was missing or damaged and has been replaced by the default settings.");
  }
  // Read before BuildMenus but checked only after it, since SetInputFormat needs format_actions_
  // filled.
  input_format_ = settings_->DefaultFormat();
  BuildMenus();
  BuildSpeedBar();
  BuildClientArea();
  SetInputFormat(input_format_);
  // ApplyLayout needs the charts and actions from the Build calls, and SetMode needs the speed bar
  // buttons, so these run last.
  ApplyLayout();
  SetMode(MainMode::kIntro);
  RestorePlacement();
  // The analysis programs' folders, as the installers left them in the registry.
  const Registry registry;
  for (const auto program :
       {AnalysisProgram::kZar, AnalysisProgram::kZur, AnalysisProgram::kHrv, AnalysisProgram::kLongTermHrv})
    analysis_folders_[static_cast<int>(program)] = AnalysisProgramFolder(registry, program);
}

// The window's place, size and state live in the registry between runs.
void TMainForm::RestorePlacement() {
  const Registry registry;
  const std::string key = std::string(kProgramKey) + "\\RRposition";
  // A missing or unparsable value gives the fallback.
  const auto read = [&](std::string_view name, int fallback) {
    const auto value = ParseInt(registry.ReadString(key, name).value_or(""));
    return value ? static_cast<int>(*value) : fallback;
  };
  // Never smaller than 640 by 480, e.g. a stored width of 300 opens 640 wide.
  resize(std::max(640, read("Width", 1100)), std::max(480, read("Height", 720)));
  // Moves the window only if Left was ever stored; Top then defaults to 0.
  if (registry.ReadString(key, "Left")) move(read("Left", 0), read("Top", 0));
  // 2 is the value SavePlacement writes for a maximized window.
  if (read("State", 0) == 2) setWindowState(windowState() | Qt::WindowMaximized);
}

void TMainForm::SavePlacement() {
  Registry registry;
  const std::string key = std::string(kProgramKey) + "\\RRposition";
  // A maximized window saves its restored geometry, so the next start opens at the normal size and
  // then maximizes.
  const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
  registry.WriteString(key, "Left", std::to_string(normal.x()));
  registry.WriteString(key, "Top", std::to_string(normal.y()));
  registry.WriteString(key, "Width", std::to_string(normal.width()));
  registry.WriteString(key, "Height", std::to_string(normal.height()));
  registry.WriteString(key, "State", isMaximized() ? "2" : "0");
  registry.Flush();
}

TMainForm::~TMainForm() = default;

// Each extension keeps FilterExtensions' own default when the ini has no entry.
FilterExtensions TMainForm::Extensions() const {
  const IniFile& ini = settings_->Ini();
  FilterExtensions e;
  e.ecg = ini.ReadString("BIN Format", "file exstension 1", e.ecg);
  e.bp = ini.ReadString("BIN Format", "file exstension 2", e.bp);
  e.text = ini.ReadString("Text Format", "source file extension", e.text);
  return e;
}

void TMainForm::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("FileMenu");
  QAction* open = file->addAction("Open", this, &TMainForm::Open1Click);
  open->setObjectName("Open1");
  open->setShortcut(QKeySequence("Ctrl+O"));
  save_action_ = file->addAction("Save BRH File", this, &TMainForm::SbSaveClick);
  save_action_->setObjectName("SaveBrh");
  save_action_->setShortcut(QKeySequence("Ctrl+S"));
  save_action_->setEnabled(false);
  save_as_action_ = file->addAction("Save BRH File As ...", this, &TMainForm::FileSaveAsItemClick);
  save_as_action_->setObjectName("SaveBrhAs");
  save_as_action_->setEnabled(false);
  QMenu* formats = file->addMenu("Default Input Format");
  formats->setObjectName("FormatMenu");
  format_group_ = new QActionGroup(this);
  const FilterExtensions extensions = Extensions();
  // Formats are numbered from 1 to kInputFormatCount, so format_actions_ is indexed by number
  // minus 1.
  for (int number = 1; number <= kInputFormatCount; ++number) {
    const auto format = static_cast<InputFormat>(number);
    QAction* item = formats->addAction(ui::FromCp1252(FormatMenuText(format, extensions)));
    item->setObjectName(QString("w%1").arg(number));
    item->setCheckable(true);
    format_group_->addAction(item);
    format_actions_[number - 1] = item;
    // Picking a format makes it the default and opens a file at once.
    connect(item, &QAction::triggered, this, [this, format] {
      SetInputFormat(format);
      Open1Click();
    });
  }
  file->addSeparator();
  QAction* exit = file->addAction("E&xit", this, [this] {
    if (ui::AskYesNo(this, ui::MessageKind::kInformation, "Do you wish to exit?")) close();
  });
  exit->setObjectName("FileExit");
  exit->setShortcut(QKeySequence("Ctrl+X"));

  BuildEditMenu();

  QMenu* top = menuBar()->addMenu(" &RRI/BP Graph Settings  ");
  top->addAction("Y Axis Scale", this, &TMainForm::ShowYAxisScale)->setObjectName("Yscale1");
  // Writes the grid flag into the active layout table and reapplies the whole layout.
  top_grid_action_ = top->addAction("Grid", this, [this](bool on) {
    settings_->ActiveLayout()[kTopGridShown] = on ? 1 : 0;
    ApplyLayout();
  });
  top_grid_action_->setCheckable(true);

  BuildSourceGraphMenu(menuBar()->addMenu(" &Source Graph Setting  "));

  QMenu* options = menuBar()->addMenu("&Options  ");
  auto* screens = new QActionGroup(this);
  standard_action_ = options->addAction("Standard", this, [this] { ChooseScreen(kStandardScreen); });
  custom_action_ = options->addAction("&Custom", this, [this] { ChooseScreen(kCustomScreen); });
  for (QAction* action : {standard_action_, custom_action_}) {
    action->setCheckable(true);
    screens->addAction(action);
  }
  QAction* preferences = options->addAction("&Preferences", this, &TMainForm::ShowPreferences);
  preferences->setObjectName("Preferences1");
  preferences->setShortcut(QKeySequence("F9"));

  QMenu* help = menuBar()->addMenu("&Help");
  QAction* help_contents = help->addAction("Help Contents", this, &TMainForm::HelpContents1Click);
  help_contents->setObjectName("HelpContents1");
  help_contents->setShortcut(QKeySequence("F1"));
  help->addAction("About", this, [this] {
    ui::ShowInformation(this, ui::FromUtf8(kProgramTitle) + " File Preparation\nVer. " + VX_FILE_VERSION);
  });
}

void TMainForm::BuildSpeedBar() {
  auto* bar = addToolBar("Speed bar");
  bar->setObjectName("SpeedBar");
  bar->setMovable(false);
  auto* exit = NewSpeedButton(bar, "Exit", "Exit", "SbExit");
  connect(exit, &QToolButton::clicked, this, [this] {
    if (ui::AskYesNo(this, ui::MessageKind::kInformation, "Do you wish to exit?")) close();
  });
  auto* open = NewSpeedButton(bar, "Open", "Open Source File", "SpeedButton2");
  connect(open, &QToolButton::clicked, this, &TMainForm::Open1Click);
  bar->addSeparator();
  // Checkable; SetMode enables it only while editing R peaks with a non-empty RR list.
  detect_button_ = NewSpeedButton(bar, "Det. ", "SBP and DBP Detector", "sbBPD", true);
  connect(detect_button_, &QToolButton::clicked, this, &TMainForm::sbBPDClick);
  save_button_ = NewSpeedButton(bar, "Save", "Save BRH File", "SbSave");
  connect(save_button_, &QToolButton::clicked, this, &TMainForm::SbSaveClick);
  auto* ecg_viewer = NewSpeedButton(bar, "ECG ", "ECG Viewer", "sbDedi", true);
  auto* bp_viewer = NewSpeedButton(bar, "  BP  ", "BP Viewer", "sbdediBP", true);
  bar->addSeparator();
  markers_button_ = NewSpeedButton(bar, "Markers", "Show Event Markers", "sbShowMar", true);
  bar->addSeparator();
  // Save, both viewers and the analysis launchers share one list so SetMode can enable them
  // together.
  after_bp_buttons_ = {save_button_, ecg_viewer, bp_viewer};
  const struct {
    const char *text, *hint, *name;
    AnalysisProgram program;
  } analysis[] = {{"ZAR", "ZAR Analysis", "sbExecBPV", AnalysisProgram::kZar},
                  {"ZUR", "ZUR Analysis", "sbExecBRS", AnalysisProgram::kZur},
                  {"Pulsana", "Advanced HRV Analysis", "sbExecHRV", AnalysisProgram::kHrv},
                  {"LTPulsana", "Long-Term HRV Analysis", "sbExecLTHRV", AnalysisProgram::kLongTermHrv}};
  for (const auto& button : analysis) {
    auto* launch = NewSpeedButton(bar, button.text, button.hint, button.name);
    connect(launch, &QToolButton::clicked, this, [this, program = button.program] { LaunchAnalysis(program); });
    after_bp_buttons_ << launch;
  }
}

void TMainForm::BuildClientArea() {
  client_ = new QStackedWidget(this);
  client_->setObjectName("ClientArea");
  intro_ = new IntroPanel(client_);
  client_->addWidget(intro_);
  // The second page; SetMode selects it by index 1 for R-wave detection, so the pages must stay in
  // this order.
  auto* overview = new QWidget(client_);
  auto* layout = new QVBoxLayout(overview);
  rr_summary_ = new QLabel(overview);
  rr_summary_->setObjectName("RrSummary");
  layout->addWidget(rr_summary_);
  rr_chart_ = new ui::ChartWidget(overview);
  rr_chart_->setObjectName("Chart1");
  rr_chart_->SetAxisTitles("RR Interval (ms)", "Time (s)");
  rr_chart_->SetLeftAxisRoom(70);
  layout->addWidget(rr_chart_, 1);
  client_->addWidget(overview);
  overview_chart_ = new ui::ChartWidget(client_);
  overview_chart_->setObjectName("Chart3");
  overview_chart_->SetAxisTitles("RR Interval (ms)", "Time (s)");
  overview_chart_->SetLeftAxisRoom(70);
  client_->addWidget(overview_chart_);
  BuildBeatDisplay();
  setCentralWidget(client_);
}

// The format is a 1-based value; checking its item also unchecks the others in format_group_, and
// the choice is stored as the settings default.
void TMainForm::SetInputFormat(InputFormat format) {
  input_format_ = format;
  format_actions_[static_cast<int>(format) - 1]->setChecked(true);
  settings_->SetDefaultFormat(format);
}

// Rebuilds only the text format's menu entry from the current ini extensions.
void TMainForm::RenameTextFormatItem() {
  format_actions_[static_cast<int>(InputFormat::kText) - 1]->setText(
      ui::FromCp1252(FormatMenuText(InputFormat::kText, Extensions())));
}

void TMainForm::SetMode(MainMode mode) {
  mode_ = mode;
  const QString name = ui::FromUtf8(caption_name_);
  switch (mode) {
    case MainMode::kIntro:
      setWindowTitle(ui::FromUtf8(kProgramTitle));
      client_->setCurrentWidget(intro_);
      break;
    case MainMode::kRWaveDetection:
      setWindowTitle("R-Wave Detector - " + name);
      client_->setCurrentIndex(1);
      break;
    case MainMode::kRrEditing:
      setWindowTitle("RR Interval Editor - " + name);
      client_->setCurrentWidget(display_);
      break;
    // BP detection changes only the caption and keeps whichever page is already showing.
    case MainMode::kBpDetection: setWindowTitle("SBP & DBP Detector - " + name); break;
  }
  // "Det. " runs once per Open, on the R peaks as edited; saving and the
  // analysis programs need its beat list.
  detect_button_->setEnabled(mode == MainMode::kRrEditing && !rr_list_.Empty());
  markers_button_->setEnabled(mode == MainMode::kRrEditing || mode == MainMode::kBpDetection);
  // Saving and the analysis buttons need BP detection to have been reached, and only in BP
  // detection mode.
  const bool saving = mode == MainMode::kBpDetection && bp_stage_reached_;
  for (QWidget* button : after_bp_buttons_) button->setEnabled(saving);
  save_action_->setEnabled(saving);
  save_as_action_->setEnabled(saving);
  UpdateEditActions();
}

// Saves the settings at once, then repaints with the chosen screen's layout table.
void TMainForm::ChooseScreen(int screen) {
  settings_->SetScreen(screen);
  settings_->SaveNow();
  ApplyLayout();
}

// Keeps the Standard/Custom and Grid checks in step with the settings, then recolours both RR
// charts and applies the Y scale before repainting.
void TMainForm::ApplyLayout() {
  const LayoutTable& layout = settings_->ActiveLayout();
  (settings_->Screen() == kCustomScreen ? custom_action_ : standard_action_)->setChecked(true);
  top_grid_action_->setChecked(layout[kTopGridShown] != 0);
  ApplyTopChartColors(*rr_chart_, layout);
  ApplyTopChartColors(*overview_chart_, layout);
  ApplyYScale();
  rr_chart_->replot();
  ApplyDisplayLayout();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // closing_done_ makes the save and cleanup steps run only once, even if further close events
  // arrive.
  if (!closing_done_) {
    closing_done_ = true;
    try {
      SavePolicy policy = settings_->Policy();
      bool keep = policy == SavePolicy::kSave;
      // Under the ask policy the user decides whether setting changes are kept.
      if (policy == SavePolicy::kAsk) keep = ui::Confirm(this, "Save Setting Changes?");
      settings_->Close(keep);
    } catch (const VxError& error) {
      ui::ShowError(this, ui::FromUtf8(error.what()));
    }
    AutosaveAtClose();
    if (!work_files_.DeleteClosingSet()) ui::ShowError(this, "File I/O error.");
    try {
      SavePlacement();
    } catch (const VxError&) {
      // The place of the window is not worth a message at closing.
    }
  }
  // The close is always accepted.
  event->accept();
}

}  // namespace vx::beatforge
