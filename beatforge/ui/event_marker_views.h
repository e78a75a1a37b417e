#pragma once
// The event marker bar above the graphs (the marker under the mouse) and the
// "List of Event Markers" window.
#include <QDialog>
#include <QWidget>
#include <span>

#include "beatforge/store/marker_file.h"

class QLabel;
class QToolButton;

namespace vx::beatforge {

class EventMarkerBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kShownHeight = 24;

  explicit EventMarkerBar(QWidget* parent = nullptr);
  // Height 24 when shown, 0 when hidden.
  void SetShown(bool shown);
  bool Shown() const { return shown_; }
  // Marker `index` of `count` (number from 1), or nothing.
  void ShowMarker(std::optional<size_t> index, size_t count, const EventMarker* marker);
  QString Text() const;

 signals:
  void ListRequested();

 private:
  QLabel* number_ = nullptr;
  QLabel* time_ = nullptr;
  QLabel* text_ = nullptr;
  bool shown_ = false;
};

class EventMarkerListWindow : public QDialog {
  Q_OBJECT

 public:
  EventMarkerListWindow(std::span<const EventMarker> markers, QWidget* parent = nullptr);
};

}  // namespace vx::beatforge
