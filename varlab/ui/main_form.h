#pragma once
// The analysis program's main window: the command set, the intro panels while
// no file is open, the RRI and pressure charts of the open recording, and the
// start-up and closing sequences that tie the settings file and the registry
// to them. The window reads and fills the one beat series store it is given;
// every computation lives in the core libraries.
#include <QMainWindow>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/registry.h"
#include "common/ui/report_output.h"
#include "common/ui/report_page.h"
#include "varlab/io/brh_loader.h"
#include "varlab/io/rejected_file_message.h"
#include "varlab/settings/analysis_opening.h"
#include "varlab/settings/edition.h"
#include "varlab/settings/settings_store.h"
#include "varlab/settings/varlab_settings.h"
#include "varlab/store/beat_series_store.h"
#include "varlab/store/chart_readouts.h"
#include "varlab/ui/forms/analysis_host.h"
#include "varlab/ui/main_chart_appearance.h"
#include "varlab/ui/y_axis_scale_dialog.h"

class QAction;
class QMouseEvent;
class QWheelEvent;
class QPrinter;
class QActionGroup;
class QLabel;
class QMenu;
class QProgressBar;
class QStackedWidget;
class QToolBar;

namespace vx::ui {
class ChartWidget;
}

namespace vx::varlab {

class EventMarkerListDialog;
class ExForm;
class HintPanel;
class IntroPanel;
class MarkerBar;
class OptionsMenu;
class TDesktopForm;
class PatientRecordDialog;
class SetZoomDialog;
class TimeSegmentDialog;
class ValuePanel;

class TMainForm : public QMainWindow, public AnalysisHost {
  Q_OBJECT

 public:
  // Runs the start-up sequence; `arguments` are the command-line arguments
  // after the program name (a file named there is loaded).
  TMainForm(BeatSeriesStore& store, const QStringList& arguments, QWidget* parent = nullptr);
  ~TMainForm() override;

  // The dialogs that the program entry creates once.
  void SetInformationDialog(ExForm* dialog) { information_dialog_ = dialog; }
  void SetPatientRecordDialog(PatientRecordDialog* dialog) { patient_record_dialog_ = dialog; }

  BeatSeriesStore& Store() override { return store_; }
  // The system settings file and, with the appearance sets and the common
  // settings, all five settings files.
  SettingsStore& Settings() { return settings_->System(); }
  VarLabSettings& AllSettings() { return *settings_; }
  TDesktopForm* Preferences() const { return preferences_; }
  const EditionRow& Edition() const override { return edition_; }
  ui::ChartWidget* Chart1() const { return chart1_; }
  ui::ChartWidget* Chart4() const { return chart4_; }
  QString VersionText() const override { return version_text_; }
  int DefaultFormat() const { return default_format_; }

  // Commands.
  void FileOpen() override;
  // The open sequence after the dialog: true when it is finished, false when
  // the open dialog should come again (refused file).
  bool OpenChosenFile(const QString& path, int format);
  // Loads a BRH file into the store; a file the loader refuses shows its
  // message and leaves the open recording as it was. True when loaded.
  bool FileNalozi(const LoadRequest& request);
  // A beat list of another system (Default Input Format 2..6): its dialog,
  // the conversion into a BRH file and the load of that file. False when
  // the open dialog should come again.
  bool ImportAndLoad(const std::filesystem::path& file, int default_format);
  void FileSaveAs();
  void SaveWindowAs(const QString& target);
  void ExMessage(const std::string& description, const std::string& example_file, const std::string& extra_line,
                 bool note_file);
  void SetDefaultFormat(int format);
  void OpenRecentFile(const QString& path);
  void sbPatientClick();
  void sbExecBRSClick();
  void HelpContentsClick();
  void AboutClick() override;
  void ExitClick() override;

  // Opens an analysis form in the client area when the shown range allows it
  // (`segment_count` only matters for Segmented Statistics); the charts give way
  // until Timedomainplot1Click. False when refused.
  using AnalysisFormFactory = std::function<QWidget*(QWidget* parent)>;
  bool OpenAnalysisForm(AnalysisKind kind, int segment_count, const AnalysisFormFactory& create);
  // The analysis forms' view of the main window.
  VarLabSettings& AppSettings() override { return *settings_; }
  TDesktopForm& PreferencesDialog() override { return *preferences_; }
  std::filesystem::path ProgramFolder() const override { return program_dir_; }
  QPrinter& ReportPrinter() override { return Printer(); }
  void RepaintMainCharts() override;
  std::pair<double, double> MainYScale(bool bp) override;
  // Statistics1Click and its sisters: the form of `kind` from the catalogue
  // of analysis forms; false when the kind is not offered or refused.
  bool OpenAnalysis(AnalysisKind kind) override;
  // Releases the open analysis form (later, since it may be the caller).
  void CloseWindow1Click();
  // Return from an analysis form to the charts.
  void Timedomainplot1Click() override;
  // Enables the commands that need data.
  void NerediVidneUkaze();
  // Lays the client area out.
  void Velikost();
  // Applies the appearance in force to the main window.
  void Opcija();

  // Display and navigation of the charts.
  void Zoom1Click();
  void Unzoom1Click();
  void sbEdZoomClick();
  void Activate1Click();
  void First1Click();
  void Previous1Click();
  void Next1Click();
  void Last1Click();
  void TimeSegments1Click();
  void ShowTimeSegments1Click();
  void sbShowMarClick();
  void SpeedButton1Click();
  void Yscale1Click();
  void Grid1Click();
  void Chart1MouseDown(ui::ChartWidget* chart, QMouseEvent* event);
  void Chart1MouseMove(ui::ChartWidget* chart, QMouseEvent* event);
  void ChartsMouseLeft();
  // The horizontal line of the cursor cross (off after every appearance change).
  void SetCrossHair(bool shown);
  int Page() const { return page_; }
  int PageCount() const;
  bool SegmentsShown() const { return segments_shown_; }
  const MainViewState& ViewSettings() const { return view_; }
  const CommonSettings& MainCommonSettings() const { return settings_->Common(); }
  ValuePanel* Values() const { return value_panel_; }
  MarkerBar* EventMarkerBar() const { return marker_bar_; }

