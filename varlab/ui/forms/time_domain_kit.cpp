/*
 * Shared helpers of the time-domain forms, built on QCustomPlot charts and Qt widgets. Scheme
 * entries are resolved to colours with fixed fallbacks and feed both the chart colours and the
 * panels. A pick-point graph holds the candidates, and the nearest one is found in screen pixels
 * and marked by a circle graph. NumbersPanel keeps each key's label and value pair in a map and
 * inserts rows above a trailing stretch. FlagCommand keeps a settings entry, a menu item and a
 * speed button in step. CommandLock disables commands and re-enables only the ones it took.
 */
#include "varlab/ui/forms/time_domain_kit.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <span>

#include "common/error.h"
#include "common/text_file.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"
#include "varlab/analysis/segmented_statistics.h"
#include "varlab/settings/common_settings.h"
#include "varlab/settings/varlab_settings.h"
#include "varlab/ui/forms/analysis_form.h"
#include "varlab/ui/forms/form_layout.h"

namespace vx::varlab {

QColor FormSchemeColor(const SettingsRow& scheme, int entry, Rgb fallback) {
  const Rgb c = ResolveWinColor(scheme[entry], fallback);
  return QColor(c.r, c.g, c.b);
}

int FormDecExtended(const CommonSettings& common) {
  // Entry 7 must lie in 0..10; anything else, such as -1 or 12, gives 2 decimals.
  const int value = common[7];
  return value >= 0 && value <= 10 ? value : 2;
}

int FormChannelSeries(const VarLabSettings& settings) {
  const int channel = settings.BPChannel();
  // A channel outside kFirstBPChannel..kLastBPChannel falls back to the first one.
  return channel >= kFirstBPChannel && channel <= kLastBPChannel ? channel : kFirstBPChannel;
}

ui::ChartWidget* NewFormChart(QWidget* parent, const QString& name) {
  auto* chart = new ui::ChartWidget(parent);
  chart->setObjectName(name);
  // Every form chart reserves the same left room, label width plus title width plus 30 pixels, so
  // stacked plot areas start at the same x.
  chart->SetLeftAxisRoom(kFormAxisLabelWidth + kFormAxisTitleWidth + 30);
  chart->legend->setVisible(true);
  chart->legend->setFont(QFont(chart->font().family(), 7));
  // Long axis titles ("Quantity of Samples") stay whole on a low chart.
  chart->yAxis->setLabelFont(QFont(chart->font().family(), 8));
  // Inset element 0 is the chart's legend.
  chart->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
  chart->setMouseTracking(true);
  return chart;
}

QCPGraph* AddPickPoints(ui::ChartWidget* chart) {
  // AddFastLine returns a graph index. The transparent points are never seen; they exist only to
  // be measured against.
  QCPGraph* points = chart->graph(chart->AddFastLine("Points", Qt::transparent));
  points->setLineStyle(QCPGraph::lsNone);
  points->removeFromLegend();
  return points;
}

QCPGraph* AddNearestCircle(ui::ChartWidget* chart) {
  QCPGraph* nearest = chart->graph(chart->AddFastLine("Nearest", Qt::black));
  nearest->setLineStyle(QCPGraph::lsNone);
  // A scatter size of 40 is the circle's diameter, which gives the 20 pixel radius.
  nearest->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, 40));
  nearest->removeFromLegend();
  return nearest;
}

QPointF PickPointPixel(const ui::ChartWidget* chart, const QCPGraph* points, int n) {
  const auto& data = points->data();
  // An n out of range gives a default QPointF, that is (0, 0).
  if (n < 0 || n >= data->size()) return {};
  const auto point = data->at(n);
  return {chart->xAxis->coordToPixel(point->key), chart->yAxis->coordToPixel(point->value)};
}

int NearestPickPoint(const ui::ChartWidget* chart, const QCPGraph* points, double x, double y) {
  std::vector<ScreenPoint> pixels;
  // Each point is converted through the current axis ranges, so nearness is measured on screen
  // rather than in data units.
  for (int n = 0; n < points->data()->size(); ++n) {
    const QPointF at = PickPointPixel(chart, points, n);
    pixels.push_back({at.x(), at.y()});
  }
  return NearestPointIndex(pixels, x, y);
}

ui::ChartColors SchemeChartColors(const SettingsRow& scheme, int plot_back, int panel, int grid, int axis, int title) {
  ui::ChartColors colors;
  colors.plot_back = FormSchemeColor(scheme, plot_back, {255, 255, 255});
  colors.panel = FormSchemeColor(scheme, panel, {214, 224, 238});
  colors.grid = FormSchemeColor(scheme, grid, {200, 200, 200});
  colors.axis = FormSchemeColor(scheme, axis, {0, 0, 0});
  colors.title = FormSchemeColor(scheme, title, {0, 0, 0});
  return colors;
}

