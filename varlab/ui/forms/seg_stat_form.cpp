/*
 * Builds and runs the Segmented Statistics form. The constructor computes the per-segment
 * statistics once from the host's beat store, then builds two charts (RRI above, the selected
 * channel below), the value panels, the t-test panel and the commands. NarisiGraf refills the
 * lower chart and the panel values for the current channel and ends in ApplyFlags, which sets
 * visibility, ranges and scales and then redraws the test markers and read-outs. Both modes share
 * nearest_, which mouse moves over the upper chart set; in t-test mode each press stores it as
 * pick1_ or pick2_, and once both are set TestSegments runs. Entering a mode hides the source line
 * and locks other commands, and leaving it restores both.
 */
#include "varlab/ui/forms/seg_stat_form.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <cmath>
#include <limits>

#include "common/error.h"
#include "common/number_format.h"
#include "common/text_file.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/chart_widget.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"
#include "varlab/analysis/segmented_file.h"
#include "varlab/analysis/statistics_file.h"
#include "varlab/settings/common_settings.h"
#include "varlab/settings/main_window_texts.h"
#include "varlab/settings/preference_pages.h"
#include "varlab/spectral/spectral_texts.h"
#include "varlab/ui/forms/analysis_host.h"
#include "varlab/ui/forms/form_layout.h"
#include "varlab/ui/forms/time_domain_kit.h"

