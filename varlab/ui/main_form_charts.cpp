// The main charts: what they show of the store (shown range, time segment and
// event marker lines), the navigation commands that move the shown range, the
// mouse markers and the cursor read-outs, and the bookkeeping after each draw.
// Every range computation is the core navigation's; this file only wires it.
#include <QAction>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <optional>
#include <span>

#include "common/number_format.h"
#include "common/ui/chart_widget.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"
#include "varlab/analysis/statistics.h"
#include "varlab/store/chart_scale_checks.h"
#include "varlab/store/navigation.h"
#include "varlab/store/wheel_zoom.h"
#include "varlab/ui/event_marker_list_dialog.h"
#include "varlab/ui/forms/analysis_forms.h"
#include "varlab/ui/main_form.h"
#include "varlab/ui/marker_bar.h"
#include "varlab/ui/set_zoom_dialog.h"
#include "varlab/ui/time_segment_dialog.h"
#include "varlab/ui/value_panel.h"

namespace vx::varlab {
namespace {

constexpr std::string_view kNoPressureNotice = "No blood pressure in this recording";

QString Fixed(double value, int decimals) { return ui::FromUtf8(FormatFixed(value, decimals)); }

}  // namespace

// Each action is looked up by object name and connected to its member handler. The actions
// collected in data_commands_ are the ones that need a loaded record. The sbPaging button is
// rewired only after the loop, so its own links replace the ones it had with Activate1.
void TMainForm::WireChartCommands() {
  // Returns the looked-up action so the caller can keep it, for example in data_commands_.
  auto command = [this](const char* name, auto handler) {
    QAction* item = findChild<QAction*>(name);
    connect(item, &QAction::triggered, this, handler);
    return item;
  };
  // Commands that need a record; the paging commands follow the paging state.
  for (const auto& [name, handler] : std::initializer_list<std::pair<const char*, void (TMainForm::*)()>>{
           {"SetZoom1", &TMainForm::sbEdZoomClick},
           {"Zoom1", &TMainForm::Zoom1Click},
           {"Unzoom1", &TMainForm::Unzoom1Click},
           {"ShowTimeSegments1", &TMainForm::ShowTimeSegments1Click},
           {"TimeSegments1", &TMainForm::TimeSegments1Click},
           {"ShowEventMarkers1", &TMainForm::sbShowMarClick},
           {"Yscale1", &TMainForm::Yscale1Click},
           {"Grid1", &TMainForm::Grid1Click},
           {"Activate1", &TMainForm::Activate1Click}})
    data_commands_.push_back(command(name, handler));
  // "Off" reuses the unzoom handler because leaving paging returns to the whole record;
  // Activate1Click also leaves paging through Unzoom1Click.
  command("Deactivate1", &TMainForm::Unzoom1Click);
  // The four paging commands are left out of data_commands_ because UpdateNavigationCommands
  // enables them only while store_.Paging is set.
  command("First1", &TMainForm::First1Click);
  command("Previous1", &TMainForm::Previous1Click);
  command("Next1", &TMainForm::Next1Click);
  command("Last1", &TMainForm::Last1Click);
  // An empty button name means the command has no tool-bar twin. Activate1 itself stays a plain
  // command, and only its sbPaging button carries the checked state.
  for (const auto& [item, button] :
       {std::pair{"ShowTimeSegments1", "sbShowSeg"}, {"Grid1", ""}, {"Activate1", "sbPaging"}}) {
    if (std::string_view(item) != "Activate1") findChild<QAction*>(item)->setCheckable(true);
    if (*button) findChild<QAction*>(button)->setCheckable(true);
  }
  findChild<QAction*>("sbShowMar")->setCheckable(true);
  // Kept so that UpdateNavigationCommands can enable segmented statistics again for each shown
  // range.
  segmented_item_ = findChild<QAction*>("SegmentedStatistics1");

  // The paging button toggles paging both ways, while the menu's "On" is only
  // offered while paging is off; a double click on the button unzooms.
  QAction* on = findChild<QAction*>("Activate1");
  paging_button_ = findChild<QAction*>("sbPaging");
  // Removes any link that has sbPaging trigger "On" or follow its state. Without this, the button
  // could not switch paging off while "On" is disabled.
  disconnect(paging_button_, &QAction::triggered, on, nullptr);
  disconnect(on, &QAction::changed, paging_button_, nullptr);
  // Activate1Click toggles: while paging it unzooms, otherwise it starts paging.
  connect(paging_button_, &QAction::triggered, this, [this] { Activate1Click(); });
  data_commands_.push_back(paging_button_);
  // The event filter lets PagingButtonDoubleClicked see double clicks on the button's widget.
  if (QWidget* button = tool_bar_->widgetForAction(paging_button_)) button->installEventFilter(this);
}

// Consumes only a double click on the paging button's widget and unzooms. Every other event
// returns false and goes on to normal handling.
bool TMainForm::PagingButtonDoubleClicked(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonDblClick || watched != tool_bar_->widgetForAction(paging_button_))
    return false;
  Unzoom1Click();
  return true;
}

