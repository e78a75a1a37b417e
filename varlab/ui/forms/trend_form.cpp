/*
 * Builds a trend view of RRI and one BP channel: the constructor computes the fits once, then
 * creates two charts, their numbers panels and the show and measure commands. NarisiTrend redraws
 * the lower chart for the current channel and fills both panels. ApplyFlags sets each graph's
 * visibility from the flag commands and rescales the charts, then ShowReadOuts fills the segment
 * read-outs and replots. Moving the mouse picks the nearest segment centre, and those centres
 * exist only in Measurement mode, which sbValuesClick switches. The results text is built from the
 * same fits and the store's window and segment settings.
 */
#include "varlab/ui/forms/trend_form.h"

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
#include "varlab/analysis/segmented_statistics.h"
#include "varlab/analysis/statistics_file.h"
#include "varlab/settings/common_settings.h"
#include "varlab/settings/main_window_texts.h"
#include "varlab/settings/preference_pages.h"
#include "varlab/spectral/spectral_texts.h"
#include "varlab/ui/forms/analysis_host.h"
#include "varlab/ui/forms/form_layout.h"

namespace vx::varlab {
namespace {

// Common settings of the form.
constexpr int kShowTrendWhole = 48, kShowTrendSegments = 49, kShowSource = 50, kShowSegments = 51, kShowGrid = 52,
              kShowTrendZoomed = 53;
// Scheme entries of the form.
constexpr int kPlotBack = 117, kPanel = 118, kTrendColor = 120, kSegmentTrendColor = 121, kSourceColor = 122,
              kSegmentColor = 123, kCursorColor = 124, kGridColor = 125, kAxisColor = 126, kTitleColor = 127,
              kZoomedColor = 140;
constexpr int kPanelWidth = 170;
// Used as the y of a line end whose fit has no coefficients, and as the break point between
// segment pieces, since QCustomPlot leaves a gap at NaN.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

const char* kFitKeys[] = {"Coef. A", "Coef. B", "R\u00b2", "SEE"};
const char* kZoomedKeys[] = {"Coef. A (zoomed)", "Coef. B (zoomed)", "R\u00b2     (zoomed)", "SEE (zoomed)"};
const char* kSegmentKeys[] = {"Seg. Coef. A", "Seg. Coef. B", "Seg. R\u00b2", "Seg. SEE"};

// Fixed-point text with `decimals` places, or kUnavailable when the optional is empty.
QString Number(const std::optional<double>& value, int decimals) {
  return value ? ui::FromUtf8(FormatFixed(*value, decimals)) : QString(kUnavailable);
}

// y = A + B·x, or NaN if either coefficient is missing; for example A = 800, B = -0.5 and x = 60
// give 770.
double LineAt(const LineFit& fit, double x) { return fit.CoefA && fit.CoefB ? *fit.CoefA + *fit.CoefB * x : kNoValue; }

// `keys` must hold four names in the order A, B, R², SEE, matching `values`.
void ShowFit(NumbersPanel* panel, const char* const keys[], const LineFit& fit, int dec) {
  const std::optional<double> values[] = {fit.CoefA, fit.CoefB, fit.RSquared, fit.SEE};
  for (int i = 0; i < 4; ++i) panel->SetValue(keys[i], Number(values[i], dec));
}

}  // namespace

// The order matters: results_ must exist before FillLines reads it, and the flag commands must
// exist before NarisiTrend reaches ApplyFlags.
TTrendForm::TTrendForm(AnalysisHost& host, QWidget* parent)
    : AnalysisForm(host, {AnalysisKind::kTrend, "Trend", kTrendPage, ChannelButtons::kFour, true, true}, parent) {
  setObjectName("TrendForm");
  {
    // The busy cursor is held only while the window beats are found and the fits are computed.
    ui::BusyCursor busy;
    FindWindowBeats(host.Store());
    results_ = ComputeTrend(host.Store());
  }
  BuildCharts();
  BuildPanels();
  BuildCommands();
  // The upper chart always shows series 0 (RRI), so only the lower chart is refilled when the
  // channel changes.
  SetSourceLine(charts_[0], series_[0].source, host.Store(), 0);
  FillLines(0, 0);
  Opcija();
  NarisiTrend();
  Velikost();
}

int TTrendForm::DecExtended() const { return FormDecExtended(Host().AppSettings().Common()); }

int TTrendForm::ChannelSeries() const { return FormChannelSeries(Host().AppSettings()); }

// The window line is offered only when the store is zoomed or paging.
bool TTrendForm::ZoomedShown() const { return Host().Store().Zoomed || Host().Store().Paging; }

void TTrendForm::BuildCharts() {
  const char* names[] = {"ChartTrend", "Chart2"};
  for (int c = 0; c < 2; ++c) {
    // Both charts get the same graphs. The source graph is kept by index and reached through
    // chart->graph(), and the others are kept as pointers.
    auto* chart = NewFormChart(Client(), names[c]);
    ChartSeries& s = series_[c];
    s.source = chart->AddFastLine("Source", Qt::gray);
    s.whole = chart->graph(chart->AddFastLine("All Data", Qt::red, 2));
    s.zoomed = chart->graph(chart->AddFastLine("Zoomed Data", Qt::magenta, 2));
    s.segments = chart->graph(chart->AddFastLine("Segm. Data", Qt::blue, 2));
    s.points = AddPickPoints(chart);
    s.nearest = AddNearestCircle(chart);
    // A move over either chart reports pixel coordinates, but MouseMoveAt always searches the
    // upper chart's pick points.
    connect(chart, &QCustomPlot::mouseMove, this,
            [this](QMouseEvent* event) { MouseMoveAt(event->position().x(), event->position().y()); });
    charts_[c] = chart;
  }
  const BeatSeriesStore& store = Host().Store();
  // The lower chart's axis titles depend on the channel and are set in NarisiTrend.
  charts_[0]->SetAxisTitles(ui::FromUtf8(kRriAxisTitle), ui::FromUtf8(kTimeAxisTitle));
  charts_[0]->SetChartTitle(ui::FromUtf8(TrendTitle(store.DataFileTitle, store.Tmin, store.Tmax)));
}

void TTrendForm::BuildPanels() {
  panels_[0] = new NumbersPanel("RRIPanel", "RRI", Client());
  panels_[1] = new NumbersPanel("BPPanel", "SBP", Client());
  for (NumbersPanel* panel : panels_) {
    for (const char* key : kFitKeys) panel->AddRow(key, key);
    panel->AddGap(8);
    for (const char* key : kZoomedKeys) panel->AddRow(key, key);
    panel->AddGap(8);
    // The segment rows stay hidden until Measurement mode is switched on.
    panel->AddRow("Segment", "Segment");
    panel->SetRowShown("Segment", false);
    for (const char* key : kSegmentKeys) {
      // mid(5) drops the five characters "Seg. ", so "Seg. Coef. A" is labelled "Coef. A".
      panel->AddRow(key, QString(key).mid(5));
      panel->SetRowShown(key, false);
    }
  }
}

void TTrendForm::BuildCommands() {
  CommonSettings& common = Host().AppSettings().Common();
  QMenu* show = AddMenu("&Show", "Show1");
  JumpSpeedBar* bar = SpeedBar();
  bar->addSeparator();
  // Every flag toggle redraws through ApplyFlags.
  auto redraw = [this] { ApplyFlags(); };
  show_whole_ = new FlagCommand(common, kShowTrendWhole, show, "&Trend (Whole File)", "TrendWholeFile1", bar, "sbCel",
                                "Trend of Whole File", redraw, this);
  show_whole_->Button()->setText("Whole");
  show_zoomed_ = new FlagCommand(common, kShowTrendZoomed, show, "T&rend (Zoomed File)", "TrendZoomedFile1", bar,
                                 "sbZoomed", "Trend of Zoomed File", redraw, this);
  show_zoomed_->Button()->setText("Zoom");
  show_segment_trends_ = new FlagCommand(common, kShowTrendSegments, show, "&Segmented Trend", "SegmentedTrend1", bar,
                                         "sbSeg", "Trend of Segments", redraw, this);
  show_segment_trends_->Button()->setText("Segm");
  show_source_ = new FlagCommand(common, kShowSource, show, "Time &Diagram", "TimeDiagram1", bar, "sbTimeD",
                                 "Time Diagram", redraw, this);
  show_source_->Button()->setText("TD");
  show_segments_ = new FlagCommand(common, kShowSegments, show, "Time Seg&ments", "TimeSegments1", bar, "sbShowSeg",
                                   "Show Time Segments", redraw, this);
  show_segments_->Button()->setText("Seg");
  // Grid has a menu item only, with no speed button.
  show_grid_ = new FlagCommand(common, kShowGrid, show, "&Grid", "Grid1", nullptr, {}, {}, redraw, this);
  bar->addSeparator();
  sb_values_ = AddModeButton(bar, "Val", "sbValues", "Measurement");
  connect(sb_values_, &QAction::triggered, this, &TTrendForm::sbValuesClick);
  EnableZoomedButton();

  // If no "File1" menu is found, the two print items are not added. A null `before` appends them
  // at the end.
  QMenu* file = MenuBar()->findChild<QMenu*>("File1");
  if (file) {
    QAction* before = MenuBar()->findChild<QAction*>("SaveReportAsPdf1");
    QAction* print2 = new QAction("Print Trend Statistics", file);
    print2->setObjectName("PrintForm2");
    QAction* preview2 = new QAction("Print Preview Trend Statistics", file);
    preview2->setObjectName("PrintPreview2");
    file->insertAction(before, print2);
    file->insertAction(before, preview2);
    connect(print2, &QAction::triggered, this, [this] { PrintTrendStatistics(false); });
    connect(preview2, &QAction::triggered, this, [this] { PrintTrendStatistics(true); });
  }
}

void TTrendForm::EnableZoomedButton() { show_zoomed_->Button()->setEnabled(ZoomedShown()); }

// The whole-record line runs from 0 to RecordDuration and the window line from Tmin to Tmax.
// Segment m spans [m·Tseg, (m+1)·Tseg], so with Tseg = 60, m = 2 covers 120 to 180 with its centre
// at 150.
void TTrendForm::FillLines(int c, int series) {
  const BeatSeriesStore& store = Host().Store();
  ChartSeries& s = series_[c];
  const LineFit& whole = results_.whole[series];
  const LineFit& window = results_.window[series];
  SetGraphPoints(s.whole, {0, store.RecordDuration}, {LineAt(whole, 0), LineAt(whole, store.RecordDuration)});
  SetGraphPoints(s.zoomed, {store.Tmin, store.Tmax}, {LineAt(window, store.Tmin), LineAt(window, store.Tmax)});
  // One straight piece per segment, a gap between pieces.
  std::vector<double> xs, ys, centres, centre_ys;
  const auto& segments = results_.segments[series];
  for (size_t m = 0; m < segments.size(); ++m) {
    const double a = static_cast<double>(m) * store.Tseg, b = a + store.Tseg;
    xs.insert(xs.end(), {a, b, b});
    ys.insert(ys.end(), {LineAt(segments[m], a), LineAt(segments[m], b), kNoValue});
    centres.push_back(a + store.Tseg / 2.0);
    centre_ys.push_back(LineAt(segments[m], centres.back()));
  }
  // The duplicate key of each gap keeps the keys sorted.
  SetGraphPoints(s.segments, xs, ys);
  s.points->data()->clear();
  // The pick points exist only in Measurement mode, so nearest-point picking finds nothing
  // otherwise.
  if (measure_mode_) SetGraphPoints(s.points, centres, centre_ys);
}

void TTrendForm::NarisiTrend() {
  const int channel = ChannelSeries();
  SetSourceLine(charts_[1], series_[1].source, Host().Store(), channel);
  FillLines(1, channel);
  const QString name = ui::FromUtf8(spectral::ChannelName(channel));
  charts_[1]->SetAxisTitles(name + " (mmHg)", ui::FromUtf8(kTimeAxisTitle));
  panels_[1]->SetCaption(name);
  const int dec = DecExtended();
  for (int p = 0; p < 2; ++p) {
    // Panel 0 always shows RRI (series 0), and panel 1 shows the chosen channel.
    const int series = p == 0 ? 0 : channel;
    ShowFit(panels_[p], kFitKeys, results_.whole[series], dec);
    ShowFit(panels_[p], kZoomedKeys, results_.window[series], dec);
  }
  ApplyFlags();
}

void TTrendForm::ApplyFlags() {
  const BeatSeriesStore& store = Host().Store();
  for (int c = 0; c < 2; ++c) {
    ChartSeries& s = series_[c];
    ui::ChartWidget* chart = charts_[c];
    // The order matches `graphs`: source, whole, zoomed, segments. The zoomed line also needs
    // ZoomedShown(), and the segmented trend is hidden while paging.
    const bool shown[] = {show_source_->On(), show_whole_->On(), show_zoomed_->On() && ZoomedShown(),
                          show_segment_trends_->On() && !store.Paging};
    QCPGraph* graphs[] = {chart->graph(s.source), s.whole, s.zoomed, s.segments};
    for (int i = 0; i < 4; ++i) {
      graphs[i]->setVisible(shown[i]);
      ShowInLegend(graphs[i], shown[i]);
    }
    // An empty position list hides the segment bars.
    chart->SegmentLines()->SetPositions(show_segments_->On() ? SegmentBarPositions(store.Tseg, store.RecordDuration)
                                                             : std::vector<double>{});
    chart->SetGridShown(show_grid_->On());
    // The upper limit is at least SampleStep, so a zero-length record still gets a non-empty x
    // range.
    chart->SetXRange(0, std::max(store.RecordDuration, store.SampleStep));
    // The y scale of the main window, as the segment bars reach its top.
    ApplyYScale(chart, false, Host().MainYScale(c == 1));
  }
  ShowReadOuts();
}

QPointF TTrendForm::PointPixel(int m) const { return PickPointPixel(charts_[0], series_[0].points, m); }

void TTrendForm::MouseMoveAt(double x, double y) {
  nearest_ = NearestPickPoint(charts_[0], series_[0].points, x, y);
  ShowReadOuts();
}

void TTrendForm::ShowReadOuts() {
  const BeatSeriesStore& store = Host().Store();
  const int dec = DecExtended();
  for (int c = 0; c < 2; ++c) {
    const int series = c == 0 ? 0 : ChannelSeries();
    ChartSeries& s = series_[c];
    s.nearest->data()->clear();
    const auto& segments = results_.segments[series];
    // The same segment index is used on both charts, and it is bounds-checked against the segments
    // of each chart's series.
    if (measure_mode_ && nearest_ >= 0 && nearest_ < static_cast<int>(segments.size())) {
      // This recomputes the segment centre; for example nearest_ = 2 and Tseg = 60 give x = 150.
      const double x = nearest_ * static_cast<double>(store.Tseg) + store.Tseg / 2.0;
      const double y = LineAt(segments[nearest_], x);
      // A missing fit leaves the circle empty, while the panel still shows kUnavailable for the
      // missing values.
      if (std::isfinite(y)) s.nearest->addData(x, y);
      panels_[c]->SetValue("Segment", QString::number(nearest_ + 1));
      ShowFit(panels_[c], kSegmentKeys, segments[nearest_], dec);
    }
    charts_[c]->replot();
  }
}

void TTrendForm::sbValuesClick(bool down) {
  // A repeated state is ignored, so Lock and Unlock stay paired and the saved flags are not
  // overwritten.
  if (down == measure_mode_) return;
  sb_values_->setChecked(down);
  measure_mode_ = down;
  if (down) {
    // Entering the mode saves the Time Diagram and Segmented Trend flags, forces the segments on
    // and the source off, and locks the result and jump commands. Leaving restores both flags.
    saved_source_ = show_source_->On();
    saved_segments_ = show_segment_trends_->On();
    show_source_->Set(false);
    show_segment_trends_->Set(true);
    mode_lock_.Lock(ResultAndJumpCommands(this));
  } else {
    show_source_->Set(saved_source_);
    show_segment_trends_->Set(saved_segments_);
    nearest_ = -1;
    mode_lock_.Unlock();
    // After the lock is released, the Zoom button's enabled state is set again from ZoomedShown().
    EnableZoomedButton();
  }
  for (NumbersPanel* panel : panels_) {
    panel->SetRowShown("Segment", down);
    for (const char* key : kSegmentKeys) panel->SetRowShown(key, down);
  }
  // Refilling adds or removes the pick points for the new mode.
  FillLines(0, 0);
  FillLines(1, ChannelSeries());
  ApplyFlags();
}

TrendFileInfo TTrendForm::FileInfo() const {
  const BeatSeriesStore& store = Host().Store();
  return {store.DataFileTitle, store.Tmin, store.Tmax, store.RecordDuration, store.Tseg, store.Zoomed, ChannelSeries()};
}

std::vector<std::string> TTrendForm::ResultLines() const {
  TrendFileInfo info = FileInfo();
  // Only the results file gets the title converted to CP1252.
  info.data_file_title = Utf8ToCp1252(info.data_file_title);
  return TrendResultLines(results_, info, DecExtended());
}

bool TTrendForm::SaveResultsFile(const QString& path) {
  for (auto* chart : charts_) chart->replot();
  return WriteResultsFile(this, path, ResultLines());
}

void TTrendForm::FileSaveAsItemClick() {
  SaveResultsAs(this, Host().Store().ResultsDir, "Trend Analysis files (*.txt)",
                [this](const QString& path) { return SaveResultsFile(path); });
}

void TTrendForm::Velikost() {
  // Does nothing until the charts exist.
  if (charts_[0]) LayOutPanelledForm(Client(), charts_[0], charts_[1], kPanelWidth, panels_[0], panels_[1], nullptr);
}

void TTrendForm::ApplyAppearance(const SettingsRow& scheme) {
  // Every pen colour comes from a scheme entry, with the listed RGB as its default.
  const ui::ChartColors colors = SchemeChartColors(scheme, kPlotBack, kPanel, kGridColor, kAxisColor, kTitleColor);
  const QColor back = colors.plot_back, panel = colors.panel;
  for (int c = 0; c < 2; ++c) {
    ChartSeries& s = series_[c];
    charts_[c]->SetColors(colors);
    charts_[c]->legend->setBrush(back);
    charts_[c]->graph(s.source)->setPen(QPen(FormSchemeColor(scheme, kSourceColor, {128, 128, 128}), 1));
    s.whole->setPen(QPen(FormSchemeColor(scheme, kTrendColor, {255, 0, 0}), 2));
    s.zoomed->setPen(QPen(FormSchemeColor(scheme, kZoomedColor, {255, 0, 255}), 2));
    s.segments->setPen(QPen(FormSchemeColor(scheme, kSegmentTrendColor, {0, 0, 255}), 2));
    s.nearest->setPen(QPen(FormSchemeColor(scheme, kCursorColor, {255, 0, 0}), 1));
    charts_[c]->SegmentLines()->SetPen(QPen(FormSchemeColor(scheme, kSegmentColor, {0, 128, 128}), 1, Qt::DashLine));
  }
  for (NumbersPanel* p : panels_) p->SetColors(panel, colors.axis);
}

}  // namespace vx::varlab
