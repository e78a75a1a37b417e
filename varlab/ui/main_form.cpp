/*
 * Builds and runs the analysis program's main window: the constructor creates the client area,
 * menus and tool bars, then reads the registry and settings files into the shared beat series
 * store, and finally opens any file named on the command line. Menu items carry the handlers;
 * speed buttons forward to them and mirror their enabled, visible and checked state. The client
 * area is a stacked widget whose charts page holds the two charts and their panels, and analysis
 * forms are pushed on top of it one at a time. Velikost lays the charts page out again on every
 * resize.
 */
#include "varlab/ui/main_form.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <system_error>

#include "common/number_format.h"
#include "common/strings.h"
#include "common/text_file.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/chart_widget.h"
#include "common/ui/message_box.h"
#include "common/ui/program_start.h"
#include "common/ui/text_codec.h"
#include "varlab/analysis/statistics.h"
#include "varlab/settings/main_window_texts.h"
#include "varlab/ui/about_box.h"
#include "varlab/ui/forms/analysis_forms.h"
#include "varlab/ui/icons/speed_button_icons.h"
#include "varlab/ui/intro_panel.h"
#include "varlab/ui/main_layout.h"
#include "varlab/ui/marker_bar.h"
#include "varlab/ui/preferences/options_menu.h"
#include "varlab/ui/preferences/preferences_dialog.h"
#include "varlab/ui/value_panel.h"

#ifndef VX_FILE_VERSION
// Builds without a file version define get an empty version string here.
#define VX_FILE_VERSION ""
#endif