// Reloads appearance and view state from the settings and applies pens and colours to both charts.
// The axes and the view are re-applied only when a record is loaded.
void TMainForm::ApplyChartAppearance() {
  appearance_ = ChartAppearanceFrom(settings_->MainWindowAppearance());
  view_ = ReadMainViewState(settings_->Common());
  const MainChartAppearance& a = appearance_;
  chart1_->SetSeriesPen(0, a.rri, a.series_width);
  // The colour order SBP, MBP, DBP, PP matches series indexes 0 to 3 as DrawCharts fills them.
  const QColor pressure[] = {a.sbp, a.mbp, a.dbp, a.pp};
  for (int series = 0; series < 4; ++series) chart4_->SetSeriesPen(series, pressure[series], a.series_width);
  for (ui::ChartWidget* chart : {chart1_, chart4_}) {
    chart->SetColors(a.chart);
    chart->setBackground(a.panel);
    chart->SetOverlayPens(a.CursorPen(), a.MarkerPen(1), a.MarkerPen(2));
    chart->SegmentLines()->SetPen(a.SegmentPen());
    chart->EventLines()->SetPen(a.EventMarkerPen());
    chart->SetGridShown(view_.grid);
  }
  // View state from the common settings; an appearance set switches the
  // horizontal cross-hair off.
  view_.cross_hair = false;
  // Writes the state back so that the cleared cross-hair is also kept in the common settings.
  KeepViewState();
  // The stored segment length replaces the store's Tseg, even for a recording that is already
  // open.
  store_.Tseg = view_.tseg;
  segments_shown_ = view_.segments_shown;
  value_panel_->SetTseg(store_.Tseg);
  findChild<QAction*>("Grid1")->setChecked(view_.grid);
  findChild<QAction*>("ShowTimeSegments1")->setChecked(segments_shown_);
  // Without data there is nothing to scale or draw, but the settings above still apply to the next
  // load.
  if (!store_.HasData()) return;
  // Divisor 5 gives five label steps on a fixed pressure axis, while Yscale1Click uses 10.
  ApplyYAxes(/*pressure_label_divisor=*/5);
  ShowView();
}

void TMainForm::SetCrossHair(bool shown) {
  view_.cross_hair = shown;
  KeepViewState();
}

void TMainForm::KeepViewState() { WriteMainViewState(settings_->Common(), view_); }

void TMainForm::ApplyYAxes(int pressure_label_divisor) {
  auto apply = [](ui::ChartWidget* chart, bool automatic, int minimum, int maximum, int divisor) {
    if (automatic)
      chart->SetYAutomatic();
    else
      chart->SetYFixed(minimum, maximum, static_cast<double>(maximum - minimum) / divisor);
  };
  apply(chart1_, view_.rri_automatic, view_.rri_min, view_.rri_max, 5);
  // Without pressure the empty chart keeps the fixed limits: a fit to zeros
  // would show a meaningless -1 .. 1.
  apply(chart4_, view_.bp_automatic && pressure_recorded_, view_.bp_min, view_.bp_max, pressure_label_divisor);
}

// Hides every pressure series and the legend when the store has no pressure. pressure_recorded_ is
// read by ApplyYAxes and ShowScaleNotices, so this must run before them, as it does in DrawCharts.
void TMainForm::ShowPressurePresence() {
  pressure_recorded_ = PressureRecorded(store_);
  for (int series = 0; series < chart4_->SeriesCount(); ++series) chart4_->SetSeriesShown(series, pressure_recorded_);
  chart4_->SetLegendShown(pressure_recorded_);
}