  // Report and export.
  ui::ReportPage TimeDiagramReport();
  void Print1Click();
  void PrintPreview1Click();
  void PrinterSetup1Click();
  void SaveReportAsPdfClick();
  bool SaveReportAsPdf(const QString& path);
  void SaveChartAsBmp(ui::ChartWidget* chart);
  void CopyChartToClipboard(ui::ChartWidget* chart);
  bool PreviewBusy() const { return preview_.Busy(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Start-up.
  void RestorePlacement();
  void ReadProgramFolders();
  void LoadSettings();
  // Where the BRH file converted from `file` goes; empty when the user cancels.
  std::filesystem::path ImportTargetFor(const std::filesystem::path& file);
  void BuildOptionsMenu();
  void BuildClientArea();
  void BuildMenus();
  void BuildToolBars();
  QAction* AddCommand(QMenu* menu, const QString& caption, const QString& name);
  QAction* AddPendingCommand(QMenu* menu, const QString& caption, const QString& name);
  QAction* AddSpeedButton(QToolBar* bar, const QString& caption, const QString& name, const QString& hint,
                          QAction* menu_item);
  void RebuildFormatCaptions();
  void OpenCommandLine(const QStringList& arguments);
  LoadRequest RequestFor(const std::filesystem::path& data_file, bool ema_through_jecd) const;

  // Display.
  void ShowIntro(bool shown);
  void DrawCharts();
  void Series1AfterDrawValues();
  void RebuildRecentMenu();
  void WireChartCommands();
  void WireReportCommands();
  void ApplyChartAppearance();
  void ApplyYAxes(int pressure_label_divisor);
  // Shows the store's shown range on both charts with their lines and redraws them.
  void ShowView();
  // The pressure chart without pressure: series and legend hidden, a notice.
  void ShowPressurePresence();
  // Notices on the charts whose fixed scale cuts off values of the shown range.
  void ShowScaleNotices();
  // The wheel zooms the time axis around the mouse; out to the whole record is Unzoom.
  void ChartWheel(ui::ChartWidget* chart, QWheelEvent* event);
  void ClearMouseMarkers();
  void ChangePage(int page);
  void UpdateNavigationCommands();
  void LayOutMarkerBar();
  // Writes the view state back into the common settings, so that it lasts.
  void KeepViewState();
  bool PagingButtonDoubleClicked(QObject* watched, QEvent* event);
  QPrinter& Printer();

  // Closing.
  void FormClose();
  void SaveSettingsByPolicy();
  void SavePlacement();

  BeatSeriesStore& store_;
  const EditionRow& edition_;
  Registry registry_;
  std::unique_ptr<VarLabSettings> settings_;
  TDesktopForm* preferences_ = nullptr;
  OptionsMenu* options_menu_ = nullptr;
  std::filesystem::path program_dir_;
  std::filesystem::path brs_dir_;  // folder of the ZUR program; empty when not installed
  std::string product_version_;
  QString version_text_;
  int default_format_ = kFirstInputFormat;
  std::string finometer_extension_ = "TXT";
  std::string text_extension_ = "TXT";
  std::vector<std::string> recent_files_;
  bool closed_ = false;

  // Client area: the charts page of the central stack.
  QStackedWidget* stack_ = nullptr;
  QWidget* charts_page_ = nullptr;
  MarkerBar* marker_bar_ = nullptr;
  ui::ChartWidget* chart1_ = nullptr;
  ui::ChartWidget* chart4_ = nullptr;
  ValuePanel* value_panel_ = nullptr;
  IntroPanel* intro_panel_ = nullptr;
  HintPanel* hint_panel_ = nullptr;
  QToolBar* tool_bar_ = nullptr;
  QToolBar* speed_bar_ = nullptr;
  QProgressBar* progress_ = nullptr;

  // Commands.
  QMenu* recent_menu_ = nullptr;
  QActionGroup* format_group_ = nullptr;
  std::vector<QAction*> format_items_;
  std::vector<QAction*> data_commands_;
  std::vector<QAction*> analysis_items_;
  QAction* show_markers_ = nullptr;
  QAction* patient_record_ = nullptr;

  ExForm* information_dialog_ = nullptr;
  PatientRecordDialog* patient_record_dialog_ = nullptr;

  // Display state of the charts.
  MainViewState view_;  // read from the common settings by Opcija, written back on every change
  MainChartAppearance appearance_ = MainChartAppearanceInForce();
  bool segments_shown_ = false;
  bool pressure_recorded_ = true;
  int page_ = 1;
  int32_t points_per_page_ = 0;  // 0 while paging is off
  struct MouseMarker {
    ChartReadout readout;
    bool line = false;  // a line is drawn
  };
  MouseMarker mouse_markers_[2];
  bool cursor_shown_ = false;
  QAction* segmented_item_ = nullptr;
  QAction* paging_button_ = nullptr;

  SetZoomDialog* zoom_dialog_ = nullptr;
  TimeSegmentDialog* tseg_dialog_ = nullptr;
  YAxisScaleDialog* y_scale_dialog_ = nullptr;
  EventMarkerListDialog* marker_list_dialog_ = nullptr;

  std::unique_ptr<QPrinter> printer_;
  ui::ReportPreview preview_;
};

}  // namespace vx::varlab