namespace vx::varlab {
namespace {

// Common settings of the form.
constexpr int kShowMeanSD = 9, kShowMeanPlusSD = 148, kShowMean = 149, kShowSD = 45, kShowSource = 150,
              kShowSegments = 151, kYAutoScale = 47;
// Scheme entries of the form.
constexpr int kPlotBack = 102, kPanel = 103, kMeanColor = 106, kMeanPlusSDColor = 107, kMeanSDColor = 108,
              kSourceColor = 109, kSegmentColor = 110, kCursorColor = 111, kGridColor = 112, kAxisColor = 113,
              kTitleColor = 114, kSDColor = 116;
// Panel column width passed to LayOutPanelledForm on each resize.
constexpr int kPanelWidth = 170;
// Stands in for a segment without a mean or SD, so QCustomPlot leaves a gap there instead of
// plotting a zero.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// Rows shown only in Measurement mode; each string is both the row key and its label, so renaming
// one here also changes the key that ShowReadOuts sets.
const QStringList kReadOuts = {"Nearest Point",  "Time",          "Mean Value",   "Std. Dev. (STD)",
                               "Std. Err. (SE)", "95 % Conf. I.", "99 % Conf. I."};
// The line breaks keep the text within the narrow t-test panel.
const char* kTestMemo =
    "Select the group \nto test by \nclicking the \nnearest point \nwith the left (1) \n"
    "and then with  \nthe right (2) \nmouse button!";

// Formats a present value to `decimals` places, or gives kUnavailable for a segment whose value
// could not be computed.
QString Number(const std::optional<double>& value, int decimals) {
  return value ? ui::FromUtf8(FormatFixed(*value, decimals)) : QString(kUnavailable);
}

}  // namespace

// The order matters: the commands (flag commands and y_auto_) must exist before NarisiGraf,
// because it ends in ApplyFlags, which reads them.
TSegStatForm::TSegStatForm(AnalysisHost& host, QWidget* parent)
    : AnalysisForm(host,
                   {AnalysisKind::kSegmentedStatistics, "Segmented Statistics", kSegmentedStatisticsPage,
                    ChannelButtons::kFour, true, true},
                   parent) {
  setObjectName("SegStatForm");
  {
    // The busy cursor lasts only for this scope, so it covers the statistics computation and not
    // the chart building.
    ui::BusyCursor busy;
    BeatSeriesStore& store = host.Store();
    // The window's beats are located in the store before the statistics input is taken from it.
    FindWindowBeats(store);
    results_ = ComputeStatistics(WindowStatisticsInput(store));
    // Index of the segment holding Tmin; every x position is computed with it as an offset through
    // SegmentCentre.
    first_segment_ = FirstSegmentIndex(store.Tmin, store.Tseg);
  }
  // Seeds only grid_ and the Grid menu item; later toggles change grid_ and never write back to
  // the common settings.
  grid_ = host.AppSettings().Common()[kCommonGridShown] == 1;
  BuildCharts();
  BuildPanels();
  BuildCommands();
  // The upper chart always shows series 0 (RRI) and is filled here; NarisiGraf fills the lower
  // chart for the current channel.
  FillChart(0, 0);
  Opcija();
  NarisiGraf();
  Velikost();
}

int TSegStatForm::DecExtended() const { return FormDecExtended(Host().AppSettings().Common()); }

int TSegStatForm::ChannelSeries() const { return FormChannelSeries(Host().AppSettings()); }

std::string TSegStatForm::ChannelName() const { return std::string(spectral::ChannelName(ChannelSeries())); }

// Each error-bar plottable is bound to a bars or graph plottable through setDataPlottable, so it
// takes its x and y from there and FillChart gives it only error values.
void TSegStatForm::BuildCharts() {
  const char* names[] = {"ChartEBars", "Chart2"};
  for (int c = 0; c < 2; ++c) {
    auto* chart = NewFormChart(Client(), names[c]);
    ChartSeries& s = series_[c];
    s.mean_plus_sd = new QCPBars(chart->xAxis, chart->yAxis);
    s.mean_plus_sd->setName("Mean+STD");
    s.plus_sd = new QCPErrorBars(chart->xAxis, chart->yAxis);
    s.plus_sd->setDataPlottable(s.mean_plus_sd);
    s.plus_sd->removeFromLegend();
    // AddFastLine returns a graph index, which graph() turns into the graph; the source line alone
    // is kept as an index, in s.source.
    s.mean_sd = chart->graph(chart->AddFastLine("Mean +/- STD", Qt::darkBlue));
    s.mean_sd->setLineStyle(QCPGraph::lsNone);
    s.mean_sd->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 6));
    s.mean_sd_errors = new QCPErrorBars(chart->xAxis, chart->yAxis);
    s.mean_sd_errors->setDataPlottable(s.mean_sd);
    s.mean_sd_errors->removeFromLegend();
    s.mean = chart->graph(chart->AddFastLine("Mean", Qt::blue, 2));
    s.mean->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, 5));
    s.sd = chart->graph(chart->AddFastLine("STD", Qt::darkGreen, 2));
    s.sd->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssSquare, 5));
    s.source = chart->AddFastLine("Source", Qt::gray);
    // The pick points stay empty outside the two modes, so the nearest-point search finds nothing
    // then.
    s.points = AddPickPoints(chart);
    s.nearest = AddNearestCircle(chart);
    s.groups = chart->graph(chart->AddFastLine("Groups", Qt::red));
    s.groups->setLineStyle(QCPGraph::lsNone);
    s.groups->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssTriangleInverted, 10));
    s.groups->removeFromLegend();
    for (int g = 0; g < 2; ++g) {
      s.group_labels[g] = new QCPItemText(chart);
      s.group_labels[g]->setText(g == 0 ? "Group 1" : "Group 2");
      s.group_labels[g]->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
      s.group_labels[g]->setVisible(false);
    }
    // Both charts report pixels, but the nearest search in MouseMoveAt always measures against the
    // upper chart's pick points.
    connect(chart, &QCustomPlot::mouseMove, this,
            [this](QMouseEvent* event) { MouseMoveAt(event->position().x(), event->position().y()); });
    // Only left and right presses pass on, and they decide which group a t-test pick fills.
    connect(chart, &QCustomPlot::mousePress, this, [this](QMouseEvent* event) {
      if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        MouseDownAt(event->position().x(), event->position().y(), event->button() == Qt::LeftButton);
    });
    charts_[c] = chart;
  }
  const BeatSeriesStore& store = Host().Store();
  charts_[0]->SetAxisTitles(ui::FromUtf8(kRriAxisTitle), ui::FromUtf8(kTimeAxisTitle));
  // The title gives the window from Tmin to WinEnd, not to Tmax.
  charts_[0]->SetChartTitle(QString("Segmented Statistics of %1 from %2 to %3 s")
                                .arg(ui::FromUtf8(store.DataFileTitle), ui::FromUtf8(FloatToStr(store.Tmin)),
                                     ui::FromUtf8(FloatToStr(store.WinEnd))));
}

