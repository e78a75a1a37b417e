#pragma once
// The frame every analysis form shares: a page of the main window's client
// area with its own menus and speed bar. It runs the jump buttons (guard,
// beep and message, then the main window's opener), the return to the charts
// ("DARE Screen", Close, Open, Exit), the BP channel buttons and the run-wide
// BPChannel, the appearance sets and Preferences on the form's own page, the
// chart pictures and the chart properties, printing through the report engine
// (A4 or Letter by the report format), Save Report as PDF, and Help.
//
// A form class adds its analysis: it fills Client(), and overrides the hooks
// (ApplyAppearance, BuildReport, SaveResults, the charts, ChannelChanged).
// The form computes once, when it is created; its commands only redraw.
#include <QWidget>
#include <optional>

#include "common/ui/report_page.h"
#include "varlab/settings/analysis_opening.h"
#include "varlab/ui/forms/jump_speed_bar.h"

class QAction;
class QMenu;
class QMenuBar;

namespace vx::ui {
class ChartWidget;
}

namespace vx::varlab {

class AnalysisHost;
class OptionsMenu;
class SettingsRow;

struct AnalysisFormOptions {
  AnalysisKind kind = AnalysisKind::kStatistics;
  QString caption;
  int prefs_page = 0;
  ChannelButtons channels = ChannelButtons::kNone;
  bool results_file = true;    // Save As
  bool chart_commands = true;  // bitmap, clipboard and chart properties of the two charts
};

class AnalysisForm : public QWidget {
  Q_OBJECT

 public:
  AnalysisForm(AnalysisHost& host, const AnalysisFormOptions& options, QWidget* parent = nullptr);
  ~AnalysisForm() override;

  AnalysisKind Kind() const { return options_.kind; }
  QMenuBar* MenuBar() const { return menu_bar_; }
  JumpSpeedBar* SpeedBar() const { return speed_bar_; }
  QWidget* Client() const { return client_; }
  AnalysisHost& Host() const { return host_; }

  // Commands of the frame.
  void sbTDClick();  // "DARE Screen" and Close
  void SbOpenClick();
  void SbExitClick();
  // A jump button: the guard first, then the main window's opener. False when refused.
  bool JumpTo(AnalysisKind kind);
  void SetBPChannel(int channel);
  // Applies the set in force: the menu check marks and Preferences, then the form's entries.
  void Opcija();
  void PrintForm1Click();
  void PrintPreview1Click();
  void SaveReportAsPdfClick();
  bool SaveReportAsPdf(const QString& path);
  void PrinterSetup1Click();
  void SaveChartAsBmp(ui::ChartWidget* chart);
  void CopyChartToClipboard(ui::ChartWidget* chart);
  void EditChart(ui::ChartWidget* chart);
  void HelpContentsClick();
  // Movable results tables, in the client area: "Reset Results Position"
  // (centred near the top), "Reset Table Position" of the two spectra tables
  // (right edge), and the home of a results table (bottom right) that every
  // layout restores.
  void ResetResultsPosition(QWidget* table);
  void ResetTablePositions(QWidget* first, QWidget* second);
  void PlaceResultsHome(QWidget* table);

  // The report of the form on the paper of the report format setting.
  ui::ReportPage Report();
  ui::PaperSize ReportPaper() const;
  bool PreviewBusy() const;

 protected:
  // The hooks of a form class.
  virtual void ApplyAppearance(const SettingsRow& scheme) = 0;
  virtual ui::ReportPage BuildReport() = 0;
  virtual void SaveResults() {}
  virtual void ChannelChanged() {}
  virtual ui::ChartWidget* UpperChart() const { return nullptr; }
  virtual ui::ChartWidget* LowerChart() const { return nullptr; }
  // Lays the form out on resize (Velikost); none by default.
  virtual void Velikost() {}

  // A menu of the form's own, placed before "&Options" (e.g. "&Show").
  QMenu* AddMenu(const QString& title, const QString& name);
  void RepaintCharts();
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildMenus();
  QAction* AddCommand(QMenu* menu, const QString& caption, const QString& name);

  AnalysisHost& host_;
  AnalysisFormOptions options_;
  QMenuBar* menu_bar_ = nullptr;
  QMenu* options_menu_ = nullptr;
  JumpSpeedBar* speed_bar_ = nullptr;
  QWidget* client_ = nullptr;
  OptionsMenu* scheme_commands_ = nullptr;
};

}  // namespace vx::varlab