namespace vx::varlab {
namespace {

// Room for the left axis labels and title, the same on both charts so that
// their plot areas line up.
constexpr int kLeftAxisRoom = 64;
// The value stored under "State" in the registry for a maximized window.
constexpr int kPlacementStateMaximized = 2;

// Menu and window captions are kept as UTF-8 text and converted here.
QString Caption(std::string_view text) { return ui::FromUtf8(text); }

}  // namespace

TMainForm::TMainForm(BeatSeriesStore& store, const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), store_(store), edition_(EditionFor(kEdition)) {
  setObjectName("MainForm");
  // BuildMenus must come before BuildToolBars, which finds the menu items by object name to attach
  // its speed buttons to them.
  BuildClientArea();
  BuildMenus();
  BuildToolBars();
  WireChartCommands();
  WireReportCommands();

  // Called before the intro panels exist, so the layout pass after it returns at once, since
  // Velikost does nothing while intro_panel_ is null.
  RestorePlacement();
  // The marker bar stays collapsed until a file with markers is open.
  marker_bar_->hide();
  Velikost();

  setWindowTitle(Caption(edition_.program_title));
  store_.SampleStep = edition_.sample_step_s;
  ReadProgramFolders();
  version_text_ = ui::FromUtf8(varlab::VersionText(VX_FILE_VERSION));
  // Recent files beyond kRecentFilesCapacity are dropped, so a list of 12 with a capacity of 9
  // keeps its first 9 entries.
  recent_files_ = registry_.ReadList(CorvantisKey(edition_.program_name), kRecentFilesListName);
  if (recent_files_.size() > kRecentFilesCapacity) recent_files_.resize(kRecentFilesCapacity);
  RebuildRecentMenu();
  QCoreApplication::setApplicationName(Caption(edition_.program_name));

  // LoadSettings sets default_format_ and the file extensions that RebuildFormatCaptions needs,
  // and settings_, which BuildOptionsMenu needs, so the order of these three calls matters.
  LoadSettings();
  RebuildFormatCaptions();
  BuildOptionsMenu();

  // Runs before the intro panels exist; it fills empty data and results folders and applies the
  // chart colours.
  Opcija();
  store_.Paging = false;
  chart1_->hide();
  chart4_->hide();
  // From here on intro_panel_ is set, so the Velikost call below does the real first layout with
  // the intro and hint panels.
  intro_panel_ = new IntroPanel(edition_, version_text_, charts_page_);
  hint_panel_ = new HintPanel(edition_, charts_page_);
  ShowIntro(true);
  chart1_->SetAxisTitles(Caption(kRriAxisTitle), Caption(kTimeAxisTitle));
  chart4_->SetAxisTitles(Caption(kPressureAxisTitle), Caption(kTimeAxisTitle));
  Velikost();

  // Comes last so that a file named on the command line loads into a fully built window.
  OpenCommandLine(arguments);
}

TMainForm::~TMainForm() = default;

void TMainForm::RestorePlacement() {
  const std::string key = CorvantisKey(edition_.program_name);
  // A missing or empty "State" is written as maximized, so a first start opens maximized.
  if (registry_.ReadString(key, "State").value_or("").empty())
    registry_.WriteString(key, "State", std::to_string(kPlacementStateMaximized));
  auto read_int = [&](const char* name) { return ParseInt(registry_.ReadString(key, name).value_or("")); };
  const auto left = read_int("Left"), top = read_int("Top"), width = read_int("Width"), height = read_int("Height");
  // All four values must parse and width and height be positive; otherwise the window takes 1024
  // by 700 at its default position.
  if (left && top && width && height && *width > 0 && *height > 0)
    setGeometry(static_cast<int>(*left), static_cast<int>(*top), static_cast<int>(*width), static_cast<int>(*height));
  else
    resize(1024, 700);
  if (read_int("State").value_or(0) == kPlacementStateMaximized) setWindowState(Qt::WindowMaximized);
}

void TMainForm::ReadProgramFolders() {
  program_dir_ = vx::ProgramFolder(registry_);
  store_.ProgramDir = PathToUtf8(program_dir_);
  product_version_ = registry_.ReadString(kCorvantisKey, "Product version").value_or("");
  // Without its registry key the ZUR program is not installed; it is never
  // looked for in the current folder.
  const std::string brs_dir = registry_.ReadString(CorvantisKey(edition_.zur_section), "ProgramDir").value_or("");
  // An empty ProgramDir value also leaves brs_dir_ empty, which sbExecBRSClick takes as the ZUR
  // program not being installed.
  brs_dir_ = brs_dir.empty() ? std::filesystem::path() : PathFromUtf8(brs_dir);
}

void TMainForm::LoadSettings() {
  settings_ = std::make_unique<VarLabSettings>(edition_);
  // The store and these members are filled from the start values, not from the live system
  // settings, so later edits to the settings reach them only through the systemStored handler.
  const SettingsStartReport report = settings_->LoadAtStart(program_dir_, &registry_);
  const SystemSettings& start = settings_->StartValues();
  store_.DataDir = start.data_dir;
  store_.ResultsDir = start.results_dir;
  default_format_ = start.default_format;
  finometer_extension_ = start.finometer_extension;
  text_extension_ = start.text_extension;
  store_.MarkersVisible = start.markers_shown;
  store_.BandMin = start.bands.min_hz;
  store_.BandMax = start.bands.max_hz;
  store_.BandEnabled = start.bands.enabled;
  // The report's notice is shown only when it has text.
  if (const std::string notice = report.Notice(); !notice.empty()) ui::ShowInformation(this, ui::FromUtf8(notice));
}

void TMainForm::BuildOptionsMenu() {
  preferences_ = new TDesktopForm(*settings_, this);
  preferences_->SetPreviewCharts(chart1_, chart4_);
  preferences_->SetResultsDirSource([this] { return store_.ResultsDir; });
  // The format captions embed the Finometer and text extensions, so stored system values rebuild
  // them.
  connect(preferences_, &TDesktopForm::systemStored, this, [this](const SystemPageValues& values) {
    store_.ResultsDir = values.results_dir;
    finometer_extension_ = values.finometer_extension;
    text_extension_ = values.text_extension;
    RebuildFormatCaptions();
  });
  // The Options menu is found by the object name given in BuildMenus; after each choice it calls
  // Opcija to apply the new appearance.
  options_menu_ = new OptionsMenu(
      menuBar()->findChild<QMenu*>("Options1"), *settings_, *preferences_, [this] { Opcija(); }, kTimeDiagramPage,
      /*with_system=*/true);
}

void TMainForm::BuildClientArea() {
  stack_ = new QStackedWidget(this);
  setCentralWidget(stack_);
  charts_page_ = new QWidget(stack_);
  charts_page_->setObjectName("ChartsPage");
  // The window filters the charts page's events so that a resize lays the page out again.
  charts_page_->installEventFilter(this);
  stack_->addWidget(charts_page_);

  marker_bar_ = new MarkerBar(charts_page_);
  connect(marker_bar_, &MarkerBar::listRequested, this, [this] { SpeedButton1Click(); });

  chart1_ = new ui::ChartWidget(charts_page_);
  chart1_->setObjectName("Chart1");
  // Series order matters: RRI is the only line on chart1_, and chart4_ holds SBP, MBP, DBP and PP
  // in that order.
  chart1_->AddFastLine("RRI", Qt::darkBlue);
  chart4_ = new ui::ChartWidget(charts_page_);
  chart4_->setObjectName("Chart4");
  chart4_->AddFastLine("SBP", Qt::red);
  chart4_->AddFastLine("MBP", Qt::darkGreen);
  chart4_->AddFastLine("DBP", Qt::blue);
  chart4_->AddFastLine("PP", Qt::darkMagenta);
  chart4_->SetLegendShown(true);
  for (auto* chart : {chart1_, chart4_}) {
    chart->SetLeftAxisRoom(kLeftAxisRoom);
    chart->setMouseTracking(true);
    // Each connection captures its chart, so one set of handlers serves both charts and learns
    // which one sent the event.
    connect(chart, &QCustomPlot::afterReplot, this, [this] { Series1AfterDrawValues(); });
    connect(chart, &QCustomPlot::mousePress, this,
            [this, chart](QMouseEvent* event) { Chart1MouseDown(chart, event); });
    connect(chart, &QCustomPlot::mouseMove, this, [this, chart](QMouseEvent* event) { Chart1MouseMove(chart, event); });
    connect(chart, &ui::ChartWidget::mouseLeft, this, [this] { ChartsMouseLeft(); });
    connect(chart, &QCustomPlot::mouseWheel, this, [this, chart](QWheelEvent* event) { ChartWheel(chart, event); });
  }

  value_panel_ = new ValuePanel(charts_page_);
  value_panel_->hide();
}

QAction* TMainForm::AddCommand(QMenu* menu, const QString& caption, const QString& name) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  return action;
}

