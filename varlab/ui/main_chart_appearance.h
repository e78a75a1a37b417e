#pragma once
// What the main charts take from the appearance set in force and from the
// common view settings. Everything the main window draws reads its colours and
// pens through MainChartAppearanceInForce(), so the appearance sets reach the
// charts in one place.
#include <QColor>
#include <QPen>

#include "common/ui/chart_widget.h"

namespace vx::varlab {

struct MainChartAppearance {
  QColor rri, sbp, mbp, dbp, pp;
  int series_width = 1;  // 2 with "Wider Pen"
  ui::ChartColors chart;
  QColor marker1, marker2, cursor, segment, event_marker;
  Qt::PenStyle cursor_style = Qt::SolidLine;
  Qt::PenStyle segment_style = Qt::DashLine;

  QPen CursorPen() const { return QPen(cursor, 1, cursor_style); }
  QPen MarkerPen(int marker) const { return QPen(marker == 1 ? marker1 : marker2, 2); }
  QPen SegmentPen() const { return QPen(segment, 1, segment_style); }
  QPen EventMarkerPen() const { return QPen(event_marker, 1); }
};

// The appearance of the set in force; the built-in Standard set until the
// appearance sets are read from their files.
MainChartAppearance MainChartAppearanceInForce();

// The main window's entries of the common view settings.
struct MainViewSettings {
  bool segments_shown = false;
  bool cross_hair = false;
  bool rri_automatic = true;
  int rri_min = 400, rri_max = 1400;  // ms
  bool bp_automatic = true;
  int bp_min = 40, bp_max = 200;  // mmHg
  int tseg = 60;  // s
  bool grid = true;
};

MainViewSettings DefaultMainViewSettings();

}  // namespace vx::varlab
