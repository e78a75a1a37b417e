#pragma once
// The recording and beat display of the main window: the top graph, the
// source graph below it, the event marker bar and the right panel, with the
// cursor, zoom and paging that link them. One display serves the RR Interval
// Editor, the pressure stage and the two viewers.
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "beatforge/detect/beat_work_file.h"
#include "beatforge/detect/pressure_detector.h"
#include "beatforge/detect/r_wave_settings.h"
#include "beatforge/detect/rr_list.h"
#include "beatforge/display/source_samples.h"
#include "beatforge/display/source_window.h"
#include "beatforge/settings/layout_table.h"
#include "beatforge/store/marker_file.h"
#include "beatforge/store/work_files.h"

namespace vx::beatforge {

class BeatDisplayPanel;
class EventMarkerBar;
class SourceGraph;
class TopGraph;

enum class DisplayView { kRrEditor, kPressureStage, kEcgViewer, kBpViewer };

// What the source graph needs to know about the recording in the store.
struct DisplaySource {
  WorkFiles files;
  int fs_hz = 0;
  EcgConditioning conditioning;
  double scale = 1.0;         // the detector's "scale"
  PressureSettings pressure;  // "smooth" and the BP calibration
  double record_seconds = 0;
};

struct TopYScale {
  bool automatic = true;
  double minimum = 0, maximum = 0;
};

class BeatDisplay : public QWidget {
  Q_OBJECT

 public:
  explicit BeatDisplay(QWidget* parent = nullptr);
  ~BeatDisplay() override;

  // Colours, Y axis choice, window lengths and zoom factors.
  void ApplyLayout(const LayoutTable& layout);
  void SetTopYScale(const TopYScale& rr, const TopYScale& bp);
  // A new recording: cursor at 0 and unset, zoom off. `list` stays owned by
  // the caller and is read again by RefreshBeatViews().
  void SetRecording(const DisplaySource& source, const RRList* list);
  void SetPressures(std::vector<BeatLine> beats);
  bool HasPressures() const { return !pressures_.empty(); }
  void SetMarkers(std::vector<EventMarker> markers);
  void SetMarkersShown(bool shown);
  const std::vector<EventMarker>& Markers() const { return markers_; }

  void SetView(DisplayView view);
  DisplayView View() const { return view_; }
  // Redraws the top graph's series and the source graph's R-peak marks from
  // the RR list (and the pressures where the view shows them).
  void RefreshBeatViews();

  // A press in the top graph's plot area at time t.
  void PressTop(double t, Qt::MouseButton button);
  void Zoom();
  void Unzoom();
  void PageBack();
  void PageForward();
  void ShowMarkerList();

  double CursorTime() const { return cursor_time_; }
  bool Zoomed() const { return zoomed_; }
  // The source window in samples and the time range the source graph shows.
  const SourceWindow& Window() const { return window_; }
  AxisRange ShownRange() const;
  int WindowSeconds() const;

  TopGraph* Top() const { return top_; }
  SourceGraph* Source() const { return source_; }
  BeatDisplayPanel* Panel() const { return panel_; }
  EventMarkerBar* MarkerBar() const { return marker_bar_; }

 signals:
  void AddPeakRequested(double seconds);
  void DeletePeakRequested(double seconds);

 private:
  // The top graph's series, cursor bar and points, fully replotted.
  void RedrawTopSeries();
  void RedrawSource();
  void RedrawPeakMarks();
  // The cursor bar and the points around the cursor only.
  void RedrawCursor();
  void PlaceCursor();
  void UpdatePagingButtons();
  void TopMouseAt(std::optional<double> t);
  void SourceMouseAt(std::optional<double> t);
  double FirstPeak() const;
  double LastPeak() const;
  bool ShowsSource() const { return view_ != DisplayView::kPressureStage; }
  bool ShowsBp() const { return view_ == DisplayView::kBpViewer; }
  AxisRange FullRangeOfView() const;
  void Page(int direction);

  TopGraph* top_ = nullptr;
  SourceGraph* source_ = nullptr;
  BeatDisplayPanel* panel_ = nullptr;
  EventMarkerBar* marker_bar_ = nullptr;

  DisplaySource recording_;
  const RRList* rr_list_ = nullptr;
  std::vector<BeatLine> pressures_;
  std::vector<EventMarker> markers_;
  std::vector<double> marker_times_;
  bool markers_shown_ = false;
  std::unique_ptr<StoreSampleFile> ecg_file_;
  std::unique_ptr<StoreSampleFile> bp_file_;

  LayoutTable layout_{};
  TopYScale rr_scale_, bp_scale_;
  DisplayView view_ = DisplayView::kRrEditor;
  double cursor_time_ = 0;
  bool cursor_set_ = false;
  bool zoomed_ = false;
  SourceWindow window_;
  AxisRange window_axis_;
  std::vector<float> values_;
};

}  // namespace vx::beatforge