QAction* TMainForm::AddPendingCommand(QMenu* menu, const QString& caption, const QString& name) {
  QAction* action = AddCommand(menu, caption, name);
  // The item starts disabled; other code must enable it before it can be used.
  action->setEnabled(false);
  return action;
}

void TMainForm::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("File1");
  QAction* open = AddCommand(file, "&Open...", "Open1");
  connect(open, &QAction::triggered, this, [this] { FileOpen(); });
  QAction* save_as = AddCommand(file, "&Save As...", "SaveAs1");
  connect(save_as, &QAction::triggered, this, [this] { FileSaveAs(); });
  // data_commands_ gathers the commands that wait for a loaded recording; NerediVidneUkaze enables
  // them all.
  data_commands_.push_back(save_as);
  file->addSeparator();
  for (const auto& [caption, name] : {std::pair{"Save RRI as BMP File", "SaveRRIasBMP1"},
                                      {"Save BP as BMP File", "SaveBPasBMP1"},
                                      {"Copy RRI to Clipboard", "CopyRRItoClipboard1"},
                                      {"Copy BP to Clipboard", "CopyBPtoClipboard1"}})
    AddPendingCommand(file, caption, name);
  file->addSeparator();
  patient_record_ = AddCommand(file, "Patient Record", "PatientRecord1");
  connect(patient_record_, &QAction::triggered, this, [this] { sbPatientClick(); });
  patient_record_->setVisible(edition_.patient_record_shown);
  data_commands_.push_back(patient_record_);
  file->addSeparator();
  AddPendingCommand(file, "&Print", "Print1");
  AddPendingCommand(file, "Print Pre&view", "PrintPreview1");
  AddPendingCommand(file, "Save Report as P&DF...", "SaveReportAsPdf1");
  AddPendingCommand(file, "P&rinter Setup...", "PrinterSetup1");
  file->addSeparator();
  QMenu* formats = file->addMenu("Default Input Format");
  formats->setObjectName("DefaultInputFormat1");
  format_group_ = new QActionGroup(this);
  // One checkable item per input format, named InputFormat1, InputFormat2 and so on from
  // kFirstInputFormat; captions are set later by RebuildFormatCaptions.
  for (int format = kFirstInputFormat; format <= kLastInputFormat; ++format) {
    QAction* item = AddCommand(formats, QString(), QString("InputFormat%1").arg(format));
    item->setCheckable(true);
    format_group_->addAction(item);
    // Choosing a format stores it as the default and then opens the file dialog at once.
    connect(item, &QAction::triggered, this, [this, format] {
      SetDefaultFormat(format);
      FileOpen();
    });
    format_items_.push_back(item);
  }
  file->addSeparator();
  QAction* exit = AddCommand(file, "E&xit", "Exit1");
  connect(exit, &QAction::triggered, this, [this] { ExitClick(); });

  QMenu* graph = menuBar()->addMenu("&Graph");
  for (const auto& [caption, name] : {std::pair{"Set Zoom", "SetZoom1"},
                                      {"&Zoom", "Zoom1"},
                                      {"&Unzoom", "Unzoom1"},
                                      {"Show Time Segments", "ShowTimeSegments1"},
                                      {"Set Time Segments", "TimeSegments1"},
                                      {"Show Event Markers", "ShowEventMarkers1"},
                                      {"&Y Axis Scale", "Yscale1"},
                                      {"Grid", "Grid1"}})
    AddPendingCommand(graph, caption, name);
  // The pending command added above is looked up again by name so that it can be made checkable
  // and handed to its speed button.
  show_markers_ = graph->findChild<QAction*>("ShowEventMarkers1");
  show_markers_->setCheckable(true);

  QMenu* paging = menuBar()->addMenu("&Paging");
  for (const auto& [caption, name] : {std::pair{"On", "Activate1"},
                                      {"Off", "Deactivate1"},
                                      {"First", "First1"},
                                      {"Previous", "Previous1"},
                                      {"Next", "Next1"},
                                      {"Last", "Last1"}})
    AddPendingCommand(paging, caption, name);

  // Commands that need data wait for the first load.
  for (QAction* command : data_commands_) command->setEnabled(false);

  QMenu* analyse = menuBar()->addMenu("A&nalyse");
  for (const auto& [caption, name] : {std::pair{"&Statistics", "Statistics1"},
                                      {"Se&gmented Statistics", "SegmentedStatistics1"},
                                      {"&Trend", "Trend1"},
                                      {"&Histogram", "Histogram1"},
                                      {"&Poincare Plot", "PoincarePlot1"},
                                      {"Auto&regressive Spectrum", "AutoregressiveSpectrum1"},
                                      {"&FFT Spectrum", "FFTSpectrum1"}}) {
    QAction* item = AddPendingCommand(analyse, caption, name);
    item->setCheckable(true);
    // The kind is the item's position before it is appended, so the list order fixes the
    // AnalysisKind numbering: Statistics is 0, Segmented Statistics 1, Trend 2, Histogram 3.
    const auto kind = static_cast<AnalysisKind>(analysis_items_.size());
    item->setToolTip(AnalysisHintWithState(kind));
    connect(item, &QAction::triggered, this, [this, item, kind] {
      // A checkable item checks itself when triggered, so a refused or failed opening unchecks it
      // again.
      if (!OpenAnalysis(kind)) item->setChecked(false);
    });
    // Offered analyses wait for data; Segmented Statistics also for its
    // segments (UpdateNavigationCommands). The others stay disabled.
    if (AnalysisOffered(kind) && kind != AnalysisKind::kSegmentedStatistics) data_commands_.push_back(item);
    analysis_items_.push_back(item);
  }
  analyse->setToolTipsVisible(true);

  QMenu* options = menuBar()->addMenu("&Options");
  options->setObjectName("Options1");
  for (const auto& [caption, name] : {std::pair{"&Standard", "Standard1"},
                                      {"&Presentation", "Presentation1"},
                                      {"&Custom", "Custom1"},
                                      {"Preferences", "Preferences1"},
                                      {"&System", "System1"}})
    AddPendingCommand(options, caption, name);
  options->addSeparator();
  AddPendingCommand(options, "RRI Chart Editor", "RRIChartEditor1");
  AddPendingCommand(options, "BP Chart Editor", "BPChartEditor1");

  recent_menu_ = menuBar()->addMenu("&Recent Files");
  recent_menu_->setObjectName("HistoryList1");

  QMenu* help = menuBar()->addMenu("&Help");
  QAction* contents = AddCommand(help, "Help Contents", "HelpContents1");
  connect(contents, &QAction::triggered, this, [this] { HelpContentsClick(); });
  QAction* about = AddCommand(help, "About", "About1");
  connect(about, &QAction::triggered, this, [this] { AboutClick(); });
}