void TMainForm::ShowScaleNotices() {
  // Each series is cut to SampleCount, so values of a longer vector beyond the recording are never
  // examined.
  const auto samples = static_cast<size_t>(store_.SampleCount);
  auto span_of = [&](const std::vector<float>& values) {
    return SampleSpan(std::span<const float>(values.data(), std::min(samples, values.size())), store_.SampleStep,
                      store_.ViewTmin, store_.ViewTmax);
  };
  QString rri_notice;
  // Only a fixed axis can clip values, so automatic scaling never gets an out-of-scale notice; an
  // empty span gives no notice either.
  if (!view_.rri_automatic)
    if (const auto span = span_of(store_.SampRRI))
      rri_notice = ui::FromUtf8(OutsideScaleNotice(*span, view_.rri_min, view_.rri_max, "ms"));
  // An empty QString clears any notice left from an earlier view.
  chart1_->SetNotice(rri_notice, Qt::AlignTop);
  if (!pressure_recorded_) {
    chart4_->SetNotice(ui::FromUtf8(kNoPressureNotice));
    return;
  }
  // Merges the spans of the four pressure series into one minimum and maximum, skipping series
  // with no span. For example, SBP 90..160 and DBP 50..95 merge into 50..160.
  std::optional<ValueSpan> pressure;
  for (const auto* values : {&store_.SampSBP, &store_.SampMBP, &store_.SampDBP, &store_.SampPP}) {
    const auto span = span_of(*values);
    if (!span) continue;
    pressure = pressure ? ValueSpan{std::min(pressure->min, span->min), std::max(pressure->max, span->max)} : *span;
  }
  QString pressure_notice;
  if (!view_.bp_automatic && pressure)
    pressure_notice = ui::FromUtf8(OutsideScaleNotice(*pressure, view_.bp_min, view_.bp_max, "mmHg"));
  chart4_->SetNotice(pressure_notice, Qt::AlignTop);
}

// This is the central redraw after every navigation change: it sets the shown range and the
// segment and event lines on both charts, updates the notices, then replots.
void TMainForm::ShowView() {
  if (!store_.HasData()) return;
  // ShowPage moves the store's view range onto page page_ of points_per_page_ samples before the
  // range is read below.
  if (store_.Paging) ShowPage(store_, points_per_page_, page_);
  // Segment lines are never drawn while paging, whatever segments_shown_ holds.
  const bool segment_lines = segments_shown_ && !store_.Paging;
  const std::vector<double> segments =
      segment_lines ? SegmentLineTimes(store_.Tmin, store_.Tmax, store_.Tseg) : std::vector<double>{};
  std::vector<double> markers;
  // Event marker lines need both the user's toggle and an existing EMA file.
  if (store_.MarkersVisible && store_.EmaExists)
    for (const EventMarker& marker : store_.Markers) markers.push_back(marker.time_s);
  for (ui::ChartWidget* chart : {chart4_, chart1_}) {
    chart->SetXRange(store_.ViewTmin, store_.ViewTmax);
    chart->SegmentLines()->SetPositions(segments);
    chart->EventLines()->SetPositions(markers);
  }
  ShowScaleNotices();
  chart4_->replot();
  chart1_->replot();
}

// Resets both mouse markers and the cursor and blanks their read-outs. The charts are touched only
// if some line was drawn, which saves two overlay replots.
void TMainForm::ClearMouseMarkers() {
  const bool had_lines = mouse_markers_[0].line || mouse_markers_[1].line || cursor_shown_;
  for (MouseMarker& marker : mouse_markers_) marker = MouseMarker{};
  for (auto group : {ValuePanel::kMarker1, ValuePanel::kMarker2, ValuePanel::kDifference})
    value_panel_->SetReadout(group, ClearedReadout());
  cursor_shown_ = false;
  if (!had_lines) return;
  for (ui::ChartWidget* chart : {chart1_, chart4_}) {
    chart->SetMarkerLine(1, std::nullopt);
    chart->SetMarkerLine(2, std::nullopt);
    chart->SetCursorLines(std::nullopt, std::nullopt);
    chart->ReplotOverlay();
  }
}

