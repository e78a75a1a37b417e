#pragma once
// Pieces the time-domain forms (Segmented Statistics, Histogram, Trend) share:
// the numbers panels beside the charts, display flags bound to a "&Show" menu
// item and a speed button at once, the resampled "Source" line, the time
// segment bars and the scheme colours.
#include <QFrame>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "common/ui/chart_widget.h"
#include "common/ui/report_page.h"
#include "varlab/settings/settings_row.h"
#include "varlab/settings/win_color.h"
#include "varlab/store/beat_series_store.h"
#include "varlab/ui/forms/results_file.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace vx::varlab {

class AnalysisForm;
class CommonSettings;
class VarLabSettings;

QColor FormSchemeColor(const SettingsRow& scheme, int entry, Rgb fallback);

// The decimals of the "Extended" parameters (common entry 7, shared with Statistics).
int FormDecExtended(const CommonSettings& common);
// The run's BPChannel as a series index: 1 SBP .. 4 PP.
int FormChannelSeries(const VarLabSettings& settings);

// A chart of a form: left axis room that lines up the two charts, a small
// legend in the top right corner, mouse tracking for the read-outs.
ui::ChartWidget* NewFormChart(QWidget* parent, const QString& name);
// Series for picking: the points the mouse is measured against (no line, not
// in the legend), and the circle of radius 20 pixels around the nearest one.
QCPGraph* AddPickPoints(ui::ChartWidget* chart);
QCPGraph* AddNearestCircle(ui::ChartWidget* chart);
// The pixel position of pick point n on its chart (0, 0 when there is none).
QPointF PickPointPixel(const ui::ChartWidget* chart, const QCPGraph* points, int n);
// The pick point nearest to the mouse at pixel (x, y), or -1.
int NearestPickPoint(const ui::ChartWidget* chart, const QCPGraph* points, double x, double y);

// Chart colours from a form's scheme entries: plot back, panel, grid, axis, title.
ui::ChartColors SchemeChartColors(const SettingsRow& scheme, int plot_back, int panel, int grid, int axis, int title);

// The layout of the forms with numbers panels (Velikost): both charts between
// a panel on the left and, on the right, a panel above an optional second one
// (nullptr: the right panel takes the whole height).
void LayOutPanelledForm(QWidget* client, ui::ChartWidget* upper, ui::ChartWidget* lower, int panel_width, QWidget* left,
                        QWidget* right, QWidget* right_below);

// A column of captioned values: a bold caption, then label/value rows.
class NumbersPanel : public QFrame {
  Q_OBJECT

 public:
  NumbersPanel(const QString& name, const QString& caption, QWidget* parent);
  void SetCaption(const QString& caption);
  QString Caption() const;
  // Adds a row (once) and returns its value label.
  QLabel* AddRow(const QString& key, const QString& label);
  void SetValue(const QString& key, const QString& text);
  void SetLabel(const QString& key, const QString& label);
  QString Value(const QString& key) const;
  void SetRowShown(const QString& key, bool shown);
  void AddGap(int pixels);
  void SetColors(const QColor& back, const QColor& text);

 private:
  QLabel* caption_ = nullptr;
  std::map<QString, std::pair<QLabel*, QLabel*>> rows_;
};

// A display flag stored in a common settings entry (1 on, 0 off), shown by a
// checkable menu item and a checkable speed button that always agree.
class FlagCommand : public QObject {
  Q_OBJECT

 public:
  FlagCommand(CommonSettings& common, int entry, QMenu* menu, const QString& caption, const QString& item_name,
              QToolBar* bar, const QString& button_name, const QString& hint, std::function<void()> changed,
              QObject* parent);
  bool On() const;
  void Set(bool on);  // without calling `changed`
  QAction* Item() const { return item_; }
  QAction* Button() const { return button_; }

 private:
  CommonSettings& common_;
  int entry_;
  QAction* item_ = nullptr;
  QAction* button_ = nullptr;
};

// A checkable speed button on `bar` (a mode such as "Measurement").
QAction* AddModeButton(QToolBar* bar, const QString& caption, const QString& name, const QString& hint);

// Disables commands while a mode is on and gives back exactly those it took:
// a command that was already disabled stays so.
class CommandLock {
 public:
  void Lock(const std::vector<QAction*>& commands);
  void Unlock();

 private:
  std::vector<QPointer<QAction>> taken_;
};

// Save As, the print and preview commands (buttons and menu items) and the
// jump buttons of a form: what every mode of the time-domain forms locks.
std::vector<QAction*> ResultAndJumpCommands(AnalysisForm* form);

// The Save As dialog of a results file (default extension "txt", starting in
// the results folder); nothing happens on Cancel.
void SaveResultsAs(QWidget* parent, const std::string& results_dir, const QString& filter,
                   const std::function<bool(const QString&)>& save);
// Prints or previews a form's second report: `second` is set while the frame
// builds the page.
void PrintSecondReport(AnalysisForm* form, bool& second, bool preview);
// The page of a form's second report.
ui::ReportPage SecondReport(AnalysisForm* form, bool& second);

// The resampled series of the whole record: sample i at (i + 1) * SampleStep,
// named by the series in the legend.
void SetSourceLine(ui::ChartWidget* chart, int graph, const BeatSeriesStore& store, int series);

// A bar at every multiple of Tseg from 0 to the record's end.
std::vector<double> SegmentBarPositions(int32_t tseg, double record_duration);

// Graph points, NaN y values leave gaps.
void SetGraphPoints(QCPGraph* graph, const std::vector<double>& xs, const std::vector<double>& ys);

// Shows a series in the chart's legend only while it is drawn.
void ShowInLegend(QCPAbstractPlottable* series, bool shown);

// The y axis: automatic, or the limits with the increment (max - min) / 5.
void ApplyYScale(ui::ChartWidget* chart, bool automatic, std::pair<double, double> limits);

}  // namespace vx::varlab