QAction* TMainForm::AddSpeedButton(QToolBar* bar, const QString& caption, const QString& name, const QString& hint,
                                   QAction* menu_item) {
  QAction* button = bar->addAction(caption);
  button->setObjectName(name);
  button->setToolTip(hint);
  // Without a menu item the button is a plain action that the caller connects itself.
  if (!menu_item) return button;
  // A speed button shares its menu item's handler and follows its state.
  button->setCheckable(menu_item->isCheckable());
  // Triggering the menu item runs its handler; for a checkable item it also toggles its check,
  // which the changed signal then copies back to the button.
  connect(button, &QAction::triggered, menu_item, &QAction::trigger);
  auto follow = [menu_item, button] {
    button->setEnabled(menu_item->isEnabled());
    button->setVisible(menu_item->isVisible());
    button->setChecked(menu_item->isChecked());
  };
  connect(menu_item, &QAction::changed, button, follow);
  // Copies the menu item's current state once, since changed fires only on later changes.
  follow();
  return button;
}

void TMainForm::BuildToolBars() {
  tool_bar_ = addToolBar("Commands");
  tool_bar_->setObjectName("ToolBar");
  tool_bar_->setMovable(false);
  // Looks actions up by object name anywhere under the window, including inside the menus.
  auto item = [this](const char* name) { return findChild<QAction*>(name); };
  AddSpeedButton(tool_bar_, "Open", "SbOpen", "Open", item("Open1"));
  AddSpeedButton(tool_bar_, "Save As", "SbSaveAs", "Save As", item("SaveAs1"));
  AddSpeedButton(tool_bar_, "Exit", "SbExit", "Exit", item("Exit1"));
  tool_bar_->addSeparator();
  AddSpeedButton(tool_bar_, "Print", "SbPrint", "Print", item("Print1"));
  AddSpeedButton(tool_bar_, "Unzoom", "SbUnzoom", "Unzoom", item("Unzoom1"));
  AddSpeedButton(tool_bar_, "Zoom", "SbZoom", "Zoom", item("Zoom1"));
  // The Paging button follows the On command, so it is enabled exactly when that command is.
  AddSpeedButton(tool_bar_, "Paging", "sbPaging", "Paging", item("Activate1"));
  AddSpeedButton(tool_bar_, "Segments", "sbShowSeg", "Show Time Segments", item("ShowTimeSegments1"));
  AddSpeedButton(tool_bar_, "Y Scale", "sbYScale", "Y Axis Scale", item("Yscale1"));
  AddSpeedButton(tool_bar_, "Tseg", "sbTseg", "Set Time Segments", item("TimeSegments1"));
  AddSpeedButton(tool_bar_, "Preview", "sbPreview", "Print Preview", item("PrintPreview1"));
  QAction* zur = AddSpeedButton(tool_bar_, "ZUR", "sbExecBRS", "Start the ZUR program", nullptr);
  connect(zur, &QAction::triggered, this, [this] { sbExecBRSClick(); });
  AddSpeedButton(tool_bar_, "Markers", "sbShowMar", "Show Event Markers", show_markers_);
  AddSpeedButton(tool_bar_, "Patient", "sbPatient", "Patient Record", patient_record_);
  AddSpeedButton(tool_bar_, "Set Zoom", "sbEdZoom", "Set Zoom", item("SetZoom1"));

  addToolBarBreak();
  speed_bar_ = addToolBar("SpeedBar");
  speed_bar_->setObjectName("SpeedBar");
  speed_bar_->setMovable(false);
  AddSpeedButton(speed_bar_, "|<", "sbFirst", "First", item("First1"));
  AddSpeedButton(speed_bar_, "<", "sbPrevious", "Previous", item("Previous1"));
  AddSpeedButton(speed_bar_, ">", "sbNext", "Next", item("Next1"));
  AddSpeedButton(speed_bar_, ">|", "sbLast", "Last", item("Last1"));
  speed_bar_->addSeparator();
  QAction* dare = AddSpeedButton(speed_bar_, "DARE", "sbDare", "DARE Screen", nullptr);
  connect(dare, &QAction::triggered, this, [this] { Timedomainplot1Click(); });
  const std::pair<const char*, const char*> analyses[] = {
      {"Stat", "Statistics"},   {"Segm", "Segmented"}, {"Hist", "Histogram"}, {"Poinc", "Poincare"},
      {"AR", "Autoregressive"}, {"FFT", "FFT"},        {"Trend", "Trend"}};
  const char* items[] = {"Statistics1",   "SegmentedStatistics1",    "Histogram1",
                         "PoincarePlot1", "AutoregressiveSpectrum1", "FFTSpectrum1",
                         "Trend1"};
  // The speed bar lists the analyses in another order than the menu, so each kind is found from
  // the menu item's position in analysis_items_; for example "Trend1" at i 6 gives kind 2.
  for (size_t i = 0; i < std::size(analyses); ++i) {
    QAction* menu_item = item(items[i]);
    const auto kind = static_cast<AnalysisKind>(std::find(analysis_items_.begin(), analysis_items_.end(), menu_item) -
                                                analysis_items_.begin());
    AddSpeedButton(speed_bar_, analyses[i].first, QString("sb") + analyses[i].second, AnalysisHintWithState(kind),
                   menu_item);
  }
  ShowSpeedButtonIcons(tool_bar_);
  ShowSpeedButtonIcons(speed_bar_);
  // The second row of buttons stays hidden until Timedomainplot1Click shows charts with data.
  speed_bar_->hide();
}

