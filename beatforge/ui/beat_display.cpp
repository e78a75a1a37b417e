/*
 * A Qt widget that lays out an event marker bar, a top graph of RR intervals or pressures, a
 * source graph of raw store samples and a control panel, and keeps them consistent as the
 * recording, view, cursor, zoom and page change. A press in the top graph sets the cursor time.
 * RedrawSource then reads the window of ECG or BP samples around the cursor from the open store
 * file and converts them for display, and the peak marks and paging buttons follow from the window
 * read. Until SetRecording opens the store files, the source graph stays empty.
 */
#include "beatforge/ui/beat_display.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "beatforge/display/beat_marks.h"
#include "beatforge/store/raw_sample_store.h"
#include "beatforge/ui/beat_display_panel.h"
#include "beatforge/ui/event_marker_views.h"
#include "beatforge/ui/source_graph.h"
#include "beatforge/ui/top_graph.h"
#include "common/error.h"

namespace vx::beatforge {
namespace {

std::unique_ptr<StoreSampleFile> OpenStoreFile(const std::filesystem::path& path, bool ecg) {
  // An absent file gives null without any attempt to open it.
  if (!std::filesystem::exists(path)) return nullptr;
  try {
    return std::make_unique<StoreSampleFile>(path, ecg);
  } catch (const VxError&) {
    return nullptr;  // the graph stays empty, as for a format without the channel
  }
}

// Help text for the panel; the pressure stage has none and gets an empty string.
QString HelpOf(DisplayView view) {
  switch (view) {
    case DisplayView::kRrEditor:
      return "Click the top graph to show the ECG around that time.\n\n"
             "Left mouse button on the ECG: add an R peak.\n"
             "Right mouse button on the ECG: delete the nearest R peak.";
    case DisplayView::kEcgViewer: return "Click the top graph at the part to be viewed.";
    case DisplayView::kBpViewer:
      return "Move the marker in the top graph to the part to be viewed and click the right-hand mouse button.";
    case DisplayView::kPressureStage: break;
  }
  return QString();
}

}  // namespace

BeatDisplay::BeatDisplay(QWidget* parent) : QWidget(parent) {
  setObjectName("BeatDisplay");
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  marker_bar_ = new EventMarkerBar(this);
  top_ = new TopGraph(this);
  source_ = new SourceGraph(this);
  panel_ = new BeatDisplayPanel(this);
  // Row 0 holds the marker bar across both columns; the two graphs share column 0 with equal
  // stretch, and the panel spans rows 1 and 2 in column 1.
  layout->addWidget(marker_bar_, 0, 0, 1, 2);
  layout->addWidget(top_, 1, 0);
  layout->addWidget(source_, 2, 0);
  layout->addWidget(panel_, 1, 1, 2, 1);
  layout->setRowStretch(1, 1);
  layout->setRowStretch(2, 1);

  connect(top_, &TopGraph::PlotPressed, this, &BeatDisplay::PressTop);
  connect(top_, &TopGraph::MouseAt, this, &BeatDisplay::TopMouseAt);
  connect(source_, &SourceGraph::MouseAt, this, &BeatDisplay::SourceMouseAt);
  connect(source_, &SourceGraph::AddPeakRequested, this, &BeatDisplay::AddPeakRequested);
  connect(source_, &SourceGraph::DeletePeakRequested, this, &BeatDisplay::DeletePeakRequested);
  connect(panel_->ZoomButton(), &QPushButton::clicked, this, &BeatDisplay::Zoom);
  connect(panel_->UnzoomButton(), &QPushButton::clicked, this, &BeatDisplay::Unzoom);
  connect(panel_->BackButton(), &QPushButton::clicked, this, &BeatDisplay::PageBack);
  connect(panel_->ForwardButton(), &QPushButton::clicked, this, &BeatDisplay::PageForward);
  connect(marker_bar_, &EventMarkerBar::ListRequested, this, &BeatDisplay::ShowMarkerList);
  // Sets the initial state through the same path as a later view change; with no list or files
  // yet, the graphs draw empty.
  SetView(DisplayView::kRrEditor);
}

BeatDisplay::~BeatDisplay() = default;

void BeatDisplay::ApplyLayout(const LayoutTable& layout) {
  layout_ = layout;
  top_->ApplyLayout(layout);
  source_->ApplyLayout(layout, ShowsBp());
  RedrawTopSeries();
  RedrawSource();
}

void BeatDisplay::SetTopYScale(const TopYScale& rr, const TopYScale& bp) {
  rr_scale_ = rr;
  bp_scale_ = bp;
  // Only the scale for what the top graph shows now is applied; the other is kept so
  // RedrawTopSeries can pick it when the view changes.
  const TopYScale& scale = top_->ShowsPressures() ? bp_scale_ : rr_scale_;
  top_->SetYScale(scale.automatic, scale.minimum, scale.maximum);
  top_->replot();
}

void BeatDisplay::SetRecording(const DisplaySource& source, const RRList* list) {
  recording_ = source;
  rr_list_ = list;
  pressures_.clear();
  // Either pointer may be null, and the matching graph then stays empty.
  ecg_file_ = OpenStoreFile(source.files.EcgStore(), true);
  bp_file_ = OpenStoreFile(source.files.BpStore(), false);
  cursor_time_ = 0;
  cursor_set_ = false;
  zoomed_ = false;
  top_->SetRecordSeconds(source.record_seconds);
  // Each readout keeps its first word plus a space, dropping the reading left from the previous
  // recording.
  for (QLabel* label : {panel_->MouseTime(), panel_->MarkerTime(), panel_->SourceTime()})
    label->setText(label->text().section(' ', 0, 0) + " ");
  view_ = DisplayView::kRrEditor;
  SetView(DisplayView::kRrEditor);
}

void BeatDisplay::SetPressures(std::vector<BeatLine> beats) {
  pressures_ = std::move(beats);
  RedrawTopSeries();
}

void BeatDisplay::SetMarkers(std::vector<EventMarker> markers) {
  // Truncation comes before sorting, so the markers kept are the first ones given, not the
  // earliest ones.
  if (markers.size() > kMaxEventMarkers) markers.resize(kMaxEventMarkers);
  // The stable sort keeps markers with equal times in their given order; marker_times_ stays
  // parallel to markers_, in seconds.
  std::stable_sort(markers.begin(), markers.end(),
                   [](const EventMarker& a, const EventMarker& b) { return a.time_ms < b.time_ms; });
  markers_ = std::move(markers);
  marker_times_.clear();
  for (const EventMarker& marker : markers_) marker_times_.push_back(marker.time_ms / 1000.0);
  SetMarkersShown(markers_shown_);
}

void BeatDisplay::SetMarkersShown(bool shown) {
  // Markers are shown only when there are any, and the bar's current marker is cleared.
  markers_shown_ = shown && !markers_.empty();
  marker_bar_->SetShown(markers_shown_);
  marker_bar_->ShowMarker(std::nullopt, markers_.size(), nullptr);
  top_->SetEventMarkers(marker_times_, markers_shown_);
  top_->replot();
}

void BeatDisplay::SetView(DisplayView view) {
  view_ = view;
  zoomed_ = false;
  source_->setVisible(ShowsSource());
  // A hidden source graph gets row stretch 0 so that the top graph takes its space.
  static_cast<QGridLayout*>(layout())->setRowStretch(2, ShowsSource() ? 1 : 0);
  panel_->SetSourceControlsShown(ShowsSource());
  source_->SetEditing(view == DisplayView::kRrEditor);
  source_->ApplyLayout(layout_, ShowsBp());
  panel_->SetHelp(HelpOf(view));
  RedrawTopSeries();
  RedrawSource();
}

void BeatDisplay::RefreshBeatViews() {
  RedrawTopSeries();
  RedrawPeakMarks();
  UpdatePagingButtons();
  source_->replot();
}

void BeatDisplay::RedrawTopSeries() {
  // Both the pressure stage and the BP viewer show pressures; the second argument tells the
  // pressure stage apart.
  const bool pressures = view_ == DisplayView::kPressureStage || view_ == DisplayView::kBpViewer;
  if (pressures) {
    top_->ShowPressures(pressures_, view_ == DisplayView::kPressureStage);
  } else {
    top_->ShowRrList(rr_list_ ? *rr_list_ : RRList{});
  }
  const TopYScale& scale = pressures ? bp_scale_ : rr_scale_;
  top_->SetYScale(scale.automatic, scale.minimum, scale.maximum);
  // The series were rebuilt: the points around the cursor with them.
  PlaceCursor();
  top_->replot();
}

void BeatDisplay::RedrawCursor() {
  // Replots only the cursor parts, which costs less than the full replot in RedrawTopSeries.
  PlaceCursor();
  top_->ReplotCursorParts();
}

void BeatDisplay::PlaceCursor() {
  top_->ShowCursorBar(cursor_set_ ? std::optional<double>(cursor_time_) : std::nullopt);
  // The lower part always uses the viewer window length, whatever the view, and is given the last
  // peak time.
  top_->ShowLowerPart(cursor_set_ ? std::optional<TimeRange>(LowerPartRange(
                                        cursor_time_, ViewerWindowSecondsOf(layout_[kViewerWindowSeconds]), LastPeak()))
                                  : std::nullopt);
}

int BeatDisplay::WindowSeconds() const {
  return view_ == DisplayView::kRrEditor ? EditorWindowSecondsOf(layout_[kEditorWindowSeconds])
                                         : ViewerWindowSecondsOf(layout_[kViewerWindowSeconds]);
}

AxisRange BeatDisplay::FullRangeOfView() const {
  if (!ShowsBp()) return FullRange();
  // For BP, the full count range is turned into mmHg with the recording's BP calibration, so it
  // matches the converted samples.
  return FullRange(BpCountToMmHg(kFullRangeMin, recording_.pressure.bp_calibration),
                   BpCountToMmHg(kFullRangeMax, recording_.pressure.bp_calibration));
}

void BeatDisplay::RedrawSource() {
  if (!ShowsSource()) return;
  StoreSampleFile* file = ShowsBp() ? bp_file_.get() : ecg_file_.get();
  const double fs = recording_.fs_hz;
  values_.clear();
  window_ = {};
  // Without a file or a positive rate, nothing is read and the graph is drawn empty.
  if (file && fs > 0) {
    try {
      // A VxError from reading or converting leaves the graph empty rather than showing stale
      // values.
      window_ = SourceWindowAround(cursor_time_, fs, WindowSeconds(), file->SampleCount());
      const std::vector<int16_t> samples = file->Read(window_);
      const std::vector<double> values =
          ShowsBp() ? SmoothedBpValues(samples, recording_.pressure.smooth, recording_.pressure.bp_calibration)
                    : EcgDisplayValues(samples, recording_.conditioning, recording_.scale);
      values_.assign(values.begin(), values.end());
    } catch (const VxError&) {
      values_.clear();  // a store that cannot be read shows an empty graph
    }
  }
  // A sample index times step gives seconds: at 500 Hz, a window starting at sample 1000 starts at
  // 2.0 s. The step of 1.0 only avoids a division by zero when nothing was read.
  const double step = fs > 0 ? 1.0 / fs : 1.0;
  const double first = window_.first * step;
  source_->ShowSamples(values_, first, step);
  // With no samples the axis falls back to 0..1; when zoomed_ is still set, the zoom carries over
  // to the new window.
  window_axis_ = values_.empty() ? AxisRange{0, 1} : AxisRange{first, window_.Last() * step};
  source_->SetTimeAxis(
      zoomed_ ? ZoomedAxis(window_axis_, layout_[view_ == DisplayView::kRrEditor ? kEditorZoom : kViewerZoom])
              : window_axis_);
  // A nonzero full-range setting fixes the Y range; otherwise it is auto-scaled from the minimum
  // and maximum of the samples, or set to the full range when there are none.
  if (layout_[kSourceFullRange] != 0) {
    source_->SetYRange(FullRangeOfView());
  } else if (!values_.empty()) {
    const auto [min, max] = std::minmax_element(values_.begin(), values_.end());
    source_->SetYRange(AutoScaleRange(*min, *max));
  } else {
    source_->SetYRange(FullRangeOfView());
  }
  source_->ShowCenterBar(values_.empty() ? std::nullopt : std::optional<double>(window_.Center() * step));
  RedrawPeakMarks();
  UpdatePagingButtons();
  source_->replot();
}

void BeatDisplay::RedrawPeakMarks() {
  // Peak marks appear only in the RR editor, and only when there is a list and a window has been
  // read.
  if (view_ != DisplayView::kRrEditor || !rr_list_ || values_.empty()) {
    source_->ShowPeakMarks({});
    return;
  }
  // Only the R peaks whose times fall inside the window's time axis are passed on, as a subspan of
  // the list.
  const IndexRange within = TimesWithin(rr_list_->RPeakTime, window_axis_.min, window_axis_.max);
  source_->ShowPeakMarks(std::span<const double>(rr_list_->RPeakTime).subspan(within.begin, within.Size()));
}

// The first peak time, or 0 when there is no list or it is empty.
double BeatDisplay::FirstPeak() const { return rr_list_ && !rr_list_->Empty() ? rr_list_->RPeakTime.front() : 0.0; }

double BeatDisplay::LastPeak() const {
  // The last positive peak time.
  if (rr_list_)
    for (auto it = rr_list_->RPeakTime.rbegin(); it != rr_list_->RPeakTime.rend(); ++it)
      if (*it > 0) return *it;
  // Falls back to the recording length when there is no list or no positive peak time.
  return recording_.record_seconds;
}

void BeatDisplay::UpdatePagingButtons() {
  const bool loaded = ShowsSource() && !values_.empty();
  panel_->ZoomButton()->setEnabled(loaded && !zoomed_);
  panel_->UnzoomButton()->setEnabled(loaded && zoomed_);
  // Paging needs samples and no zoom, and each direction is enabled only when CanPageBack or
  // CanPageForward allows it for the first or last peak.
  panel_->BackButton()->setEnabled(loaded && !zoomed_ && CanPageBack(window_axis_, FirstPeak()));
  panel_->ForwardButton()->setEnabled(loaded && !zoomed_ && CanPageForward(window_axis_, LastPeak()));
}

AxisRange BeatDisplay::ShownRange() const { return source_->ShownRange(); }

void BeatDisplay::PressTop(double t, Qt::MouseButton button) {
  // The BP viewer's help asks for the right-hand button: it places the cursor there too.
  const bool sets_cursor = button == Qt::LeftButton || (button == Qt::RightButton && ShowsBp());
  if (sets_cursor) {
    // The cursor takes SnappedCursorTime of the press, while the readouts show the time exactly as
    // pressed.
    cursor_time_ = SnappedCursorTime(t, recording_.fs_hz);
    cursor_set_ = true;
    panel_->MarkerTime()->setText(TimeReadout("X1= ", t));
    panel_->SourceTime()->setText(TimeReadout("X2= ", t));
  }
  // Any press ends the zoom, including one that does not move the cursor.
  zoomed_ = false;
  RedrawCursor();
  RedrawSource();
}

void BeatDisplay::Zoom() {
  // Zoom and Unzoom only change the time axis; the samples already read are not read again.
  if (zoomed_ || values_.empty()) return;
  zoomed_ = true;
  source_->SetTimeAxis(ZoomedAxis(window_axis_, layout_[view_ == DisplayView::kRrEditor ? kEditorZoom : kViewerZoom]));
  UpdatePagingButtons();
  source_->replot();
}

void BeatDisplay::Unzoom() {
  if (!zoomed_) return;
  zoomed_ = false;
  source_->SetTimeAxis(window_axis_);
  UpdatePagingButtons();
  source_->replot();
}

void BeatDisplay::PageBack() { Page(-1); }
void BeatDisplay::PageForward() { Page(+1); }

void BeatDisplay::Page(int direction) {
  if (zoomed_ || values_.empty()) return;
  const AxisRange paged = PagedAxis(window_axis_, direction, FirstPeak(), LastPeak());
  // An unchanged start means the window is already at an end, so nothing moves.
  if (paged.min == window_axis_.min) return;
  cursor_time_ = paged.Center();
  cursor_set_ = true;
  RedrawSource();
  // The window may have been held at an end of the recording: the cursor
  // follows its centre.
  if (!values_.empty()) cursor_time_ = window_.Center() / static_cast<double>(recording_.fs_hz);
  // The division above is by a nonzero rate, because RedrawSource only reads samples when fs is
  // positive; the X1 readout shows the cursor where it finally lands.
  panel_->MarkerTime()->setText(TimeReadout("X1= ", cursor_time_));
  RedrawCursor();
}

void BeatDisplay::TopMouseAt(std::optional<double> t) {
  top_->SetMarkerLine(1, t);
  top_->ReplotOverlay();
  if (t) panel_->MouseTime()->setText(TimeReadout("X= ", *t));
  if (!markers_shown_ || !t) return;
  // The event marker under the mouse, if any, is shown in the bar together with its index and the
  // marker count.
  const std::optional<size_t> index = EventMarkerAt(marker_times_, *t);
  marker_bar_->ShowMarker(index, markers_.size(), index ? &markers_[*index] : nullptr);
}

void BeatDisplay::SourceMouseAt(std::optional<double> t) {
  source_->SetMarkerLine(1, t);
  source_->ReplotOverlay();
  if (t) panel_->SourceTime()->setText(TimeReadout("X2= ", *t));
}

void BeatDisplay::ShowMarkerList() {
  // The list window runs modally and is destroyed when exec() returns.
  EventMarkerListWindow window(markers_, this);
  window.exec();
}

}  // namespace vx::beatforge