// Both value panels get the same rows, with the read-out rows added hidden; sbValuesClick shows
// them.
void TSegStatForm::BuildPanels() {
  panels_[0] = new NumbersPanel("RRIPanel", "RRI", Client());
  panels_[1] = new NumbersPanel("BPPanel", "SBP", Client());
  for (NumbersPanel* panel : panels_) {
    panel->AddRow("No. of Segments", "No. of Segments");
    panel->AddRow("SDANN", "SDANN");
    panel->AddRow("SDNN Index", "SDNN Index");
    panel->AddGap(10);
    for (const QString& key : kReadOuts) {
      panel->AddRow(key, key);
      panel->SetRowShown(key, false);
    }
    panel->AddGap(10);
    panel->AddRow("T value", "T value");
  }
  // Only the label changes; the row key stays "T value". The lower panel's label is set per
  // channel in NarisiGraf.
  panels_[0]->SetLabel("T value", "T value RRI");
  test_panel_ = new NumbersPanel("TestPanel", "t-test", Client());
  test_memo_ = new QLabel(kTestMemo, test_panel_);
  test_memo_->setObjectName("TestMemo");
  // The cast assumes the panel's layout is a QBoxLayout; the memo goes in at index 2.
  static_cast<QBoxLayout*>(test_panel_->layout())->insertWidget(2, test_memo_);
  for (const char* key : {"Nearest Point 1", "Time 1", "Nearest Point 2", "Time 2", "T value RRI", "T value BP"})
    test_panel_->AddRow(key, key);
  // Hidden until t-test mode is entered.
  test_panel_->hide();
}

// Each FlagCommand ties a common-settings index to a Show menu item and a speed-bar button, and
// calls ApplyFlags when toggled.
void TSegStatForm::BuildCommands() {
  CommonSettings& common = Host().AppSettings().Common();
  QMenu* show = AddMenu("&Show", "Show1");
  JumpSpeedBar* bar = SpeedBar();
  bar->addSeparator();
  auto redraw = [this] { ApplyFlags(); };
  show_mean_sd_ = new FlagCommand(common, kShowMeanSD, show, "&Mean +/-STD", "MeanSTD1", bar, "sbError", "mean +/- std",
                                  redraw, this);
  show_mean_sd_->Button()->setText("M±S");
  show_mean_plus_sd_ = new FlagCommand(common, kShowMeanPlusSD, show, "M&ean +STD", "MeanSTD2", bar, "sbErrorBar",
                                       "mean + std", redraw, this);
  show_mean_plus_sd_->Button()->setText("M+S");
  show_mean_ = new FlagCommand(common, kShowMean, show, "Me&an", "Mean1", bar, "sbLine", "mean", redraw, this);
  show_mean_->Button()->setText("M");
  show_sd_ = new FlagCommand(common, kShowSD, show, "Standard &Deviation", "StandardDeviation1", bar, "sbSTD", "std",
                             redraw, this);
  show_sd_->Button()->setText("S");
  show_source_ = new FlagCommand(common, kShowSource, show, "&Time Diagram", "TimeDiagram1", bar, "sbTimeDiagram",
                                 "Time Diagram", redraw, this);
  show_source_->Button()->setText("TD");
  show_segments_ = new FlagCommand(common, kShowSegments, show, "Time &Segments", "TimeSegments1", bar, "sbShowSeg",
                                   "Show Time Segments", redraw, this);
  show_segments_->Button()->setText("Seg");
  grid_item_ = show->addAction("&Grid");
  grid_item_->setObjectName("Grid1");
  grid_item_->setCheckable(true);
  grid_item_->setChecked(grid_);
  // The grid toggle changes only grid_ and then reapplies the flags.
  connect(grid_item_, &QAction::triggered, this, [this](bool on) {
    grid_ = on;
    ApplyFlags();
  });
  bar->addSeparator();
  sb_values_ = AddModeButton(bar, "Val", "sbValues", "Measurement");
  connect(sb_values_, &QAction::triggered, this, &TSegStatForm::sbValuesClick);
  sb_test_ = AddModeButton(bar, "t-test", "sbtTest", "t-test");
  connect(sb_test_, &QAction::triggered, this, &TSegStatForm::sbtTestClick);
  y_auto_ = new QCheckBox("Y Auto Sc.", bar);
  y_auto_->setObjectName("CheckSGAuto");
  y_auto_->setChecked(common[kYAutoScale] == 1);
  bar->addWidget(y_auto_);
  // The Y auto-scale choice is stored in the common settings as 1 or 0.
  connect(y_auto_, &QCheckBox::toggled, this, [this](bool on) {
    Host().AppSettings().Common()[kYAutoScale] = on ? 1 : 0;
    ApplyFlags();
  });

  // The print items are added only when a File menu exists; if "SaveReportAsPdf1" is not found,
  // insertAction gets a null `before` and appends them.
  QMenu* file = MenuBar()->findChild<QMenu*>("File1");
  if (file) {
    QAction* print2 = new QAction("Print Segm. Statistics", file);
    print2->setObjectName("PrintForm2");
    QAction* preview2 = new QAction("Print Preview Segm. Statistics", file);
    preview2->setObjectName("PrintPreview2");
    QAction* before = MenuBar()->findChild<QAction*>("SaveReportAsPdf1");
    file->insertAction(before, print2);
    file->insertAction(before, preview2);
    connect(print2, &QAction::triggered, this, [this] { PrintSegmentStatistics(false); });
    connect(preview2, &QAction::triggered, this, [this] { PrintSegmentStatistics(true); });
  }
}