// Runs after the charts are redrawn. The mouse markers refer to the old range, so they are cleared
// before the range, Tseg and page read-outs and the command states are refreshed.
void TMainForm::Series1AfterDrawValues() {
  if (!store_.HasData()) return;
  ClearMouseMarkers();
  AfterChartsRedraw(store_, points_per_page_, page_);
  value_panel_->SetRange(Fixed(store_.ViewTmin, 3), Fixed(store_.ViewTmax, 3));
  value_panel_->SetTseg(store_.Tseg);
  value_panel_->SetPage(ui::FromUtf8(PageLabelText(page_, PageCount())));
  UpdateNavigationCommands();
}

// Without paging, the whole shown range counts as one page.
int TMainForm::PageCount() const { return store_.Paging ? varlab::PageCount(store_.SampleCount, points_per_page_) : 1; }

void TMainForm::UpdateNavigationCommands() {
  // The number of segments in the shown range decides whether segmented statistics are offered.
  const int segments = CountTimeSegments(store_.ViewTmin, store_.ViewTmax, store_.Tseg);
  segmented_item_->setEnabled(AnalysisOffered(AnalysisKind::kSegmentedStatistics) &&
                              SegmentedStatisticsOffered(store_.ViewTmin, store_.ViewTmax, store_.Tseg, segments));
  const bool paging = store_.Paging;
  // The paging commands and "Off" are enabled only while paging; "On" and the time-segment dialog
  // only while not paging.
  for (const char* name : {"First1", "Previous1", "Next1", "Last1", "Deactivate1"})
    findChild<QAction*>(name)->setEnabled(paging);
  findChild<QAction*>("Activate1")->setEnabled(!paging);
  paging_button_->setChecked(paging);
  findChild<QAction*>("TimeSegments1")->setEnabled(!paging);
  findChild<QAction*>("ShowTimeSegments1")->setChecked(segments_shown_);
}

// Zooms to the span between the two mouse markers. Both must be set since the last redraw, and
// ZoomToMarkers may still refuse; in either case the hint is shown instead.
void TMainForm::Zoom1Click() {
  if (!store_.HasData()) return;
  const ChartReadout& m1 = mouse_markers_[0].readout;
  const ChartReadout& m2 = mouse_markers_[1].readout;
  if (!mouse_markers_[0].line || !mouse_markers_[1].line || !ZoomToMarkers(store_, m1.q, m2.q)) {
    ui::ShowInformation(this, QString::fromLatin1(kZoomHint));
    return;
  }
  // A zoom ends paging state: page size 0 and page 1, as after a load.
  points_per_page_ = 0;
  page_ = 1;
  ShowView();
}

void TMainForm::Unzoom1Click() {
  if (!store_.HasData()) return;
  Unzoom(store_);
  points_per_page_ = 0;
  page_ = 1;
  // Restores the segment-line preference that Activate1Click switched off.
  segments_shown_ = view_.segments_shown;
  ShowView();
}

// Wheel events are ignored while paging. One standard notch reports 120, so an angleDelta of 240
// gives 2 notches around the x under the pointer.
void TMainForm::ChartWheel(ui::ChartWidget* chart, QWheelEvent* event) {
  if (!store_.HasData() || store_.Paging) return;
  const double notches = event->angleDelta().y() / 120.0;
  // Horizontal-only wheel events have a y delta of zero and are left unaccepted for other
  // handlers.
  if (notches == 0) return;
  event->accept();
  const auto range = WheelZoomRange({store_.ViewTmin, store_.ViewTmax}, chart->XAt(event->position().x()), notches,
                                    store_.RecordDuration, store_.SampleStep);
  // When WheelZoomRange gives no range, the view unzooms only if it is zoomed; otherwise nothing
  // changes.
  if (!range) {
    if (store_.Zoomed) Unzoom1Click();
    return;
  }
  ApplySetZoom(store_, range->min_s, range->max_s);
  points_per_page_ = 0;
  page_ = 1;
  ShowView();
}

void TMainForm::sbEdZoomClick() {
  if (!store_.HasData()) return;
  // The dialog is created once as a child of the form, then reused and prefilled with the current
  // range each time.
  if (!zoom_dialog_) zoom_dialog_ = new SetZoomDialog(this);
  zoom_dialog_->Prefill(store_.ViewTmin, store_.ViewTmax, store_.RecordDuration);
  if (zoom_dialog_->exec() != QDialog::Accepted) return;
  ApplySetZoom(store_, zoom_dialog_->Minimum(), zoom_dialog_->Maximum());
  points_per_page_ = 0;
  page_ = 1;
  ShowView();
}