void TMainForm::RebuildFormatCaptions() {
  const auto captions = DefaultFormatCaptions(finometer_extension_, text_extension_);
  // The captions are expected in the same order as format_items_, one per input format.
  for (size_t i = 0; i < format_items_.size(); ++i) format_items_[i]->setText(ui::FromUtf8(captions[i]));
  // The action group is exclusive, so checking the default's item unchecks the others; default
  // format 3 with a first format of 1 checks the third item.
  format_items_[static_cast<size_t>(default_format_ - kFirstInputFormat)]->setChecked(true);
}

void TMainForm::SetDefaultFormat(int format) {
  // Out-of-range formats are ignored, leaving the default and the stored setting as they were.
  if (format < kFirstInputFormat || format > kLastInputFormat) return;
  default_format_ = format;
  // The choice is written to the system settings as well, so it outlasts the session.
  Settings().SetDefaultFormat(format);
  format_items_[static_cast<size_t>(format - kFirstInputFormat)]->setChecked(true);
}

void TMainForm::Opcija() {
  if (options_menu_) options_menu_->Sync();
  // The appearance sets arrive with the settings files; until they are read
  // the charts keep the colours they were built with.
  const std::string samples = PathToUtf8(program_dir_ / "BRHsamples");
  // With no data folder set, it falls back to the BRHsamples folder under the program folder, for
  // example C:/Prog/BRHsamples; the results folder falls back the same way.
  if (store_.DataDir.empty()) store_.DataDir = samples;
  if (store_.ResultsDir.empty()) store_.ResultsDir = samples;
  ApplyChartAppearance();
}