// A segment without a mean or SD gets NaN, so every plottable keeps one x per segment and the
// segment indices line up with nearest_.
void TSegStatForm::FillChart(int c, int series) {
  ChartSeries& s = series_[c];
  const auto& segments = results_.segments[series];
  const int32_t tseg = Host().Store().Tseg;
  QVector<double> xs, means, sds, zeros;
  for (size_t n = 0; n < segments.size(); ++n) {
    xs.push_back(SegmentCentre(first_segment_, static_cast<int>(n), tseg));
    means.push_back(segments[n].mean.value_or(kNoValue));
    sds.push_back(segments[n].sd.value_or(kNoValue));
    zeros.push_back(0);
  }
  s.mean_plus_sd->setData(xs, means, true);
  // Bars take 0.4 of the segment length, e.g. 120 when Tseg is 300.
  s.mean_plus_sd->setWidth(tseg * 0.4);
  // With a minus error of zero and a plus error of the SD, the whisker rises only from the bar
  // top.
  s.plus_sd->setData(zeros, sds);
  s.mean_sd->setData(xs, means, true);
  // Symmetric errors: the SD both below and above the mean marker.
  s.mean_sd_errors->setData(sds);
  s.mean->setData(xs, means, true);
  s.sd->setData(xs, sds, true);
  SetSourceLine(charts_[c], s.source, Host().Store(), series);
  // Cleared first, so that leaving both modes leaves no pick targets.
  s.points->data()->clear();
  if (measure_mode_ || test_mode_) s.points->setData(xs, means, true);
}

void TSegStatForm::NarisiGraf() {
  const int channel = ChannelSeries();
  // A completed test of another channel is discarded.
  if (last_test_ && last_test_->channel != channel) {
    // The picks are cleared too, so a new test needs two fresh picks on this channel.
    last_test_.reset();
    test_done_ = false;
    pick1_ = pick2_ = -1;
  }
  FillChart(1, channel);
  const QString name = ui::FromUtf8(ChannelName());
  charts_[1]->SetAxisTitles(name + " (mmHg)", ui::FromUtf8(kTimeAxisTitle));
  panels_[1]->SetCaption(name);
  panels_[1]->SetLabel("T value", "T value " + name);
  test_panel_->SetLabel("T value BP", "T value " + name);
  const int dec = DecExtended();
  for (int p = 0; p < 2; ++p) {
    // Panel 0 always shows RRI (series 0); panel 1 shows the current channel.
    const int series = p == 0 ? 0 : channel;
    panels_[p]->SetValue("No. of Segments", QString::number(results_.segments[series].size()));
    panels_[p]->SetValue("SDANN", Number(results_.SDANN[series], dec));
    panels_[p]->SetValue("SDNN Index", Number(results_.SDNNIndex[series], dec));
  }
  ShowTestValues();
  ApplyFlags();
}