void LayOutPanelledForm(QWidget* client, ui::ChartWidget* upper, ui::ChartWidget* lower, int panel_width, QWidget* left,
                        QWidget* right, QWidget* right_below) {
  // The client area is the main window less its menu, speed bar and borders.
  const TwoChartLayout layout = PanelledChartsLayout(client->width(), client->height() + 84, 0, panel_width);
  upper->setGeometry(layout.upper.left, layout.upper.top, layout.upper.width, layout.upper.height);
  lower->setGeometry(layout.lower.left, layout.lower.top, layout.lower.width, layout.lower.height);
  // Both panels span the height of the two charts together.
  const int height = layout.upper.height + layout.lower.height;
  // The right panels start 4 pixels past the upper chart's right edge.
  const int right_left = layout.upper.left + layout.upper.width + 4;
  left->setGeometry(0, 0, panel_width, height);
  if (!right_below) {
    right->setGeometry(right_left, 0, panel_width, height);
    return;
  }
  right->setGeometry(right_left, 0, panel_width, height / 2);
  // The lower panel takes height - height / 2, so an odd height loses no pixel: 301 splits into
  // 150 above and 151 below.
  right_below->setGeometry(right_left, height / 2, panel_width, height - height / 2);
}

NumbersPanel::NumbersPanel(const QString& name, const QString& caption, QWidget* parent) : QFrame(parent) {
  setObjectName(name);
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(1);
  caption_ = new QLabel(caption, this);
  caption_->setObjectName(name + "Caption");
  caption_->setAlignment(Qt::AlignCenter);
  QFont bold = caption_->font();
  bold.setBold(true);
  caption_->setFont(bold);
  layout->addWidget(caption_);
  layout->addSpacing(4);
  // The stretch stays last. Rows and gaps are inserted at count() - 1 in front of it, which keeps
  // them packed under the caption.
  layout->addStretch(1);
}

void NumbersPanel::SetCaption(const QString& caption) { caption_->setText(caption); }
QString NumbersPanel::Caption() const { return caption_->text(); }

QLabel* NumbersPanel::AddRow(const QString& key, const QString& label) {
  auto found = rows_.find(key);
  // A repeated key returns the existing value label and leaves its label text unchanged; SetLabel
  // is the call that updates it.
  if (found != rows_.end()) return found->second.second;
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  auto* name = new QLabel(label, this);
  auto* value = new QLabel("0", this);
  // The value label's object name is the panel name, "_", then the key.
  value->setObjectName(objectName() + "_" + key);
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  value->setFrameShape(QFrame::Panel);
  value->setFrameShadow(QFrame::Sunken);
  layout->insertWidget(layout->count() - 1, name);
  layout->insertWidget(layout->count() - 1, value);
  rows_[key] = {name, value};
  return value;
}

// An unknown key creates the row, with the key as its label.
void NumbersPanel::SetValue(const QString& key, const QString& text) { AddRow(key, key)->setText(text); }
void NumbersPanel::SetLabel(const QString& key, const QString& label) {
  AddRow(key, label);
  // AddRow has just ensured the entry, so this lookup never creates an empty pair.
  rows_[key].first->setText(label);
}
QString NumbersPanel::Value(const QString& key) const {
  const auto found = rows_.find(key);
  return found == rows_.end() ? QString() : found->second.second->text();
}
void NumbersPanel::SetRowShown(const QString& key, bool shown) {
  const auto found = rows_.find(key);
  // An unknown key is ignored.
  if (found == rows_.end()) return;
  found->second.first->setVisible(shown);
  found->second.second->setVisible(shown);
}
void NumbersPanel::AddGap(int pixels) {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  layout->insertSpacing(layout->count() - 1, pixels);
}
void NumbersPanel::SetColors(const QColor& back, const QColor& text) {
  // The background selector matches only this frame by object name. The text colour applies to
  // every QLabel inside, the caption included.
  setStyleSheet(
      QString("QFrame#%1 { background-color: %2; } QLabel { color: %3; }").arg(objectName(), back.name(), text.name()));
}

FlagCommand::FlagCommand(CommonSettings& common, int entry, QMenu* menu, const QString& caption,
                         const QString& item_name, QToolBar* bar, const QString& button_name, const QString& hint,
                         std::function<void()> changed, QObject* parent)
    : QObject(parent), common_(common), entry_(entry) {
  item_ = menu->addAction(caption);
  item_->setObjectName(item_name);
  item_->setCheckable(true);
  // The initial check comes from the settings entry.
  item_->setChecked(On());
  if (bar) {
    button_ = bar->addAction(hint);
    button_->setObjectName(button_name);
    button_->setToolTip(hint);
    button_->setCheckable(true);
    button_->setChecked(On());
    // The button only forwards to the menu item, which owns the state.
    connect(button_, &QAction::triggered, item_, [this] { item_->trigger(); });
  }
  // On user action this handler is the only writer. It stores 1 or 0, mirrors the state to the
  // button, then calls `changed` if one was given.
  connect(item_, &QAction::triggered, this, [this, changed](bool checked) {
    common_[entry_] = checked ? 1 : 0;
    if (button_) button_->setChecked(checked);
    if (changed) changed();
  });
}

// Only the value 1 reads as on; any other value, such as 2, reads as off.
bool FlagCommand::On() const { return common_[entry_] == 1; }