void TMainForm::Activate1Click() {
  if (!store_.HasData()) return;
  if (store_.Paging) {
    Unzoom1Click();
    return;
  }
  // Only segments_shown_ is cleared, not view_.segments_shown, so Unzoom1Click can restore the
  // lines. The page size follows from Tseg and SampleStep.
  segments_shown_ = false;
  store_.Zoomed = false;
  store_.Paging = true;
  points_per_page_ = PointsPerPage(store_.Tseg, store_.SampleStep);
  page_ = 1;
  ShowView();
}

// Refused without data or outside paging; page_ is taken as computed by PageAfter from the current
// page and PageCount.
void TMainForm::ChangePage(int page) {
  if (!store_.HasData() || !store_.Paging) return;
  page_ = page;
  ShowView();
}

void TMainForm::First1Click() { ChangePage(PageAfter(PageCommand::kFirst, page_, PageCount())); }
void TMainForm::Previous1Click() { ChangePage(PageAfter(PageCommand::kPrevious, page_, PageCount())); }
void TMainForm::Next1Click() { ChangePage(PageAfter(PageCommand::kNext, page_, PageCount())); }
void TMainForm::Last1Click() { ChangePage(PageAfter(PageCommand::kLast, page_, PageCount())); }

// Refused while paging. The new length goes to both the store and the persisted view state, then
// to the panel and the lines.
void TMainForm::TimeSegments1Click() {
  if (!store_.HasData() || store_.Paging) return;
  if (!tseg_dialog_) tseg_dialog_ = new TimeSegmentDialog(this);
  tseg_dialog_->Prefill(store_.Tseg);
  if (tseg_dialog_->exec() != QDialog::Accepted) return;
  store_.Tseg = view_.tseg = tseg_dialog_->Tseg();
  KeepViewState();
  value_panel_->SetTseg(store_.Tseg);
  ShowView();
}

// The toggle is persisted at once, and the menu check is set explicitly to match.
void TMainForm::ShowTimeSegments1Click() {
  segments_shown_ = !segments_shown_;
  view_.segments_shown = segments_shown_;
  KeepViewState();
  findChild<QAction*>("ShowTimeSegments1")->setChecked(segments_shown_);
  ShowView();
}

// Without an EMA file the check is reverted and a notice shown. Otherwise visibility flips, is
// saved in the settings, and the marker bar is laid out before the redraw.
void TMainForm::sbShowMarClick() {
  if (!store_.EmaExists) {
    show_markers_->setChecked(false);
    ui::ShowInformation(this, QString::fromLatin1(kNoEventMarkers));
    return;
  }
  store_.MarkersVisible = !store_.MarkersVisible;
  Settings().SetMarkersShown(store_.MarkersVisible);
  show_markers_->setChecked(store_.MarkersVisible);
  LayOutMarkerBar();
  ShowView();
}

void TMainForm::LayOutMarkerBar() {
  // The bar is shown only with visible markers, an existing EMA file and a shown RRI chart.
  // Show({}) empties its texts until the mouse moves over the charts.
  marker_bar_->setVisible(store_.MarkersVisible && store_.EmaExists && !chart1_->isHidden());
  marker_bar_->Show({});
  Velikost();
}

void TMainForm::SpeedButton1Click() {
  if (!marker_list_dialog_) marker_list_dialog_ = new EventMarkerListDialog(this);
  marker_list_dialog_->Fill(store_.Markers);
  marker_list_dialog_->exec();
  // The charts are redrawn after the dialog closes, whatever its result.
  ShowView();
}