// Shows six decimals for a completed test, otherwise "0".
void TSegStatForm::ShowTestValues() {
  const bool shown = test_done_ && last_test_;
  panels_[0]->SetValue("T value", shown ? Number(last_test_->t_rri, 6) : "0");
  panels_[1]->SetValue("T value", shown ? Number(last_test_->t_bp, 6) : "0");
  test_panel_->SetValue("T value RRI", shown ? Number(last_test_->t_rri, 6) : "0");
  test_panel_->SetValue("T value BP", shown ? Number(last_test_->t_bp, 6) : "0");
}

void TSegStatForm::ApplyFlags() {
  const BeatSeriesStore& store = Host().Store();
  const bool automatic = y_auto_->isChecked();
  for (int c = 0; c < 2; ++c) {
    ChartSeries& s = series_[c];
    ui::ChartWidget* chart = charts_[c];
    s.mean_plus_sd->setVisible(show_mean_plus_sd_->On());
    s.plus_sd->setVisible(show_mean_plus_sd_->On());
    s.mean_sd->setVisible(show_mean_sd_->On());
    s.mean_sd_errors->setVisible(show_mean_sd_->On());
    ShowInLegend(s.mean_plus_sd, show_mean_plus_sd_->On());
    ShowInLegend(s.mean_sd, show_mean_sd_->On());
    ShowInLegend(s.mean, show_mean_->On());
    ShowInLegend(s.sd, show_sd_->On());
    ShowInLegend(chart->graph(s.source), show_source_->On());
    s.mean->setVisible(show_mean_->On());
    s.sd->setVisible(show_sd_->On());
    chart->graph(s.source)->setVisible(show_source_->On());
    // An empty position list removes the segment boundary lines.
    chart->SegmentLines()->SetPositions(show_segments_->On() ? SegmentBarPositions(store.Tseg, store.RecordDuration)
                                                             : std::vector<double>{});
    chart->SetGridShown(grid_);
    // The max keeps the x range from collapsing: with a zero RecordDuration it spans 0 to
    // SampleStep.
    chart->SetXRange(0, std::max(store.RecordDuration, store.SampleStep));
    // Chart 1 uses the host's main Y scale for the lower chart, chart 0 the one for the upper
    // chart.
    ApplyYScale(chart, automatic, Host().MainYScale(c == 1));
  }
  // Runs after the Y scale is set, because the test markers are placed from the y-axis range.
  DrawTestMarkers();
  ShowReadOuts();
}

QPointF TSegStatForm::PointPixel(int n) const { return PickPointPixel(charts_[0], series_[0].points, n); }

void TSegStatForm::MouseMoveAt(double x, double y) {
  nearest_ = NearestPickPoint(charts_[0], series_[0].points, x, y);
  ShowReadOuts();
}

// The circle at the nearest segment is drawn whenever one is found, but the panel values change
// only in Measurement mode.
void TSegStatForm::ShowReadOuts() {
  const bool shown = measure_mode_ && nearest_ >= 0;
  const int dec = DecExtended();
  const int32_t tseg = Host().Store().Tseg;
  for (int c = 0; c < 2; ++c) {
    const int series = c == 0 ? 0 : ChannelSeries();
    ChartSeries& s = series_[c];
    s.nearest->data()->clear();
    // Checked per series, since RRI and the channel can have different segment counts.
    if (nearest_ >= 0 && nearest_ < static_cast<int>(results_.segments[series].size())) {
      const SegmentValues& seg = results_.segments[series][nearest_];
      const double x = SegmentCentre(first_segment_, nearest_, tseg);
      if (seg.mean) s.nearest->addData(x, *seg.mean);
      if (shown) {
        NumbersPanel* panel = panels_[c];
        // Segment numbers are shown 1-based; the time is the segment centre to three decimals.
        panel->SetValue("Nearest Point", QString::number(nearest_ + 1));
        panel->SetValue("Time", ui::FromUtf8(FormatFixed(x, 3)));
        panel->SetValue("Mean Value", Number(seg.mean, dec));
        panel->SetValue("Std. Dev. (STD)", Number(seg.sd, dec));
        panel->SetValue("Std. Err. (SE)", Number(seg.se, dec));
        panel->SetValue("95 % Conf. I.", Number(seg.ci95, dec));
        panel->SetValue("99 % Conf. I.", Number(seg.ci99, dec));
      }
    }
    charts_[c]->replot();
  }
}