void TMainForm::ShowIntro(bool shown) {
  intro_panel_->setVisible(shown);
  hint_panel_->setVisible(shown);
  if (shown) {
    // Raising keeps the panels above the charts, which share the same parent.
    intro_panel_->raise();
    hint_panel_->raise();
  }
  Velikost();
}

void TMainForm::Velikost() {
  if (!intro_panel_) return;
  MainLayoutInput input;
  input.area = charts_page_->size();
  input.value_panel_width = ValuePanel::kPanelWidth;
  // isHidden reflects an explicit hide, so this works before the window is first shown; the bar
  // takes room only while it and the RRI chart are both not hidden.
  input.marker_bar_shown = !marker_bar_->isHidden() && !chart1_->isHidden();
  input.intro_panel = intro_panel_->sizeHint();
  input.hint_panel = hint_panel_->sizeHint();
  // All geometry comes from ComputeMainLayout; this method only applies it to the six child
  // widgets.
  const MainLayout layout = ComputeMainLayout(input);
  marker_bar_->setGeometry(layout.marker_bar);
  chart1_->setGeometry(layout.rri_chart);
  chart4_->setGeometry(layout.pressure_chart);
  value_panel_->setGeometry(layout.value_panel);
  intro_panel_->setGeometry(layout.intro_panel);
  hint_panel_->setGeometry(layout.hint_panel);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // A double click on the paging button is consumed here and goes no further.
  if (paging_button_ && PagingButtonDoubleClicked(watched, event)) return true;
  if (watched == charts_page_ && event->type() == QEvent::Resize) Velikost();
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::NerediVidneUkaze() {
  for (QAction* command : data_commands_) command->setEnabled(true);
}

void TMainForm::Timedomainplot1Click() {
  // The busy cursor lasts until the method returns.
  ui::BusyCursor busy;
  // The marker bar shows only when markers are to be shown and the recording has them.
  marker_bar_->setVisible(store_.MarkersVisible && store_.EmaExists);
  Opcija();
  CloseWindow1Click();
  stack_->setCurrentWidget(charts_page_);
  // Without data both charts, the speed bar and the value panel stay hidden, leaving the intro
  // panels in view.
  const bool has_data = store_.HasData();
  chart1_->setVisible(has_data);
  chart4_->setVisible(has_data);
  if (has_data) setWindowTitle(ui::FromUtf8(MainCaption(edition_, store_.DataFileTitle)));
  speed_bar_->setEnabled(true);
  speed_bar_->setVisible(has_data);
  value_panel_->setVisible(has_data);
  // No analysis form is open any more, so no Analyse item stays checked.
  for (QAction* item : analysis_items_) item->setChecked(false);
  // The main menus and tool bar come back in place of the form's own.
  menuBar()->show();
  tool_bar_->show();
  Velikost();
}

bool TMainForm::OpenAnalysisForm(AnalysisKind kind, int segment_count, const AnalysisFormFactory& create) {
  // A refusal carries its text and whether it is a warning; nothing in the client area changes
  // then.
  if (const auto refusal = CheckAnalysisOpening(kind, store_.ViewFirstSample, store_.ViewLastSample, segment_count)) {
    ui::ShowMessage(this, refusal->warning ? ui::MessageKind::kWarning : ui::MessageKind::kInformation,
                    ui::FromUtf8(refusal->text));
    return false;
  }
  marker_bar_->hide();
  // Any earlier form is released first, so only one analysis form stands on the stack at a time.
  CloseWindow1Click();
  QWidget* form = create(stack_);
  stack_->addWidget(form);
  stack_->setCurrentWidget(form);
  speed_bar_->setEnabled(false);
  speed_bar_->hide();
  value_panel_->hide();
  // The form brings its own menus and speed bar.
  menuBar()->hide();
  tool_bar_->hide();
  // The title becomes the program title followed by the form's own title, for example "VarLab -
  // Statistics".
  setWindowTitle(Caption(edition_.program_title) + " - " + form->windowTitle());
  for (QAction* item : analysis_items_) item->setChecked(false);
  // Exactly one Analyse item ends up checked, the one whose position equals the kind.
  analysis_items_.at(static_cast<size_t>(kind))->setChecked(true);
  return true;
}

bool TMainForm::OpenAnalysis(AnalysisKind kind) {
  const AnalysisFormCreator create = AnalysisFormFor(kind);
  // Kinds without a form in the catalogue, and a store without data, are refused without a
  // message.
  if (!create || !store_.HasData()) return false;
  const int segments = CountTimeSegments(store_.ViewTmin, store_.ViewTmax, store_.Tseg);
  // The lambda is called inside OpenAnalysisForm while create is still in scope, so capturing it
  // by reference holds.
  return OpenAnalysisForm(kind, segments, [this, &create](QWidget* parent) { return create(*this, parent); });
}

void TMainForm::RepaintMainCharts() { chart1_->replot(); }

std::pair<double, double> TMainForm::MainYScale(bool bp) {
  // The axis as drawn: fixed limits or the automatic scale alike.
  const QCPRange range = (bp ? chart4_ : chart1_)->yAxis->range();
  return {range.lower, range.upper};
}

// One analysis form at a time: it hands the client area back to the charts or
// to the next form. Released later, since the form may be the caller.
void TMainForm::CloseWindow1Click() {
  // Walks backwards because removeWidget shifts the later pages down one index.
  for (int i = stack_->count() - 1; i >= 0; --i) {
    QWidget* page = stack_->widget(i);
    if (page == charts_page_) continue;
    stack_->removeWidget(page);
    page->deleteLater();
  }
}

void TMainForm::sbExecBRSClick() {
  const auto program =
      brs_dir_.empty() ? std::nullopt : ui::FindProgramFile(brs_dir_ / PathFromUtf8(edition_.zur_program));
  if (!program) {
    ui::ShowInformation(this, ui::FromUtf8(ZurNotInstalledMessage(edition_)));
    return;
  }
  // The ZUR program is started on its own, with the open data file's name as its one argument; a
  // start that fails shows the program's path.
  if (!ui::StartProgramDetached(*program, ui::FromUtf8(store_.DataFileName)))
    ui::ShowError(this, ui::FromUtf8(ProgramNotStartedMessage(PathToUtf8(*program))));
}

void TMainForm::HelpContentsClick() {
  // Help is looked for in the program folder and started with no argument.
  const auto program = ui::FindProgramFile(program_dir_ / PathFromUtf8(edition_.help_program));
  if (!program) {
    ui::ShowInformation(this, ui::FromUtf8(HelpNotInstalledMessage(edition_)));
    return;
  }
  if (!ui::StartProgramDetached(*program, QString()))
    ui::ShowError(this, ui::FromUtf8(ProgramNotStartedMessage(PathToUtf8(*program))));
}

void TMainForm::AboutClick() {
  AboutBox about(edition_, version_text_, this);
  about.exec();
}

void TMainForm::ExitClick() {
  // Closing only after a yes runs closeEvent, which saves through FormClose.
  if (ui::AskYesNo(this, ui::MessageKind::kInformation, ui::FromUtf8(kExitQuestion))) close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // The close is always accepted; FormClose does the closing work first.
  FormClose();
  event->accept();
}

}  // namespace vx::varlab