void FlagCommand::Set(bool on) {
  common_[entry_] = on ? 1 : 0;
  // setChecked does not emit triggered, so `changed` is not called here.
  item_->setChecked(on);
  if (button_) button_->setChecked(on);
}

QAction* AddModeButton(QToolBar* bar, const QString& caption, const QString& name, const QString& hint) {
  QAction* button = bar->addAction(caption);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setCheckable(true);
  return button;
}

void CommandLock::Lock(const std::vector<QAction*>& commands) {
  for (QAction* command : commands) {
    // Null and already-disabled actions are skipped, so Unlock never enables a command that was
    // off before.
    if (!command || !command->isEnabled()) continue;
    command->setEnabled(false);
    taken_.push_back(command);
  }
}

void CommandLock::Unlock() {
  for (const auto& command : taken_)
    if (command) command->setEnabled(true);
  taken_.clear();
}

std::vector<QAction*> ResultAndJumpCommands(AnalysisForm* form) {
  std::vector<QAction*> commands;
  // Commands are looked up by object name; a form lacking one simply contributes fewer.
  for (const char* name : {"SbSave", "FileSaveAsItem", "SbPrint", "PrintForm1", "SbPreview", "PrintPreview1",
                           "PrintForm2", "PrintPreview2"})
    if (QAction* command = form->findChild<QAction*>(name)) commands.push_back(command);
  // The kinds 0..6 are cast to AnalysisKind, and a null jump button is skipped.
  for (int k = 0; k < 7; ++k)
    if (QAction* jump = form->SpeedBar()->JumpButton(static_cast<AnalysisKind>(k))) commands.push_back(jump);
  return commands;
}

void SaveResultsAs(QWidget* parent, const std::string& results_dir, const QString& filter,
                   const std::function<bool(const QString&)>& save) {
  const auto chosen = AskResultsFile(parent, ui::FromUtf8(results_dir), {filter});
  // Cancel yields an empty result and `save` is not called; `save`'s return value is not used
  // here.
  if (chosen) save(chosen->path);
}

void PrintSecondReport(AnalysisForm* form, bool& second, bool preview) {
  // The flag stays true only while the print or preview call runs, and it is reset afterwards.
  second = true;
  if (preview)
    form->PrintPreview1Click();
  else
    form->PrintForm1Click();
  second = false;
}

ui::ReportPage SecondReport(AnalysisForm* form, bool& second) {
  second = true;
  ui::ReportPage page = form->Report();
  second = false;
  return page;
}

void SetSourceLine(ui::ChartWidget* chart, int graph, const BeatSeriesStore& store, int series) {
  const std::vector<float>* samples[] = {&store.SampRRI, &store.SampSBP, &store.SampMBP, &store.SampDBP, &store.SampPP};
  // SampleCount is clamped to 0..kStoreCapacity, so a negative count gives an empty line.
  const auto count = static_cast<size_t>(std::clamp(store.SampleCount, 0, kStoreCapacity));
  // The legend names the series the line shows.
  constexpr const char* kNames[] = {"RRI", "SBP", "MBP", "DBP", "PP"};
  // The same clamped index picks both the name and the samples, so they agree: 0 is RRI and 4 is
  // PP.
  chart->graph(graph)->setName(kNames[std::clamp(series, 0, 4)]);
  // SampleStep is passed as both the first x and the step, placing sample i at (i + 1) *
  // SampleStep.
  chart->SetSeriesValues(graph, std::span<const float>(samples[std::clamp(series, 0, 4)]->data(), count),
                         store.SampleStep, store.SampleStep);
}

std::vector<double> SegmentBarPositions(int32_t tseg, double record_duration) {
  std::vector<double> bars;
  if (tseg <= 0) return bars;
  // Bars run from 0 up to and including the end: a Tseg of 300 and a duration of 900 give 0, 300,
  // 600 and 900. A Tseg of 0 or less gives no bars.
  for (long long k = 0; static_cast<double>(k) * tseg <= record_duration; ++k)
    bars.push_back(static_cast<double>(k) * tseg);
  return bars;
}

void SetGraphPoints(QCPGraph* graph, const std::vector<double>& xs, const std::vector<double>& ys) {
  QVector<double> x(xs.begin(), xs.end()), y(ys.begin(), ys.end());
  // The final true tells QCustomPlot the keys are already sorted, so xs must be ascending.
  graph->setData(x, y, true);
}

void ShowInLegend(QCPAbstractPlottable* series, bool shown) {
  if (shown)
    series->addToLegend();
  else
    series->removeFromLegend();
}

void ApplyYScale(ui::ChartWidget* chart, bool automatic, std::pair<double, double> limits) {
  // The scale also goes automatic unless min < max strictly, which includes equal or NaN limits.
  // For example, 50 and 150 give an increment of 20.
  if (automatic || !(limits.first < limits.second)) {
    chart->SetYAutomatic();
    return;
  }
  chart->SetYFixed(limits.first, limits.second, (limits.second - limits.first) / 5);
}

}  // namespace vx::varlab