// Outside t-test mode presses are ignored; MouseMoveAt runs first so that nearest_ matches the
// press position.
void TSegStatForm::MouseDownAt(double x, double y, bool left_button) {
  if (!test_mode_) return;
  MouseMoveAt(x, y);
  const int32_t tseg = Host().Store().Tseg;
  const QString group = left_button ? "1" : "2";
  (left_button ? pick1_ : pick2_) = nearest_;
  test_panel_->SetValue("Nearest Point " + group, nearest_ >= 0 ? QString::number(nearest_ + 1) : "0");
  test_panel_->SetValue(
      "Time " + group,
      nearest_ >= 0 ? ui::FromUtf8(FormatFixed(SegmentCentre(first_segment_, nearest_, tseg), 3)) : "0");
  // Without both picks, last_test_ is kept but test_done_ hides it, so Test() returns nothing.
  if (pick1_ < 0 || pick2_ < 0) {
    test_done_ = false;
  } else {
    // TestSegments may yield no result, and then no test counts as done.
    last_test_ = TestSegments(results_, pick1_, pick2_, ChannelSeries());
    test_done_ = last_test_.has_value();
  }
  ShowTestValues();
  DrawTestMarkers();
  for (auto* chart : charts_) chart->replot();
}

// Marks the two groups of the last completed test, which can differ from the current picks.
void TSegStatForm::DrawTestMarkers() {
  const int32_t tseg = Host().Store().Tseg;
  for (int c = 0; c < 2; ++c) {
    ChartSeries& s = series_[c];
    s.groups->data()->clear();
    const bool shown = test_done_ && last_test_;
    for (int g = 0; g < 2; ++g) s.group_labels[g]->setVisible(shown);
    if (!shown) continue;
    const QCPRange range = charts_[c]->yAxis->range();
    // One twentieth of the range below the top, e.g. 980 for a range of 600 to 1000.
    const double y = range.upper - range.size() / 20;
    const int picks[] = {last_test_->group1, last_test_->group2};
    for (int g = 0; g < 2; ++g) {
      const double x = SegmentCentre(first_segment_, picks[g], tseg);
      s.groups->addData(x, y);
      s.group_labels[g]->position->setCoords(x, y);
    }
  }
}

// Enabling unlocks whatever the last lock covered; disabling locks the result and jump commands
// and the other mode's button, and t-test mode also locks the flag buttons, the named actions and
// every menu of the menu bar.
void TSegStatForm::SetModeCommands(bool enabled, bool test_mode) {
  if (enabled) {
    mode_lock_.Unlock();
    return;
  }
  std::vector<QAction*> commands = ResultAndJumpCommands(this);
  commands.push_back(test_mode ? sb_values_ : sb_test_);
  if (test_mode) {
    for (FlagCommand* flag : {show_mean_sd_, show_mean_plus_sd_, show_mean_, show_sd_, show_source_, show_segments_})
      commands.push_back(flag->Button());
    for (const char* name : {"sbS", "sbM", "sbD", "sbPP", "SbExit"}) commands.push_back(findChild<QAction*>(name));
    for (QAction* menu : MenuBar()->actions()) commands.push_back(menu);
  }
  mode_lock_.Lock(commands);
}

// A call with the current state does nothing.
void TSegStatForm::sbValuesClick(bool down) {
  if (down == measure_mode_) return;
  sb_values_->setChecked(down);
  measure_mode_ = down;
  if (down) {
    // The source line's state is saved on entry and restored on exit, whatever it was toggled to
    // in between.
    saved_show_source_ = show_source_->On();
    show_source_->Set(false);
  } else {
    show_source_->Set(saved_show_source_);
    // Clearing nearest_ removes the read-out circle after the next redraw.
    nearest_ = -1;
  }
  for (NumbersPanel* panel : panels_)
    for (const QString& key : kReadOuts) panel->SetRowShown(key, down);
  SetModeCommands(!down, false);
  // Both charts are refilled so that the pick points exist only while the mode is on.
  FillChart(0, 0);
  FillChart(1, ChannelSeries());
  ApplyFlags();
}