void TMainForm::Yscale1Click() {
  if (!store_.HasData()) return;
  if (!y_scale_dialog_) y_scale_dialog_ = new YAxisScaleDialog(this);
  y_scale_dialog_->Prefill({view_.rri_automatic, view_.rri_min, view_.rri_max},
                           {view_.bp_automatic, view_.bp_min, view_.bp_max});
  if (y_scale_dialog_->exec() != QDialog::Accepted) return;
  // The limits are copied only for an axis set to fixed, so choosing automatic keeps the last
  // fixed limits for a later switch back.
  const AxisLimits rri = y_scale_dialog_->Rri(), pressure = y_scale_dialog_->Pressure();
  view_.rri_automatic = rri.automatic;
  if (!rri.automatic) {
    view_.rri_min = rri.minimum;
    view_.rri_max = rri.maximum;
  }
  view_.bp_automatic = pressure.automatic;
  if (!pressure.automatic) {
    view_.bp_min = pressure.minimum;
    view_.bp_max = pressure.maximum;
  }
  KeepViewState();
  ApplyYAxes(/*pressure_label_divisor=*/10);
  ShowView();
}

void TMainForm::Grid1Click() {
  view_.grid = !view_.grid;
  KeepViewState();
  for (ui::ChartWidget* chart : {chart1_, chart4_}) chart->SetGridShown(view_.grid);
  findChild<QAction*>("Grid1")->setChecked(view_.grid);
  ShowView();
}

// The left button sets marker 1 and the right button sets marker 2; other buttons and clicks
// outside the plot area are ignored.
void TMainForm::Chart1MouseDown(ui::ChartWidget* chart, QMouseEvent* event) {
  if (!store_.HasData()) return;
  const QPointF position = event->position();
  // Only inside the plot area; the x value is read on the RRI chart's axis,
  // whose plot area lines up with the pressure chart's.
  if (!chart->PlotArea().contains(position.toPoint())) return;
  int marker = 0;
  if (event->button() == Qt::LeftButton)
    marker = 1;
  else if (event->button() == Qt::RightButton)
    marker = 2;
  else
    return;
  const double x = chart1_->XAt(position.x());
  MouseMarker& state = mouse_markers_[marker - 1];
  state.readout = ReadoutAt(store_, x);
  state.line = true;
  value_panel_->SetReadout(marker == 1 ? ValuePanel::kMarker1 : ValuePanel::kMarker2, FormatReadout(state.readout));
  const ChartReadout& m1 = mouse_markers_[0].readout;
  const ChartReadout& m2 = mouse_markers_[1].readout;
  // The difference is shown only when both markers hold a read-out. A q of −1 marks an unset
  // marker, as DrawCharts sets it.
  if (m1.q != -1 && m2.q != -1)
    value_panel_->SetReadout(ValuePanel::kDifference, FormatDifference(m1, m2, store_.SampleStep));
  for (ui::ChartWidget* target : {chart1_, chart4_}) {
    target->SetMarkerLine(marker, x);
    target->ReplotOverlay();
  }
}

// Leaving the plot area is handled as leaving the charts. The vertical cursor is drawn on both
// charts, but the horizontal line only on the chart under the mouse and only with the cross-hair
// on.
void TMainForm::Chart1MouseMove(ui::ChartWidget* chart, QMouseEvent* event) {
  if (!store_.HasData()) return;
  const QPointF position = event->position();
  if (!chart->PlotArea().contains(position.toPoint())) {
    ChartsMouseLeft();
    return;
  }
  const double x = chart1_->XAt(position.x());
  const std::optional<double> y = view_.cross_hair ? std::optional(chart->YAt(position.y())) : std::nullopt;
  for (ui::ChartWidget* target : {chart1_, chart4_}) {
    target->SetCursorLines(x, target == chart ? y : std::nullopt);
    target->ReplotOverlay();
  }
  cursor_shown_ = true;
  const ChartReadout readout = ReadoutAt(store_, x);
  value_panel_->SetReadout(ValuePanel::kCursor, FormatReadout(readout));
  // The marker bar shows the event marker texts at the cursor's read-out time.
  if (store_.MarkersVisible && store_.EmaExists) marker_bar_->Show(MarkerBarTextsAt(store_.Markers, readout.time_s));
}

// The read-out and the bar are cleared every time, but the overlays are replotted only if a cursor
// was drawn.
void TMainForm::ChartsMouseLeft() {
  value_panel_->SetCursorOutside();
  marker_bar_->Show({});
  if (!cursor_shown_) return;
  cursor_shown_ = false;
  for (ui::ChartWidget* target : {chart1_, chart4_}) {
    target->SetCursorLines(std::nullopt, std::nullopt);
    target->ReplotOverlay();
  }
}

}  // namespace vx::varlab