void TSegStatForm::sbtTestClick(bool down) {
  if (down == test_mode_) return;
  sb_test_->setChecked(down);
  test_mode_ = down;
  if (down) {
    saved_show_source_ = show_source_->On();
    show_source_->Set(false);
    // Entering clears the picks and the test panel values, but keeps last_test_ so that it can be
    // shown again on exit.
    pick1_ = pick2_ = -1;
    test_done_ = false;
    for (const char* key : {"Nearest Point 1", "Time 1", "Nearest Point 2", "Time 2", "T value RRI", "T value BP"})
      test_panel_->SetValue(key, "0");
  } else {
    show_source_->Set(saved_show_source_);
    nearest_ = -1;
    // The last completed test is shown again (and dropped by the redraw when
    // it was made on another channel).
    test_done_ = last_test_.has_value();
  }
  test_panel_->setVisible(down);
  SetModeCommands(!down, true);
  FillChart(0, 0);
  // NarisiGraf also discards a kept test that was made on another channel.
  NarisiGraf();
}

SegmentedFileInfo TSegStatForm::FileInfo() const {
  const BeatSeriesStore& store = Host().Store();
  return {store.DataFileTitle, store.Tmin, store.Tmax, store.WinEnd, store.Tseg, ChannelSeries()};
}

std::vector<std::string> TSegStatForm::ResultLines() const {
  SegmentedFileInfo info = FileInfo();
  // Only the data file title is converted to CP1252 for the results file.
  info.data_file_title = Utf8ToCp1252(info.data_file_title);
  // Test() adds the t-test only when one is completed and shown.
  return SegmentedResultLines(results_, info, Test(), DecExtended());
}

bool TSegStatForm::SaveResultsFile(const QString& path) { return WriteResultsFile(this, path, ResultLines()); }

void TSegStatForm::FileSaveAsItemClick() {
  SaveResultsAs(this, Host().Store().ResultsDir, "Segmented Statistics files (*.txt)",
                [this](const QString& path) { return SaveResultsFile(path); });
}

void TSegStatForm::Velikost() {
  // Lays nothing out until BuildCharts has created the charts.
  if (charts_[0])
    LayOutPanelledForm(Client(), charts_[0], charts_[1], kPanelWidth, panels_[0], panels_[1], test_panel_);
}

void TSegStatForm::ApplyAppearance(const SettingsRow& scheme) {
  const ui::ChartColors colors = SchemeChartColors(scheme, kPlotBack, kPanel, kGridColor, kAxisColor, kTitleColor);
  const QColor back = colors.plot_back, panel = colors.panel;
  // Each colour comes from its scheme entry, with the RGB triple passed as the default.
  const QColor mean = FormSchemeColor(scheme, kMeanColor, {0, 0, 255});
  const QColor plus = FormSchemeColor(scheme, kMeanPlusSDColor, {128, 128, 255});
  const QColor mean_sd = FormSchemeColor(scheme, kMeanSDColor, {0, 0, 128});
  const QColor source = FormSchemeColor(scheme, kSourceColor, {128, 128, 128});
  const QColor sd = FormSchemeColor(scheme, kSDColor, {0, 128, 0});
  const QColor cursor = FormSchemeColor(scheme, kCursorColor, {255, 0, 0});
  for (int c = 0; c < 2; ++c) {
    ChartSeries& s = series_[c];
    charts_[c]->SetColors(colors);
    charts_[c]->legend->setBrush(back);
    s.mean_plus_sd->setBrush(plus);
    // darker() with no argument gives the bar outline half the fill's brightness.
    s.mean_plus_sd->setPen(QPen(plus.darker()));
    s.plus_sd->setPen(QPen(plus.darker(), 1));
    s.mean_sd->setPen(QPen(mean_sd));
    s.mean_sd_errors->setPen(QPen(mean_sd, 1));
    s.mean->setPen(QPen(mean, 2));
    s.sd->setPen(QPen(sd, 2));
    charts_[c]->graph(s.source)->setPen(QPen(source, 1));
    s.nearest->setPen(QPen(cursor, 1));
    s.groups->setPen(QPen(cursor, 2));
    for (auto* label : s.group_labels) label->setColor(cursor);
    charts_[c]->SegmentLines()->SetPen(QPen(FormSchemeColor(scheme, kSegmentColor, {0, 128, 128}), 1, Qt::DashLine));
  }
  // The test panel gets the same colours as the two value panels.
  for (NumbersPanel* p : {panels_[0], panels_[1], test_panel_}) p->SetColors(panel, colors.axis);
}

}  // namespace vx::varlab
